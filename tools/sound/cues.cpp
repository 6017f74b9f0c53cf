/*
 * Renders short synthesised cues from two tables, where a row pairs a clip's labels, length and
 * level group with the lambda that builds its samples. A lambda receives a random generator and
 * the length in seconds, places its main layer at time zero and mixes later layers in with add at
 * a gain and a start time. Since add lengthens the buffer when a layer overruns, many recipes end
 * in fit to return to the asked length. Gains here only balance the layers of one clip against
 * each other. Draws from the generator happen in call order, so moving or inserting a noisy layer
 * changes the ones after it.
 */
#include "cues.hpp"

#include <cmath>

#include "recipes.hpp"
#include "voices.hpp"

namespace kestrova::sound {
namespace {

using enum Kind;
using enum Level;

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so hz(81) is 880 and
// hz(84) about 1046.5.
double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A slide whistle: a breathy sine gliding between two pitches.
Buf slide_whistle(Rng& r, double len, double from, double to) {
    // The glide is over at 0.9 of the length, so the whistle rests on its final pitch while it
    // fades. The breath noise below follows the same glide and stays centred on the tone.
    Buf b = osc(Wave::Sine, vibrato(glide(from, to, len * 0.9), 9, 0.01), len);
    add(b, bandpass(noise(r, Color::White, len), glide(from, to, len * 0.9), 6.0), 0.25);
    // The times must rise, so len has to be above 0.0375 s, where 0.8 of it would meet the 0.03 s
    // attack. The oops clip passes 0.36, which puts that point at 0.288.
    mul(b, env_points({{0, 0}, {0.03, 1}, {len * 0.8, 0.8}, {len, 0}}, len));
    return b;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// Row. Named fields in the braces must keep the order in which their struct declares them, or the
// table does not compile.
const std::vector<Row> kEmotes = {
    {EmoteSound, 0, "Emote: hi", "notes", 0.5, Cue, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {hz(79), hz(84)}, .spacing = 0.13, .decay = 0.35, .attack = 0.004, .hold = 0.06, .timbre = Timbre::Soft, .sparkle = 0.3, .room = 0.25}); }},
    {EmoteSound, 1, "Emote: nice", "notes", 0.55, Cue, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {hz(88)}, .decay = 0.5, .timbre = Timbre::Bell, .sparkle = 0.6, .room = 0.3});
         // Seven semitones above the first note, about 1976 Hz over 1319. It starts 0.05 s late
         // and is rendered 0.05 s shorter, so both layers end together; other late layers in these
         // tables use the same subtraction.
         add(b, notes(r, L - 0.05, {.hz = {hz(95)}, .decay = 0.35, .timbre = Timbre::Glass, .room = 0.3}), 0.35, 0.05);
         return fit(b, L);
     }},
    {EmoteSound, 2, "Emote: oops", "whistle", 0.6, Cue, false,
     [](Rng& r, double L) {
         Buf b = fit(slide_whistle(r, 0.36, 1900, 480), L);
         add(b, knock(r, L - 0.38, {.pitch = 520, .decay = 0.07, .crack = 0.5, .crack_hz = 1600, .body = 1.0, .thump = 0.6}), 0.8, 0.38);
         return fit(b, L);
     }},
    {EmoteSound, 3, "Emote: gg", "notes", 0.7, Cue, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {hz(67), hz(72)}, .spacing = 0.2, .decay = 0.55, .timbre = Timbre::Bell, .room = 0.35}); }},
    {EmoteSound, 4, "Emote: laugh", "voice", 0.68, Cue, false,
     [](Rng& r, double L) {
         Speaker s = race_speaker(0);
         s.f0 = 175;
         Line l;
         // The first value steps 0, 0.13, 0.26, 0.39, 0.52 and the last falls from 1.0 to 0.6, so
         // the laugh tires as it goes.
         for (int k = 0; k < 5; ++k) l.syllables.push_back({0.13 * k, 0.08, "h", "a", "", 1.0 - 0.1 * k});
         l.pitch = {{0, 4}, {0.6, -2}};
         return speak(r, L, s, l);
     }},
    {EmoteSound, 5, "Emote: cry", "voice", 0.7, Cue, false,
     [](Rng& r, double L) {
         Speaker s = race_speaker(0);
         s.f0 = 330;
         s.vibrato_hz = 6;
         s.vibrato = 0.05;
         s.breath = 0.2;
         return speak(r, L, s, {{{0, 2}, {0.15, 3}, {0.62, -4}}, {{0.0, 0.62, "", "iiu", "", 1.0}}});
     }},
    {EmoteSound, 6, "Emote: heart", "thump", 0.65, Cue, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // The second beat starts at 0.2 s, just as the first buffer ends, and is a quarter
         // weaker. Each beat has decayed by 60 dB after 0.164 s, so the end of its buffer makes no
         // click.
         for (double t : {0.0, 0.2}) {
             Buf beat = osc(Wave::Sine, glide(95, 55, 0.12), 0.2);
             mul(beat, env_perc(0.004, 0.16, 0.2));
             add(b, beat, t == 0.0 ? 1.0 : 0.75, t);
         }
         add(b, notes(r, L - 0.36, {.hz = {hz(96), hz(100)}, .spacing = 0.06, .decay = 0.25, .timbre = Timbre::Glass, .room = 0.3}), 0.25, 0.36);
         return fit(b, L);
     }},
    {EmoteSound, 7, "Emote: angry", "voice", 0.65, Cue, false,
     [](Rng& r, double L) {
         Buf b = voice(r, 0.42, {.pitch = {{0, 110}, {0.4, 95}}, .shape = {{0, 0}, {0.04, 1}, {0.34, 0.8}, {0.42, 0}}, .vowel = 'o', .formant_shift = 0.9, .rough = 0.6, .breath = 0.2, .growl = 0.6, .room = 0.1});
         b = fit(b, L);
         // Starts at 0.36 s, while the growl is already fading between 0.34 and 0.42, so no gap
         // opens between the two.
         add(b, hiss(r, L - 0.36, {.shape = {{0, 0}, {0.02, 1}, {0.25, 0}}, .cut_from = 5000, .cut_to = 2500, .q = 0.9}), 0.6, 0.36);
         return fit(b, L);
     }},
    {EmoteSound, 8, "Emote: shades", "shine", 0.5, Cue, false,
     [](Rng& r, double L) {
         Buf b = osc(Wave::Sine, glide(1800, 5200, 0.25), L);
         add(b, bandpass(noise(r, Color::White, L), glide(2500, 8000, 0.25), 4.0), 0.3);
         // Both sweeps reach their top at 0.25 s and the envelope closes at 0.26, so the held top
         // pitch is not heard. The glass note enters at 0.22, under the end of the sweep.
         mul(b, env_points({{0, 0}, {0.12, 0.6}, {0.26, 0}}, L));
         add(b, notes(r, L - 0.22, {.hz = {hz(100)}, .decay = 0.3, .timbre = Timbre::Glass, .room = 0.3}), 0.6, 0.22);
         return fit(b, L);
     }},
    {EmoteSound, 9, "Emote: skull", "knock", 0.55, Cue, true,
     [](Rng& r, double L) { return knock(r, L, {.pitch = 900, .decay = 0.035, .crack = 0.8, .crack_hz = 2600, .body = 0.9, .thump = 0.1, .count = 9, .spacing = 0.05, .step = 0.97, .room = 0.15}); }},
    {EmoteSound, 10, "Emote: popcorn", "knock", 0.65, Cue, true,
     [](Rng& r, double L) {
         Buf b(frames(L));
         const double times[] = {0.0, 0.09, 0.16, 0.27, 0.33, 0.42, 0.5};
         for (double t : times) {
             Buf pop = knock(r, 0.08, {.pitch = r.range(700, 1100), .decay = 0.02, .crack = 1.0, .crack_hz = 2800, .body = 0.6, .thump = 0.4, .room = 0.0});
             add(b, pop, r.range(0.7, 1.0), t);
         }
         // The hot pan's sizzle under the pops.
         Buf pan = bandpass(noise(r, Color::White, L), constant(3000), 0.8);
         add(pan, bandpass(crackle(r, constant(300), L, 0.8, 0.2), constant(4000), 1.0), 0.8);
         mul(pan, env_points({{0, 0.3}, {0.05, 1}, {0.5, 0.8}, {L, 0}}, L));
         add(b, pan, 0.12);
         // The reverb returns as many samples as it is given, so its tail is cut at L. The last
         // pop, at 0.5 s, leaves 0.15 s for the room to be heard.
         return fit(reverb(b, 0.25, 0.5, 0.12), L);
     }},
    {EmoteSound, 11, "Emote: snore", "breath", 0.72, Cue, false,
     [](Rng& r, double L) {
         // Breathing in through a rattling throat, then a sigh out.
         Buf in = voice(r, 0.42, {.pitch = {{0, 70}, {0.4, 62}}, .shape = {{0, 0}, {0.15, 1}, {0.36, 0.7}, {0.42, 0}}, .vowel = 'o', .formant_shift = 0.85, .rough = 0.8, .breath = 0.8, .growl = 0.4, .room = 0.1});
         Buf out = lowpass(noise(r, Color::Pink, 0.28), constant(1400), 0.7);
         mul(out, env_points({{0, 0}, {0.08, 1}, {0.28, 0}}, 0.28));
         Buf b = fit(in, L);
         // The sigh lasts 0.28 s from 0.44, ending exactly at the row's 0.72. Lengthening either
         // breath means moving this start and the row's length with it, or fit cuts the sigh.
         add(b, out, 0.4, 0.44);
         return fit(b, L);
     }},
    {EmoteSound, 12, "Emote: fuse to boom", "blast", 0.72, Cue, true,
     [](Rng& r, double L) {
         Buf b = fit(fuse(r, 0.36, {.hiss_hz = 5400, .sparks = 60}), L);
         add(b, blast(r, L - 0.34, {.thump_from = 110, .thump_to = 50, .thump = 0.9, .thump_decay = 0.35, .noise = 0.4, .cut_from = 1200, .cut_to = 200, .noise_decay = 0.3, .debris = 0.0, .room = 0.3, .wet = 0.15}), 0.9, 0.34);
         return fit(b, L);
     }},
    // A lit fuse in a player's hand sits in the fuses' group, so with the
    // emotes' lower playing volume it stays under the dynamite it imitates.
    {EmoteSound, 13, "Emote: light the fuse", "fuse", 0.6, Fuse, false,
     [](Rng& r, double L) { return fuse(r, L, {.match = true, .sparks = 70}); }},
};

