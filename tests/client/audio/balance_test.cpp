// The balance of what the program carries, measured by the ear's weighting:
// every clip at its group's loudness, blasts that land over the fuses before
// them on any speaker, every sound still there through a small speaker's
// high-pass, and no two races saying one line alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis.hpp"
#include "client/audio/carried_clips.hpp"
#include "engine/audio/pcm.hpp"
#include "sound/loudness.hpp"

namespace kestrova::client::audio {
namespace {

using namespace kestrova::test::audio;
using sound::Channels;
using sound::Listening;

struct Heard {
    std::vector<std::vector<float>> channels;
    Channels view() const { return Channels(channels.begin(), channels.end()); }
};

Heard hear(ClipKind kind, std::size_t number) {
    Heard h;
    const auto pcm = engine::audio::decode_ogg(carried_clip(kind, number));
    if (!pcm) return h;
    const std::size_t ch = std::max<std::uint16_t>(pcm->channels, 1);
    h.channels.assign(ch, {});
    for (std::size_t i = 0; i < pcm->samples->size(); ++i)
        h.channels[i % ch].push_back(float((*pcm->samples)[i]) / 32768.0f);
    return h;
}

std::size_t first_clip_of(ClipKind kind) {
    std::size_t i = 0;
    while (CARRIED_CLIPS[i].kind != kind) ++i;
    return i;
}

// Effects, voice lines, emote sounds and jingles: short clips, read by their
// loudest 400 ms, decoded once for every test of this file.
struct Short {
    std::string name;
    float target;
    double full, speaker;  // LUFS
};
const std::vector<Short>& short_clips() {
    static const std::vector<Short> all = [] {
        std::vector<Short> out;
        for (const CarriedClip& c : CARRIED_CLIPS) {
            if (c.kind == ClipKind::MusicTrack) continue;
            const Heard h = hear(c.kind, c.number);
            out.push_back({std::string(c.name), c.loudness, sound::momentary_max_lufs(h.view(), kRate),
                           sound::momentary_max_lufs(h.view(), kRate, Listening::Speaker)});
        }
        return out;
    }();
    return all;
}

TEST(Balance, EveryShortClipSitsAtItsGroupsLoudness) {
    ASSERT_EQ(short_clips().size(), CLIP_COUNT - MUSIC_TRACK_COUNT);
    for (const Short& c : short_clips()) EXPECT_NEAR(c.full, c.target, 1.0) << c.name;
}

TEST(Balance, EveryTrackSitsAtTheMusicsLoudness) {
    for (std::size_t n = 0; n < MUSIC_TRACK_COUNT; ++n) {
        const CarriedClip& c = CARRIED_CLIPS[first_clip_of(ClipKind::MusicTrack) + n];
        const Heard h = hear(ClipKind::MusicTrack, n);
        ASSERT_EQ(h.channels.size(), 2u) << c.name;
        EXPECT_NEAR(sound::integrated_lufs(h.view(), kRate), c.loudness, 1.0) << c.name;
    }
}

// A blast is the loudest moment of a match: well over the fuse that led to
// it at full range, and still over it on a laptop's or a phone's speaker,
// which gives nothing of the thump.
TEST(Balance, BlastsLandOverTheFusesOnAnySpeaker) {
    const auto& clips = short_clips();
    double fuse_full = -100, fuse_speaker = -100;
    for (std::size_t n : {0u, 38u, 48u}) {
        fuse_full = std::max(fuse_full, clips[n].full);
        fuse_speaker = std::max(fuse_speaker, clips[n].speaker);
    }
    for (std::size_t n : {1u, 32u, 33u}) {
        EXPECT_GE(clips[n].full, fuse_full + 10.0) << clips[n].name;
        EXPECT_GE(clips[n].speaker, fuse_speaker + 6.0) << clips[n].name;
    }
}

// Nothing is only bass: through a small speaker's 250 Hz high-pass every
// sound keeps to within 6 LU of its group's loudness.
TEST(Balance, EverySoundCarriesOnASmallSpeaker) {
    for (const Short& c : short_clips()) EXPECT_GE(c.speaker, c.target - 6.0) << c.name;
}

// How alike two lines sound in their syllables: the best correlation of
// their 10 ms loudness envelopes within 50 ms of each other. Pitching one
// line up and down for every race reads near 1.
double line_likeness(const std::vector<double>& a, const std::vector<double>& b) {
    double best = -1;
    for (int lag = -5; lag <= 5; ++lag) {
        const std::size_t ia = std::size_t(std::max(0, lag)), ib = std::size_t(std::max(0, -lag));
        if (ia >= a.size() || ib >= b.size()) continue;
        const std::size_t n = std::min(a.size() - ia, b.size() - ib);
        if (n < 5) continue;
        best = std::max(best, correlation({a.begin() + long(ia), a.begin() + long(ia + n)},
                                          {b.begin() + long(ib), b.begin() + long(ib + n)}));
    }
    return best;
}

TEST(Balance, EachRaceSaysEachLineInItsOwnSyllables) {
    static const char* const races[] = {"miner", "goblin", "dwarf", "skeleton"};
    for (std::size_t kind = 0; kind < 5; ++kind) {
        std::vector<std::vector<double>> env;
        for (std::size_t race = 0; race < 4; ++race)
            env.push_back(envelope(hear(ClipKind::VoiceLine, race * 5 + kind).channels.at(0), 0.01, 0.01));
        for (std::size_t a = 0; a < 4; ++a)
            for (std::size_t b = a + 1; b < 4; ++b)
                EXPECT_LE(line_likeness(env[a], env[b]), 0.7)
                    << "kind " << kind << ": " << races[a] << " and " << races[b];
    }
}

}  // namespace
}  // namespace kestrova::client::audio
