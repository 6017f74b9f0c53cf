#include "voices.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "recipes.hpp"

namespace kestrova::sound {
namespace {

using enum Kind;
using enum Level;

struct Formants {
    std::array<double, 4> hz;
};

// An adult speaker's first four formants; the race's throat scales them.
Formants vowel_formants(char v) {
    switch (v) {
        case 'a':
            return {{730, 1090, 2440, 3400}};
        case 'e':
            return {{530, 1840, 2480, 3500}};
        case 'i':
            return {{300, 2250, 3000, 3700}};
        case 'o':
            return {{570, 840, 2410, 3300}};
        case 'u':
            return {{320, 870, 2240, 3300}};
        default:
            return {{500, 1500, 2500, 3500}};
    }
}

enum class Manner { Plosive, Fricative, Breath, Nasal, Trill };

struct Consonant {
    Manner manner;
    bool voiced;
    double hz, q;   // the band of a burst's or a frication's noise
    double length;  // a plosive's closure and burst; the whole of the others
    double level;
    double locus;   // where the second formant comes from or goes to, Hz; 0 the vowel's own
};

const Consonant* consonant(char c) {
    using enum Manner;
    static const Consonant p{Plosive, false, 900, 0.6, 0.06, 0.55, 800}, b{Plosive, true, 800, 0.6, 0.05, 0.35, 800},
        t{Plosive, false, 4000, 1.0, 0.055, 0.6, 1800}, d{Plosive, true, 3500, 1.0, 0.045, 0.4, 1800},
        k{Plosive, false, 2300, 1.6, 0.06, 0.65, 2100}, g{Plosive, true, 2100, 1.6, 0.05, 0.45, 2100},
        f{Fricative, false, 3500, 0.35, 0.09, 0.3, 900}, v{Fricative, true, 3000, 0.35, 0.07, 0.2, 900},
        s{Fricative, false, 5800, 2.0, 0.1, 0.45, 1700}, z{Fricative, true, 5500, 2.0, 0.08, 0.3, 1700},
        x{Fricative, false, 3000, 1.6, 0.1, 0.5, 2000}, h{Breath, false, 0, 0, 0.06, 0.6, 0},
        m{Nasal, true, 0, 0, 0.07, 0.8, 900}, n{Nasal, true, 0, 0, 0.065, 0.8, 1700},
        rr{Trill, true, 0, 0, 0.08, 0.85, 1300};
    switch (c) {
        case 'p': return &p;
        case 'b': return &b;
        case 't': return &t;
        case 'd': return &d;
        case 'k': return &k;
        case 'g': return &g;
        case 'f': return &f;
        case 'v': return &v;
        case 's': return &s;
        case 'z': return &z;
        case 'x': return &x;
        case 'h': return &h;
        case 'm': return &m;
        case 'n': return &n;
        case 'r': return &rr;
        default: return nullptr;
    }
}

// The breath after an unvoiced plosive before the voice sets in.
constexpr double kAspiration = 0.03;

// The glottal flow of one period (a Rosenberg pulse): opening, closing, shut.
double flow(double phase, double open) {
    const double close = 0.18 * open / 0.42;
    if (phase < open) return 0.5 * (1 - std::cos(PI * phase / open));
    if (phase < open + close) return std::cos(0.5 * PI * (phase - open) / close);
    return 0;
}

// The control tracks of a line, sample by sample: how much voice goes
// through the mouth, the nose and the closed throat (a plosive's voice
// bar), how much breath through the mouth, and the consonants' own noise.
struct Tracks {
    Buf voice, nose, bar, breath, noise;
    std::array<std::vector<std::pair<double, double>>, 4> path;
    explicit Tracks(std::size_t n) : voice(n), nose(n), bar(n), breath(n), noise(n) {}
};

void raise(Buf& track, double from, double to, double level, double rise, double fall) {
    const std::size_t a = frames(std::max(0.0, from)), b = std::min(track.size(), frames(to));
    const double span = std::max(to - from, 1e-3);
    for (std::size_t i = a; i < b; ++i) {
        const double t = double(i) / RATE - from;
        const double e = std::min({1.0, t / std::max(rise, 1e-4), (span - t) / std::max(fall, 1e-4)});
        track[i] = std::max(track[i], float(std::max(0.0, e) * level));
    }
}

// One consonant, from `from` on for `length` seconds (its aspiration
// after), `before_vowel` when it opens a syllable.
void sound_consonant(Rng& r, Tracks& tr, const Consonant& c, double from, double length, double aspiration,
                     double level, double shift, bool before_vowel) {
    const double to = from + length;
    switch (c.manner) {
        case Manner::Plosive: {
            // The closure: silence, or the voice humming behind closed lips.
            if (c.voiced) raise(tr.bar, from, to - 0.01, 0.3 * level, 0.01, 0.005);
            // The burst where the closure opens.
            const double seg = 0.02;
            Buf burst = bandpass(noise(r, Color::White, seg), constant(c.hz * std::sqrt(shift)), c.q);
            mul(burst, env_perc(0.0005, 0.012, seg));
            add(tr.noise, burst, c.level * level * (before_vowel ? 1.0 : 0.6), std::max(0.0, to - 0.012));
            if (!c.voiced && before_vowel) raise(tr.breath, to - 0.004, to + aspiration, 0.5 * level, 0.004, 0.02);
            break;
        }
        case Manner::Fricative: {
            const double seg = length;
            Buf f = noise(r, c.q < 0.5 ? Color::Pink : Color::White, seg);
            f = bandpass(f, constant(c.hz * std::sqrt(shift)), c.q);
            mul(f, env_points({{0, 0}, {0.02, 1}, {seg - 0.02, 0.9}, {seg, 0}}, seg));
            // After the vowel the breath is running out: a softer hiss.
            add(tr.noise, f, c.level * level * (before_vowel ? 2.0 : 1.1), from);
            if (c.voiced) raise(tr.voice, from, to, 0.45 * level, 0.015, 0.015);
            break;
        }
        case Manner::Breath:
            raise(tr.breath, from, to + 0.02, 0.6 * level, 0.02, 0.03);
            break;
        case Manner::Nasal:
            raise(tr.nose, from, to, c.level * level, 0.015, 0.012);
            break;
        case Manner::Trill: {
            const std::size_t a = frames(from), b = std::min(tr.voice.size(), frames(to));
            for (std::size_t i = a; i < b; ++i) {
                const double t = double(i) / RATE - from;
                const double taps = 0.55 + 0.45 * std::cos(2 * PI * 26.0 * t);
                tr.voice[i] = std::max(tr.voice[i], float(c.level * level * taps));
            }
            break;
        }
    }
}

double aspiration_of(const Consonant& c) { return c.manner == Manner::Plosive && !c.voiced ? kAspiration : 0.0; }

// A consonant's pull on the formants where it meets the vowel.
std::array<double, 4> toward(const Consonant* c, const Formants& vowel, double shift) {
    std::array<double, 4> f{};
    for (int j = 0; j < 4; ++j) f[std::size_t(j)] = vowel.hz[std::size_t(j)] * shift;
    if (!c || c->locus <= 0) return f;
    f[0] *= 0.6;  // a closure narrows the mouth
    f[1] = 0.55 * c->locus * shift + 0.45 * f[1];
    if (c->manner == Manner::Trill) f[2] *= 0.7;
    return f;
}

double length_of(const std::string& consonants, bool onset) {
    double t = 0;
    for (char ch : consonants)
        if (const Consonant* c = consonant(ch)) t += c->length + (onset ? aspiration_of(*c) : 0.0);
    return t;
}

}  // namespace

Buf speak(Rng& r, double len, const Speaker& who, const Line& line) {
    const std::size_t n = frames(len);
    Tracks tr(n);
    const double shift = who.formant_shift;
    for (const Syllable& s : line.syllables) {
        // Quick syllables say their consonants quickly: they never take more
        // than half of the syllable from its vowel.
        const double consonants = length_of(s.onset, true) + length_of(s.coda, false);
        const double squeeze =
            s.vowels.empty() || consonants <= 0 ? 1.0 : std::min(1.0, 0.5 * s.length / consonants);
        // The consonants before the vowel, one after another.
        double t = s.at;
        const Consonant* last_onset = nullptr;
        for (char ch : s.onset) {
            const Consonant* c = consonant(ch);
            if (!c) continue;
            const double length = std::max(0.02, c->length * squeeze), aspiration = aspiration_of(*c) * squeeze;
            sound_consonant(r, tr, *c, t, length, aspiration, s.level, shift, true);
            t += length + aspiration;
            last_onset = c;
        }
        const double coda = length_of(s.coda, false) * squeeze;
        const double start = t, end = std::max(start + 0.03, s.at + s.length - coda);
        if (!s.vowels.empty()) {
            // The vowel: a quick start after a plosive, a soft one otherwise;
            // the breath runs out over it.
            const bool sharp = last_onset && last_onset->manner == Manner::Plosive;
            const Consonant* first_coda = s.coda.empty() ? nullptr : consonant(s.coda.front());
            const bool stopped = first_coda && first_coda->manner == Manner::Plosive;
            const double body = end - start;
            const double attack = sharp ? 0.006 : std::min(0.018, body * 0.25);
            const double release = stopped ? 0.008 : std::min(0.06, body * 0.4);
            const std::size_t a = frames(start), b = std::min(n, frames(end));
            for (std::size_t i = a; i < b; ++i) {
                const double u = double(i - a) / RATE;
                double e = std::min({1.0, u / attack, (body - u) / release});
                e *= 1.0 - 0.25 * u / body;
                tr.voice[i] = std::max(tr.voice[i], float(std::max(0.0, e) * s.level));
            }
            // The formants: from the consonant's place into the vowels and
            // out toward the coda's.
            const std::size_t count = s.vowels.size();
            const double from_t = start + (last_onset ? 0.035 : 0.0);
            const double step = count > 1 ? (end - from_t) / double(count - 1) : 0.0;
            const auto push = [&](double at, const std::array<double, 4>& f) {
                for (std::size_t j = 0; j < 4; ++j) tr.path[j].emplace_back(at, f[j]);
            };
            const Formants first = vowel_formants(s.vowels.front()), final_vowel = vowel_formants(s.vowels.back());
            if (last_onset) push(start, toward(last_onset, first, shift));
            for (std::size_t k = 0; k < count; ++k)
                push(count > 1 ? from_t + step * double(k) : from_t, toward(nullptr, vowel_formants(s.vowels[k]), shift));
            if (first_coda) push(end, toward(first_coda, final_vowel, shift));
        }
        // The consonants after it.
        t = end;
        for (char ch : s.coda) {
            const Consonant* c = consonant(ch);
            if (!c) continue;
            const double length = std::max(0.02, c->length * squeeze);
            sound_consonant(r, tr, *c, t, length, 0.0, s.level, shift, false);
            t += length;
        }
    }
    if (who.rattle > 0)
        for (std::size_t i = 0; i < n; ++i)
            tr.voice[i] *= float(1.0 - who.rattle * 0.5 * (1.0 + std::sin(2 * PI * 9.0 * double(i) / RATE)));
    for (auto& p : tr.path)
        std::stable_sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The source: one glottal pulse a period, each period a little different.
    const Fn semis = points(line.pitch);
    Buf pulse(n), pulse_gate(n);
    double phase = 0, period_f = who.f0, period_gain = 1, prev = 0;
    bool odd = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const double vib = 1 + who.vibrato * std::sin(2 * PI * who.vibrato_hz * t);
        const double f = who.f0 * std::pow(2.0, semis(t) / 12.0) * vib;
        phase += period_f / RATE;
        if (phase >= 1) {
            phase -= 1;
            period_f = f * (1 + who.jitter * r.bi());
            odd = !odd;
            period_gain = (1 - who.shimmer * r.uni()) * (odd ? 1 - who.subharmonic : 1.0);
        }
        const double g = flow(phase, who.open) * period_gain;
        // What radiates is the flow's change; scaled so the level does not
        // depend on the pitch.
        pulse[i] = float((g - prev) * RATE / (period_f * 6.0));
        pulse_gate[i] = float(0.4 + 0.6 * g);
        prev = g;
    }
    // Through the mouth: the voice and the breath, always some breath in
    // the voice, pulsed with the glottis.
    Buf air = highpass(noise(r, Color::Pink, len), constant(900), 0.7);
    Buf mouth(n), nose(n), bar(n);
    for (std::size_t i = 0; i < n; ++i) {
        mouth[i] = pulse[i] * tr.voice[i] + air[i] * (who.breath * tr.voice[i] * pulse_gate[i] + tr.breath[i] * 0.5f);
        nose[i] = pulse[i] * tr.nose[i];
        bar[i] = pulse[i] * tr.bar[i];
    }

