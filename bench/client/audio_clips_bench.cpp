// The carried sound effects decoded cold with decode_ogg: all 133 in a row
// (the aim is 300 ms in all), and the largest one alone (6 ms; effects are
// decoded one per frame during the first frames).

#include <benchmark/benchmark.h>

#include <string>

#include "client/audio/carried_clips.hpp"
#include "engine/audio/pcm.hpp"

namespace {

using namespace kestrova;

void BM_DecodeAllEffects(benchmark::State& state) {
    for (auto _ : state) {
        for (std::size_t n = 0; n < client::audio::EFFECT_COUNT; ++n) {
            auto pcm =
                engine::audio::decode_ogg(client::audio::carried_clip(client::audio::ClipKind::Effect, n));
            benchmark::DoNotOptimize(pcm);
        }
    }
}
BENCHMARK(BM_DecodeAllEffects)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestEffect(benchmark::State& state) {
    std::size_t largest = 0;
    for (std::size_t n = 0; n < client::audio::EFFECT_COUNT; ++n)
        if (client::audio::CARRIED_CLIPS[n].size > client::audio::CARRIED_CLIPS[largest].size) largest = n;
    const auto bytes = client::audio::carried_clip(client::audio::ClipKind::Effect, largest);
    for (auto _ : state) {
        auto pcm = engine::audio::decode_ogg(bytes);
        benchmark::DoNotOptimize(pcm);
    }
    state.SetLabel(std::string(client::audio::CARRIED_CLIPS[largest].name) + ", " +
                   std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_DecodeLargestEffect)->Unit(benchmark::kMillisecond);

}  // namespace
