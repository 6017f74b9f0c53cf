// Rebuilds of the account pages as the menu runs them every redraw (despawn,
// spawn, layout, the UI's draw list).
//
//   BM_RebuildAccount   aim ≤ 1.5 ms
//   BM_RebuildProfile   aim ≤ 1.5 ms
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

// A headless menu at 1440 × 810 showing `page` over `online`.
void run_rebuilds(benchmark::State& state, menu::MenuPage page, client::online_menu::OnlineUi online) {
    bench::MenuPageSetUp set_up;
    set_up.online = std::move(online);
    set_up.menu = bench::page_from_home(page);
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}

// The account page with its record and no flow: the player panel with the
// league and balances, the box's five rows and the three actions.
void BM_RebuildAccount(benchmark::State& state) {
    client::online_menu::OnlineUi online;
    protocol::Account a;
    a.nick = "MineiraDaSerra";
    a.email = "mineira@example.com";
    a.coins = 1250;
    a.diamonds = 40;
    a.nick_change_at = 1772841600;
    a.modes = {{"classic", 640, 31, 700, 0, 0, 12, 7}, {"gold", 1320, 4, 1320, 0, 0, 20, 13}};
    online.account = a;
    online.status = client::online_menu::Status{"Apelido alterado", false};
    run_rebuilds(state, menu::MenuPage::Account, std::move(online));
}
BENCHMARK(BM_RebuildAccount)->Unit(benchmark::kMicrosecond);

// Another player's profile with five ranked modes and four past seasons.
void BM_RebuildProfile(benchmark::State& state) {
    client::online_menu::OnlineUi online;
    protocol::Profile p;
    p.nick = "MaluMineiro";
    p.season.name = "Temporada 3";
    p.total = 8412;
    p.total_position = 1;
    p.stats = {459, 160, 918, 379};
    for (const char* mode : {"classic", "deathmatch", "gold", "paint", "battle_royale"})
        p.modes.push_back({mode, 1650, 12, 1900, 0, 0, 40, 20});
    for (int s = 0; s < 4; ++s) {
        protocol::PastSeason past;
        past.season.name = "Temporada " + std::to_string(2 - s);
        for (const char* board : {"classic", "deathmatch", "gold", "paint", "battle_royale"})
            past.boards.push_back({board, 30, 700 + 300 * s, 0});
        p.past.push_back(past);
    }
    online.profile = client::comp::ProfileUi{"MaluMineiro", p, false, 1};
    run_rebuilds(state, menu::MenuPage::Profile, std::move(online));
}
BENCHMARK(BM_RebuildProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
