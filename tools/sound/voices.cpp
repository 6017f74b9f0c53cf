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

// The glottal flow of one period (a Rosenberg pulse): opening, closing, shut.
double flow(double phase) {
    constexpr double open = 0.42, close = 0.18;
    if (phase < open) return 0.5 * (1 - std::cos(PI * phase / open));
    if (phase < open + close) return std::cos(0.5 * PI * (phase - open) / close);
    return 0;
}

}  // namespace

Buf speak(Rng& r, double len, const Speaker& who, const Line& line) {
    const std::size_t n = frames(len);
    // The level and the vowel path of the syllables.
    Buf level(n), breathy(n);
    std::array<std::vector<std::pair<double, double>>, 4> path;
    for (const Syllable& s : line.syllables) {
        const bool breath_first = !s.vowels.empty() && s.vowels.front() == 'h';
        double voice_at = s.at;
        if (breath_first) {
            voice_at += 0.045;
            const std::size_t a = frames(s.at), b = std::min(n, frames(voice_at + 0.02));
            for (std::size_t i = a; i < b; ++i) {
                const double x = double(i - a) / double(std::max<std::size_t>(1, b - a));
                breathy[i] = std::max(breathy[i], float(std::sin(PI * x) * 0.6 * s.level));
            }
        }
        const std::string_view said = std::string_view(s.vowels).substr(breath_first ? 1 : 0);
        const std::string_view vowels = said.empty() ? std::string_view("y") : said;
        const double body = std::max(0.03, s.at + s.length - voice_at);
        const std::size_t a = frames(voice_at), b = std::min(n, frames(voice_at + body));
        const double attack = std::min(0.018, body * 0.25), release = std::min(0.06, body * 0.4);
        for (std::size_t i = a; i < b; ++i) {
            const double t = double(i - a) / RATE;
            double e = std::min(1.0, t / attack) * std::min(1.0, (body - t) / release);
            e *= 1.0 - 0.25 * t / body;  // the breath runs out
            level[i] = std::max(level[i], float(std::max(0.0, e) * s.level));
        }
        const double step = vowels.size() > 1 ? body / double(vowels.size() - 1) : body;
        for (std::size_t k = 0; k < vowels.size(); ++k) {
            const Formants f = vowel_formants(vowels[k]);
            const double t = voice_at + (vowels.size() > 1 ? step * double(k) : 0.0);
            for (int j = 0; j < 4; ++j) path[j].emplace_back(t, f.hz[j] * who.formant_shift);
        }
    }

    // The source: one glottal pulse a period, each period a little different.
    const Fn semis = points(line.pitch);
    Buf source(n), pulse_gate(n);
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
        const double g = flow(phase) * period_gain;
        // What radiates is the flow's change; scaled so the level does not
        // depend on the pitch.
        source[i] = float((g - prev) * RATE / (period_f * 6.0) * level[i]);
        pulse_gate[i] = float(0.4 + 0.6 * g);
        prev = g;
    }
    // Breath: always some in the voice, pulsed with the glottis, and the
    // open breath of an 'h'.
    Buf air = highpass(noise(r, Color::Pink, len), constant(900), 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double voiced_air = who.breath * level[i] * pulse_gate[i];
        source[i] += float(air[i] * (voiced_air + breathy[i] * 0.5));
    }

    // The throat: four formants in parallel, moving along the path.
    static constexpr std::array<double, 4> q{7.0, 11.0, 14.0, 16.0};
    const std::array<double, 4> g{1.0, 0.55 * (1 - 0.4 * who.hollow), 0.3 * (1 - 0.6 * who.hollow),
                                  0.14 * (1 - 0.7 * who.hollow)};
    Buf out(n);
    for (int j = 0; j < 4; ++j) {
        if (path[j].empty()) continue;
        add(out, bandpass(source, points(path[j]), q[j]), g[j] * 2.5);
    }
    add(out, lowpass(source, constant(400 * who.formant_shift), 0.7), 0.35);
    if (who.nasal > 0) {
        add(out, bandpass(source, constant(260 * who.formant_shift), 5.0), 1.2 * who.nasal);
        out = biquad(out, Band::Peak, constant(1000 * who.formant_shift), 2.0, -9.0 * who.nasal);
    }
    if (who.hollow > 0) add(out, bandpass(source, constant(620 * who.formant_shift), 14.0), 1.6 * who.hollow);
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
        case 1:  // goblin: high, nasal, a quick vibrato
            return {.f0 = 290, .formant_shift = 1.3, .jitter = 0.012, .shimmer = 0.08, .breath = 0.06, .nasal = 0.7, .vibrato_hz = 7.5, .vibrato = 0.025};
        case 2:  // dwarf: low and gruff
            return {.f0 = 92, .formant_shift = 0.86, .jitter = 0.016, .shimmer = 0.14, .breath = 0.05, .vibrato_hz = 4.5, .vibrato = 0.004, .subharmonic = 0.25};
        case 3:  // skeleton: breathy and hollow, with bone clicks
            return {.f0 = 165, .formant_shift = 1.06, .jitter = 0.01, .shimmer = 0.1, .breath = 0.32, .vibrato_hz = 5.5, .vibrato = 0.006, .clicks = 1.0, .hollow = 0.6};
        default:  // miner: warm and open
            return {.f0 = 135, .formant_shift = 1.0, .jitter = 0.008, .shimmer = 0.06, .breath = 0.07, .vibrato_hz = 5.0, .vibrato = 0.006};
    }
}

