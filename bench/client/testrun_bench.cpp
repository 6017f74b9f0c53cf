// The test runs' and the invented community's costs: the level list the
// editor captures ask for, unfiltered (twelve cards, each map built and
// written again, two battle-royale worlds among them), and the test request
// of the largest battle-royale map (built, checked, its modes found).
#include <benchmark/benchmark.h>

#include "client/autoshot/fake_maps.hpp"
#include "client/testrun/testrun.hpp"
#include "core/maps/generated.hpp"

namespace api = kestrova::client::api;
namespace core = kestrova::core;
namespace fake = kestrova::client::autoshot::fake_maps;
namespace testrun = kestrova::client::testrun;

namespace {

void BM_FakeLevelPageUnfiltered(benchmark::State& state) {
    const api::ApiRequest request{api::ListLevels{}};
    for (auto _ : state) benchmark::DoNotOptimize(fake::answer_fake_level_request(request));
}
BENCHMARK(BM_FakeLevelPageUnfiltered)->Unit(benchmark::kMillisecond);

void BM_TestRequestRoyale63(benchmark::State& state) {
    const core::CustomMap map = core::br_world_layout(63, 42);
    for (auto _ : state) {
        auto prep = testrun::custom_map_test_request(map);
        if (!prep) state.SkipWithError("the 63 world cannot be tested");
        benchmark::DoNotOptimize(prep);
    }
}
BENCHMARK(BM_TestRequestRoyale63)->Unit(benchmark::kMillisecond);

}  // namespace
