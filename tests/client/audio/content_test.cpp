// The voices, emote sounds, jingles and music, listened to by the numbers:
// each race's pitch, the cries' fall and the cheers' rise, the laugh's
// pulses, and every track's tempo, key, bar lines, stereo, level and seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "analysis.hpp"
#include "client/audio/carried_clips.hpp"
#include "engine/audio/pcm.hpp"

namespace kestrova::client::audio {
namespace {

using namespace kestrova::test::audio;

struct Clip {
    std::vector<float> left, right;
};

Clip decode_clip(ClipKind kind, std::size_t number) {
    Clip c;
    auto pcm = engine::audio::decode_ogg(carried_clip(kind, number));
    if (!pcm) return c;
    const auto& v = *pcm->samples;
    const std::size_t ch = pcm->channels;
    for (std::size_t i = 0; i + ch - 1 < v.size(); i += ch) {
        c.left.push_back(float(v[i]) / 32768.0f);
        c.right.push_back(float(v[i + ch - 1]) / 32768.0f);
    }
    return c;
}

// Pitches of the loud 50 ms frames of a voice (0 where none was found).
std::vector<double> pitches(const std::vector<float>& s) {
    const std::size_t frame = at(0.05);
    const double loud = loud_rms(s);
    std::vector<double> out;
    for (std::size_t from = 0; from + frame <= s.size(); from += frame / 2)
        if (rms(s, from, from + frame) > loud * 0.2) out.push_back(pitch_hz(s, from, from + frame, 50, 600));
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double semitones(double from, double to) { return 12 * std::log2(to / from); }

TEST(VoiceLines, RacesAndKindsSoundTheirPart) {
    std::array<std::array<double, 5>, 4> median_hz{};
    for (int race = 0; race < 4; ++race) {
        std::array<double, 5> length{};
        for (int kind = 0; kind < 5; ++kind) {
            const std::string what = "race " + std::to_string(race) + " kind " + std::to_string(kind);
            const auto s = decode_clip(ClipKind::VoiceLine, std::size_t(race * 5 + kind)).left;
            ASSERT_FALSE(s.empty()) << what;
            length[std::size_t(kind)] = double(s.size()) / kRate;
            std::vector<double> found;
            const auto all = pitches(s);
            for (double p : all)
                if (p > 0) found.push_back(p);
            EXPECT_GE(double(found.size()), 0.6 * double(all.size())) << what << ": not voiced";
            median_hz[std::size_t(race)][std::size_t(kind)] = median(found);
            if (found.size() < 6) continue;
            const double start = median(std::vector<double>(found.begin(), found.begin() + 3));
            const double end = median(std::vector<double>(found.end() - 3, found.end()));
            if (kind == 2) {
                EXPECT_LE(semitones(start, end), -5.0) << what << ": the cry does not fall";
            }
            if (kind == 3) {
                EXPECT_GE(semitones(start, end), 3.0) << what << ": the cheer does not rise";
            }
        }
        EXPECT_EQ(std::min_element(length.begin(), length.end()) - length.begin(), 1) << "race " << race;
    }
    // Dwarf < miner < skeleton < goblin, kind by kind.
    for (std::size_t kind = 0; kind < 5; ++kind) {
        EXPECT_LT(median_hz[2][kind], median_hz[0][kind]) << kind;
        EXPECT_LT(median_hz[0][kind], median_hz[3][kind]) << kind;
        EXPECT_LT(median_hz[3][kind], median_hz[1][kind]) << kind;
    }
}

// Peaks of an envelope above half its maximum, at least `gap` windows apart.
std::vector<std::size_t> pulses(const std::vector<double>& env, std::size_t gap, double share = 0.5) {
    const double top = *std::max_element(env.begin(), env.end());
    std::vector<std::size_t> out;
    for (std::size_t i = 1; i + 1 < env.size(); ++i)
        if (env[i] > share * top && env[i] >= env[i - 1] && env[i] >= env[i + 1] &&
            (out.empty() || i - out.back() >= gap))
            out.push_back(i);
    return out;
}

double dominant(const std::vector<float>& s, double from, double to, double lo = 150, double hi = 6000) {
    return dominant_hz(spectrum(s, at(from), at(to)), lo, hi);
}

TEST(Cues, EmotesAndJinglesSoundLikeTheirNames) {
    {  // The laugh: four to six voiced pulses, four to eight a second.
        const auto env = envelope(decode_clip(ClipKind::EmoteSound, 4).left, 0.02, 0.01);
        const auto p = pulses(env, 6);
        EXPECT_GE(p.size(), 4u);
        EXPECT_LE(p.size(), 6u);
        if (p.size() >= 2) {
            const double rate = double(p.size() - 1) / (double(p.back() - p.front()) * 0.01);
            EXPECT_GE(rate, 4.0);
            EXPECT_LE(rate, 8.0);
        }
    }
    {  // Popcorn: at least five pops.
        const auto env = envelope(decode_clip(ClipKind::EmoteSound, 10).left, 0.005, 0.005);
        EXPECT_GE(pulses(env, 8, 0.3).size(), 5u);
    }
    {  // The slide whistle falls.
        const auto s = decode_clip(ClipKind::EmoteSound, 2).left;
        EXPECT_GT(dominant(s, 0.03, 0.1), 1.5 * dominant(s, 0.25, 0.33));
    }
    {  // gg: two tonal notes.
        const auto s = decode_clip(ClipKind::EmoteSound, 3).left;
        const double first = dominant(s, 0.0, 0.18, 200, 2000), second = dominant(s, 0.22, 0.45, 200, 2000);
        EXPECT_GT(std::fabs(semitones(first, second)), 2.0);
        EXPECT_LT(flatness(spectrum(s, 0, at(0.18)), 200, 4000), 0.2);
        EXPECT_LT(flatness(spectrum(s, at(0.22), at(0.45)), 200, 4000), 0.2);
    }
    {  // The revive rises.
        const auto s = decode_clip(ClipKind::Jingle, 1).left;
        EXPECT_GT(dominant(s, 0.21, 0.4, 300, 2000), dominant(s, 0.0, 0.06, 300, 2000));
    }
    // The boss card is the darkest of the jingles.
    std::vector<double> centroids;
    for (std::size_t j = 0; j < JINGLE_COUNT; ++j) {
        const auto s = decode_clip(ClipKind::Jingle, j).left;
        centroids.push_back(centroid(spectrum(s, 0, s.size())));
    }
    EXPECT_EQ(std::min_element(centroids.begin(), centroids.end()) - centroids.begin(), 6);
}

// The scores as the tracks were ordered: tempo, bars, tail, tonic pitch class
// and the scale's steps.
struct Track {
    double bpm;
    int bars;
    double tail;
    int tonic;
    std::array<int, 7> scale;
};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11}, kMinor{0, 2, 3, 5, 7, 8, 10},
    kDorian{0, 2, 3, 5, 7, 9, 10}, kLydian{0, 2, 4, 6, 7, 9, 11}, kPhrygian{0, 1, 3, 5, 7, 8, 10},
    kHarmonic{0, 2, 3, 5, 7, 8, 11};
constexpr int C = 0, D = 2, Eb = 3, E = 4, F = 5, Fs = 6, G = 7, A = 9, Bb = 10, B = 11, Cs = 1;
const std::array<Track, 27> kTracks{{
    {112, 32, 0, C, kMajor},     {124, 40, 0, A, kDorian},    {140, 48, 0, E, kMinor},
    {152, 48, 0, D, kMinor},     {118, 40, 0, F, kMajor},     {128, 40, 0, C, kLydian},
    {96, 36, 0, C, kMinor},      {160, 24, 0, E, kMinor},     {96, 20, 0, Bb, kMajor},
    {120, 4, 1.0, C, kMajor},    {100, 32, 0, D, kDorian},    {136, 32, 0, Fs, kMinor},
    {84, 24, 0, G, kMajor},      {110, 32, 0, Cs, kPhrygian}, {72, 20, 0, B, kMinor},
    {144, 48, 0, D, kHarmonic},  {76, 12, 2.1, Eb, kMajor},   {92, 36, 0, D, kMajor},
    {120, 32, 0, A, kMinor},     {100, 32, 0, E, kMajor},     {126, 32, 0, G, kMinor},
    {108, 32, 0, D, kMinor},     {132, 32, 0, A, kMajor},     {116, 32, 0, B, kMinor},
    {92, 28, 0, F, kLydian},     {88, 28, 0, Cs, kMinor},     {128, 4, 1.0, G, kMajor},
}};

std::array<double, 12> key_profile(const Track& t, int shift = 0) {
    std::array<double, 12> p;
    p.fill(2.3);
    for (std::size_t d = 0; d < 7; ++d) p[std::size_t((t.tonic + shift + t.scale[d]) % 12)] = 3.6;
    p[std::size_t((t.tonic + shift) % 12)] = 6.3;
    p[std::size_t((t.tonic + shift + t.scale[2]) % 12)] = 4.4;
    p[std::size_t((t.tonic + shift + 7) % 12)] = 5.2;
    return p;
}

double corr12(const std::array<double, 12>& a, const std::array<double, 12>& b) {
    return correlation({a.begin(), a.end()}, {b.begin(), b.end()});
}

double cosine_change(const std::array<double, 12>& a, const std::array<double, 12>& b) {
    const double ab = std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
    const double aa = std::inner_product(a.begin(), a.end(), a.begin(), 0.0);
    const double bb = std::inner_product(b.begin(), b.end(), b.begin(), 0.0);
    return aa > 0 && bb > 0 ? 1 - ab / std::sqrt(aa * bb) : 0;
}

double flux(const std::vector<float>& s, std::size_t before, std::size_t after) {
    const auto a = spectrum(s, before, before + 2048, 2048), b = spectrum(s, after, after + 2048, 2048);
    double f = 0, total = 0;
    for (std::size_t k = 0; k < a.power.size(); ++k) {
        f += std::fabs(std::sqrt(b.power[k]) - std::sqrt(a.power[k]));
        total += std::sqrt(a.power[k]) + std::sqrt(b.power[k]);
    }
    return total > 0 ? f / total : 0;
}

TEST(Music, EveryTrackKeepsItsScoreAndLoopsWithoutASeam) {
    for (std::size_t n = 0; n < MUSIC_TRACK_COUNT; ++n) {
        const Track& t = kTracks[n];
        const std::string what = "track " + std::to_string(n);
        const Clip c = decode_clip(ClipKind::MusicTrack, n);
        ASSERT_FALSE(c.left.empty()) << what;
        const std::vector<float>& l = c.left;
        const std::vector<float>& r = c.right;
        const double bar = 240.0 / t.bpm;
        const double want = t.bars * bar + t.tail;
        EXPECT_NEAR(double(l.size()) / kRate, want, 0.001) << what;
        // To the sample: a loop's length is what the player repeats.
        EXPECT_EQ(l.size(), std::size_t(std::lround(want * kRate))) << what;
        EXPECT_LE(to_db(std::max(peak(l), peak(r))), -1.0) << what;
        const double level = to_db(std::sqrt(0.5 * (std::pow(rms(l, 0, l.size()), 2) + std::pow(rms(r, 0, r.size()), 2))));
        EXPECT_NEAR(level, -20.0, 4.0) << what;

        std::vector<float> mid(l.size());
        for (std::size_t i = 0; i < l.size(); ++i) mid[i] = 0.5f * (l[i] + r[i]);
        std::vector<double> lv(l.begin(), l.end()), rv(r.begin(), r.end());
        const double stereo = correlation(lv, rv);
        EXPECT_GE(stereo, 0.3) << what;
        EXPECT_LE(stereo, 0.98) << what;

        const double tempo = tempo_bpm(mid);
        const bool beat_found = std::fabs(tempo / t.bpm - 1) < 0.02 || std::fabs(tempo / (t.bpm / 2) - 1) < 0.02 ||
                                std::fabs(tempo / (t.bpm * 2) - 1) < 0.02;
        EXPECT_TRUE(beat_found) << what << ": tempo " << tempo;

        const auto whole = chroma(mid, 0, at(t.bars * bar));
        EXPECT_GT(corr12(whole, key_profile(t)), 0.6) << what;
        EXPECT_GT(corr12(whole, key_profile(t)), corr12(whole, key_profile(t, 6))) << what;

        // Harmony moves at the bar lines more than inside the bars.
        const std::size_t quarter = at(bar / 4);
        double across = 0, within = 0;
        std::vector<double> bar_flux;
        for (int b = 1; b < t.bars; ++b) {
            const std::size_t line = at(b * bar), middle = at((b - 0.5) * bar);
            across += cosine_change(chroma(mid, line - quarter, line), chroma(mid, line, line + quarter));
            within += cosine_change(chroma(mid, middle - quarter, middle), chroma(mid, middle, middle + quarter));
            bar_flux.push_back(flux(mid, line - 2048, line));
        }
        EXPECT_GE(across, 1.3 * within) << what;

        if (t.tail > 0) {
            // A once-track ends on its tonic chord and dies away.
            const std::size_t last_bar = at((t.bars - 1) * bar);
            const auto end = chroma(mid, last_bar, last_bar + at(bar));
            const double total = std::accumulate(end.begin(), end.end(), 0.0);
            const double triad = end[std::size_t(t.tonic)] + end[std::size_t((t.tonic + t.scale[2]) % 12)] +
                                 end[std::size_t((t.tonic + 7) % 12)];
            EXPECT_GT(triad, 0.5 * total) << what;
            EXPECT_EQ(std::max_element(end.begin(), end.end()) - end.begin(), t.tonic) << what;
            EXPECT_LT(to_db(std::max(peak(std::vector<float>(l.end() - long(at(0.2)), l.end())),
                                    peak(std::vector<float>(r.end() - long(at(0.2)), r.end())))),
                      -50.0)
                << what;
            continue;
        }
        // The seam: the ends meet, the level carries on, the sound does not jump.
        // The coder blurs a stream's very first and last samples by up to
        // about 0.005 at the music's quality, on top of the 0.02 allowed.
        EXPECT_LT(std::fabs(l.front() - l.back()), 0.025) << what;
        EXPECT_LT(std::fabs(r.front() - r.back()), 0.025) << what;
        const std::size_t w = at(0.02);
        EXPECT_LT(std::fabs(to_db(rms(mid, mid.size() - w, mid.size())) - to_db(rms(mid, 0, w))), 3.0) << what;
        std::vector<float> seam(mid.end() - 2048, mid.end());
        seam.insert(seam.end(), mid.begin(), mid.begin() + 2048);
        EXPECT_LT(flux(seam, 0, 2048), 2 * median(bar_flux)) << what;
    }
}

// The harmony of each beat, as the tempo gives the beats: the chroma's
// departure from its own mean, at unit length, so that two beats alike in
// their chords and melody read near 1 and unrelated ones near 0.
std::vector<std::array<double, 12>> beat_chroma(const std::vector<float>& mid, const Track& t) {
    std::vector<std::array<double, 12>> out;
    const double beat = 60.0 / t.bpm;
    for (int b = 0; b < t.bars * 4; ++b) {
        std::array<double, 12> c = chroma(mid, at(b * beat), at((b + 1) * beat));
        const double m = std::accumulate(c.begin(), c.end(), 0.0) / 12;
        double norm = 0;
        for (double& v : c) {
            v -= m;
            norm += v * v;
        }
        for (double& v : c) v /= std::sqrt(norm) + 1e-12;
        out.push_back(c);
    }
    return out;
}

// How alike two tracks are: the best mean match of a's beats to b's (looped
// round), over every key b may be moved to and every bar b may be started
// at. A track and its twin in another key and tempo read near 1.
double track_likeness(const std::vector<std::array<double, 12>>& a, const std::vector<std::array<double, 12>>& b) {
    double best = -1;
    for (std::size_t shift = 0; shift < 12; ++shift)
        for (std::size_t lag = 0; lag < b.size(); lag += 4) {
            double sum = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                const auto& y = b[(i + lag) % b.size()];
                for (std::size_t k = 0; k < 12; ++k) sum += a[i][k] * y[(k + shift) % 12];
            }
            best = std::max(best, sum / double(a.size()));
        }
    return best;
}

// No two tracks are one tune in two keys: each has its own progression and
// melody, so the beats' harmony never follows another track's for long.
TEST(Music, NoTwoTracksSoundAlike) {
    std::vector<std::vector<std::array<double, 12>>> beats;
    for (std::size_t n = 0; n < MUSIC_TRACK_COUNT; ++n) {
        const Clip c = decode_clip(ClipKind::MusicTrack, n);
        ASSERT_FALSE(c.left.empty()) << n;
        std::vector<float> mid(c.left.size());
        for (std::size_t i = 0; i < mid.size(); ++i) mid[i] = 0.5f * (c.left[i] + c.right[i]);
        beats.push_back(beat_chroma(mid, kTracks[n]));
    }
    for (std::size_t a = 0; a < beats.size(); ++a)
        for (std::size_t b = a + 1; b < beats.size(); ++b)
            EXPECT_LT(std::max(track_likeness(beats[a], beats[b]), track_likeness(beats[b], beats[a])), 0.8)
                << "tracks " << a << " and " << b;
}

}  // namespace
}  // namespace kestrova::client::audio