namespace {

// Each race says a kind in its own manner: a goblin cackles faster, a dwarf
// grunts slower.
Line line_for(int race, int kind) {
    const double pace = race == 1 ? 0.82 : race == 2 ? 1.12 : 1.0;
    switch (kind) {
        case 0: {  // a chuckle at a bomb
            const int count = race == 1 ? 4 : 3;
            Line l;
            for (int k = 0; k < count; ++k)
                l.syllables.push_back({0.13 * pace * k, 0.09 * pace, k == 0 ? "hey" : "hy", 1.0 - 0.12 * k});
            l.pitch = {{0, 3}, {0.13 * pace * count, -1}};
            return l;
        }
        case 1:  // hurt: "oof"
            return {{{0, 4}, {0.08, 3}, {0.24, -2}}, {{0.0, 0.21 * std::min(pace, 1.0), "uo", 1.0}}};
        case 2:  // death: a falling cry
            return {{{0, 3}, {0.2 * pace, 4}, {0.95 * pace, -8}},
                    {{0.0, 0.12, "ay", 0.8}, {0.14, 0.8 * pace, "aaou", 1.0}}};
        case 3:  // victory: a rising cheer
            return {{{0, -2}, {0.25 * pace, 1}, {0.45 * pace, 2}, {1.1 * pace, 6}},
                    {{0.0, 0.24 * pace, "hei", 0.9}, {0.3 * pace, 0.85 * pace, "iaa", 1.0}}};
        default:  // the emote call: "hey"
            return {{{0, 1}, {0.14, 4}, {0.32, 2}}, {{0.0, 0.3, "heei", 1.0}}};
    }
}

double line_length(int race, int kind) {
    const double pace = race == 1 ? 0.82 : race == 2 ? 1.12 : 1.0;
    switch (kind) {
        case 0:
            return 0.13 * pace * (race == 1 ? 4 : 3) + 0.12;
        case 1:
            return 0.28;
        case 2:
            return 0.16 + 0.8 * pace + 0.12;
        case 3:
            return std::min(1.5, 0.3 * pace + 0.85 * pace + 0.14);
        default:
            return 0.4;
    }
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
        rows.push_back({VoiceLine, i, names[i], "voice", line_length(i / 5, i % 5), i % 5 == 1 ? -15.0 : -16.0,
                        false, lines[i]});
    return rows;
}

}  // namespace kestrova::sound