    // The throat: four formants in parallel, moving along the path.
    static constexpr std::array<double, 4> q{7.0, 11.0, 14.0, 16.0};
    const std::array<double, 4> g{1.0, 0.55 * (1 - 0.4 * who.hollow), 0.3 * (1 - 0.6 * who.hollow),
                                  0.14 * (1 - 0.7 * who.hollow)};
    Buf out(n);
    for (std::size_t j = 0; j < 4; ++j) {
        if (tr.path[j].empty()) continue;
        add(out, bandpass(mouth, points(tr.path[j]), q[j] / who.bandwidth), g[j] * 2.5);
    }
    add(out, lowpass(mouth, constant(400 * shift), 0.7), 0.35);
    if (who.nasal > 0) {
        add(out, bandpass(mouth, constant(260 * shift), 5.0), 1.2 * who.nasal);
        out = biquad(out, Band::Peak, constant(1000 * shift), 2.0, -9.0 * who.nasal);
    }
    if (who.hollow > 0) add(out, bandpass(mouth, constant(620 * shift), 14.0), 1.6 * who.hollow);
    // The nose: a low murmur with a little ring above it.
    add(out, bandpass(nose, constant(270 * shift), 4.0), 2.2);
    add(out, bandpass(nose, constant(2100 * shift), 8.0), 0.25);
    // The voice bar of a closed b, d or g: only the lowest hum gets out.
    add(out, lowpass(bar, constant(300 * shift), 0.7), 0.9);
    // The consonants' noise, kept under 8 kHz like everything else.
    add(out, lowpass(lowpass(tr.noise, constant(7500), 0.54), constant(7500), 1.31));
    if (who.clicks > 0) {
        for (const Syllable& s : line.syllables) {
            const double at = std::max(0.0, s.at - 0.01);
            Buf c = knock(r, 0.06, {.pitch = 1900, .decay = 0.012, .crack = 0.9, .crack_hz = 3200, .body = 0.6, .thump = 0.0, .count = 2, .spacing = 0.022, .room = 0.0});
            add(out, c, 0.25 * who.clicks, at);
        }
    }
    return fit(reverb(fit(out, len), 0.3, 0.55, 0.12), len);
}

