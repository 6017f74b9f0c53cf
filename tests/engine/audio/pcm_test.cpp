/*
 * Tests decode_ogg on streams that encode_ogg makes in memory, so no sound files are needed.
 * Vorbis is lossy, so decoded clips are compared by length, pitch and level and not sample by
 * sample. Further tests feed it input that must be refused with a fixed message, and a stream cut
 * in the middle, which must still give the part before the cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "engine/audio/audio_fixtures.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::engine::audio {
namespace {

using testing::encode_ogg;
using testing::sine;

// Takes one channel out of the interleaved samples and scales it for the measuring functions:
// 16384 becomes 0.5. The channel number must be below the clip's channel count.
std::vector<float> to_float(const Pcm& pcm, int which) {
    std::vector<float> out(pcm.frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = (*pcm.samples)[i * pcm.channels + static_cast<std::size_t>(which)] / 32768.0f;
    return out;
}

TEST(DecodeOgg, GivesBackTheEncodedClip) {
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        double frequency;
        double seconds;
    };
    // Mono and stereo at three sample rates, so a decoder that assumed either would fail on the
    // frame count or the pitch.
    const Case cases[] = {
        {1, 44100, 440.0, 1.0},
        {2, 44100, 1000.0, 0.5},
        {1, 22050, 300.0, 0.75},
        {2, 48000, 220.0, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.rate << " Hz");
        const Pcm original = sine(c.frequency, c.seconds, c.rate, c.channels);
        auto decoded = decode_ogg(encode_ogg(original));
        ASSERT_TRUE(decoded) << decoded.error().message;
        EXPECT_EQ(decoded->channels, c.channels);
        EXPECT_EQ(decoded->sample_rate, c.rate);
        // The last page's granule position trims the padding of the final
        // block, so not a frame is gained or lost.
        EXPECT_EQ(decoded->frames(), original.frames());
        for (int ch = 0; ch < c.channels; ++ch) {
            const auto signal = to_float(*decoded, ch);
            EXPECT_NEAR(testing::tone_frequency(signal, c.rate), c.frequency, 0.5);
            // A sine's RMS is its amplitude over the square root of 2, here 0.25 / 1.414 = 0.177.
            EXPECT_NEAR(testing::rms(signal), 0.25 / std::sqrt(2.0), 0.01);
        }
    }
}

TEST(DecodeOgg, KeepsChannelsApart) {
    const Pcm original = testing::stereo_sines(440.0, 660.0, 1.0);
    auto decoded = decode_ogg(encode_ogg(original));
    ASSERT_TRUE(decoded);
    // The tones lie 220 Hz apart, so swapped channels would miss the 0.5 Hz tolerance by far.
    EXPECT_NEAR(testing::tone_frequency(to_float(*decoded, 0), 44100), 440.0, 0.5);
    EXPECT_NEAR(testing::tone_frequency(to_float(*decoded, 1), 44100), 660.0, 0.5);
}

TEST(DecodeOgg, RejectsWhatIsNotAWholeOggVorbisFile) {
    const auto good = encode_ogg(sine(440.0, 0.5));
    std::vector<std::uint8_t> flipped = good;
    // Damage the setup header on the second page: the stream opens no further.
    for (std::size_t i = 100; i < 400 && i < flipped.size(); ++i) flipped[i] ^= 0x5a;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // The first page takes 58 bytes: 27 of fixed page header, one segment entry and the 30-byte
    // identification header. Cut there, the stream lacks its other two headers.
    const Case cases[] = {
        {"empty", {}, "not an Ogg Vorbis stream"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not an Ogg Vorbis stream"},
        {"first page only", std::vector<std::uint8_t>(good.begin(), good.begin() + 58), "not an Ogg Vorbis stream"},
        {"damaged headers", flipped, "not an Ogg Vorbis stream"},
    };
    for (const auto& c : cases) {
        auto decoded = decode_ogg(c.bytes);
        ASSERT_FALSE(decoded) << c.name;
        EXPECT_EQ(decoded.error().message, c.error) << c.name;
    }
}

TEST(DecodeOgg, CutShortStreamKeepsWhatPrecedesTheCut) {
    // Noise fills many pages, where a pure tone would fit in one or two.
    std::vector<std::int16_t> noise(2 * 44100);
    // A fixed starting state gives the same noise on every run.
    std::uint32_t state = 1;
    for (auto& s : noise) {
        state = state * 1664525u + 1013904223u;
        // The shift keeps the top 14 bits, 0 to 16383, and the subtraction centres them on zero:
        // -8192 to 8191, a quarter of full scale.
        s = static_cast<std::int16_t>(state >> 18) - 8192;
    }
    const auto good = encode_ogg(make_pcm(std::move(noise), 44100, 1));
    // Cut half way through the audio pages, which follow the three header
    // packets on the first pages.
    const std::string_view text(reinterpret_cast<const char*>(good.data()), good.size());
    std::size_t audio_start = 0;
    // Every page begins with "OggS". Searching from one past the last hit skips the page at offset
    // 0, so three searches end on the fourth page.
    for (int page = 0; page < 3; ++page) audio_start = text.find("OggS", audio_start + 1);
    ASSERT_NE(audio_start, std::string_view::npos);
    // The midpoint of the audio bytes: with audio from 5000 in a 65000-byte file, the cut falls at
    // 35000.
    const std::vector<std::uint8_t> half(good.begin(),
                                         good.begin() + static_cast<std::ptrdiff_t>((audio_start + good.size()) / 2));
    auto decoded = decode_ogg(half);
    // A missing end is not an error once the headers are whole.
    ASSERT_TRUE(decoded) << decoded.error().message;
    // Half of a 2 s clip is about 1 s. The bounds are wide because bytes do not map evenly to time
    // at a variable bitrate, and the page that was cut through is lost.
    EXPECT_GT(decoded->seconds(), 0.5);
    EXPECT_LT(decoded->seconds(), 1.5);
}

}  // namespace
}  // namespace kestrova::engine::audio
