#include <benchmark/benchmark.h>

#include "core/campaign/read/custom_read.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"

namespace kestrova::core {
namespace {

// Reading a 15 x 13 arena map text, as the cache of maps and the browser do.
void BM_ReadArenaMap(benchmark::State& state) {
    const std::string text = write_custom_map(sample_custom_map(Trick::Britagem)).value();
    for (auto _ : state) benchmark::DoNotOptimize(read_custom_map(text));
}
BENCHMARK(BM_ReadArenaMap);

// The playable build of the largest map, which the editor repeats on every change.
void BM_BuildLargestBattleRoyaleMap(benchmark::State& state) {
    CustomMap map = classic_layout(MapKind::Br, 63, 63);
    for (int i = 0; i < 32; ++i) map.glyphs[static_cast<std::size_t>(64 + 2 * i)] = U'P';
    for (auto _ : state) benchmark::DoNotOptimize(check_custom_legend(map));
}
BENCHMARK(BM_BuildLargestBattleRoyaleMap);

}  // namespace
}  // namespace kestrova::core
