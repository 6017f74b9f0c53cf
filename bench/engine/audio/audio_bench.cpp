#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/audio_fixtures.hpp"
#include "engine/audio/limiter.hpp"

namespace {

using namespace kestrova::engine::audio;

// Three minutes of stereo music-like signal: a few drifting partials, so the
// encoder spends bits as it would on a real track.
const std::vector<std::uint8_t>& three_minute_track() {
    static const std::vector<std::uint8_t> bytes = [] {
        constexpr std::uint32_t rate = 44100;
        constexpr std::size_t frames = 180 * rate;
        std::vector<std::int16_t> samples(frames * 2);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double base = 110.0 * (1.0 + 0.5 * std::sin(2.0 * std::numbers::pi * t / 7.0));
            double l = 0.0, r = 0.0;
            for (int h = 1; h <= 5; ++h) {
                const double s = std::sin(2.0 * std::numbers::pi * base * h * t) / h;
                l += s;
                r += (h % 2 ? s : -s);
            }
            samples[2 * i] = static_cast<std::int16_t>(l * 6000.0);
            samples[2 * i + 1] = static_cast<std::int16_t>(r * 6000.0);
        }
        return kestrova::engine::audio::testing::encode_ogg(make_pcm(std::move(samples), rate, 2), 0.4f);
    }();
    return bytes;
}

void BM_DecodeThreeMinuteTrack(benchmark::State& state) {
    const auto& bytes = three_minute_track();
    for (auto _ : state) {
        auto pcm = decode_ogg(bytes);
        if (!pcm) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pcm);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["ogg_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeThreeMinuteTrack)->Unit(benchmark::kMillisecond);

// A typical effect: half a second, mono. One is decoded per frame at start-up,
// so this must stay well inside a frame.
void BM_DecodeEffect(benchmark::State& state) {
    static const auto bytes = kestrova::engine::audio::testing::encode_ogg(
        kestrova::engine::audio::testing::sine(660.0, 0.5), 0.4f);
    for (auto _ : state) {
        auto pcm = decode_ogg(bytes);
        benchmark::DoNotOptimize(pcm);
    }
}
BENCHMARK(BM_DecodeEffect)->Unit(benchmark::kMicrosecond);

// Mixing one second of output (44,100 frames) with 32 clip voices sounding,
// each at its own speed and place, and optionally one streamed track on top.
void BM_MixVoices(benchmark::State& state) {
    const auto voices = static_cast<int>(state.range(0));
    const bool with_music = state.range(1) != 0;
    auto engine = AudioEngine::create({OutputMode::Silent, 44100, 64, StealPolicy::Quietest});
    if (!engine) {
        state.SkipWithError(engine.error().message.c_str());
        return;
    }
    auto clip = engine->add_clip(kestrova::engine::audio::testing::sine(440.0, 2.0));
    for (int i = 0; i < voices; ++i) {
        (void)engine->play(*clip, {.volume = 0.03f,
                                   .speed = 0.5f + static_cast<float>(i) / voices,
                                   .pan = -1.0f + 2.0f * static_cast<float>(i) / voices,
                                   .looping = true});
    }
    if (with_music) {
        auto music = engine->add_stream(three_minute_track());
        (void)engine->play(*music, {.volume = 0.5f, .looping = true});
    }
    std::vector<float> out(2 * 44100);
    for (auto _ : state) {
        engine->render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 44100));
}
BENCHMARK(BM_MixVoices)->Args({32, 0})->Args({32, 1})->Args({40, 1})->Unit(benchmark::kMillisecond);

// The mix bus's last stage over 1 s of stereo, four blasts' worth over its
// ceiling, as the sound card's worker runs it in 512-frame buffers.
void BM_LimitOneSecond(benchmark::State& state) {
    kestrova::engine::audio::Limiter limiter(44100);
    std::vector<float> loud(2 * 44100);
    for (std::size_t i = 0; i < loud.size() / 2; ++i)
        loud[2 * i] = loud[2 * i + 1] = static_cast<float>(3.0 * std::sin(2 * 3.14159265 * 60.0 * double(i) / 44100));
    std::vector<float> out(loud.size());
    for (auto _ : state) {
        out = loud;
        for (std::size_t at = 0; at < out.size(); at += 1024)
            limiter.process(std::span(out).subspan(at, std::min<std::size_t>(1024, out.size() - at)));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 44100));
}
BENCHMARK(BM_LimitOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
