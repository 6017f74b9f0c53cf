// The ranked league page rebuilt as the menu runs it every redraw (despawn,
// spawn, layout, the UI's draw list), and the presence link's frame when it
// has nothing to do.
//
//   BM_RebuildLeague          aim ≤ 1.5 ms
//   BM_RebuildRankedSearch    aim ≤ 1.5 ms
//   BM_KeepServerLinkIdle     aim ≤ 0.5 µs
//   BM_RankPanelContent       aim ≤ 0.3 ms
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/comp/timed.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "client/rank_panel/rank_panel.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/support/menu_page_world.hpp"
#include "engine/app/commands.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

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

// Three modes searched with their leagues, the waiting time and the queue.
void BM_RebuildRankedSearch(benchmark::State& state) {
    client::online_menu::OnlineUi online;
    protocol::Account a;
    a.modes = {{"classic", 945, 12, 1000, 900, 0, 5, 3}, {"gold", 1850, 3, 1850, 0, 0, 40, 22}};
    online.account = a;
    online.queued_modes = std::vector<std::uint8_t>{0, 2, 3};
    online.searching = true;
    bench::MenuPageSetUp set_up;
    set_up.online = std::move(online);
    set_up.settings.account_token = "t";
    set_up.with_net = true;
    set_up.menu = bench::page_from_home(menu::MenuPage::RankedSearch);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildRankedSearch)->Unit(benchmark::kMicrosecond);

// The panel's whole content up a league with the pass column (a mission and
// two rewards), spawned and applied, then thrown away.
void BM_RankPanelContent(benchmark::State& state) {
    engine::World world;
    client::assets::GameAssets assets;
    client::net::Net net;
    protocol::server_msg::RankedResult r;
    r.points_before = 1290;
    r.points_after = 1310;
    r.position = 1;
    r.humans = 4;
    r.coins = 30;
    r.balance = 1280;
    protocol::OutcomeExtra p;
    p.season = 2;
    p.match_xp = 30;
    p.mission_xp = 250;
    p.xp = 3100;
    p.level_before = 2;
    p.level = 3;
    p.missions_done = {{protocol::MissionPeriod::Daily, protocol::mission_goal::Win{}}};
    p.rewards = {{false, 0}, {false, 1}};
    r.pass = p;
    net.rank_result = r;
    for (auto _ : state) {
        const engine::Entity root = world.spawn(engine::ui::Node{});
        engine::ChildSpawner parent(world, root);
        client::rank_panel::build_rank_panel_content(parent, net.rank_result, false, client::Lang::En, assets, 2, 1.0f);
        world.apply_commands();
        world.despawn(root);
    }
}
BENCHMARK(BM_RankPanelContent)->Unit(benchmark::kMicrosecond);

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