Speaker race_speaker(int race) {
    switch (race) {
        case 1:  // goblin: high, nasal and pressed, sharp formants, a quick vibrato
            return {.f0 = 290, .formant_shift = 1.3, .jitter = 0.012, .shimmer = 0.08, .breath = 0.06, .nasal = 0.7, .vibrato_hz = 7.5, .vibrato = 0.025, .open = 0.34, .bandwidth = 0.8};
        case 2:  // dwarf: low and gruff, a long throat and dull, wide formants
            return {.f0 = 92, .formant_shift = 0.8, .jitter = 0.016, .shimmer = 0.14, .breath = 0.05, .vibrato_hz = 4.5, .vibrato = 0.004, .subharmonic = 0.3, .open = 0.5, .bandwidth = 1.3};
        case 3:  // skeleton: breathy and hollow, a chattering jaw and bone clicks
            return {.f0 = 165, .formant_shift = 1.06, .jitter = 0.01, .shimmer = 0.1, .breath = 0.32, .vibrato_hz = 5.5, .vibrato = 0.006, .clicks = 1.0, .hollow = 0.6, .open = 0.6, .bandwidth = 1.5, .rattle = 0.5};
        default:  // miner: warm and open
            return {.f0 = 135, .formant_shift = 1.06, .jitter = 0.008, .shimmer = 0.06, .breath = 0.07, .vibrato_hz = 5.0, .vibrato = 0.006, .open = 0.38};
    }
}

