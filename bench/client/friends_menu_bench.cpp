// A rebuild of the friends page as the menu runs it every redraw (the rows'
// texts, despawn, spawn, layout, the UI's draw list) with 200 friends in
// all four presences and 20 requests each way.
//
//   BM_RebuildFriendsPage   aim ≤ 2 ms
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;
namespace pr = protocol::presence;

protocol::FriendsView big_view() {
    protocol::FriendsView v;
    for (std::int64_t i = 0; i < 200; ++i) {
        protocol::Presence p = pr::Offline{};
        if (i % 4 == 1) p = pr::Online{};
        if (i % 4 == 2) p = pr::Lobby{"ABCD", core::Mode::GoldRush, 2, 4};
        if (i % 4 == 3) p = pr::Playing{core::Mode::Paint};
        v.friends.push_back({i + 1, "Mineira" + std::to_string(i), p, false});
    }
    for (std::int64_t i = 0; i < 20; ++i) {
        v.incoming.push_back({1000 + i, "Pedinte" + std::to_string(i)});
        v.outgoing.push_back({2000 + i, "Pedido" + std::to_string(i)});
    }
    return v;
}

void BM_RebuildFriendsPage(benchmark::State& state) {
    bench::MenuPageSetUp set_up;
    set_up.menu = bench::page_from_home(menu::MenuPage::Friends, 30);  // a friend
    set_up.online.emplace().friends = big_view();
    set_up.with_net = true;
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildFriendsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
