// A rebuild of the trophy road page as the menu runs it every redraw: the
// header, the eleven milestones' rail, chips and cards (despawn, spawn,
// layout, the UI's draw list), signed in at a peak of 1200.
//
//   BM_RebuildTrophyRoad   aim ≤ 1.5 ms
#include <benchmark/benchmark.h>

#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/support/menu_page_world.hpp"
#include "client/trophy_road/trophy_road.hpp"

namespace {

using namespace kestrova;
namespace menu = client::menu;

void BM_RebuildTrophyRoad(benchmark::State& state) {
    bench::MenuPageSetUp set_up;
    set_up.settings.account_token = "token";
    set_up.menu = bench::page_from_home(menu::MenuPage::TrophyRoad, 5);
    protocol::TrophyRoadView road;
    for (const auto& m : client::trophy_road::DEFAULT_ROAD) road.milestones.push_back(protocol::milestone_view(m, 1200, 1200));
    road.all_time_peak = road.season_peak = 1200;
    road.pending_crates = 2;
    set_up.online.emplace().road = road;
    bench::MenuPageWorld world(std::move(set_up));
    for (auto _ : state) world.rebuild();
}
BENCHMARK(BM_RebuildTrophyRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
