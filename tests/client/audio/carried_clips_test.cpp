// What the program carries: every clip of the table decodes, has the shape
// its kind asks for, mixes at a sane level and sounds like its name, by the
// numbers a listener's ear would notice.

#include "client/audio/carried_clips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis.hpp"
#include "client/menu/sound_names.hpp"
#include "client/texts.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::client::audio {
namespace {

using namespace kestrova::test::audio;

struct Decoded {
    std::vector<float> s;  // the first channel
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
};

Decoded decode(ClipKind kind, std::size_t number) {
    const auto bytes = carried_clip(kind, number);
    auto pcm = engine::audio::decode_ogg(bytes);
    Decoded d;
    if (!pcm) return d;
    d.rate = pcm->sample_rate;
    d.channels = pcm->channels;
    const auto& v = *pcm->samples;
    for (std::size_t i = 0; i < v.size(); i += std::max<std::uint16_t>(d.channels, 1))
        d.s.push_back(float(v[i]) / 32768.0f);
    return d;
}

// Decoding is the slow part; every test of this file shares one decoding.
const std::map<std::size_t, Decoded>& effects() {
    static const std::map<std::size_t, Decoded> all = [] {
        std::map<std::size_t, Decoded> m;
        for (std::size_t n = 0; n < EFFECT_COUNT; ++n) m[n] = decode(ClipKind::Effect, n);
        return m;
    }();
    return all;
}


TEST(CarriedClips, TableHoldsEveryClipOfEveryKindInOrder) {
    const std::size_t counts[] = {EFFECT_COUNT, VOICE_LINE_COUNT, EMOTE_SOUND_COUNT, JINGLE_COUNT,
                                  MUSIC_TRACK_COUNT};
    std::size_t i = 0;
    for (std::size_t kind = 0; kind < 5; ++kind)
        for (std::size_t n = 0; n < counts[kind]; ++n, ++i) {
            const CarriedClip& c = CARRIED_CLIPS[i];
            EXPECT_EQ(std::size_t(c.kind), kind) << i;
            EXPECT_EQ(c.number, n) << i;
            EXPECT_FALSE(c.name.empty()) << i;
            EXPECT_GT(c.size, 0u) << i;
            EXPECT_FALSE(c.placeholder) << i;
            EXPECT_EQ(carried_clip(c.kind, n).data(), carried_archive().data() + c.offset) << i;
        }
    EXPECT_TRUE(carried_clip(ClipKind::Effect, EFFECT_COUNT).empty());
    EXPECT_TRUE(carried_clip(ClipKind::MusicTrack, MUSIC_TRACK_COUNT).empty());
    EXPECT_EQ(std::size_t(CARRIED_CLIPS.back().offset) + CARRIED_CLIPS.back().size, carried_archive().size());

    // Effect n is the sound test's row 27 + n.
    const std::pair<std::size_t, std::string_view> names[] = {
        {0, "Dynamite"}, {1, "Explosion"},  {12, "Countdown"},           {17, "Menu: move"},    {30, "Cough"},
        {49, "Wading"},  {70, "Boss down"}, {120, "Kelmit Mother dies"}, {132, "Ending: chord"}};
    for (const auto& [n, name] : names) EXPECT_EQ(CARRIED_CLIPS[n].name, name) << n;
    std::set<std::string_view> unique;
    for (std::size_t n = 0; n < EFFECT_COUNT; ++n) unique.insert(CARRIED_CLIPS[n].name);
    EXPECT_EQ(unique.size(), EFFECT_COUNT);
}

// The sound test shows the names the clips carry: its rows 0..26 are the
// music tracks and row 27 + n is effect n.
TEST(CarriedClips, NamesAgreeWithTheSoundTest) {
    for (std::size_t n = 0; n < EFFECT_COUNT; ++n)
        EXPECT_EQ(CARRIED_CLIPS[n].name, menu::sound_name(Lang::En, 27 + n)) << n;
    const std::size_t first_track = CLIP_COUNT - MUSIC_TRACK_COUNT;
    for (std::size_t t = 0; t < MUSIC_TRACK_COUNT; ++t)
        EXPECT_EQ(CARRIED_CLIPS[first_track + t].name, menu::sound_name(Lang::En, t)) << t;
}

TEST(CarriedClips, EveryClipDecodesWithItsKindsShape) {
    struct Shape {
        std::uint16_t channels;
        double shortest, longest;
    };
    const Shape shapes[] = {{1, 0.11, 3.6}, {1, 0.16, 1.51}, {1, 0.42, 0.72}, {1, 0.12, 1.05}, {2, 8.35, 100.0}};
    for (const CarriedClip& c : CARRIED_CLIPS) {
        const Decoded d = decode(c.kind, c.number);
        const std::string what = std::string(c.name);
        ASSERT_EQ(d.rate, 44100u) << what;
        const Shape& want = shapes[std::size_t(c.kind)];
        const double len = double(d.s.size()) / kRate;
        EXPECT_EQ(d.channels, want.channels) << what;
        EXPECT_GE(len, want.shortest) << what;
        EXPECT_LE(len, want.longest) << what;
        EXPECT_LE(to_db(peak(d.s)), -1.0) << what;
    }
}

TEST(CarriedClips, EffectLevelsMixWell) {
    for (const auto& [n, d] : effects()) {
        const std::string what = std::to_string(n) + " " + std::string(CARRIED_CLIPS[n].name);
        ASSERT_FALSE(d.s.empty()) << what;
        EXPECT_LE(to_db(peak(d.s)), -1.0) << what;
        int run = 0, longest = 0;
        for (float v : d.s) {
            run = std::fabs(v) >= 32767.0f / 32768.0f ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 3) << what;
        EXPECT_LT(std::fabs(mean(d.s)), 0.005) << what;
        const auto onset = std::find_if(d.s.begin(), d.s.end(), [](float v) { return std::fabs(v) > 0.01f; });
        EXPECT_LE(onset - d.s.begin(), long(at(0.010))) << what;
        const std::vector<float> tail(d.s.end() - long(at(0.010)), d.s.end());
        EXPECT_LT(to_db(peak(tail)), -50.0) << what;
    }
}

TEST(CarriedClips, ExplosionsAreLowDecayingAndDistinct) {
    std::vector<std::vector<double>> profiles;
    for (std::size_t n : {1u, 32u, 33u}) {
        const Decoded& d = effects().at(n);
        const Spectrum first = spectrum(d.s, 0, at(0.3));
        const double low = band_energy(first, 0, 400), all = band_energy(first, 0, kRate / 2);
        EXPECT_GE(low / all, 0.6) << n;
        // The level just before the closing fade, against the loudest part.
        const double late = rms(d.s, d.s.size() - at(0.11), d.s.size() - at(0.06));
        EXPECT_LE(to_db(late) - to_db(loud_rms(d.s)), -30.0) << n;
        profiles.push_back(band_profile(spectrum(d.s, 0, d.s.size()), 48));
    }
    // Three variants, so a chain of blasts does not sound like one sample
    // repeated: their spectra (48 log-spaced bands from 50 Hz to 16 kHz, in
    // decibels) correlate under 0.6, each pair.
    EXPECT_LT(correlation(profiles[0], profiles[1]), 0.6);
    EXPECT_LT(correlation(profiles[0], profiles[2]), 0.6);
    EXPECT_LT(correlation(profiles[1], profiles[2]), 0.6);
}

// A fuse sizzles like noise across the upper middle, not in a few tones;
// above 8 kHz it falls away (below).
TEST(CarriedClips, FusesHissBrightAndFlat) {
    for (std::size_t n : {0u, 38u}) {
        const Decoded& d = effects().at(n);
        const Spectrum sp = spectrum(d.s, 0, d.s.size());
        EXPECT_GT(centroid(sp), 3000.0) << n;
        EXPECT_GT(flatness(sp, 3000, 7000), 0.3) << n;
    }
}

// A fuse's hiss sits in the upper middle: left open to the top octaves, the
// bombs laid in a match fill them and sting above the music and the voices.
TEST(CarriedClips, FusesKeepTheirHissOutOfTheTopOctave) {
    for (std::size_t n : {0u, 38u, 48u, 116u}) {
        const Decoded& d = effects().at(n);
        const Spectrum sp = spectrum(d.s, 0, d.s.size());
        const double all = band_energy(sp, 0, kRate / 2);
        EXPECT_LT(band_energy(sp, 12000, kRate / 2) / all, 0.12) << n;
        EXPECT_LT(band_energy(sp, 10000, kRate / 2) / all, 0.02) << n;  // softened above 8 kHz
        EXPECT_GT(band_energy(sp, 2000, 9000) / all, 0.5) << n;
    }
}

TEST(CarriedClips, ChimesAndBeepsRingAtTheirPitches) {
    struct Case {
        std::size_t n;
        std::vector<double> hz;
    };
    const Case cases[] = {
        {3, {1046.5, 1318.51, 1567.98, 2093.0}},
        {12, {880.0}},
        {13, {1760.0}},
        {17, {1318.51}},
        {18, {987.77, 1318.51}},
        {25, {987.77, 1318.51}},
        {61, {783.99, 1046.5, 1318.51, 1567.98, 2093.0}},
    };
    for (const Case& c : cases) {
        const Decoded& d = effects().at(c.n);
        const Spectrum sp = spectrum(d.s, 0, d.s.size(), 16384);
        const double floor = median_power(sp);
        for (double hz : c.hz)
            EXPECT_GE(10 * std::log10(power_near(sp, hz, 0.01) / floor), 20.0) << c.n << " at " << hz;
    }
    auto pitch = [](std::size_t n, double from, double to) {
        const Decoded& d = effects().at(n);
        return dominant_hz(spectrum(d.s, at(from), at(to), 16384), 200, 5000);
    };
    EXPECT_GT(pitch(13, 0, 0.3), pitch(12, 0, 0.15));
    EXPECT_LT(pitch(18, 0.0, 0.05), pitch(18, 0.06, 0.14));  // confirm rises
    EXPECT_GT(pitch(19, 0.0, 0.05), pitch(19, 0.06, 0.13));  // back falls
}

TEST(CarriedClips, SplashesAreBroadbandAndDecay) {
    for (std::size_t n : {24u, 49u}) {
        const Decoded& d = effects().at(n);
        const Spectrum sp = spectrum(d.s, 0, d.s.size());
        const double all = band_energy(sp, 0, kRate / 2);
        for (auto [lo, hi] : {std::pair{200.0, 1000.0}, {1000.0, 4000.0}, {4000.0, 12000.0}})
            EXPECT_GT(band_energy(sp, lo, hi) / all, 0.02) << n << " " << lo;  // none below -17 dB
        const std::size_t third = d.s.size() / 3;
        EXPECT_LT(to_db(rms(d.s, 2 * third, d.s.size())), to_db(rms(d.s, 0, third)) - 10) << n;
    }
}

TEST(CarriedClips, CoughComesInTwoOrThreeBursts) {
    const std::vector<double> env = envelope(effects().at(30).s, 0.02, 0.005);
    const double top = *std::max_element(env.begin(), env.end());
    int bursts = 0;
    bool in = false;
    for (double e : env) {
        if (!in && e > top * 0.35) in = true, ++bursts;
        if (in && e < top * 0.1) in = false;
    }
    EXPECT_GE(bursts, 2);
    EXPECT_LE(bursts, 3);
}

TEST(CarriedClips, EndingChordHoldsAMajorTriad) {
    const Decoded& d = effects().at(132);
    const Spectrum sp = spectrum(d.s, at(1.0), at(2.0), 32768);
    const double floor = median_power(sp);
    int present = 0;
    for (double hz : {261.63, 329.63, 392.0})
        if (10 * std::log10(power_near(sp, hz, 0.01) / floor) >= 20.0) ++present;
    EXPECT_GE(present, 3);
}

}  // namespace
}  // namespace kestrova::client::audio
