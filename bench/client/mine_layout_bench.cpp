// The mine map's layout of a graph like the carried one (107 nodes over ten
// depths) with every node cleared, and filing it into the scene's chunks.
//
//   BM_LayoutMineMap     aim ≤ 1 ms (median)
//   BM_FileMineLayout    aim ≤ 200 µs

#include <benchmark/benchmark.h>

#include "client/campaign/mine_layout.hpp"
#include "core/campaign/big_graph.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace {

using namespace kestrova;
namespace mine = client::campaign;

core::CampaignRun everything_cleared(const core::CampaignFile& graph) {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const core::Node& n : graph.no) run.cleared.insert(n.id);
    return run;
}

void BM_LayoutMineMap(benchmark::State& state) {
    bench::load_big_graph();
    const core::CampaignData& data = core::campaign_data();
    const core::CampaignFile& graph = **core::campaign_graph(data);
    const core::CampaignRun run = everything_cleared(graph);
    (void)mine::layout_mine_map(data, graph, run);  // the first call builds the stages
    std::size_t tiles = 0;
    for (auto _ : state) {
        const mine::MineLayout layout = mine::layout_mine_map(data, graph, run);
        tiles = layout.tiles.size();
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["tiles"] = double(tiles);
    (void)core::reload_campaign_data();
}
BENCHMARK(BM_LayoutMineMap)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_FileMineLayout(benchmark::State& state) {
    bench::load_big_graph();
    const core::CampaignData& data = core::campaign_data();
    const core::CampaignFile& graph = **core::campaign_graph(data);
    const mine::MineLayout layout = mine::layout_mine_map(data, graph, everything_cleared(graph));
    for (auto _ : state) {
        mine::ChunkIndex index;
        mine::file_layout(index, layout);
        benchmark::DoNotOptimize(index.size());
    }
    (void)core::reload_campaign_data();
}
BENCHMARK(BM_FileMineLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
