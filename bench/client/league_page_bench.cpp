// The ranked league page rebuilt as the menu runs it every redraw (despawn,
// spawn, layout, the UI's draw list), and the presence link's frame when it
// has nothing to do.
//
//   BM_RebuildLeague        aim ≤ 1.5 ms
//   BM_KeepServerLinkIdle   aim ≤ 0.5 µs
#include <benchmark/benchmark.h>

#include "client/comp/timed.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/online/online_menu.hpp"
#include "client/settings/settings.hpp"
#include "client/support/menu_page_world.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

// Four rated modes (a gate, a shield, Black Diamond, no games), the squads'
// rating, the season header with its overall place and the pass.
void BM_RebuildLeague(benchmark::State& state) {
    client::online_menu::OnlineUi online;
    protocol::Account a;
    a.nick = "MineiraDaSerra";
    a.season.name = "Temporada 3";
    a.total = 4112;
    a.total_position = 12;
    a.modes = {{"classic", 945, 12, 1000, 900, 0, 5, 3},    {"deathmatch", 1290, std::nullopt, 1290, 0, 2, 9, 1},
               {"gold", 1850, 3, 1850, 0, 0, 40, 22},      {"paint", 0, std::nullopt, 0, 0, 0, 0, 0},
               {"battle_royale", 410, 88, 410, 0, 0, 6, 2}};
    online.account = a;
    protocol::PassView v;
    v.season = 2;
    v.level = 12;
    v.xp = 12340;
    v.day_xp = 300;
    online.shop_ui.pass.view = v;
    bench::MenuPageSetUp set_up;
    set_up.online = std::move(online);
    set_up.settings.account_token = "t";
    set_up.with_net = true;
    set_up.menu = bench::page_from_home(menu::MenuPage::Ranked);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildLeague)->Unit(benchmark::kMicrosecond);

// Signed in with the presence link connected and greeted: only compares.
void BM_KeepServerLinkIdle(benchmark::State& state) {
    engine::World world;
    client::settings::Settings s;
    s.server_url = "127.0.0.1:7878";
    s.account_token = "token";
    world.insert_resource(s);
    client::net::Net net;
    net.state = client::net::Connected;
    net.quiet = true;
    net.server_url = "ws://127.0.0.1:7878/ws";
    net.token = "token";
    net.account = protocol::AccountRef{1, "Ana"};
    world.insert_resource(std::move(net));
    world.init_resource<engine::Time>();
    for (auto _ : state) client::comp::keep_server_link(world);
}
BENCHMARK(BM_KeepServerLinkIdle);

}  // namespace
