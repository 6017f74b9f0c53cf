#include "engine/audio/stream_ahead.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_fixtures.hpp"

namespace kestrova::engine::audio {
namespace {

// Every sample of the stream, read straight through.
std::vector<std::int16_t> read_through(const std::vector<std::uint8_t>& ogg) {
    auto reader = OggReader::open(ogg);
    KESTROVA_CHECK(reader.has_value(), "the fixture opens");
    std::vector<std::int16_t> all, part(4096 * reader->channels());
    for (;;) {
        auto got = reader->read(part);
        KESTROVA_CHECK(got.has_value(), "the fixture decodes");
        if (*got == 0) return all;
        all.insert(all.end(), part.begin(), part.begin() + std::ptrdiff_t(*got * reader->channels()));
    }
}

// The buffers decoded on the thread are the stream cut at whole buffers: the
// same samples in the same places as a decode in the frame, so the mix does
// not depend on when the thread got to them. A looping stream goes on from
// its first sample within the buffer that reaches its end.
TEST(StreamAhead, BuffersAreTheStreamCutAtWholeBuffersAndLoopSeamlessly) {
    struct Case {
        const char* name;
        Pcm pcm;
        std::size_t buffer_frames;
        std::size_t ahead;
    };
    const Case cases[] = {
        {"mono, many buffers", testing::sine(440.0, 1.3), 4096, 2},
        {"stereo, one ahead", testing::stereo_sines(330.0, 550.0, 0.9), 3000, 1},
        {"shorter than a buffer", testing::sine(220.0, 0.05), 8192, 3},
    };
    for (const Case& c : cases) {
        const auto ogg = testing::encode_ogg(c.pcm);
        const auto whole = read_through(ogg);
        const std::size_t channels = c.pcm.channels;
        ASSERT_FALSE(whole.empty()) << c.name;

        for (const bool looping : {false, true}) {
            auto reader = OggReader::open(ogg);
            ASSERT_TRUE(reader) << c.name;
            StreamAhead ahead(std::move(*reader), looping, c.buffer_frames, c.ahead);
            EXPECT_EQ(ahead.channels(), channels) << c.name;
            std::vector<std::int16_t> got, buffer;
            // Two and a half times through when looping.
            const std::size_t wanted = looping ? whole.size() * 5 / 2 : SIZE_MAX;
            while (got.size() < wanted && ahead.next(buffer)) {
                ASSERT_EQ(buffer.size() % channels, 0u) << c.name;
                ASSERT_LE(buffer.size(), c.buffer_frames * channels) << c.name;
                // Only the stream's last buffer is short.
                if (!looping && buffer.size() < c.buffer_frames * channels) {
                    EXPECT_EQ(got.size() + buffer.size(), whole.size()) << c.name;
                }
                if (looping) {
                    EXPECT_EQ(buffer.size(), c.buffer_frames * channels) << c.name;
                }
                got.insert(got.end(), buffer.begin(), buffer.end());
            }
            if (!looping) {
                EXPECT_EQ(got, whole) << c.name;
                EXPECT_FALSE(ahead.next(buffer)) << c.name << ": the end stays the end";
                continue;
            }
            ASSERT_GE(got.size(), wanted) << c.name;
            for (std::size_t i = 0; i < wanted; ++i)
                ASSERT_EQ(got[i], whole[i % whole.size()]) << c.name << ", looping, sample " << i;
        }
    }
}

// A stream dropped at once, mid-way or with its buffers never taken ends its
// thread: nothing waits for a taker that is gone.
TEST(StreamAhead, GoesAtAnyPointOfItsPlay) {
    const auto ogg = testing::encode_ogg(testing::sine(440.0, 2.0));
    for (int taken = 0; taken < 4; ++taken) {
        auto reader = OggReader::open(ogg);
        ASSERT_TRUE(reader);
        StreamAhead ahead(std::move(*reader), true, 1024, 2);
        std::vector<std::int16_t> buffer;
        for (int i = 0; i < taken; ++i) ASSERT_TRUE(ahead.next(buffer));
    }
}

}  // namespace
}  // namespace kestrova::engine::audio