namespace {

// Each race says each kind in its own syllables and at its own pace: the
// miner's "hek hek bam", the goblin's cackle on k, the dwarf's hum before
// he laughs, the skeleton's clatter of t and k. The contours keep the kind:
// the cries fall, the cheers rise.
Line line_for(int race, int kind) {
    using S = Syllable;
    switch (race * 5 + kind) {
        // The miner.
        case 0:
            return {{{0, 3}, {0.3, 1}, {0.56, -1}},
                    {S{0.0, 0.11, "h", "e", "k", 1.0}, S{0.15, 0.11, "h", "e", "k", 0.85}, S{0.32, 0.24, "b", "a", "m", 0.95}}};
        case 1:
            return {{{0, 4}, {0.08, 3}, {0.24, -2}}, {S{0.0, 0.24, "g", "uo", "f", 1.0}}};
        case 2:
            return {{{0, 3}, {0.2, 4}, {1.0, -8}}, {S{0.0, 0.42, "", "aa", "r", 1.0}, S{0.5, 0.5, "b", "aou", "", 0.85}}};
        case 3:
            return {{{0, -2}, {0.2, 1}, {0.42, 2}, {1.1, 6}},
                    {S{0.0, 0.16, "b", "e", "", 0.9}, S{0.2, 0.16, "d", "ia", "", 0.9}, S{0.42, 0.7, "r", "oua", "", 1.0}}};
        case 4:
            return {{{0, 1}, {0.14, 4}, {0.28, 3}, {0.44, 1}}, {S{0.0, 0.2, "h", "ei", "s", 1.0}, S{0.28, 0.16, "t", "a", "", 0.75}}};
        // The goblin.
        case 5:
            return {{{0, 4}, {0.57, 0}},
                    {S{0.0, 0.12, "k", "i", "", 1.0}, S{0.13, 0.12, "k", "i", "", 0.9}, S{0.26, 0.12, "k", "i", "", 0.8},
                     S{0.39, 0.18, "k", "e", "", 0.8}}};
        case 6:
            return {{{0, 5}, {0.1, 6}, {0.18, 2}}, {S{0.0, 0.07, "", "i", "p", 1.0}, S{0.11, 0.07, "", "i", "p", 0.8}}};
        case 7:
            return {{{0, 5}, {0.3, 6}, {0.9, -6}},
                    {S{0.0, 0.1, "n", "i", "", 0.8}, S{0.14, 0.1, "n", "i", "", 0.85}, S{0.3, 0.6, "n", "ieu", "", 1.0}}};
        case 8:
            return {{{0, -1}, {0.55, 3}, {0.85, 7}},
                    {S{0.0, 0.08, "n", "a", "", 0.9}, S{0.11, 0.07, "h", "a", "", 0.8}, S{0.22, 0.07, "h", "a", "", 0.85},
                     S{0.33, 0.07, "h", "a", "", 0.9}, S{0.45, 0.07, "h", "a", "", 0.95}, S{0.57, 0.3, "h", "ii", "", 1.0}}};
        case 9:
            return {{{0, 3}, {0.18, 6}, {0.5, 3}},
                    {S{0.0, 0.07, "k", "i", "", 0.8}, S{0.1, 0.07, "k", "i", "", 0.85}, S{0.2, 0.3, "", "ie", "", 1.0}}};
        // The dwarf.
        case 10:
            return {{{0, 0}, {0.3, -1}, {0.36, 2}, {0.7, -1}},
                    {S{0.0, 0.24, "m", "y", "m", 0.7}, S{0.36, 0.13, "hr", "o", "m", 1.0}, S{0.55, 0.16, "hr", "o", "m", 0.9}}};
        case 11:
            return {{{0, 3}, {0.12, 2}, {0.36, -2}}, {S{0.0, 0.1, "h", "o", "", 0.7}, S{0.16, 0.2, "g", "ou", "mf", 1.0}}};
        case 12:
            return {{{0, 3}, {0.16, 2}, {0.32, 4}, {1.07, -6}},
                    {S{0.0, 0.16, "g", "a", "", 0.9}, S{0.32, 0.75, "", "oou", "", 1.0}}};
        case 13:
            return {{{0, -2}, {0.3, 1}, {0.9, 5}}, {S{0.0, 0.2, "h", "o", "", 0.9}, S{0.3, 0.6, "d", "aa", "", 1.0}}};
        case 14:
            return {{{0, 0}, {0.18, 1}, {0.34, 3}, {0.6, 1}}, {S{0.0, 0.18, "br", "y", "", 0.7}, S{0.34, 0.26, "h", "o", "", 1.0}}};
        // The skeleton.
        case 15:
            return {{{0, 2}, {0.66, -1}},
                    {S{0.0, 0.16, "k", "a", "", 1.0}, S{0.2, 0.16, "t", "a", "", 0.9}, S{0.4, 0.26, "t", "a", "s", 0.85}}};
        case 16:
            return {{{0, 4}, {0.26, 0}},
                    {S{0.0, 0.06, "k", "a", "", 0.8}, S{0.09, 0.06, "k", "a", "", 0.9}, S{0.18, 0.08, "k", "a", "k", 1.0}}};
        case 17:
            return {{{0, 3}, {0.2, 2}, {0.92, -7}},
                    {S{0.0, 0.14, "x", "a", "", 0.9}, S{0.19, 0.1, "", "a", "", 0.8}, S{0.33, 0.1, "", "a", "", 0.85},
                     S{0.47, 0.45, "", "aou", "", 1.0}}};
        case 18:
            return {{{0, -2}, {0.12, -1}, {0.24, 0}, {0.36, 2}, {0.96, 6}},
                    {S{0.0, 0.08, "t", "a", "", 0.9}, S{0.12, 0.08, "k", "a", "", 0.8}, S{0.24, 0.08, "t", "a", "", 0.9},
                     S{0.36, 0.6, "t", "aa", "", 1.0}}};
        default:
            return {{{0, 1}, {0.13, 3}, {0.26, 4}, {0.46, 2}},
                    {S{0.0, 0.09, "h", "e", "", 0.8}, S{0.13, 0.09, "", "e", "", 0.85}, S{0.26, 0.2, "", "ei", "", 1.0}}};
    }
}

// Up to the end of the last syllable, and a little room for it to ring.
double line_length(int race, int kind) {
    double end = 0;
    for (const Syllable& s : line_for(race, kind).syllables) end = std::max(end, s.at + s.length);
    return std::clamp(end + 0.1, 0.2, 1.5);
}

template <int N>
Buf voice_line(Rng& r, double len) {
    return speak(r, len, race_speaker(N / 5), line_for(N / 5, N % 5));
}

template <int... N>
constexpr std::array<Buf (*)(Rng&, double), sizeof...(N)> voice_lines(std::integer_sequence<int, N...>) {
    return {&voice_line<N>...};
}

}  // namespace

std::vector<Row> voice_rows() {
    static constexpr auto lines = voice_lines(std::make_integer_sequence<int, 20>{});
    static const char* const names[20] = {
        "Miner: bomb remark",    "Miner: hurt",    "Miner: dies",    "Miner: cheers",    "Miner: hey",
        "Goblin: bomb remark",   "Goblin: hurt",   "Goblin: dies",   "Goblin: cheers",   "Goblin: hey",
        "Dwarf: bomb remark",    "Dwarf: hurt",    "Dwarf: dies",    "Dwarf: cheers",    "Dwarf: hey",
        "Skeleton: bomb remark", "Skeleton: hurt", "Skeleton: dies", "Skeleton: cheers", "Skeleton: hey"};
    std::vector<Row> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back({VoiceLine, i, names[i], "voice", line_length(i / 5, i % 5), Speech,
                        false, lines[i]});
    return rows;
}

}  // namespace kestrova::sound
