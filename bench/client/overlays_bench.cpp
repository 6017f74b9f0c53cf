// The overlay rules over a whole camera window of 32 x 25 cells, as one
// frame's gas and warning passes ask them.

#include <benchmark/benchmark.h>

#include "client/render/cell_tiles.hpp"
#include "client/render/danger_tiles.hpp"
#include "client/render/gas_overlay.hpp"

namespace render = kestrova::client::render;
namespace core = kestrova::core;

static void BM_GasWindowFrame(benchmark::State& state) {
    // A 63 x 63 battle royale, the zone shrunk to a 15 x 13 window.
    render::GasFrame frame{.battle_royale = true, .zone = {24, 25, 15, 13}, .collapse = {}, .width = 63, .height = 63,
                           .t = 12.5f};
    for (auto _ : state) {
        std::uint32_t shown = 0;
        for (std::int32_t r = 0; r < 25; ++r)
            for (std::int32_t c = 0; c < 32; ++c) {
                const std::int32_t col = 16 + c, row = 19 + r;
                shown += render::gas_tile_look(frame, col, row).has_value();
                shown += render::gas_puff_look(frame, col, row, render::cell_hash(col, row)).has_value();
            }
        benchmark::DoNotOptimize(shown);
        frame.t += 1.0f / 60;
    }
}
BENCHMARK(BM_GasWindowFrame);

static void BM_WarnWindowFrame(benchmark::State& state) {
    const std::vector<std::uint16_t> map(15 * 13, 40);
    const std::vector<core::GridCell> warned{{3, 3}, {11, 9}};
    for (auto _ : state) {
        std::uint32_t shown = 0;
        for (std::int32_t r = 0; r < 25; ++r)
            for (std::int32_t c = 0; c < 32; ++c)
                shown += render::warn_tile_alpha(warned, map, 15, 13, c - 8, r - 6).has_value();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_WarnWindowFrame);
