#include <benchmark/benchmark.h>

#include <vector>

#include "client/arena_picture.hpp"
#include "client/map_thumb.hpp"
#include "core/maps/builtin.hpp"

namespace {

namespace core = kestrova::core;
namespace pictures = kestrova::client::arena_picture;
namespace thumb = kestrova::client::map_thumb;

pictures::PreviewRequest preview(int trick, std::uint8_t lighting) {
    pictures::PreviewRequest q;
    q.map = core::map_choice::Fixed{static_cast<core::Trick>(trick)};
    q.lighting = lighting;
    q.humans = 1;
    q.bots = 3;
    return q;
}

// One lit picture at full lighting, the pages already decoded.
void BM_PaintPreview(benchmark::State& state) {
    pictures::ArenaPictures store;
    const auto q = preview(static_cast<int>(state.range(0)), 2);
    benchmark::DoNotOptimize(pictures::paint_picture(store, q).rgba.data());
    for (auto _ : state) benchmark::DoNotOptimize(pictures::paint_picture(store, q).rgba.data());
    state.counters["art_MiB"] = static_cast<double>(pictures::art_bytes(store)) / 1048576.0;
}
BENCHMARK(BM_PaintPreview)->Arg(0)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// Twelve pictures asked for in one frame: the nine arenas, the random map,
// and two more lighting levels.
void BM_TwelvePreviews(benchmark::State& state) {
    pictures::ArenaPictures store;
    std::vector<pictures::PreviewRequest> asks;
    for (int t = 0; t < 9; ++t) asks.push_back(preview(t, 2));
    asks.push_back(preview(0, 2));
    asks.back().map = core::map_choice::Random{};
    asks.push_back(preview(3, 1));
    asks.push_back(preview(4, 0));
    for (const auto& q : asks) benchmark::DoNotOptimize(pictures::paint_picture(store, q).rgba.data());
    for (auto _ : state)
        for (const auto& q : asks) benchmark::DoNotOptimize(pictures::paint_picture(store, q).rgba.data());
}
BENCHMARK(BM_TwelvePreviews)->Unit(benchmark::kMillisecond);

// The pixels of the nine built-in thumbnails and the random map's, as the
// application makes them when it is built (the image upload not counted).
void BM_BuiltInThumbnails(benchmark::State& state) {
    for (std::uint8_t t = 0; t < core::kTrickCount; ++t) (void)core::builtin_trick_layout(t);
    for (auto _ : state) {
        for (std::uint8_t t = 0; t < core::kTrickCount; ++t)
            benchmark::DoNotOptimize(
                thumb::map_thumbnail_pixels(core::builtin_trick_layout(t), static_cast<std::uint8_t>(t - 1)).data());
        benchmark::DoNotOptimize(thumb::random_map_pixels().data());
    }
}
BENCHMARK(BM_BuiltInThumbnails)->Unit(benchmark::kMicrosecond);

void BM_MapLegend(benchmark::State& state) {
    const core::MapChoice choice = core::map_choice::Fixed{core::Trick::Ramal};
    (void)thumb::map_legend(choice);
    for (auto _ : state) benchmark::DoNotOptimize(thumb::map_legend(choice).data());
}
BENCHMARK(BM_MapLegend);

}  // namespace
