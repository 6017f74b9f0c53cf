// A rebuild of the online play page as the menu runs it every redraw (the
// rows' texts, despawn, spawn, layout, the UI's draw list), signed in, with
// 100 friends in all four presences and two invitations kept.
//
//   BM_RebuildOnlinePage   aim ≤ 1.5 ms
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;
namespace pr = protocol::presence;

protocol::FriendsView hundred_friends() {
    protocol::FriendsView v;
    for (std::int64_t i = 0; i < 100; ++i) {
        protocol::Presence p = pr::Offline{};
        if (i % 4 == 1) p = pr::Online{};
        if (i % 4 == 2) p = pr::Lobby{"ABCD", core::Mode::GoldRush, 2, 4};
        if (i % 4 == 3) p = pr::Playing{core::Mode::Paint};
        v.friends.push_back({i + 1, "Mineira" + std::to_string(i), p, false});
    }
    return v;
}

void BM_RebuildOnlinePage(benchmark::State& state) {
    bench::MenuPageSetUp set_up;
    set_up.menu = bench::page_from_home(menu::MenuPage::Players, 2);  // an invitation
    set_up.settings.account_token = "t";
    auto& online = set_up.online.emplace();
    online.friends = hundred_friends();
    online.kept_invites = {{2, "LuaDinamite", "ABCD", core::Mode::BattleRoyale, 0},
                           {1, "PedroPolvora", "EFGH", core::Mode::Deathmatch, 0}};
    set_up.with_net = true;
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildOnlinePage)->Unit(benchmark::kMicrosecond);

}  // namespace
