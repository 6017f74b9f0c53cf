// The balance of what the program carries, measured by the ear's weighting:
// every clip at its group's loudness and under its true-peak ceiling, blasts
// that land over the fuses before them on any speaker, every sound still
// there through a small speaker's high-pass, an emote no louder than what it
// imitates, and no two races saying one line in one voice.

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
    double true_peak;      // dBTP
};
const std::vector<Short>& short_clips() {
    static const std::vector<Short> all = [] {
        std::vector<Short> out;
        for (const CarriedClip& c : CARRIED_CLIPS) {
            if (c.kind == ClipKind::MusicTrack) continue;
            const Heard h = hear(c.kind, c.number);
            out.push_back({std::string(c.name), c.loudness, sound::momentary_max_lufs(h.view(), kRate),
                           sound::momentary_max_lufs(h.view(), kRate, Listening::Speaker),
                           sound::true_peak_db(h.view())});
        }
        return out;
    }();
    return all;
}

TEST(Balance, EveryShortClipSitsAtItsGroupsLoudness) {
    ASSERT_EQ(short_clips().size(), CLIP_COUNT - MUSIC_TRACK_COUNT);
    for (const Short& c : short_clips()) EXPECT_NEAR(c.full, c.target, 1.0) << c.name;
}

// Every clip, decoded as the program decodes it, leaves a decibel of room
// under full scale between its samples too (4x oversampled), for the
// converter and any resampling after it.
constexpr double kTruePeakCeilingDb = -1.0;

TEST(Balance, EveryTrackSitsAtTheMusicsLoudnessUnderTheTruePeakCeiling) {
    for (std::size_t n = 0; n < MUSIC_TRACK_COUNT; ++n) {
        const CarriedClip& c = CARRIED_CLIPS[first_clip_of(ClipKind::MusicTrack) + n];
        const Heard h = hear(ClipKind::MusicTrack, n);
        ASSERT_EQ(h.channels.size(), 2u) << c.name;
        EXPECT_NEAR(sound::integrated_lufs(h.view(), kRate), c.loudness, 1.0) << c.name;
        EXPECT_LE(sound::true_peak_db(h.view()), kTruePeakCeilingDb) << c.name;
    }
}

TEST(Balance, EveryShortClipStaysUnderTheTruePeakCeiling) {
    for (const Short& c : short_clips()) EXPECT_LE(c.true_peak, kTruePeakCeilingDb) << c.name;
}

// The groups are named by their loudness in the table.
constexpr float kBlastLufs = -12.0f, kFuseLufs = -23.0f;

// A blast is the loudest moment of a match: well over any burning fuse at
// full range, and still over it on a laptop's or a phone's speaker, which
// gives nothing of the thump. Every blast and every fuse of the catalogue.
TEST(Balance, BlastsLandOverTheFusesOnAnySpeaker) {
    double fuse_full = -100, fuse_speaker = -100;
    std::size_t blasts = 0, fuses = 0;
    for (const Short& c : short_clips())
        if (c.target == kFuseLufs) {
            fuse_full = std::max(fuse_full, c.full);
            fuse_speaker = std::max(fuse_speaker, c.speaker);
            ++fuses;
        }
    for (const Short& c : short_clips()) {
        if (c.target != kBlastLufs) continue;
        EXPECT_GE(c.full, fuse_full + 10.0) << c.name;
        EXPECT_GE(c.speaker, fuse_speaker + 6.0) << c.name;
        ++blasts;
    }
    EXPECT_GE(blasts, 3u);
    EXPECT_GE(fuses, 3u);
}

// An emote that imitates a sound of the game is not louder than it, as the
// program plays them: emote sounds at 0.78 of the effects' volume.
TEST(Balance, TheEmoteFuseIsNoLouderThanTheDynamite) {
    const auto& clips = short_clips();
    const Short& dynamite = clips[0];
    const Short& emote = clips[first_clip_of(ClipKind::EmoteSound) + 13];
    ASSERT_EQ(emote.name, "Emote: light the fuse");
    const double emote_gain_db = 20 * std::log10(0.78);
    EXPECT_LE(emote.full + emote_gain_db, dynamite.full);
    EXPECT_LE(emote.speaker + emote_gain_db, dynamite.speaker);
}