const std::vector<Row> kJingles = {
    {Jingle, 0, "Jingle: stunned", "notes", 0.45, Cue, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {hz(88), hz(84), hz(81)}, .spacing = 0.09, .decay = 0.25, .timbre = Timbre::Soft, .room = 0.25, .glide = 0.97}); }},
    {Jingle, 1, "Jingle: revived", "notes", 0.6, Cue, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {hz(72), hz(76), hz(79), hz(84)}, .spacing = 0.07, .decay = 0.4, .timbre = Timbre::Bell, .sparkle = 0.4, .room = 0.3}); }},
    {Jingle, 2, "Jingle: crate tap", "knock", 0.25, Cue, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 300, .decay = 0.06, .crack = 0.6, .crack_hz = 1900, .body = 0.9, .thump = 0.4, .room = 0.1});
         add(b, notes(r, L - 0.03, {.hz = {hz(96)}, .decay = 0.15, .timbre = Timbre::Glass, .room = 0.1}), 0.25, 0.03);
         return fit(b, L);
     }},
    {Jingle, 3, "Jingle: crate tap again", "knock", 0.35, Cue, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 260, .decay = 0.09, .crack = 0.8, .crack_hz = 2100, .body = 1.0, .thump = 0.6, .count = 2, .spacing = 0.05, .step = 1.1, .room = 0.15});
         add(b, notes(r, L - 0.05, {.hz = {hz(96), hz(100)}, .spacing = 0.05, .decay = 0.2, .timbre = Timbre::Glass, .room = 0.15}), 0.35, 0.05);
         return fit(b, L);
     }},
    {Jingle, 4, "Jingle: crate opened", "fanfare", 0.8, Cue, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {hz(67), hz(72), hz(76)}, .spacing = 0.07, .decay = 0.18, .attack = 0.008, .timbre = Timbre::Brass, .room = 0.25});
         // The run above steps by 0.07 s, at 0, 0.07 and 0.14, so 0.21 is its next beat. Zero
         // spacing makes these two notes a chord, and the bell follows 10 ms behind the brass.
         add(b, notes(r, L - 0.21, {.hz = {hz(79), hz(84)}, .spacing = 0.0, .decay = 0.45, .attack = 0.01, .hold = 0.12, .timbre = Timbre::Brass, .room = 0.3}), 0.9, 0.21);
         add(b, notes(r, L - 0.22, {.hz = {hz(96)}, .decay = 0.4, .timbre = Timbre::Bell, .sparkle = 0.5, .room = 0.3}), 0.25, 0.22);
         return fit(b, L);
     }},
    {Jingle, 5, "Jingle: story", "harp", 0.9, Cue, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         const double tones[] = {hz(62), hz(66), hz(69), hz(74), hz(78)};
         // Five strings rising from about 294 to 740 Hz. Each starts 0.08 s after the one before
         // and is rendered that much shorter, so the last begins at 0.32 and none runs past L.
         for (int k = 0; k < 5; ++k) add(b, pluck(r, tones[k], 0.8, 0.55, L - 0.08 * k), 0.5, 0.08 * k);
         b = lowpass(b, constant(5000), 0.7);
         return fit(reverb(b, 0.7, 0.35, 0.35), L);
     }},
    {Jingle, 6, "Jingle: boss", "sting", 1.0, Cue, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // About 65.4, 92.5 and 98 Hz. The upper two are a semitone apart and beat roughly 5.5
         // times a second, which gives the chord its menace.
         for (double f : {hz(36), hz(42), hz(43)}) {
             Buf v = osc(Wave::Saw, vibrato(constant(f), 5, 0.004), L);
             v = lowpass(v, points({{0, 120}, {0.1, 700}, {L, 150}}), 1.0);
             mul(v, env_points({{0, 0}, {0.02, 1}, {0.5, 0.6}, {L, 0}}, L));
             add(b, v, 0.35);
         }
         add(b, rumble(r, L, {{0, 0.8}, {0.2, 1}, {L, 0}}, 90), 0.45);
         Buf hit = osc(Wave::Sine, glide(70, 38, 0.3), L);
         mul(hit, env_perc(0.003, 0.7, L));
         add(b, hit, 0.8);
         // The stab an octave and a half up, brass opening and closing, and an
         // iron strike on it: the boss's card reads on any speaker.
         for (double f : {hz(48), hz(54), hz(55)}) {
             Buf v = osc(Wave::Saw, vibrato(constant(f), 5, 0.004), L);
             // The filter opens to 2200 Hz at 0.06 s, sooner and wider than the low layer's 700 Hz
             // at 0.1, so this layer carries the attack.
             v = lowpass(v, points({{0, 300}, {0.06, 2200}, {0.5, 600}, {L, 300}}), 1.2);
             mul(v, env_points({{0, 0}, {0.015, 1}, {0.4, 0.5}, {L, 0}}, L));
             add(b, v, 0.4);
         }
         add(b, clang(r, L, {.pitch = 233, .decay = 0.6, .bright = 0.6, .strike = 0.8, .thud = 0.3}), 0.5);
         return fit(reverb(b, 0.75, 0.5, 0.3), L);
     }},
    {Jingle, 7, "Jingle: cheer", "whoosh", 0.8, Cue, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 400, .to = 5000, .q = 1.0, .peak = 0.3, .width = 0.4});
         // Has to come before the bells are added, or they would be turned down with the whoosh.
         gain(b, 0.6);
         add(b, notes(r, L - 0.22, {.hz = {hz(84), hz(88), hz(91), hz(96)}, .spacing = 0.05, .decay = 0.45, .timbre = Timbre::Bell, .sparkle = 0.5, .room = 0.35}), 0.8, 0.22);
         return fit(b, L);
     }},
    {Jingle, 8, "Jingle: crate shown", "whoosh", 0.6, Cue, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 600, .to = 3000, .q = 1.2, .peak = 0.3, .width = 0.35});
         gain(b, 0.6);
         add(b, notes(r, L - 0.2, {.hz = {hz(91)}, .decay = 0.35, .timbre = Timbre::Bell, .room = 0.3}), 0.8, 0.2);
         return fit(b, L);
     }},
};

}  // namespace

// Returns a copy, so a caller may reorder or change the rows freely. The tables are built during
// static initialisation, so another file's static initialiser must not rely on them being ready.
std::vector<Row> emote_rows() { return kEmotes; }
std::vector<Row> jingle_rows() { return kJingles; }

}  // namespace kestrova::sound
