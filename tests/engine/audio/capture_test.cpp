// Listening without a sound card: the silent output's mix kept in memory and
// written to a WAV file that is whole after every frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/audio/audio_fixtures.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/audio/wav.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::engine::audio {
namespace {

// A file that cannot be opened reads as an empty vector, which the size check in the test then
// reports.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// WAV numbers are little-endian: 44 AC 00 00 reads as 44100. The top byte is widened to unsigned
// first, because shifting it as an int could reach the sign bit. All four bytes must lie inside
// the vector.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// The index counts samples, not frames, after a 44-byte header: index 3, the right channel of
// frame 1, sits at byte 50.
std::int16_t sample(const std::vector<std::uint8_t>& b, std::size_t index) {
    return static_cast<std::int16_t>(u16(b, 44 + 2 * index));
}

// Full scale is 32767 in both directions, so -32768 is not produced even for -7.0. Halves round
// away from zero, 0.5 * 32767 = 16383.5 becoming 16384, and NaN turns into silence.
TEST(AudioCapture, PcmSamplesAreRoundedAndClipped) {
    struct Case {
        float in;
        std::int16_t out;
    };
    for (const Case c :
         {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{2.5f, 32767}, Case{-7.0f, -32767},
          Case{0.5f, 16384}, Case{std::numeric_limits<float>::quiet_NaN(), 0}})
        EXPECT_EQ(pcm16(c.in), c.out) << c.in;
}

TEST(AudioCapture, TheMixIsKeptAndTheFileIsWholeAfterEveryFrame) {
    const kestrova::testing::ScratchDir dir;
    const auto path = dir.path() / "mix.wav";
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
    app.world().resource_mut<Clock>()->manual_delta = Duration::from_secs_f64(1.0 / 60.0);
    // Asked for the device: capturing makes it the silent output.
    app.insert_resource(AudioSettings{{.output = OutputMode::Device}});
    app.insert_resource(AudioCaptureSettings{.wav_path = path.string()});
    app.add_plugin(plugin);
    ASSERT_EQ(app.world().resource<Audio>().engine.output(), OutputMode::Silent);
    const auto clip = *app.world().resource_mut<Audio>()->engine.add_clip(testing::sine(440.0, 0.5));
    // Volume 2 lifts the clip's 0.25 amplitude to about 0.5, well over the 0.2 that the peak check
    // asks for.
    app.world().spawn(AudioPlayer{clip}, PlaybackSettings{.mode = PlaybackMode::Despawn, .volume = 2.0f});
    for (int i = 0; i < 30; ++i) app.update();

    const AudioCapture& capture = app.world().resource<AudioCapture>();
    // Thirty updates of 1/60 s are worth 22050 frames. The bound, 21315, leaves room for one
    // update's 735 frames to be missing.
    ASSERT_GT(capture.frames, 44100u * 29 / 60);
    ASSERT_EQ(capture.samples.size(), 2 * capture.frames);
    const auto left = testing::channel(capture.samples, 0);
    // The first 0.1 s is skipped so that the start of the sound does not disturb the count of
    // crossings.
    EXPECT_NEAR(testing::tone_frequency(std::span(left).subspan(44100 / 10), 44100), 440.0, 2.0);
    EXPECT_GT(testing::peak(left), 0.2f);

    // The file holds the same frames, stereo 16-bit at 44,100 Hz, with its
    // sizes already right before the program ends.
    const auto bytes = file_bytes(path);
    // Each frame takes 4 bytes, two channels of 16 bits, after the header.
    ASSERT_EQ(bytes.size(), 44 + 4 * capture.frames);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the 8 bytes of its own tag and size field, while the data size at
    // byte 40 counts sample bytes alone.
    EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // Format 1 is plain integer PCM; the fields after it are channels, rate and bits per sample.
    EXPECT_EQ(u16(bytes, 20), 1);
    EXPECT_EQ(u16(bytes, 22), 2);
    EXPECT_EQ(u32(bytes, 24), 44100u);
    EXPECT_EQ(u16(bytes, 34), 16);
    EXPECT_EQ(u32(bytes, 40), 4 * capture.frames);
    // Spot checks at the first sample, at the right channel of frame 4410 and a third of the way
    // in, which would show a shifted or swapped channel.
    for (std::size_t i : {std::size_t{0}, std::size_t{4410 * 2 + 1}, capture.samples.size() / 3})
        EXPECT_EQ(sample(bytes, i), pcm16(capture.samples[i])) << i;
}

TEST(AudioCapture, AFileThatCannotBeMadeLeavesTheCaptureInMemory) {
    App app;
    app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
    app.world().resource_mut<Clock>()->manual_delta = Duration::from_secs_f64(1.0 / 60.0);
    // The directory does not exist, so the file cannot be opened. The plugin must still start,
    // leave wav empty and go on collecting samples.
    app.insert_resource(AudioCaptureSettings{.wav_path = "/nonexistent-dir/x/mix.wav"});
    app.add_plugin(plugin);
    app.update();
    app.update();
    const AudioCapture& capture = app.world().resource<AudioCapture>();
    EXPECT_FALSE(capture.wav.has_value());
    EXPECT_GT(capture.frames, 0u);
    EXPECT_EQ(capture.samples.size(), 2 * capture.frames);
}

}  // namespace
}  // namespace kestrova::engine::audio