// Nothing is only bass: through a small speaker's 250 Hz high-pass every
// sound keeps to within 6 LU of its group's loudness.
TEST(Balance, EverySoundCarriesOnASmallSpeaker) {
    for (const Short& c : short_clips()) EXPECT_GE(c.speaker, c.target - 6.0) << c.name;
}

// A line's timbre: the mean of its mel-frequency cepstrum (c1 to c12; 26
// bands from 100 Hz to 8 kHz, 25 ms frames every 10 ms) over the frames
// within 30 dB of its loudest, c0 (the level) left out.
std::vector<double> timbre(const std::vector<float>& s) {
    constexpr int bands = 26, coefficients = 12;
    const auto mel = [](double hz) { return 2595 * std::log10(1 + hz / 700); };
    const auto hz_of_mel = [](double m) { return 700 * (std::pow(10, m / 2595) - 1); };
    std::vector<std::vector<double>> frames;
    std::vector<double> energy;
    for (std::size_t from = 0; from + at(0.025) <= s.size(); from += at(0.01)) {
        const Spectrum sp = spectrum(s, from, from + at(0.025), 2048);
        std::vector<double> e(bands, 0.0);
        const double lo = mel(100), hi = mel(8000);
        for (int b = 0; b < bands; ++b) {
            const double left = hz_of_mel(lo + (hi - lo) * b / (bands + 1));
            const double centre = hz_of_mel(lo + (hi - lo) * (b + 1) / (bands + 1));
            const double right = hz_of_mel(lo + (hi - lo) * (b + 2) / (bands + 1));
            for (std::size_t k = 0; k < sp.power.size(); ++k) {
                const double hz = sp.hz_of(k);
                if (hz > left && hz < right)
                    e[std::size_t(b)] += sp.power[k] * (hz < centre ? (hz - left) / (centre - left) : (right - hz) / (right - centre));
            }
        }
        double sum = 0;
        for (double& v : e) sum += v, v = std::log(v + 1e-12);
        energy.push_back(sum);
        frames.push_back(std::move(e));
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    std::vector<double> mean(coefficients, 0.0);
    double counted = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (energy[f] < loudest * 1e-3) continue;
        for (int c = 1; c <= coefficients; ++c)
            for (int b = 0; b < bands; ++b)
                mean[std::size_t(c - 1)] += frames[f][std::size_t(b)] * std::cos(M_PI * c * (b + 0.5) / bands);
        ++counted;
    }
    for (double& v : mean) v /= counted;
    return mean;
}

// How alike two races say one line: the cosine of their timbres, each taken
// about the mean timbre of all twenty lines, so what every voice shares
// (the slope of a voiced sound's spectrum) does not count: one voice saying
// a line for every race reads 1.
TEST(Balance, EachRaceSaysEachLineInItsOwnVoice) {
    static const char* const races[] = {"miner", "goblin", "dwarf", "skeleton"};
    std::vector<std::vector<double>> lines;
    for (std::size_t n = 0; n < VOICE_LINE_COUNT; ++n) lines.push_back(timbre(hear(ClipKind::VoiceLine, n).channels.at(0)));
    std::vector<double> mean(lines.front().size(), 0.0);
    for (const auto& l : lines)
        for (std::size_t i = 0; i < l.size(); ++i) mean[i] += l[i] / double(lines.size());
    for (auto& l : lines)
        for (std::size_t i = 0; i < l.size(); ++i) l[i] -= mean[i];
    const auto cosine = [](const std::vector<double>& a, const std::vector<double>& b) {
        double ab = 0, aa = 0, bb = 0;
        for (std::size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
        return ab / std::sqrt(aa * bb);
    };
    for (std::size_t kind = 0; kind < 5; ++kind)
        for (std::size_t a = 0; a < 4; ++a)
            for (std::size_t b = a + 1; b < 4; ++b)
                EXPECT_LT(cosine(lines[a * 5 + kind], lines[b * 5 + kind]), 0.7)
                    << "kind " << kind << ": " << races[a] << " and " << races[b];
}

}  // namespace
}  // namespace kestrova::client::audio
