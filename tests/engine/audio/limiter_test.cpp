// The mix bus's limiter: what stays under the ceiling passes as it was, what
// stacks over it is turned down (not clipped), the gain comes back after, and
// both outputs, in memory and on a sound card, end in it.

#include "engine/audio/limiter.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/audio_engine.hpp"
#include "engine/audio/audio_fixtures.hpp"
#include "support/scoped_env.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::engine::audio {
namespace {

using testing::peak;

constexpr std::uint32_t kMixRate = 44100;
const float kCeiling = std::pow(10.0f, MIX_CEILING_DB / 20.0f);

// Interleaved stereo: a sine of `hz` at `amp` in both channels, `seconds` long.
std::vector<float> stereo_sine(double hz, double amp, double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kMixRate));
    for (std::size_t i = 0; i < out.size() / 2; ++i)
        out[2 * i] = out[2 * i + 1] = float(amp * std::sin(2 * std::numbers::pi * hz * double(i) / kMixRate));
    return out;
}

TEST(Limiter, UnderTheCeilingTheMixOnlyComesLater) {
    Limiter limiter(kMixRate);
    std::vector<float> in = stereo_sine(440, 0.85, 0.5);
    std::vector<float> out = in;
    // In pieces of every size, as a sound card's worker asks for them.
    for (std::size_t at = 0, piece = 2; at < out.size(); at += piece, piece = piece * 3 % 1000 + 2)
        limiter.process(std::span(out).subspan(at, std::min(piece, out.size() - at)));
    const std::size_t d = 2 * limiter.delay_frames();
    ASSERT_GT(d, 0u);
    for (std::size_t i = d; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - d]) << i;
    EXPECT_EQ(limiter.gain(), 1.0f);
}

// Four blasts' worth over the ceiling: the peak holds at the ceiling, a low
// thump keeps its shape (the gain follows its envelope, not its cycles),
// and after it the gain comes back within a quarter of a second.
TEST(Limiter, StackedPeaksDuckUnderTheCeilingAndRecover) {
    struct Case {
        double hz, amp;
    };
    for (const Case c : {Case{40, 4.0}, Case{1000, 2.0}, Case{5000, 1.2}}) {
        Limiter limiter(kMixRate);
        std::vector<float> loud = stereo_sine(c.hz, c.amp, 0.6);
        limiter.process(loud);
        EXPECT_LE(peak(loud), kCeiling) << c.hz;
        // The steady part is the sine, turned down: its level, within a
        // tenth of a decibel of the ceiling, and no other shape.
        const std::size_t from = 2 * kMixRate / 5, to = loud.size();
        double sxy = 0, sxx = 0, syy = 0;
        const std::size_t d = 2 * limiter.delay_frames();
        const std::vector<float> clean = stereo_sine(c.hz, 1.0, 0.6);
        for (std::size_t i = from; i < to; i += 2) {
            sxy += double(loud[i]) * clean[i - d];
            sxx += double(loud[i]) * loud[i];
            syy += double(clean[i - d]) * clean[i - d];
        }
        EXPECT_GT(sxy / std::sqrt(sxx * syy), 0.999) << c.hz << " Hz is distorted";
        EXPECT_GT(peak(std::span(loud).subspan(from)), kCeiling * 0.98f) << c.hz;

        std::vector<float> after(2 * kMixRate / 4, 0.0f);
        limiter.process(after);
        std::vector<float> quiet = stereo_sine(c.hz, 0.5, 0.1);
        limiter.process(quiet);
        EXPECT_GT(limiter.gain(), 0.97f) << c.hz;
    }
}

std::vector<float> render_mix(AudioEngine& engine, double seconds) {
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * kMixRate));
    engine.render(out);
    return out;
}

TEST(AudioEngine, AStackOfLoudSoundsDucksUnderTheCeiling) {
    auto engine = AudioEngine::create({OutputMode::Silent, kMixRate});
    ASSERT_TRUE(engine) << engine.error().message;
    const auto clip = engine->add_clip(testing::sine(60.0, 1.0, kMixRate, 1, 0.9));
    ASSERT_TRUE(clip);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(engine->play(*clip, {.volume = 1.0f, .speed = 1.0f + 0.01f * i}));
    const std::vector<float> mix = render_mix(*engine, 0.8);
    EXPECT_LE(peak(mix), kCeiling);
    EXPECT_GT(peak(mix), 0.9f * kCeiling) << "ducked, not silenced";
}

// The sound card is fed through the same bus. SDL's file-writing output
// stands in for a card; it takes the audio at the pace of a card, so the
// test waits for a little of it on the wall clock.
TEST(AudioEngine, TheSoundCardGetsTheLimitedMix) {
    kestrova::testing::ScratchDir dir;
    const std::string file = (dir.path() / "card.raw").string();
    // Read by SDL itself: set before the device's thread starts, put back
    // once the device (and its thread) is gone.
    kestrova::testing::ScopedEnv card;  // read by SDL: set before any thread starts
    card.set("SDL_AUDIODRIVER", "disk").set("SDL_DISKAUDIOFILE", file).set("SDL_DISKAUDIODELAY", "0");
    {
        auto engine = AudioEngine::create({OutputMode::Device, kMixRate});
        ASSERT_TRUE(engine) << engine.error().message;
        if (engine->output() != OutputMode::Device) GTEST_SKIP() << "this SDL has no file-writing output";
        const auto clip = engine->add_clip(testing::sine(60.0, 2.0, engine->sample_rate(), 1, 0.9));
        ASSERT_TRUE(clip);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(engine->play(*clip, {.speed = 1.0f + 0.01f * i}));
        for (int i = 0; i < 30; ++i) {
            engine->update(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<float> mix(bytes.size() / sizeof(float));
    std::memcpy(mix.data(), bytes.data(), mix.size() * sizeof(float));
    ASSERT_GT(mix.size(), std::size_t(kMixRate / 10)) << "the card was fed";
    EXPECT_LE(peak(mix), kCeiling);
    EXPECT_GT(peak(mix), 0.9f * kCeiling);
}

}  // namespace
}  // namespace kestrova::engine::audio
