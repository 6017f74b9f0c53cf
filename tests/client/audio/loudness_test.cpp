// The loudness meter that levels every clip, read against the reference
// signals that loudness meters are calibrated with (EBU Tech 3341): stereo
// 1 kHz sines whose readings are known to a tenth of a LU, the gating cases,
// and the speaker's high-pass taking a bass tone away but not a mid one.

#include "sound/loudness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using kestrova::sound::Channels;
using kestrova::sound::integrated_lufs;
using kestrova::sound::Listening;
using kestrova::sound::momentary_lufs;
using kestrova::sound::momentary_max_lufs;

// A sine in stretches of (level in dBFS, seconds), its phase running on.
std::vector<float> sine(double rate, double hz, const std::vector<std::pair<double, double>>& stretches) {
    std::vector<float> out;
    double phase = 0;
    for (const auto& [dbfs, seconds] : stretches) {
        const double amp = std::pow(10.0, dbfs / 20.0);
        for (long i = 0; i < std::lround(seconds * rate); ++i) {
            out.push_back(float(amp * std::sin(phase)));
            phase += 2 * std::numbers::pi * hz / rate;
        }
    }
    return out;
}

TEST(Loudness, ReadsTheReferenceSinesOfBroadcastMeters) {
    struct Case {
        std::string name;
        std::vector<std::pair<double, double>> stretches;
        double integrated, momentary_max;
    };
    const Case cases[] = {
        {"-23 dBFS for 20 s", {{-23, 20}}, -23.0, -23.0},
        {"-33 dBFS for 20 s", {{-33, 20}}, -33.0, -33.0},
        // The relative gate leaves the quiet stretches out.
        {"-36, -23, -36 dBFS", {{-36, 10}, {-23, 60}, {-36, 10}}, -23.0, -23.0},
        // The absolute gate leaves out what is under -70 LUFS.
        {"-72, -36, -23, -36, -72 dBFS", {{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}, -23.0, -23.0},
        // Both louder and quieter stretches count toward the whole.
        {"-26, -20, -26 dBFS", {{-26, 20}, {-20, 20.1}, {-26, 20}}, -23.0, -20.0},
    };
    for (const double rate : {44100.0, 48000.0})
        for (const Case& c : cases) {
            const std::vector<float> s = sine(rate, 1000, c.stretches);
            const Channels both{s, s};
            const std::string what = c.name + " at " + std::to_string(int(rate)) + " Hz";
            EXPECT_NEAR(integrated_lufs(both, rate), c.integrated, 0.1) << what;
            EXPECT_NEAR(momentary_max_lufs(both, rate), c.momentary_max, 0.1) << what;
        }
}

TEST(Loudness, OneChannelReadsThreeDecibelsUnderTwo) {
    const std::vector<float> s = sine(44100, 1000, {{-23, 5}});
    EXPECT_NEAR(momentary_max_lufs(Channels{s}, 44100), -26.0, 0.1);
    // A short clip is read as if silence followed it to the window's length.
    const std::vector<float> blip = sine(44100, 1000, {{-23, 0.1}});
    EXPECT_NEAR(momentary_max_lufs(Channels{blip}, 44100), -26.0 + 10 * std::log10(0.1 / 0.4), 0.1);
}

TEST(Loudness, MomentaryReadingsFollowTheLevelBlockByBlock) {
    const std::vector<float> s = sine(44100, 1000, {{-30, 2}, {-20, 2}});
    const std::vector<double> blocks = momentary_lufs(Channels{s, s}, 44100, 0.1);
    ASSERT_EQ(blocks.size(), 37u);  // blocks of 0.4 s starting every 0.1 s in 4 s
    EXPECT_NEAR(blocks.front(), -30.0, 0.1);
    EXPECT_NEAR(blocks.back(), -20.0, 0.1);
    EXPECT_NEAR(blocks[18], 10 * std::log10(0.5 * std::pow(10, -3.0) + 0.5 * std::pow(10, -2.0)), 0.2);
}

// The weighting itself: the ear's loss of deep bass and the shelf above 2 kHz,
// and what a small speaker's 250 Hz high-pass leaves of each band.
TEST(Loudness, WeightingAndTheSpeakersHighPassFollowTheirCurves) {
    struct Case {
        double hz;
        double full_vs_1k, speaker_vs_full;  // dB
        double tolerance;
    };
    const Case cases[] = {
        {40, -6.3, -63.7, 0.3},  // the ear's loss of deep bass; a small speaker gives none
        {100, -1.8, -31.8, 0.3},
        {250, -0.85, -3.0, 0.2},
        {1000, 0.0, 0.0, 0.05},
        {4000, 3.3, 0.0, 0.2},  // the head's presence shelf
        {10000, 3.3, 0.0, 0.2},
    };
    // The last block: a tone's steady state, past the filters' start.
    const auto steady = [](double hz, Listening how) {
        const std::vector<float> s = sine(44100, hz, {{-20, 2}});
        return momentary_lufs(Channels{s}, 44100, 0.1, how).back();
    };
    const double ref = steady(1000, Listening::Full);
    for (const Case& c : cases) {
        const double full = steady(c.hz, Listening::Full);
        const double speaker = steady(c.hz, Listening::Speaker);
        EXPECT_NEAR(full - ref, c.full_vs_1k, c.tolerance) << c.hz << " Hz";
        EXPECT_NEAR(speaker - full, c.speaker_vs_full, c.tolerance) << c.hz << " Hz";
    }
}

}  // namespace

// The true peak of the meters' own checks: a sine at a quarter of the rate
// whose samples fall at every phase, so that between them the wave runs up
// to 3 dB over its highest sample. The meters allow +0.2 / -0.4 dB; their
// interpolator itself reads a hair over 0.2 dB high at some phases there.
TEST(Loudness, ReadsTheTruePeakBetweenTheSamples) {
    for (const double rate : {44100.0, 48000.0})
        for (const double degrees : {0.0, 45.0, 60.0, 67.5}) {
            for (const double dbtp : {-6.0, 0.0}) {
                const double amp = std::pow(10.0, dbtp / 20.0), shift = degrees * std::numbers::pi / 180;
                std::vector<float> s(static_cast<std::size_t>(rate));
                // Faded in and out over 10 ms: a wave cut off at once rings
                // over its peak in any band-limited reading.
                const double fade = rate / 100;
                for (std::size_t i = 0; i < s.size(); ++i) {
                    const double edge = std::min({1.0, double(i) / fade, double(s.size() - 1 - i) / fade});
                    s[i] = float(edge * amp * std::sin(std::numbers::pi / 2 * double(i) + shift));
                }
                const std::string what = std::to_string(degrees) + " degrees at " + std::to_string(int(rate));
                const double got = kestrova::sound::true_peak_db(Channels{s});
                EXPECT_LE(got, dbtp + 0.21) << what;
                EXPECT_GE(got, dbtp - 0.4) << what;
            }
        }
}
