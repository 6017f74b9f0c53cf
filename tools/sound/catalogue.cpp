/*
 * Defines how the program's sounds are made and gathers them into one list. A row of the big table
 * pairs a number, a name, a length in seconds and a loudness level with a lambda that mixes the
 * sound from a random generator and a length; the small helpers before the table build pieces that
 * several lambdas use. On its first call, catalogue() copies that table, appends the voice, emote
 * and jingle rows and then 27 music tracks, and keeps the result for later calls. Music rows carry
 * a function from music_track instead of a lambda, and that function takes its loudness target
 * from level_group.
 */
#include "catalogue.hpp"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "cues.hpp"
#include "music.hpp"
#include "recipes.hpp"
#include "voices.hpp"

namespace kestrova::sound {
namespace {

using enum Kind;
using enum Level;

// Small pieces several rows share.

// A click of a mechanism: a tiny high knock.
Buf click(Rng& r, double len, double hz = 2600) {
    // The crack follows the pitch at one and a half times its frequency, so the default 2600 Hz
    // knock cracks at 3900 Hz and a 1500 Hz one at 2250 Hz. With the thump at zero there is no low
    // end, which lets rows scatter many clicks without building up a boom.
    return knock(r, len,
                 {.pitch = hz,
                  .decay = 0.02,
                  .crack = 0.8,
                  .crack_hz = hz * 1.5,
                  .body = 0.5,
                  .thump = 0.0,
                  .room = 0.05});
}

// Stick-slip friction of a hinge or a prop: impulses at a wandering rate
// through the resonances of the material.
Buf creak(Rng& r, double len, double rate_from, double rate_to, double res1, double res2,
          double level_shape_end = 0.9) {
    // The buffer starts as silence and gets single-sample impulses; what is heard is the ringing
    // of the three band-passes below when those impulses hit them.
    Buf pulses(frames(len));
    double ph = 1;  // the first slip at once
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        const double t = i / RATE;
        // The rate moves by a constant ratio, not a constant difference, so both rates must be
        // above zero. From 35 to 70 over one second it passes 35 * sqrt(2), about 49.5 slips a
        // second, at the half-way point. The sine then pushes it up to 15 per cent either way, 3.3
        // times a second, so the slips don't sound like a machine.
        const double rate =
            rate_from * std::pow(rate_to / rate_from, t / len) * (1 + 0.15 * std::sin(2 * PI * 3.3 * t));
        // A phase counter: it gains rate / RATE per sample and one slip falls each time it passes
        // 1. Starting at 1, it fires on sample zero.
        ph += rate / RATE;
        if (ph >= 1) {
            // Taking off 1 instead of resetting to 0 keeps the fraction left over, so the average
            // rate stays true although slips can only land on whole samples.
            ph -= 1;
            pulses[i] = static_cast<float>(r.range(0.6, 1.0));
        }
    }
    // The same impulses feed three resonances side by side, the third at 2.7 times the first. For
    // res1 = 420 and res2 = 950 they sit at 420, 950 and 1134 Hz. Reusing one pulse train makes
    // them ring together, as one object would.
    Buf out = bandpass(pulses, constant(res1), 8.0);
    add(out, bandpass(pulses, constant(res2), 10.0), 0.7);
    add(out, bandpass(pulses, constant(res1 * 2.7), 6.0), 0.3);
    // The points must stay in time order, so level_shape_end has to lie between 0.2 and 1. It
    // marks where the final fade begins: at the default 0.9 a one-second creak dies over its last
    // 0.1 s.
    mul(out, env_points({{0, 0.3}, {len * 0.2, 1}, {len * level_shape_end, 0.7}, {len, 0}}, len));
    return out;
}

// Tiny coins: bright inharmonic pings at random times.
Buf coins(Rng& r, double len, int count, double spread, double lo = 2200, double hi = 4200,
          double fall = 0.0) {
    // Each coin is rendered on its own and mixed in at its start time, so coins may overlap
    // freely.
    Buf out(frames(len));
    for (int k = 0; k < count; ++k) {
        const double u = k == 0 ? 0.0 : r.uni();  // the first coin at once
        // An exponent above 1 crowds the coins toward the start and lets the last ones trail. With
        // spread 0.7 and fall 1.8, a draw of 0.5 lands at 0.7 * 0.287, about 0.20 s, where an even
        // spread would give 0.35 s. A fall of zero selects the even spread.
        const double at = fall > 0 ? spread * std::pow(u, fall) : u * spread;
        const double f = r.range(lo, hi);
        const double seg = std::min(0.35, len - at);
        // A coin that starts too near the end would be a cut-off tick, so it is dropped. This also
        // catches a start beyond len, where the remaining time is negative.
        if (seg < 0.02) continue;
        // The partials stand at 1, 2.41 and 3.87 times f, and the higher ones are weaker and
        // shorter. For f = 2200 Hz that gives 2200, 5302 and 8514 Hz.
        Buf c = modal({{1.0, 1.0, 0.25}, {2.41, 0.5, 0.15}, {3.87, 0.3, 0.1}}, constant(f), seg);
        // A 4 ms burst of crackle above 4 kHz is the moment of contact; the partials alone would
        // start without a hard edge.
        add(c, highpass(crackle(r, constant(200), 0.004, 0.5, 0.9), constant(4000), 0.7), 0.5);
        add(out, c, r.range(0.4, 1.0), at);
    }
    return fit(out, len);
}

// The tone is rendered at its own length dur and then laid into len seconds of silence at `at`.
// Its envelope peaks a fifth of the way in, so a 0.1 s chirp is loudest at 0.02 s, and it is back
// at zero at its end, which avoids a click there.
Buf chirp(double len, double from, double to, double at, double dur) {
    Buf c = osc(Wave::Sine, vibrato(glide(from, to, dur), 30, 0.03), dur);
    mul(c, env_points({{0, 0}, {dur * 0.2, 1}, {dur, 0}}, dur));
    Buf out(frames(len));
    add(out, c, 1.0, at);
    return fit(out, len);
}

// The modulator runs at 1.41 times the carrier, a ratio that is far from a whole number, so the
// sidebands fall off the harmonic series and the tone buzzes like a spark. A higher index spreads
// them wider: the bite uses 5.0, the longer ray 3.0. No envelope is applied here, so the rows that
// use it shape the level themselves.
Buf zap(Rng& r, double len, double hz, double index) {
    Buf z = fm(constant(hz), 1.41, constant(index), len);
    add(z, highpass(crackle(r, constant(300), len, 0.6), constant(3000), 0.7), 0.5);
    return z;
}

// The parts all start at time zero, each with its own gain. A part that must come later has to
// bring its silence with it, through delayed() or the `at` of chirp().
Buf combine(std::initializer_list<std::pair<Buf, double>> parts, double len) {
    Buf out(frames(len));
    for (const auto& [b, g] : parts) add(out, b, g);
    return fit(out, len);
}

// Gives a part its leading silence, for use in combine(): the result is len seconds long with b
// starting at `at`.
Buf delayed(Buf b, double at, double len) {
    Buf out(frames(len));
    add(out, b, 1.0, at);
    return fit(out, len);
}

// Count is the number of repeats after the original, so the loop runs count + 1 times, with gain
// decay to the power k. The step row asks for three repeats 0.17 s apart at decay 0.45: starts at
// 0, 0.17, 0.34 and 0.51 s with gains 1, 0.45, 0.20 and 0.09.
Buf echoes(const Buf& b, double delay, int count, double decay, double len) {
    Buf out(frames(len));
    double g = 1.0;
    Buf cur = b;
    for (int k = 0; k <= count; ++k) {
        add(out, cur, g, k * delay);
        g *= decay;
        // Filtering comes after the mix, so the original stays untouched and the n-th repeat has
        // been through the filter n times. Echoes therefore get duller as well as quieter.
        cur = lowpass(cur, constant(3000), 0.7);
    }
    return fit(out, len);
}

// C major and neighbours, in Hz.
constexpr double G4 = 392.0, C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.0, B5 = 987.77, C6 = 1046.5,
                 D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, C7 = 2093.0, A6 = 1760.0;

// The numbers run from 0 in step with the rows' places. In the lambdas L stands for the row's
// length, but many start times are plain constants written for that length: the door row renders a
// clang of L - 0.82 seconds, which only works while the row is longer than that. Check those
// constants before shortening a row. Layers also draw from the same generator in turn, so adding
// or moving one changes the random numbers the later layers get.
const std::vector<Row> kRows = {
    {Effect, 0, "Dynamite", "fuse", 1.0, Fuse, false,
     [](Rng& r, double L) { return fuse(r, L, {.match = true}); }},
    // The three explosions alternate in a chain, so each is its own blast:
    // this round one rings in its gallery over a deep sub (32 heaves, 33
    // crackles).
    {Effect, 1, "Explosion", "blast", 1.6, Blast, true,
     [](Rng& r, double L) { return blast(r, L, {.thump_from = 48, .thump_to = 38, .thump = 4.0, .thump_decay = 0.6, .noise = 0.6, .cut_from = 2500, .cut_to = 300, .cut_time = 0.25, .noise_decay = 0.7, .crack = 2.0, .crack_hz = 2400, .snap = 3.0, .burst = 2.0, .burst_hz = 1400, .burst_decay = 0.45, .debris = 0.7, .debris_density = 800, .debris_decay = 1.5, .debris_hz = 2400, .stones = 10, .room = 0.4, .wet = 0.2, .drive = 1.2, .ring_hz = 900, .ring_db = 12}); }},
    {Effect, 2, "Crate breaking", "knock", 0.6, Impact, true,
     [](Rng& r, double L) {
         // The four strikes are 0.045 s apart, so the last comes 0.135 s in and the crate seems to
         // give way in pieces, not at one blow.
         Buf b = knock(r, L, {.pitch = 210, .decay = 0.1, .crack = 1.0, .crack_hz = 2200, .body = 0.9, .thump = 0.5, .count = 4, .spacing = 0.045, .step = 1.12, .grit = 0.6});
         // The crackle's density falls off exponentially: 900 a second at the start, about 110
         // after 0.3 s and about 13 at the end of the 0.6 s. That is what makes splinters scatter
         // and settle where a steady rate would hiss.
         Buf splinters = bandpass(crackle(r, [](double t) { return 900 * std::exp(-t * 7); }, L, 2.5), constant(3000), 0.8);
         // Two second-order low-passes with Q of 0.54 and 1.31 in series make a fourth-order
         // Butterworth: level up to about 8 kHz, then a fall of 24 dB an octave. Two equal stages
         // with a Q of 0.7 would already sag by 6 dB at the corner.
         add(b, lowpass(lowpass(splinters, constant(8000), 0.54), constant(8000), 1.31), 0.4, 0.03);
         return fit(b, L);
     }},
    {Effect, 3, "Item", "notes", 0.45, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {C6, E6, G6, C7}, .spacing = 0.05, .decay = 0.3, .sparkle = 0.5}); }},
    {Effect, 4, "Curse", "fm", 0.9, Signal, false,
     [](Rng& r, double L) {
         // Pitch and modulation index fall over the same 0.8 s, so the tone loses its harshness as
         // it sinks; the last 0.1 s only fades.
         Buf b = fm(vibrato(glide(620, 190, 0.8), 7, 0.04), 1.5, ramp(3, 0.8, 0.8), L);
         mul(b, env_points({{0, 0.4}, {0.08, 1}, {0.6, 0.6}, {L, 0}}, L));
         add(b, whoosh(r, L, {.from = 900, .to = 200, .q = 1.5, .peak = 0.3}), 0.5);
         return reverb(b, 0.7, 0.4, 0.35);
     }},
    {Effect, 5, "Knocked out", "knock", 0.8, Impact, true,
     [](Rng& r, double L) {
         Buf bonk = knock(r, L, {.pitch = 480, .decay = 0.09, .crack = 0.5, .crack_hz = 1500, .body = 1.0, .thump = 0.8});
         Buf slide = osc(Wave::Sine, glide(1300, 380, 0.45), L);
         // The envelope's first two points are both zero, which keeps the slide silent for 0.08 s
         // and leaves the bonk alone. The pitch is already falling during that time, so the slide
         // enters somewhat below 1300 Hz. It is gone by 0.55 s, and the chirps at 0.5 and 0.64 s
         // finish the row.
         mul(slide, env_points({{0, 0}, {0.08, 0.0}, {0.12, 0.6}, {0.55, 0}}, L));
         return combine({{bonk, 1.0}, {slide, 0.4}, {chirp(L, 2800, 3300, 0.5, 0.1), 0.25}, {chirp(L, 3000, 3500, 0.64, 0.1), 0.2}}, L);
     }},
    {Effect, 6, "Dizzy", "chirps", 1.0, Signal, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // The start pitch cycles through three values and the end pitch through two, so the six
         // chirps have six different pairs: 2500 to 3300, 2650 to 3400, 2800 to 3300, and so on.
         // They come every 0.15 s, the last from 0.75 to 0.84 s, which leaves room for the reverb
         // in the one-second row.
         for (int k = 0; k < 6; ++k) add(b, chirp(L, 2500 + 150 * (k % 3), 3300 + 100 * (k % 2), 0.0, 0.09), 0.7 + 0.3 * r.uni(), k * 0.15);
         // A slow swing of the level between 0.2 and 1.0, two and a half times a second, across
         // the whole run of chirps.
         mul(b, [](double t) { return 0.6 + 0.4 * std::sin(2 * PI * 2.5 * t); });
         return reverb(fit(b, L), 0.4, 0.4, 0.2);
     }},
    {Effect, 7, "Kick", "knock", 0.4, Impact, true,
     [](Rng& r, double L) {
         // The boot meets the stick: a leathery tok and a wooden knock over
         // the thump, so the kick reads on a small speaker too.
         Buf b = knock(r, L, {.pitch = 110, .decay = 0.08, .crack = 0.3, .crack_hz = 900, .body = 0.6, .thump = 0.8});
         add(b, knock(r, L, {.pitch = 340, .decay = 0.06, .crack = 1.0, .crack_hz = 1700, .body = 1.2, .thump = 0.0, .room = 0.05}), 1.6);
         add(b, whoosh(r, 0.12, {.from = 600, .to = 1600, .peak = 0.6}), 0.35);
         // And the stick slides off over the rock.
         Buf slide = bandpass(noise(r, Color::Pink, L - 0.05), glide(1800, 1100, L - 0.05), 1.4);
         add(slide, bandpass(crackle(r, constant(400), L - 0.05, 1.2, 0.3), constant(2600), 1.0), 0.5);
         mul(slide, env_points({{0, 0}, {0.03, 1}, {0.2, 0.6}, {L - 0.05, 0}}, L - 0.05));
         // The slide is 0.05 s shorter than the row and starts 0.04 s in, so its envelope reaches
         // zero at 0.39 s of 0.4. Starting it with the knock would blur the hit.
         add(b, slide, 0.45, 0.04);
         return fit(b, L);
     }},
    {Effect, 8, "Lift", "voice", 0.35, Impact, false,
     [](Rng& r, double L) {
         Buf hup = voice(r, L, {.pitch = {{0, 170}, {0.15, 205}}, .shape = {{0, 0.2}, {0.02, 1}, {0.16, 0}}, .vowel = 'u', .rough = 0.3, .breath = 0.3});
         return combine({{hup, 1.0}, {whoosh(r, L, {.from = 300, .to = 1200, .q = 0.9, .peak = 0.5}), 0.35}}, L);
     }},
    {Effect, 9, "Throw", "whoosh", 0.35, Impact, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 350, .to = 2600, .q = 1.4, .peak = 0.35, .width = 0.6});
         add(b, whoosh(r, L, {.from = 700, .to = 4000, .q = 2.0, .peak = 0.4, .width = 0.5, .color = Color::White}), 0.3);
         return b;
     }},
    {Effect, 10, "Landing", "knock", 0.25, Impact, true,
     [](Rng& r, double L) {
         // Boots on dusty rock: the thud, a scuff of grit and a puff of dust.
         Buf b = knock(r, L, {.pitch = 85, .decay = 0.09, .crack = 0.2, .crack_hz = 700, .body = 0.4, .thump = 1.2, .grit = 0.25});
         add(b, knock(r, L, {.pitch = 260, .decay = 0.05, .crack = 0.9, .crack_hz = 1300, .body = 0.7, .thump = 0.0, .grit = 0.8, .room = 0.05, .stone = true}), 0.8);
         Buf dust = bandpass(noise(r, Color::Pink, L), glide(2200, 900, 0.15), 0.8);
         mul(dust, env_perc(0.004, 0.16, L));
         add(b, dust, 0.5);
         return fit(b, L);
     }},
    {Effect, 11, "Falling wall", "knock", 1.3, Heavy, true,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.3}, {0.1, 1}, {0.9, 0.4}, {L, 0}}, 140);
         // Six blocks 0.13 s apart put the last at 0.65 s. The nine lighter chips that follow
         // start 0.03 s later and come every 0.1 s, the last at 0.83 s, so small pieces are still
         // landing after the big ones have stopped.
         add(b, knock(r, L, {.pitch = 120, .decay = 0.2, .crack = 0.9, .crack_hz = 1300, .body = 0.8, .thump = 1.0, .count = 6, .spacing = 0.13, .step = 1.07, .grit = 0.5, .room = 0.3, .stone = true}), 1.0);
         // Blocks breaking off as it goes, and chips raining after them.
         add(b, knock(r, L - 0.03, {.pitch = 430, .decay = 0.07, .crack = 1.0, .crack_hz = 2300, .body = 0.8, .thump = 0.2, .count = 9, .spacing = 0.1, .step = 0.97, .grit = 0.8, .room = 0.25, .stone = true}), 1.3, 0.03);
         return fit(b, L);
     }},
    {Effect, 12, "Countdown", "notes", 0.18, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {A5}, .decay = 0.1, .attack = 0.002, .hold = 0.04, .room = 0.1}); }},
    {Effect, 13, "Go!", "notes", 0.5, Signal, false,
     [](Rng& r, double L) {
         // The countdown's pitch an octave up, with its fifth for brightness.
         Buf b = notes(r, L, {.hz = {A6}, .decay = 0.3, .attack = 0.002, .hold = 0.14, .room = 0.2});
         add(b, notes(r, L, {.hz = {A6 * 1.5}, .decay = 0.25, .attack = 0.002, .hold = 0.1, .room = 0.2}), 0.35);
         return b;
     }},
    {Effect, 14, "Alarm", "klaxon", 1.0, Signal, false,
     [](Rng&, double L) {
         // Many match events share it, so it is warm rather than piercing:
         // two tones a fourth apart, each note swelling a little.
         Fn f = [](double t) { return std::fmod(t, 0.3) < 0.15 ? 660.0 : 880.0; };
         Buf b = lowpass(osc(Wave::Saw, f, L), constant(2000), 0.9);
         // The square wave runs at half of f, an octave under the saw at 330 and 440 Hz. It copies
         // f by value and calls the same function, so the two layers change note at the same
         // sample.
         add(b, osc(Wave::Square, [f](double t) { return f(t) * 0.5; }, L, 0.3), 0.25);
         // The swell repeats every 0.15 s because f changes note every 0.15 s: each note starts at
         // 0.8, peaks at 1.0 half-way and returns to 0.8 at the change. A new note length has to
         // be set in both places, or the swell drifts against the notes.
         mul(b, [](double t) { return 0.8 + 0.2 * std::sin(PI * std::fmod(t, 0.15) / 0.15); });
         mul(b, env_points({{0, 1}, {L * 0.85, 1}, {L, 0}}, L));
         return b;
     }},
    {Effect, 15, "Round win", "notes", 1.4, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {C5, E5, G5, C6}, .spacing = 0.12, .decay = 0.5, .attack = 0.01, .hold = 0.12, .timbre = Timbre::Brass, .room = 0.3});
         // The brass climbs in steps of 0.12 s, so its fourth note, the top C6, starts at 0.36 s.
         // The bells enter at that moment; a spacing of 0.0 strikes both of them together.
         add(b, notes(r, L - 0.36, {.hz = {C6, E6}, .spacing = 0.0, .decay = 0.8, .timbre = Timbre::Bell, .room = 0.3}), 0.3, 0.36);
         return fit(b, L);
     }},
    {Effect, 16, "Draw", "notes", 0.9, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {E5, C5}, .spacing = 0.22, .decay = 0.5, .attack = 0.01, .hold = 0.1, .room = 0.3}); }},
    {Effect, 17, "Menu: move", "notes", 0.12, Ui, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {E6}, .decay = 0.07, .attack = 0.002, .room = 0.05}); }},
    {Effect, 18, "Menu: confirm", "notes", 0.16, Ui, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {B5, E6}, .spacing = 0.05, .decay = 0.09, .attack = 0.002, .room = 0.05}); }},
    {Effect, 19, "Menu: back", "notes", 0.15, Ui, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {E6, B5}, .spacing = 0.05, .decay = 0.08, .attack = 0.002, .room = 0.05}); }},
    {Effect, 20, "Respawn", "shimmer", 0.8, Signal, false,
     [](Rng& r, double L) {
         Buf b = fm(glide(400, 1600, 0.6), 2.0, ramp(2.0, 0.3, 0.6), L);
         mul(b, env_points({{0, 0.3}, {0.4, 1}, {L, 0}}, L));
         add(b, notes(r, L, {.hz = {C6, E6, G6, C7}, .spacing = 0.1, .decay = 0.3, .timbre = Timbre::Glass, .room = 0.4}), 0.6);
         add(b, whoosh(r, L, {.from = 400, .to = 5000, .q = 1.0, .peak = 0.6}), 0.3);
         return reverb(b, 0.6, 0.3, 0.2);
     }},
    {Effect, 21, "Point", "notes", 0.35, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {G6, C7}, .spacing = 0.06, .decay = 0.25, .timbre = Timbre::Bell, .room = 0.2}); }},
    {Effect, 22, "Self-KO", "notes", 0.8, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {G4, 370, 349.2}, .spacing = 0.2, .decay = 0.35, .attack = 0.01, .hold = 0.08, .timbre = Timbre::Brass, .room = 0.2, .glide = 0.94}); }},
    {Effect, 23, "Double KO", "notes", 0.9, Signal, false,
     [](Rng& r, double L) {
         Buf a = notes(r, L, {.hz = {A5}, .decay = 0.5, .attack = 0.005, .timbre = Timbre::Square, .room = 0.2, .glide = 0.25});
         Buf b = notes(r, L, {.hz = {E5}, .decay = 0.5, .attack = 0.005, .timbre = Timbre::Square, .room = 0.2, .glide = 0.25});
         // The two falling notes are the same but for pitch, one for each miner; combine() would
         // start them together, so the second is delayed by 0.15 s and can be heard as a separate
         // event.
         return combine({{a, 0.8}, {delayed(b, 0.15, L), 0.8}}, L);
     }},
    {Effect, 24, "Paint splash", "splash", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf b = splash(r, L, {.size = 1.0, .drops = 60, .bubbles = 4, .decay = 0.35, .body_hz = 600});
         Buf squelch = svf(noise(r, Color::Brown, L), glide(1500, 250, 0.2), 0.7, SvfOut::Low);
         mul(squelch, env_perc(0.003, 0.25, L));
         add(b, squelch, 0.6);
         // Paint flies wide: a spray of droplets over the splat.
         Buf spray = bandpass(noise(r, Color::White, L), constant(6500), 0.9);
         mul(spray, env_perc(0.002, 0.2, L));
         add(b, spray, 0.35);
         return b;
     }},
    {Effect, 25, "Nugget", "notes", 0.4, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {B5, E6}, .spacing = 0.07, .decay = 0.3, .timbre = Timbre::Sine, .sparkle = 0.4, .room = 0.15}); }},
    {Effect, 26, "Bank gold", "coins", 0.9, Signal, false,
     [](Rng& r, double L) {
         // Deposits in a row replay this up to a tenth higher, so it sits low
         // and keeps a clear tonic: a clatter of coins, then a bell on C6.
         Buf b = coins(r, L, 12, 0.3, 1300, 2500);
         // The coins start within the first 0.3 s and the bell comes in when the last has been
         // thrown. Its buffer is 0.3 s shorter than the row for the same reason, so its tail ends
         // with the row.
         add(b, notes(r, L - 0.3, {.hz = {C6, C6 * 2}, .spacing = 0.0, .decay = 0.5, .timbre = Timbre::Bell, .room = 0.25}), 0.8,
             0.3);
         return fit(b, L);
     }},
    {Effect, 27, "Gold spilled", "coins", 0.9, Signal, false,
     [](Rng& r, double L) {
         // Coins start no later than 0.7 s, which leaves at least 0.2 s of the row for each, so
         // the short-tail rule in coins() drops none here. The exponent makes the spill begin
         // dense and thin out as the last coins roll.
         Buf b = coins(r, L, 18, 0.7, 1700, 3600, 1.8);
         add(b, knock(r, L, {.pitch = 140, .decay = 0.06, .crack = 0.3, .crack_hz = 1200, .body = 0.4, .thump = 0.6}), 0.5);
         return b;
     }},
    {Effect, 28, "Cave-in", "rubble", 2.0, Heavy, true,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.5}, {0.15, 1}, {1.2, 0.6}, {L, 0}}, 120);
         add(b, blast(r, L, {.thump_from = 90, .thump_to = 35, .thump = 0.7, .noise = 0.4, .cut_from = 900, .debris = 0.0, .wet = 0.2}), 0.8);
         // Twelve stones at 0.12 s, begun 0.1 s in, keep falling until about 1.42 s, well after
         // the single blast underneath. The remaining half second belongs to the fading rumble.
         add(b, knock(r, L, {.pitch = 150, .decay = 0.18, .crack = 0.8, .crack_hz = 1500, .body = 0.7, .thump = 0.7, .count = 12, .spacing = 0.12, .step = 1.03, .grit = 0.5, .room = 0.3, .stone = true}), 0.7, 0.1);
         return fit(b, L);
     }},
    {Effect, 29, "Full bag", "coins", 0.6, Signal, false,
     [](Rng& r, double L) {
         Buf b = coins(r, L, 9, 0.15, 2000, 3800);
         // The bag's thud at 0.12 s falls while the first handful, spread over 0.15 s, is still
         // landing, and the second handful at 0.14 s is shaken loose by it.
         add(b, knock(r, L, {.pitch = 120, .decay = 0.08, .crack = 0.2, .crack_hz = 600, .body = 0.5, .thump = 1.0}), 0.6, 0.12);
         add(b, coins(r, L, 5, 0.2, 1800, 3000), 0.5, 0.14);
         return fit(b, L);
     }},
    {Effect, 30, "Cough", "voice", 0.7, Soft, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         const double at[] = {0.0, 0.22, 0.44};
         // Three coughs that tire: the starting pitch goes 170, 160, 150 Hz and the gain 1.0, 0.8,
         // 0.6, and the middle one has another vowel so it isn't a plain repeat. The last ends at
         // 0.58 s, which leaves 0.12 s for the reverb.
         for (int k = 0; k < 3; ++k) {
             Buf n = noise(r, Color::Pink, 0.14);
             add(n, osc(Wave::Saw, glide(170 - 10 * k, 140, 0.1), 0.14), 0.3);
             Buf v = vowel(n, k == 1 ? 'o' : 'a', 0.9 + 0.05 * k);
             // The envelope is at zero by 0.13 s while the buffer lasts 0.14 s, so the end of each
             // cough makes no click.
             mul(v, env_points({{0, 0.3}, {0.008, 1}, {0.04, 0.6}, {0.13, 0}}, 0.14));
             add(b, v, 1.0 - 0.2 * k, at[k]);
         }
         return reverb(fit(b, L), 0.3, 0.5, 0.12);
     }},
    {Effect, 31, "Radar", "ping", 1.0, Signal, false,
     [](Rng&, double L) {
         Buf p = osc(Wave::Sine, constant(1250), 0.5);
         add(p, osc(Wave::Sine, constant(2500), 0.5), 0.1);
         mul(p, env_perc(0.003, 0.45, 0.5));
         // The ping lasts 0.5 s and its two repeats come at 0.25 and 0.5 s with gains of 0.35 and
         // about 0.12, so the last one ends exactly with the row. A longer delay or a further
         // repeat would run past the end and be cut.
         return reverb(echoes(p, 0.25, 2, 0.35, L), 0.5, 0.3, 0.2);
     }},
    {Effect, 32, "Explosion 2", "blast", 1.8, Blast, true,
     [](Rng& r, double L) {
         // The heavy one: the rock heaves, the chest booms and the middle
         // stays hollow; what is bright is the dust and gravel running down.
         Buf b = blast(r, L, {.thump_from = 85, .thump_to = 30, .thump = 0.8, .thump_decay = 1.1, .noise = 1.0, .cut_from = 900, .cut_to = 120, .cut_time = 0.5, .noise_decay = 1.0, .crack = 2.4, .crack_hz = 1600, .snap = 3.0, .burst = 4.5, .burst_hz = 520, .burst_decay = 0.4, .debris = 0.0, .stones = 3, .room = 0.7, .wet = 0.24, .drive = 2.8, .ring_hz = 1200, .ring_db = -10});
         // The blast above has its own debris set to zero, and this layer takes its place. Its
         // density sinks slowly, from 500 a second to about 100 after one second and 33 at its
         // end, so the gravel runs for nearly the whole row where splinters would be over at once.
         Buf gravel = bandpass(crackle(r, [](double t) { return 500 * std::exp(-t * 1.6); }, L - 0.1, 1.2, 0.3), constant(5200), 1.0);
         gravel = lowpass(gravel, constant(11000), 0.7);
         mul(gravel, env_points({{0, 0}, {0.12, 1}, {0.6, 0.5}, {L - 0.1, 0}}, L - 0.1));
         add(b, gravel, 1.0, 0.05);
         return b;
     }},
    {Effect, 33, "Explosion 3", "blast", 1.7, Blast, true,
     [](Rng& r, double L) {
         // The crackly one: a sub under a shower of sparks and stones, the
         // middle hollow where the round one rings.
         return blast(r, L, {.thump_from = 48, .thump_to = 36, .thump = 2.0, .thump_decay = 0.6, .noise = 0.15, .cut_from = 600, .cut_to = 150, .noise_decay = 0.6, .crack = 1.5, .crack_hz = 4500, .snap = 3.0, .burst = 2.6, .burst_hz = 4500, .burst_decay = 0.4, .debris = 1.2, .debris_density = 900, .debris_decay = 1.5, .debris_hz = 4600, .stones = 0, .room = 0.4, .wet = 0.2, .drive = 1.0, .top_hz = 7000, .ring_hz = 900, .ring_db = -12});
     }},
    {Effect, 34, "Chain reaction", "blast", 1.6, Blast, true,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.2}, {0.3, 0.8}, {1.2, 0.6}, {L, 0}}, 110);
         // The gaps widen (0.26, 0.29, 0.35 s) and each blast is weaker than the one before: the
         // thump starts from 130, 115, 100 and 85 Hz, the noise cut-off from 1600 down to 1000 Hz,
         // and the gain goes from 1.0 to 0.7. A blast gets only the time left after its start, 0.7
         // s for the last.
         const double at[] = {0.0, 0.26, 0.55, 0.9};
         for (int k = 0; k < 4; ++k)
             add(b, blast(r, L - at[k], {.thump_from = 130.0 - 15 * k, .thump_to = 40, .thump = 1.0 - 0.12 * k, .thump_decay = 0.45, .noise = 0.7, .cut_from = 1600.0 - 200 * k, .noise_decay = 0.5, .crack = 2.5, .snap = 3.0, .debris = 0.12, .wet = 0.15}), 1.0 - 0.1 * k, at[k]);
         return fit(b, L);
     }},
    {Effect, 35, "Pickaxe", "clang", 0.35, Impact, true,
     [](Rng& r, double L) {
         Buf b = clang(r, L, {.pitch = 1850, .decay = 0.25, .bright = 0.7, .strike = 0.9, .thud = 0.2, .room = 0.15});
         add(b, knock(r, L, {.pitch = 300, .decay = 0.05, .crack = 0.7, .crack_hz = 2400, .body = 0.3, .thump = 0.3, .grit = 0.6, .stone = true}), 0.8);
         return b;
     }},
    {Effect, 36, "Helmet breaking", "clang", 0.5, Impact, true,
     [](Rng& r, double L) {
         Buf b = clang(r, L, {.pitch = 880, .decay = 0.3, .bright = 0.9, .strike = 0.8, .thud = 0.3, .room = 0.15, .detune = 0.07});
         // The crackle drops from 1200 a second to about 160 in a tenth of a second: one short
         // crunch. The three small clangs from 0.12 s on are the pieces falling, and come after it
         // so they are not buried.
         add(b, bandpass(crackle(r, [](double t) { return 1200 * std::exp(-t * 20); }, L, 1.0), constant(4000), 0.8), 0.6);
         add(b, clang(r, L - 0.12, {.pitch = 2300, .decay = 0.12, .strike = 0.3, .thud = 0.0, .count = 3, .spacing = 0.07, .step = 0.85, .room = 0.1}), 0.4, 0.12);
         return fit(b, L);
     }},
    {Effect, 37, "Lever", "mechanism", 0.4, Ui, true,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // Three teeth at 0, 0.045 and 0.09 s, each 200 Hz higher than the last as the lever
         // tightens. The third is over at 0.14 s, just ahead of the clang at 0.16 s where the
         // lever meets its stop.
         for (int k = 0; k < 3; ++k) add(b, click(r, 0.05, 2400 + 200 * k), 0.5, k * 0.045);
         add(b, clang(r, L - 0.16, {.pitch = 310, .decay = 0.2, .bright = 0.5, .strike = 0.4, .thud = 0.8, .room = 0.15}), 1.0, 0.16);
         return fit(b, L);
     }},
    {Effect, 38, "Barrel fuse", "fuse", 1.4, Fuse, false,
     [](Rng& r, double L) { return fuse(r, L, {.hiss_hz = 4400, .sparks = 75, .flutter = 0.5}); }},
    {Effect, 39, "Crystal", "notes", 0.8, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {2349.3, 3136.0, 3951.1}, .spacing = 0.05, .decay = 0.6, .timbre = Timbre::Glass, .sparkle = 0.6, .room = 0.4}); }},
    {Effect, 40, "Creaking prop", "creak", 1.0, Soft, false,
     [](Rng& r, double L) { return creak(r, L, 35, 70, 420, 950); }},
    {Effect, 41, "Prop rebuilt", "knock", 0.7, Impact, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 240, .decay = 0.09, .crack = 0.8, .crack_hz = 2000, .body = 1.0, .thump = 0.5, .count = 3, .spacing = 0.17, .step = 1.08, .room = 0.15});
         // The three knocks fall at 0, 0.17 and 0.34 s. The creak waits until 0.52 s, and its
         // slips slow from 60 to 40 a second, as a joint does when it takes the weight. It ends at
         // 0.67 s, inside the row.
         add(b, creak(r, 0.15, 60, 40, 500, 1100), 0.3, 0.52);
         return fit(b, L);
     }},
    {Effect, 42, "Cart bell", "notes", 0.8, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {D6, D6 * 1.003}, .spacing = 0.2, .decay = 0.45, .timbre = Timbre::Bell, .room = 0.25}); }},
    {Effect, 43, "Dynamite in the cart", "knock", 0.7, Impact, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 150, .decay = 0.1, .crack = 0.5, .crack_hz = 1100, .body = 0.9, .thump = 0.9});
         add(b, clang(r, L, {.pitch = 330, .decay = 0.3, .bright = 0.5, .strike = 0.2, .thud = 0.1}), 0.4);
         add(b, fuse(r, L - 0.15, {.hiss_hz = 5000, .sparks = 40}), 0.25, 0.15);
         return fit(b, L);
     }},
    {Effect, 44, "Cage door", "clang", 0.8, Impact, true,
     [](Rng& r, double L) {
         Buf b = click(r, L, 3000);  // the latch
         // The hinge starts 0.01 s after the latch and its last tenth fades between about 0.325
         // and 0.36 s. The clang at 0.32 s overlaps that fade, so the swing runs straight into the
         // stop with no gap.
         add(b, creak(r, 0.35, 90, 160, 1300, 2100), 1.0, 0.01);
         add(b, clang(r, L - 0.32, {.pitch = 520, .decay = 0.5, .bright = 0.8, .strike = 0.6, .thud = 0.4, .count = 2, .spacing = 0.06, .step = 1.02, .room = 0.25}), 1.0, 0.32);
         return fit(b, L);
     }},
    {Effect, 45, "Cage bell", "notes", 1.2, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {659.3}, .decay = 1.0, .timbre = Timbre::Bell, .room = 0.35});
         // The strike sits an octave above the bell, at 1318.6 Hz, so the metal of the clapper
         // blends with the note and does not clash with it.
         add(b, clang(r, L, {.pitch = 659.3 * 2.0, .decay = 0.2, .strike = 0.6, .thud = 0.1}), 0.4);
         return b;
     }},
    {Effect, 46, "Steam: warning", "hiss", 1.0, Soft, false,
     [](Rng& r, double L) { return hiss(r, L, {.shape = {{0, 0.15}, {0.7, 1.0}, {0.92, 0.9}, {L, 0}}, .cut_from = 1500, .cut_to = 4500, .q = 1.4, .whistle_hz = 2100, .whistle = 0.6}); }},
    {Effect, 47, "Steam burst", "hiss", 0.9, Heavy, true,
     [](Rng& r, double L) { return hiss(r, L, {.shape = {{0, 0.5}, {0.015, 1.0}, {0.3, 0.7}, {L, 0}}, .cut_from = 2200, .cut_to = 4200, .q = 0.5, .rumble = 0.5}); }},
    {Effect, 48, "Wet fuse", "fuse", 1.0, Fuse, false,
     [](Rng& r, double L) { return fuse(r, L, {.hiss_hz = 3600, .sparks = 25, .flutter = 0.5, .fizzle = 1.0}); }},
    {Effect, 49, "Wading", "splash", 0.32, Soft, false,
     [](Rng& r, double L) {
         // One step's slosh: it repeats every few steps while a miner wades.
         Buf b = splash(r, L, {.size = 0.9, .drops = 35, .bubbles = 8, .bubble_hz = 500, .decay = 0.25, .body_hz = 700});
         Buf slosh = lowpass(noise(r, Color::Pink, L), glide(5000, 900, L), 0.9);
         mul(slosh, env_points({{0, 0.6}, {0.05, 1}, {0.15, 0.4}, {L, 0}}, L));
         add(b, slosh, 0.5);
         Buf spray = highpass(noise(r, Color::White, L), constant(5000), 0.7);
         mul(spray, env_points({{0, 0.8}, {0.04, 1}, {0.12, 0.3}, {L, 0}}, L));
         add(b, spray, 0.3);
         return b;
     }},
    {Effect, 50, "Rolling cart", "rails", 1.2, Impact, false,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.6}, {0.1, 1}, {L * 0.9, 1}, {L, 0}}, 220);
         // Gain changes the buffer in place, so at this point it lowers the rumble alone; the
         // wheels and the ring added later keep their own levels. Moving the line down would
         // quieten everything.
         gain(b, 0.45);
         // Rail joints at 0.05, 0.35, 0.65 and 0.95 s. Each has two knocks 0.07 s apart, one per
         // axle, and a clang between them. The loop stops 0.1 s short of the end, and the last
         // pair with its 0.15 s knocks is finished at 1.17 s of 1.2.
         for (double at = 0.05; at < L - 0.1; at += 0.3) {
             add(b, knock(r, 0.15, {.pitch = 260, .decay = 0.04, .crack = 0.8, .crack_hz = 1900, .body = 0.6, .thump = 0.4, .stone = true}), 0.8, at);
             add(b, knock(r, 0.15, {.pitch = 250, .decay = 0.04, .crack = 0.8, .crack_hz = 1800, .body = 0.6, .thump = 0.4, .stone = true}), 0.65, at + 0.07);
             add(b, clang(r, 0.2, {.pitch = 620, .decay = 0.12, .bright = 0.5, .strike = 0.6, .thud = 0.0, .room = 0.05}), 0.9, at + 0.005);
         }
         // Iron wheels sing a little on the rail as they roll.
         Buf ring = modal(metal_bar(2.0, 0.4), vibrato(constant(1180), 3.1, 0.006), L);
         mul(ring, [](double t) { return 0.6 + 0.4 * std::sin(2 * PI * 1.7 * t); });
         mul(ring, env_points({{0, 0}, {0.15, 1}, {L * 0.85, 1}, {L, 0}}, L));
         add(b, ring, 0.05);
         add(b, highpass(crackle(r, constant(90), L, 1.0), constant(3000), 0.7), 0.15);
         return fit(b, L);
     }},
    {Effect, 51, "Enemy dying", "voice", 0.7, Impact, false,
     [](Rng& r, double L) {
         Buf v = voice(r, L, {.pitch = {{0, 720}, {0.1, 760}, {0.45, 200}}, .shape = {{0, 0.3}, {0.02, 1}, {0.45, 0}}, .vowel = 'i', .rough = 0.4, .breath = 0.15});
         // The cry is silent from 0.45 s; the puff of air starts at 0.35 s, under its falling end,
         // so the two join without a hole.
         add(v, whoosh(r, L - 0.35, {.from = 2000, .to = 400, .q = 0.8, .peak = 0.1, .width = 0.5}), 0.5, 0.35);
         return fit(v, L);
     }},
    {Effect, 52, "Enemy hurt", "voice", 0.25, Impact, false,
     [](Rng& r, double L) {
         Buf v = voice(r, L, {.pitch = {{0, 600}, {0.05, 820}, {0.18, 520}}, .shape = {{0, 0.3}, {0.01, 1}, {0.2, 0}}, .vowel = 'e', .rough = 0.3, .breath = 0.1, .room = 0.1});
         add(v, knock(r, L, {.pitch = 140, .decay = 0.05, .crack = 0.3, .crack_hz = 1000, .body = 0.3, .thump = 0.6}), 0.5);
         return v;
     }},
    {Effect, 53, "Exit opening", "shimmer", 1.2, Signal, false,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.4}, {0.2, 1}, {0.8, 0.5}, {L, 0}}, 180);
         add(b, creak(r, L * 0.7, 25, 18, 260, 600), 0.4);
         add(b, notes(r, L, {.hz = {C5, E5, G5, C6}, .spacing = 0.15, .decay = 0.6, .timbre = Timbre::Glass, .room = 0.4}), 0.6, 0.1);
         return fit(b, L);
     }},
    {Effect, 54, "Exit countdown", "notes", 0.3, Signal, false,
     [](Rng& r, double L) {
         Buf b = click(r, L, 1800);
         add(b, notes(r, L, {.hz = {G5}, .decay = 0.18, .attack = 0.002, .hold = 0.03, .room = 0.1}), 0.8, 0.01);
         return fit(b, L);
     }},
    {Effect, 55, "Switch on", "notes", 0.2, Ui, false,
     [](Rng& r, double L) {
         Buf b = click(r, L, 2600);
         // The pitch factor of 1.5 takes 620 to 930, the pitch from which the switch-off row
         // starts; there the factor of 0.66 leads back to about 614. The two rows are mirror
         // images, so change them as a pair.
         add(b, notes(r, L, {.hz = {620}, .decay = 0.12, .attack = 0.003, .room = 0.05, .glide = 1.5}), 0.9, 0.02);
         return fit(b, L);
     }},
    {Effect, 56, "Switch off", "notes", 0.2, Ui, false,
     [](Rng& r, double L) {
         Buf b = click(r, L, 2200);
         add(b, notes(r, L, {.hz = {930}, .decay = 0.12, .attack = 0.003, .room = 0.05, .glide = 0.66}), 0.9, 0.02);
         return fit(b, L);
     }},
    {Effect, 57, "Door opening", "creak", 1.1, Impact, false,
     [](Rng& r, double L) {
         Buf b = creak(r, L * 0.8, 28, 45, 450, 1100);
         add(b, rumble(r, L, {{0, 0.3}, {0.2, 0.8}, {0.8, 0.6}, {L, 0}}, 200), 0.6);
         // The slab grinds along its groove.
         Buf grind = bandpass(noise(r, Color::Pink, L * 0.8), points({{0, 700}, {L * 0.8, 1000}}), 2.0);
         add(grind, bandpass(crackle(r, constant(250), L * 0.8, 1.5, 0.3), constant(2200), 1.0), 0.4);
         // The slab grinds for 0.88 s and its last fade runs from 0.77 s to there. The clang at
         // 0.82 s is laid into that fade, so the door arrives while it is still moving.
         mul(grind, env_points({{0, 0}, {0.1, 1}, {L * 0.7, 0.8}, {L * 0.8, 0}}, L * 0.8));
         add(b, grind, 0.8);
         add(b, clang(r, L - 0.82, {.pitch = 180, .decay = 0.25, .bright = 0.4, .strike = 0.3, .thud = 1.0, .room = 0.2}), 0.9, 0.82);
         return fit(b, L);
     }},
    {Effect, 58, "Revive", "shimmer", 0.9, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {C5, G5, C6, G6}, .spacing = 0.09, .decay = 0.5, .timbre = Timbre::Glass, .sparkle = 0.5, .room = 0.4});
         add(b, whoosh(r, L, {.from = 500, .to = 4000, .q = 0.9, .peak = 0.4}), 0.3);
         return b;
     }},
    {Effect, 59, "Key", "coins", 0.45, Signal, false,
     [](Rng& r, double L) {
         Buf b = coins(r, L, 7, 0.18, 3000, 4800);
         add(b, click(r, L - 0.25, 1500), 0.8, 0.25);
         return fit(b, L);
     }},
    {Effect, 60, "Kelmit sample", "glass", 0.9, Signal, false,
     [](Rng& r, double L) {
         Buf b = modal(glass(0.7), vibrato(constant(1400), 5, 0.015), L);
         // The modulation index shrinks from 1.5 to 0.2 over the row, so this layer starts
         // glittery and ends as nearly a pure tone.
         add(b, fm(constant(2800), 1.5, glide(1.5, 0.2, L), L), 0.15);
         mul(b, env_perc(0.004, 0.8, L));
         add(b, notes(r, L, {.hz = {2100, 2800}, .spacing = 0.12, .decay = 0.4, .timbre = Timbre::Glass, .room = 0.4}), 0.4, 0.05);
         return reverb(b, 0.6, 0.3, 0.25);
     }},
    {Effect, 61, "Life", "notes", 0.7, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {G5, C6, E6, G6, C7}, .spacing = 0.06, .decay = 0.35, .sparkle = 0.3, .room = 0.2}); }},
    {Effect, 62, "Level cleared", "notes", 2.0, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {C5, E5, G5}, .spacing = 0.1, .decay = 0.25, .attack = 0.01, .hold = 0.05, .timbre = Timbre::Brass, .room = 0.3});
         // The arpeggio's notes start at 0, 0.1 and 0.2 s and the chord answers at 0.32 s. A
         // spacing of 0.0 makes its four notes one chord. The bells in the next step use the same
         // start and buffer length, so the three must be moved together.
         add(b, notes(r, L - 0.32, {.hz = {C6, G5, E5, C5}, .spacing = 0.0, .decay = 1.2, .attack = 0.02, .hold = 0.3, .timbre = Timbre::Brass, .room = 0.4}), 0.5, 0.32);
         add(b, notes(r, L - 0.32, {.hz = {C7, E6 * 2, G6 * 2}, .spacing = 0.08, .decay = 0.8, .timbre = Timbre::Bell, .room = 0.4}), 0.25, 0.32);
         return fit(b, L);
     }},
    {Effect, 63, "Out of lives", "notes", 2.0, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {G4, 370, 349.2}, .spacing = 0.35, .decay = 0.3, .attack = 0.02, .hold = 0.18, .timbre = Timbre::Brass, .room = 0.3});
         // The three notes before it come 0.35 s apart, so 1.05 s is where a fourth would fall.
         // Its 329.6 Hz continues their steps of a semitone down: 392, 370, 349.2, 329.6. It is
         // built apart from them so that it can be held, with vibrato, for the remaining 0.95 s.
         Buf last = osc(Wave::Saw, vibrato(constant(329.6), 5, 0.012), L - 1.05);
         last = lowpass(last, constant(1200), 0.8);
         mul(last, env_points({{0, 0}, {0.04, 1}, {0.7, 0.7}, {L - 1.05, 0}}, L - 1.05));
         add(b, last, 0.5, 1.05);
         return fit(reverb(b, 0.6, 0.4, 0.2), L);
     }},
    {Effect, 64, "Boss warning", "horn", 1.5, Heavy, false,
     [](Rng&, double L) {
         Buf b = osc(Wave::Saw, points({{0, 98}, {0.25, 131}, {0.5, 98}, {0.75, 131}, {1.0, 98}, {1.25, 131}}), L);
         add(b, osc(Wave::Saw, points({{0, 147}, {0.25, 196}, {0.5, 147}, {0.75, 196}, {1.0, 147}, {1.25, 196}}), L), 0.5);
         b = lowpass(b, constant(900), 1.2);
         // The pulse is in step with the pitch. At 0, 0.5 and 1.0 s the cosine is 1 and the horn
         // is at full level on its low note; at 0.25, 0.75 and 1.25 s the level is down to 0.1 on
         // the high one. Changing either rate alone would break the pattern.
         mul(b, [](double t) { return 0.55 + 0.45 * std::cos(2 * PI * 2 * t); });
         mul(b, env_points({{0, 1}, {L * 0.85, 1}, {L, 0}}, L));
         return reverb(b, 0.6, 0.4, 0.2);
     }},
    {Effect, 65, "Boss charging", "voice", 1.2, Heavy, false,
     [](Rng& r, double L) {
         Buf v = voice(r, L, {.pitch = {{0, 70}, {1.0, 190}}, .shape = {{0, 0.3}, {0.9, 1}, {L, 0}}, .vowel = 'o', .formant_shift = 0.7, .rough = 0.6, .breath = 0.3, .growl = 0.5, .room = 0.3});
         add(v, whoosh(r, L, {.from = 200, .to = 2500, .q = 1.0, .peak = 0.9, .width = 0.1}), 0.5);
         return v;
     }},
    {Effect, 66, "Boss hitting the wall", "knock", 1.0, Heavy, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 70, .decay = 0.35, .crack = 0.9, .crack_hz = 900, .body = 1.0, .thump = 1.4, .grit = 0.5, .room = 0.35, .stone = true});
         add(b, clang(r, L, {.pitch = 240, .decay = 0.7, .bright = 0.6, .strike = 0.3, .thud = 0.2}), 0.35);
         add(b, knock(r, L - 0.2, {.pitch = 300, .decay = 0.08, .crack = 0.6, .crack_hz = 2500, .body = 0.3, .thump = 0.2, .count = 5, .spacing = 0.1, .grit = 0.4, .stone = true}), 0.3, 0.2);
         // The rock cracks under the blow and sheds its chips.
         add(b, blast(r, L, {.thump = 0.0, .noise = 0.2, .cut_from = 1200, .crack = 0.5, .crack_hz = 2000, .burst = 2.2, .burst_hz = 1500, .burst_decay = 0.4, .debris = 0.3, .debris_density = 250, .debris_decay = 0.6, .stones = 6, .room = 0.35, .wet = 0.2}), 0.7);
         return fit(b, L);
     }},
    {Effect, 67, "Hatch opening", "clang", 0.8, Impact, false,
     [](Rng& r, double L) {
         Buf b = clang(r, L, {.pitch = 260, .decay = 0.35, .bright = 0.5, .strike = 0.5, .thud = 0.8});
         add(b, creak(r, 0.45, 50, 90, 800, 1500), 0.35, 0.12);
         add(b, whoosh(r, L - 0.2, {.from = 200, .to = 900, .q = 0.7, .peak = 0.3}), 0.3, 0.2);
         return fit(b, L);
     }},
    {Effect, 68, "Boss hit", "knock", 0.5, Heavy, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 90, .decay = 0.15, .crack = 0.9, .crack_hz = 1400, .body = 0.8, .thump = 0.9, .grit = 0.4});
         // Lowers the first knock before anything else is mixed in, so it sits under the grunts
         // and the sharper crack.
         gain(b, 0.7);
         add(b, voice(r, L - 0.03, {.pitch = {{0, 130}, {0.3, 85}}, .shape = {{0, 0.4}, {0.03, 1}, {0.4, 0}}, .vowel = 'o', .formant_shift = 0.75, .rough = 0.6, .growl = 0.4}), 0.8, 0.03);
         // The blow lands on stone hide: a crack and a grunt the throat carries up.
         add(b, knock(r, L, {.pitch = 520, .decay = 0.06, .crack = 1.0, .crack_hz = 2100, .body = 0.9, .thump = 0.0, .grit = 0.6, .room = 0.1, .stone = true}), 1.1);
         add(b, voice(r, L - 0.03, {.pitch = {{0, 260}, {0.3, 170}}, .shape = {{0, 0.4}, {0.03, 1}, {0.3, 0}}, .vowel = 'a', .formant_shift = 0.9, .rough = 0.5, .growl = 0.3}), 0.9, 0.03);
         return fit(b, L);
     }},
    {Effect, 69, "Harmless clang", "clang", 0.4, Impact, false,
     [](Rng& r, double L) { return clang(r, L, {.pitch = 1320, .decay = 0.3, .bright = 0.6, .strike = 0.3, .thud = 0.05, .room = 0.15}); }},
    {Effect, 70, "Boss down", "blast", 2.5, Blast, true,
     [](Rng& r, double L) {
         Buf b = voice(r, 1.8, {.pitch = {{0, 230}, {0.3, 250}, {1.6, 55}}, .shape = {{0, 0.4}, {0.05, 1}, {1.0, 0.7}, {1.7, 0}}, .vowel = 'a', .formant_shift = 0.7, .rough = 0.6, .breath = 0.2, .growl = 0.5, .room = 0.4});
         // The voice is rendered for 1.8 s only and is extended here to the row's 2.5 s, so that
         // the blast from 0.5 s and the stones from 0.7 s can be mixed in at full length. The
         // eighth stone lands at about 1.75 s, just as the voice has ended.
         b = fit(b, L);
         add(b, blast(r, L - 0.5, {.thump_from = 100, .thump_to = 32, .thump = 1.2, .thump_decay = 1.1, .noise = 0.6, .cut_from = 1400, .noise_decay = 1.4, .crack = 1.6, .burst = 2.4, .burst_decay = 0.45, .debris = 0.3, .debris_decay = 1.6, .room = 0.7, .wet = 0.3}), 0.9, 0.5);
         add(b, knock(r, L - 0.7, {.pitch = 160, .decay = 0.15, .crack = 0.6, .crack_hz = 1700, .body = 0.6, .thump = 0.5, .count = 8, .spacing = 0.15, .grit = 0.4, .stone = true}), 0.35, 0.7);
         return fit(b, L);
     }},
    {Effect, 71, "Falling rock", "knock", 0.8, Impact, true,
     [](Rng& r, double L) {
         Buf fall = osc(Wave::Sine, glide(1300, 520, 0.45), 0.45);
         // The whistle of the fall grows until 0.35 s and is cut off by 0.45 s, the moment the
         // rock lands. The landing, the length of the whoosh and the chips 0.01 s later are all
         // tied to that time, so they have to be moved together.
         mul(fall, env_points({{0, 0.5}, {0.35, 1}, {0.45, 0}}, 0.45));
         Buf b = fit(fall, L);
         gain(b, 0.15);
         add(b, whoosh(r, 0.45, {.from = 800, .to = 300, .q = 1.0, .peak = 0.8, .width = 0.2}), 0.3);
         add(b, knock(r, L - 0.45, {.pitch = 130, .decay = 0.18, .crack = 0.9, .crack_hz = 1600, .body = 0.8, .thump = 1.1, .count = 2, .spacing = 0.12, .step = 1.2, .grit = 0.6, .room = 0.25, .stone = true}), 1.0, 0.45);
         // It splits on landing: chips and grit.
         add(b, knock(r, L - 0.46, {.pitch = 460, .decay = 0.06, .crack = 1.0, .crack_hz = 2400, .body = 0.8, .thump = 0.0, .count = 4, .spacing = 0.05, .step = 0.93, .grit = 0.9, .room = 0.2, .stone = true}), 0.9, 0.46);
         return fit(b, L);
     }},
    {Effect, 72, "Miner found", "notes", 0.7, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {G5, C6}, .spacing = 0.13, .decay = 0.35, .attack = 0.005, .hold = 0.06, .room = 0.25});
         add(b, notes(r, L - 0.13, {.hz = {C7}, .decay = 0.4, .timbre = Timbre::Bell}), 0.25, 0.13);
         return fit(b, L);
     }},
    {Effect, 73, "Miner saved", "notes", 1.0, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {E5, G5, C6, E6}, .spacing = 0.09, .decay = 0.6, .timbre = Timbre::Bell, .sparkle = 0.4, .room = 0.35}); }},
    {Effect, 74, "Wave arriving", "horn", 1.3, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {196.0, 293.7}, .spacing = 0.45, .decay = 0.35, .attack = 0.08, .hold = 0.3, .timbre = Timbre::Brass, .room = 0.4});
         add(b, rumble(r, L, {{0, 0.2}, {0.6, 0.5}, {L, 0}}, 120), 0.3);
         return b;
     }},
    {Effect, 75, "Elevator arriving", "mechanism", 1.0, Impact, false,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.8}, {0.55, 0.6}, {0.65, 0.0}}, 260);
         Buf ratchet(frames(L));
         // The update adds the old gap before stretching it, so the clicks fall at 0, 0.05, 0.109,
         // 0.179, 0.261, 0.358 and 0.472 s: a ratchet running down. The next would be at 0.607 s
         // and is left out, because the cage touches down with the clang at 0.6 s.
         for (double at = 0.0, gap = 0.05; at < 0.6; at += gap, gap *= 1.18) add(ratchet, click(r, 0.05, 1900), 0.4, at);
         add(b, ratchet, 1.0);
         add(b, clang(r, L - 0.6, {.pitch = 200, .decay = 0.15, .strike = 0.2, .thud = 0.9}), 0.6, 0.6);
         add(b, notes(r, L - 0.68, {.hz = {E6}, .decay = 0.3, .timbre = Timbre::Bell, .room = 0.25}), 0.5, 0.68);
         return fit(b, L);
     }},
    {Effect, 76, "Target down", "notes", 0.6, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {G6, G5}, .spacing = 0.0, .decay = 0.5, .timbre = Timbre::Bell, .room = 0.2});
         add(b, knock(r, L - 0.12, {.pitch = 200, .decay = 0.08, .crack = 0.6, .crack_hz = 1600, .body = 0.8, .thump = 0.6, .count = 2, .spacing = 0.09, .step = 0.9}), 0.7, 0.12);
         return fit(b, L);
     }},
    {Effect, 77, "Nugget (level)", "notes", 0.5, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {D6, G6}, .spacing = 0.08, .decay = 0.35, .timbre = Timbre::Glass, .sparkle = 0.3, .room = 0.2}); }},
    {Effect, 78, "Cart (level)", "notes", 0.8, Signal, false,
     [](Rng& r, double L) {
         Buf b = notes(r, L, {.hz = {C6, E6}, .spacing = 0.14, .decay = 0.45, .timbre = Timbre::Bell, .room = 0.25});
         add(b, rumble(r, L, {{0, 0.2}, {0.2, 0.6}, {L, 0}}, 250), 0.4);
         return b;
     }},
    {Effect, 79, "Gas advancing", "hiss", 1.5, Soft, false,
     [](Rng& r, double L) {
         Buf b = hiss(r, L, {.shape = {{0, 0.2}, {0.9, 1}, {L, 0}}, .cut_from = 600, .cut_to = 1600, .q = 0.9, .rumble = 0.4});
         Buf drone = osc(Wave::Saw, constant(73.4), L);
         // The second saw is about a semitone above the first, 77.8 against 73.4 Hz, so the pair
         // beats at 4.4 Hz. That uneasy throb is the menace of the drone; with equal pitches it
         // would lie still.
         add(drone, osc(Wave::Saw, constant(77.8), L), 0.8);
         drone = lowpass(drone, constant(400), 1.0);
         mul(drone, env_points({{0, 0.2}, {1.0, 1}, {L, 0}}, L));
         add(b, drone, 0.35);
         return b;
     }},
    {Effect, 80, "Objective lost", "notes", 1.2, Signal, false,
     [](Rng& r, double L) { return notes(r, L, {.hz = {G5, 622.25, C5, G4}, .spacing = 0.16, .decay = 0.45, .attack = 0.005, .hold = 0.08, .timbre = Timbre::Square, .room = 0.3}); }},
    {Effect, 81, "Firefly lights", "fire", 0.7, Impact, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 300, .to = 1800, .q = 0.8, .peak = 0.15, .width = 0.5});
         add(b, notes(r, L - 0.08, {.hz = {2637.0, 3520.0}, .spacing = 0.07, .decay = 0.4, .timbre = Timbre::Glass, .room = 0.3}), 0.5, 0.08);
         add(b, highpass(crackle(r, [](double t) { return 80 * std::exp(-t * 3); }, L, 0.8), constant(2500), 0.7), 0.4);
         return fit(b, L);
     }},
    {Effect, 82, "Sapper plants", "dig", 0.5, Impact, false,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 200, .decay = 0.06, .crack = 0.8, .crack_hz = 1300, .body = 0.3, .thump = 0.5, .count = 2, .spacing = 0.14, .grit = 0.8, .stone = true});
         // The digging strokes come at 0 and 0.14 s. The click at 0.32 s sets the charge and the
         // short 1760 Hz tone, 0.02 s after it, says that it is armed.
         add(b, click(r, L - 0.32, 2000), 0.7, 0.32);
         add(b, notes(r, L - 0.34, {.hz = {A5 * 2}, .decay = 0.08, .timbre = Timbre::Sine, .room = 0.05}), 0.25, 0.34);
         return fit(b, L);
     }},
    {Effect, 83, "Shard splits", "glass", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf b = highpass(noise(r, Color::White, L), constant(2500), 0.8);
         mul(b, env_perc(0.0005, 0.06, L));
         // Both glass tones begin at 1900 Hz and part over 0.4 s, this one up to 2500 Hz and the
         // next down to 1450 Hz: one shard is heard becoming two. They need the same start pitch
         // for that.
         add(b, modal(glass(0.5), glide(1900, 2500, 0.4), L), 0.35);
         add(b, modal(glass(0.5), glide(1900, 1450, 0.4), L), 0.35);
         return reverb(b, 0.5, 0.3, 0.25);
     }},
    {Effect, 84, "Eye charges", "fm", 1.0, Impact, false,
     [](Rng&, double L) {
         // The modulator is one per cent off the carrier, 3 Hz away at 300 Hz and 18 Hz at 1800
         // Hz, so the shimmer quickens as the pitch climbs. Pitch, index and level all reach their
         // top at 0.9 s, which leaves a short drop before the row ends.
         Buf b = fm(glide(300, 1800, 0.9), 1.01, ramp(0.5, 4.0, 0.9), L);
         add(b, osc(Wave::Saw, constant(60), L), 0.15);
         mul(b, env_points({{0, 0.25}, {0.9, 1}, {L, 0}}, L));
         return b;
     }},
    {Effect, 85, "Eye ray", "zap", 1.0, Impact, false,
     [](Rng& r, double L) {
         Buf b = zap(r, L, 220, 3.0);
         add(b, lowpass(osc(Wave::Saw, vibrato(constant(110), 13, 0.02), L), constant(1500), 1.0), 0.6);
         mul(b, env_points({{0, 1}, {L * 0.85, 0.9}, {L, 0}}, L));
         return b;
     }},
    {Effect, 86, "Cogwheel spins", "mechanism", 1.0, Impact, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // Each gap is nine tenths of the last until it meets the floor of 0.035 s. The loop needs
         // that floor: gaps from 0.09 s that only shrank would add up to at most 0.9 s, never
         // reach the limit of 0.95 s, and the loop would not end. The clicks also vary between
         // 1500 and 2200 Hz.
         for (double at = 0.0, gap = 0.09; at < L - 0.05; at += gap, gap = std::max(0.035, gap * 0.9)) add(b, click(r, 0.05, 1500 + 700 * r.uni()), 0.6, at);
         Buf whirr = bandpass(noise(r, Color::Pink, L), glide(300, 900, L), 2.0);
         mul(whirr, env_points({{0, 0.2}, {L * 0.8, 1}, {L, 0}}, L));
         add(b, whirr, 0.3);
         add(b, clang(r, L, {.pitch = 600, .decay = 0.4, .bright = 0.4, .strike = 0.1, .thud = 0.1}), 0.2);
         return fit(b, L);
     }},
    {Effect, 87, "Slug goo", "goo", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf b = svf(noise(r, Color::Brown, L), points({{0, 300}, {0.15, 1400}, {0.35, 350}, {L, 250}}), 0.85, SvfOut::Band);
         mul(b, env_points({{0, 0.5}, {0.05, 1}, {0.4, 0.4}, {L, 0}}, L));
         add(b, bubbles(r, L, 14, 250, 600, 1.8), 0.5);
         return b;
     }},
    {Effect, 88, "Termite gnaws", "dig", 0.8, Impact, false,
     [](Rng& r, double L) { return knock(r, L, {.pitch = 700, .decay = 0.04, .crack = 1.0, .crack_hz = 2600, .body = 0.4, .thump = 0.1, .count = 9, .spacing = 0.08, .step = 1.0, .grit = 0.7, .room = 0.1}); }},
    {Effect, 89, "Spider drops", "zip", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf z = osc(Wave::Sine, glide(2600, 500, 0.4), 0.42);
         add(z, bandpass(noise(r, Color::White, 0.42), glide(5000, 1500, 0.4), 2.0), 0.6);
         mul(z, env_points({{0, 0.6}, {0.05, 1}, {0.42, 0}}, 0.42));
         // The thread's zip is 0.42 s long; it is extended to the row's length and lowered before
         // the landing goes in at 0.42 s, right where the zip reaches silence.
         Buf b = fit(z, L);
         gain(b, 0.6);
         add(b, knock(r, L - 0.42, {.pitch = 500, .decay = 0.03, .crack = 0.3, .crack_hz = 1800, .body = 0.5, .thump = 0.3}), 0.7, 0.42);
         return fit(b, L);
     }},
    {Effect, 90, "Brakeman whistles", "whistle", 0.8, Impact, false,
     [](Rng& r, double L) {
         Buf w = osc(Wave::Sine, vibrato(points({{0, 1750}, {0.28, 1800}, {0.34, 2350}, {L, 2400}}), 6, 0.01), L);
         add(w, bandpass(noise(r, Color::White, L), constant(2000), 2.0), 0.25);
         // The dip to 0.3 at 0.31 s lies in the middle of the jump from 1800 to 2350 Hz, so the
         // whistle reads as two notes. Without it the jump would be heard as a swoop.
         mul(w, env_points({{0, 0.2}, {0.04, 1}, {0.27, 0.8}, {0.31, 0.3}, {0.36, 1}, {L * 0.9, 0.8}, {L, 0}}, L));
         return reverb(w, 0.4, 0.4, 0.15);
     }},
    {Effect, 91, "Stowaway jumps", "boing", 0.4, Impact, false,
     [](Rng& r, double L) {
         Buf b = boing(L, 280, 620, 18, 0.35);
         add(b, whoosh(r, L, {.from = 400, .to = 2000, .q = 1.0, .peak = 0.3}), 0.3);
         return b;
     }},
    {Effect, 92, "Soul vanishes", "shimmer", 1.2, Impact, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 2500, .to = 300, .q = 1.3, .peak = 0.2, .width = 0.8});
         add(b, modal(glass(0.9), glide(2200, 700, 1.0), L), 0.4);
         add(b, fm(vibrato(glide(900, 300, 1.0), 5, 0.03), 2.0, constant(0.8), L), 0.15);
         mul(b, env_points({{0, 0.4}, {0.2, 1}, {L, 0}}, L));
         return reverb(b, 0.8, 0.3, 0.4);
     }},
    {Effect, 93, "Cable cracks", "pluck", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf snap = highpass(noise(r, Color::White, L), constant(1500), 0.8);
         mul(snap, env_perc(0.0003, 0.03, L));
         // The strings ring at 98 and 147.3 Hz, about a fifth apart, which gives the snapped cable
         // a body after the 0.03 s crack of noise.
         Buf tw = pluck(r, 98, 0.5, 0.7, L);
         add(tw, pluck(r, 147.3, 0.4, 0.6, L), 0.6);
         return combine({{snap, 1.0}, {tw, 0.9}}, L);
     }},
    {Effect, 94, "Salamander heats", "fire", 1.0, Impact, false,
     [](Rng& r, double L) {
         Buf b = bandpass(noise(r, Color::Pink, L), glide(400, 1800, L), 0.7);
         add(b, lowpass(noise(r, Color::Brown, L), constant(300), 0.7), 0.6);
         mul(b, env_points({{0, 0.2}, {L * 0.85, 1}, {L, 0}}, L));
         // The crackle grows tenfold, from 20 to 200 a second, as the noise bands rise. The row
         // where the creature cools runs its crackle the other way, from 250 down to 10.
         add(b, highpass(crackle(r, ramp(20, 200, L), L, 1.2), constant(1500), 0.7), 0.6);
         return b;
     }},
    {Effect, 95, "Cloud hisses", "hiss", 0.9, Soft, false,
     [](Rng& r, double L) { return hiss(r, L, {.shape = {{0, 0.2}, {0.3, 1}, {0.6, 0.8}, {L, 0}}, .cut_from = 2600, .cut_to = 1800, .q = 0.8}); }},
    {Effect, 96, "Eel bites", "zap", 0.4, Impact, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 900, .decay = 0.03, .crack = 1.0, .crack_hz = 3000, .body = 0.5, .thump = 0.3, .count = 2, .spacing = 0.04});
         Buf z = zap(r, L - 0.05, 160, 5.0);
         mul(z, env_perc(0.002, 0.3, L - 0.05));
         add(b, z, 0.5, 0.05);
         return fit(b, L);
     }},
    {Effect, 97, "Toad leaps", "boing", 0.5, Impact, false,
     [](Rng& r, double L) {
         Buf croak = voice(r, 0.2, {.pitch = {{0, 110}, {0.15, 95}}, .shape = {{0, 0.4}, {0.02, 1}, {0.18, 0}}, .vowel = 'o', .rough = 0.8, .breath = 0.1, .growl = 0.6, .room = 0.05});
         Buf b = fit(croak, L);
         // The croak is 0.2 s long but fades out at 0.18 s, and the leap begins at 0.16 s, so the
         // throat and the jump overlap slightly.
         add(b, boing(L - 0.16, 220, 480, 14, 0.3), 0.5, 0.16);
         return fit(b, L);
     }},
    {Effect, 98, "Toad splashes", "splash", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf b = splash(r, L, {.size = 0.8, .drops = 45, .bubbles = 8, .bubble_hz = 450, .decay = 0.35, .body_hz = 500});
         add(b, voice(r, 0.18, {.pitch = {{0, 130}, {0.15, 105}}, .shape = {{0, 0.3}, {0.02, 1}, {0.16, 0}}, .vowel = 'o', .rough = 0.8, .growl = 0.5, .room = 0.05}), 0.3, 0.05);
         return fit(b, L);
     }},
    {Effect, 99, "Fake crate wakes", "creak", 0.9, Impact, false,
     [](Rng& r, double L) {
         Buf b = creak(r, 0.5, 40, 80, 380, 900);
         add(b, voice(r, L - 0.3, {.pitch = {{0, 95}, {0.5, 120}}, .shape = {{0, 0.2}, {0.2, 1}, {0.55, 0}}, .vowel = 'o', .formant_shift = 0.8, .rough = 0.6, .growl = 0.8, .room = 0.2}), 0.6, 0.3);
         add(b, knock(r, L, {.pitch = 200, .decay = 0.08, .crack = 0.8, .crack_hz = 1800, .body = 1.0, .thump = 0.5}), 0.7);
         return fit(b, L);
     }},
    {Effect, 100, "Echo step", "knock", 0.8, Impact, false,
     [](Rng& r, double L) {
         Buf step = knock(r, 0.15, {.pitch = 160, .decay = 0.05, .crack = 0.6, .crack_hz = 1500, .body = 0.5, .thump = 0.7, .grit = 0.3, .stone = true});
         // The heel's scuff, which the echoes carry better than the thud.
         add(step, knock(r, 0.15, {.pitch = 480, .decay = 0.04, .crack = 1.0, .crack_hz = 2000, .body = 0.6, .thump = 0.0, .grit = 0.6, .room = 0.0, .stone = true}), 0.9);
         // The step lasts 0.15 s and the repeats are 0.17 s apart, so they never overlap and each
         // can be counted. The last one ends at 0.66 s of 0.8, and the reverb fills what remains.
         return reverb(echoes(step, 0.17, 3, 0.45, L), 0.7, 0.4, 0.25);
     }},
    {Effect, 101, "Hound growls", "voice", 1.0, Impact, false,
     [](Rng& r, double L) {
         return voice(r, L, {.pitch = {{0, 85}, {0.5, 95}, {L, 80}}, .shape = {{0, 0.3}, {0.1, 1}, {0.7, 0.8}, {L, 0}}, .vowel = 'o', .formant_shift = 0.85, .rough = 0.7, .breath = 0.4, .growl = 0.9, .room = 0.15});
     }},
    {Effect, 102, "Nest spawns", "goo", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf pop = svf(noise(r, Color::Brown, 0.2), glide(300, 1800, 0.1), 0.9, SvfOut::Band);
         mul(pop, env_perc(0.003, 0.15, 0.2));
         Buf b = fit(pop, L);
         // The density itself swings from 0 to 140 a second, eleven times a second, which bunches
         // the crackle into quick chitters. The termite row does the same at 13 a second and up to
         // 120.
         Buf chitter = bandpass(crackle(r, [](double t) { return 70 * (1 + std::sin(2 * PI * 11 * t)); }, L - 0.15, 2.0, 0.5), constant(3200), 3.0);
         add(b, chitter, 1.2, 0.15);
         return fit(b, L);
     }},
    {Effect, 103, "Nest cracks", "goo", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 450, .decay = 0.06, .crack = 1.0, .crack_hz = 2800, .body = 0.5, .thump = 0.4, .count = 2, .spacing = 0.05, .grit = 0.6, .stone = true});
         Buf goo = svf(noise(r, Color::Brown, L - 0.08), points({{0, 900}, {0.2, 300}, {0.5, 200}}), 0.85, SvfOut::Band);
         mul(goo, env_perc(0.01, 0.4, L - 0.08));
         add(b, goo, 0.8, 0.08);
         return fit(b, L);
     }},
    {Effect, 104, "Water rising", "water", 1.4, Soft, false,
     [](Rng& r, double L) {
         Buf b = bubbles(r, L, 22, 300, 900, 1.8);
         add(b, lowpass(noise(r, Color::Pink, L), glide(300, 1400, L), 1.2), 0.5);
         Buf tone = osc(Wave::Sine, glide(110, 220, L), L);
         add(b, tone, 0.15);
         mul(b, env_points({{0, 0.3}, {L * 0.85, 1}, {L, 0}}, L));
         return b;
     }},
    {Effect, 105, "Lever on its own", "mechanism", 0.6, Ui, false,
     [](Rng& r, double L) {
         Buf b = creak(r, 0.3, 30, 55, 700, 1400);
         // Slower than the hand-pulled lever and falling where that one rises: four clicks at
         // 2000, 1850, 1700 and 1550 Hz, 0.09 s apart. They end at 0.33 s, before the clang at
         // 0.38 s.
         for (int k = 0; k < 4; ++k) add(b, click(r, 0.06, 2000 - 150 * k), 0.4, k * 0.09);
         add(b, clang(r, L - 0.38, {.pitch = 280, .decay = 0.2, .bright = 0.5, .strike = 0.3, .thud = 0.7, .room = 0.3}), 0.9, 0.38);
         return fit(b, L);
     }},
    {Effect, 106, "Catfish surfaces", "water", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf bloop = osc(Wave::Sine, glide(180, 520, 0.12), 0.2);
         mul(bloop, env_perc(0.004, 0.18, 0.2));
         Buf b = fit(bloop, L);
         add(b, splash(r, L - 0.08, {.size = 0.6, .drops = 30, .bubbles = 6, .decay = 0.3, .body_hz = 800}), 0.8, 0.08);
         return fit(b, L);
     }},
    {Effect, 107, "Catfish dives", "water", 0.6, Impact, false,
     [](Rng& r, double L) {
         Buf b = splash(r, L, {.size = 0.8, .drops = 35, .bubbles = 4, .decay = 0.25, .body_hz = 600});
         // Surfacing and diving are told apart by the direction of the bubble: there it rises from
         // 180 to 520 Hz, here it sinks from 520 to 140 Hz.
         Buf gulp = osc(Wave::Sine, glide(520, 140, 0.2), 0.25);
         mul(gulp, env_perc(0.005, 0.22, 0.25));
         add(b, gulp, 0.8, 0.15);
         add(b, bubbles(r, L - 0.2, 15, 200, 500, 1.5), 0.3, 0.2);
         return fit(b, L);
     }},
    {Effect, 108, "Heart beats", "heart", 0.8, Impact, true,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // Each pair is a start time and the resting pitch of the beat. The other layers take
         // their frequencies as multiples of that pitch, so the second, higher beat moves as a
         // whole.
         const double beats[][2] = {{0.0, 58}, {0.17, 72}};
         for (const auto& bt : beats) {
             // The thump drops onto its pitch within 0.05 s, from 92.8 to 58 Hz for the first beat
             // and from 115.2 to 72 Hz for the second. The quieter layer above it makes the same
             // drop an octave higher.
             Buf h = osc(Wave::Sine, glide(bt[1] * 1.6, bt[1], 0.05), 0.3);
             add(h, osc(Wave::Sine, glide(bt[1] * 3.2, bt[1] * 2, 0.05), 0.3), 0.3);
             mul(h, env_perc(0.004, 0.22, 0.3));
             // Clipping comes before the flesh and the valve are added, so it thickens the thump
             // only; done afterwards, it would distort those layers along with it.
             softclip(h, 1.5);
             // The wall of the heart: a wet, fleshy knock that a small
             // speaker still gives when the thump is gone.
             Buf flesh = modal({{1.0, 1.0, 0.12}, {1.6, 0.7, 0.09}, {2.5, 0.4, 0.06}}, glide(bt[1] * 5.0, bt[1] * 4.0, 0.04), 0.3);
             Buf wet = svf(noise(r, Color::Pink, 0.3), glide(900, 320, 0.08), 0.8, SvfOut::Band);
             mul(wet, env_perc(0.003, 0.12, 0.3));
             add(flesh, wet, 1.2);
             add(h, flesh, 1.3);
             Buf valve = modal({{1.0, 1.0, 0.07}, {2.3, 0.4, 0.04}}, constant(bt[1] * 6.5), 0.3);
             add(h, valve, 0.6);
             // The start time also selects the gain: the beat at zero plays at full level, the
             // second at 0.8.
             add(b, h, bt[0] == 0 ? 1.0 : 0.8, bt[0]);
         }
         return fit(b, L);
     }},
    {Effect, 109, "Heart cracks", "heart", 0.8, Heavy, true,
     [](Rng& r, double L) {
         Buf h = osc(Wave::Sine, glide(95, 55, 0.05), 0.35);
         mul(h, env_perc(0.004, 0.3, 0.35));
         Buf b = fit(h, L);
         add(b, knock(r, L - 0.1, {.pitch = 600, .decay = 0.1, .crack = 1.0, .crack_hz = 3000, .body = 0.4, .thump = 0.2, .count = 3, .spacing = 0.04, .grit = 0.7, .stone = true}), 1.1, 0.1);
         Buf goo = svf(noise(r, Color::Brown, L - 0.15), glide(900, 200, 0.3), 0.85, SvfOut::Band);
         mul(goo, env_perc(0.01, 0.4, L - 0.15));
         add(b, goo, 0.5, 0.15);
         return fit(b, L);
     }},
    {Effect, 110, "Termite digs", "dig", 0.9, Impact, true,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // Seven strokes 0.115 s apart, each 0.14 s long, so they overlap by 0.025 s and the
         // digging has no gaps. Each gets its own band, 900 to 1100 Hz, and its own level, 0.7 to
         // 1.0. The last is over at 0.83 s.
         for (int k = 0; k < 7; ++k) {
             Buf d = bandpass(noise(r, Color::Pink, 0.14), constant(900 + 200 * r.uni()), 1.0);
             add(d, crackle(r, constant(1500), 0.14, 1.5), 0.25);
             mul(d, env_perc(0.003, 0.13, 0.14));
             add(b, d, 0.7 + 0.3 * r.uni(), k * 0.115);
         }
         return fit(b, L);
     }},
    {Effect, 111, "Termite surfaces", "dig", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf b = lowpass(noise(r, Color::Pink, L), glide(4000, 800, 0.3), 0.8);
         mul(b, env_perc(0.003, 0.35, L));
         add(b, bandpass(crackle(r, [](double t) { return 500 * std::exp(-t * 5); }, L, 2.0), constant(1800), 1.0), 0.4);
         add(b, bandpass(crackle(r, [](double t) { return 60 * (1 + std::sin(2 * PI * 13 * t)); }, L - 0.2, 2.0, 0.5), constant(3400), 3.0), 0.9, 0.2);
         return fit(b, L);
     }},
    {Effect, 112, "Rail switch", "clang", 0.5, Impact, true,
     [](Rng& r, double L) { return clang(r, L, {.pitch = 350, .decay = 0.3, .bright = 0.6, .strike = 0.5, .thud = 1.0, .count = 2, .spacing = 0.12, .step = 0.8, .room = 0.2}); }},
    {Effect, 113, "Drusa spins", "glass", 1.0, Impact, false,
     [](Rng& r, double L) {
         std::vector<double> hz;
         // Five notes in steps of three semitones, 1800 Hz up to 3600 Hz, then the same five a
         // fifth higher, from 2700 to 5400 Hz. At 0.07 s apart the run breaks back at the sixth
         // note and climbs again, which gives the turning its second round. The tenth note starts
         // at 0.63 s.
         for (int k = 0; k < 10; ++k) hz.push_back(1800 * std::pow(2.0, (k % 5) * 3.0 / 12.0) * (k >= 5 ? 1.5 : 1.0));
         Buf b = notes(r, L, {.hz = hz, .spacing = 0.07, .decay = 0.35, .timbre = Timbre::Glass, .room = 0.45});
         add(b, whoosh(r, L, {.from = 1200, .to = 3000, .q = 2.0, .peak = 0.5, .width = 0.5}), 0.25);
         mul(b, [](double t) { return 0.75 + 0.25 * std::sin(2 * PI * 7 * t); });
         return b;
     }},
    {Effect, 114, "Drusa cracks", "glass", 0.8, Impact, true,
     [](Rng& r, double L) {
         Buf b = highpass(noise(r, Color::White, L), constant(2000), 0.8);
         mul(b, env_perc(0.0005, 0.12, L));
         add(b, highpass(crackle(r, [](double t) { return 900 * std::exp(-t * 6); }, L, 1.0), constant(3000), 0.7), 0.5);
         for (int k = 0; k < 7; ++k) {
             // The start is drawn first because the length of the shard depends on it: each rings
             // for the time left in the row. The starts lie between 0.01 and 0.31 s, after the
             // first crack.
             const double at = 0.01 + r.uni() * 0.3;
             add(b, modal(glass(0.35), constant(r.range(2200, 5200)), L - at), 0.15, at);
         }
         return reverb(fit(b, L), 0.5, 0.3, 0.2);
     }},
    {Effect, 115, "Fuse laughs", "voice", 0.9, Impact, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         for (int k = 0; k < 5; ++k) {
             // The laugh steps down from 540 to 420 Hz, and each syllable starts a tenth above its
             // own pitch: 594 to 540 for the first. The syllables last 0.13 s and come every 0.14
             // s, so a hundredth of a second of silence separates them.
             const double f = 540 - 30 * k;
             Buf h = voice(r, 0.13, {.pitch = {{0, f * 1.1}, {0.1, f}}, .shape = {{0, 0.3}, {0.015, 1}, {0.11, 0}}, .vowel = 'e', .formant_shift = 1.2, .rough = 0.3, .breath = 0.5, .room = 0.0});
             add(b, h, 1.0 - 0.1 * k, k * 0.14);
         }
         add(b, fuse(r, L, {.hiss_hz = 6000, .sparks = 30, .flutter = 0.3}), 0.15);
         return reverb(fit(b, L), 0.3, 0.5, 0.15);
     }},
    {Effect, 116, "Fuse vanishes", "fuse", 0.7, Impact, false,
     [](Rng& r, double L) {
         Buf b = fuse(r, 0.45, {.hiss_hz = 5000, .sparks = 40, .flutter = 0.3});
         b = fit(b, L);
         Buf puff = lowpass(noise(r, Color::Pink, L - 0.38), glide(3000, 400, 0.25), 0.8);
         mul(puff, env_perc(0.005, 0.3, L - 0.38));
         // The fuse runs until 0.45 s and the puff and the falling tone start at 0.38 s, so the
         // spark seems swallowed, not switched off.
         add(b, puff, 0.9, 0.38);
         Buf down = osc(Wave::Sine, glide(1200, 300, 0.25), 0.3);
         mul(down, env_perc(0.01, 0.28, 0.3));
         add(b, down, 0.3, 0.38);
         return fit(b, L);
     }},
    {Effect, 117, "Cages swap", "clang", 0.9, Impact, true,
     [](Rng& r, double L) {
         Buf b = clang(r, L, {.pitch = 480, .decay = 0.5, .bright = 0.8, .strike = 0.5, .thud = 0.5, .count = 2, .spacing = 0.45, .step = 1.12, .room = 0.25});
         Buf chain(frames(L));
         // The sixteen links start at random between 0.05 and 0.40 s and last 0.05 s, so the
         // rattle fills the space between the two clangs, which are 0.45 s apart.
         for (int k = 0; k < 16; ++k) add(chain, click(r, 0.05, r.range(2500, 4500)), r.range(0.2, 0.5), 0.05 + r.uni() * 0.35);
         add(b, chain, 0.6);
         return fit(b, L);
     }},
    {Effect, 118, "Kelmit Mother shifts", "kelmit", 1.4, Heavy, false,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.3}, {0.4, 1}, {1.0, 0.8}, {L, 0}}, 110);
         add(b, voice(r, L, {.pitch = {{0, 52}, {0.7, 60}, {L, 48}}, .shape = {{0, 0.2}, {0.4, 1}, {1.1, 0.6}, {L, 0}}, .vowel = 'o', .formant_shift = 0.6, .rough = 0.7, .breath = 0.2, .growl = 0.6, .room = 0.4}), 0.7);
         add(b, creak(r, L, 20, 35, 180, 420), 0.3);
         add(b, modal(glass(1.0), constant(1400), L), 0.04);
         // Her crystal hide grinds on the rock and chimes as it settles.
         Buf grind = bandpass(noise(r, Color::Pink, L), points({{0, 600}, {0.7, 900}, {L, 500}}), 1.5);
         add(grind, bandpass(crackle(r, constant(220), L, 1.6, 0.3), constant(2000), 1.0), 0.5);
         mul(grind, env_points({{0, 0.2}, {0.4, 1}, {1.0, 0.7}, {L, 0}}, L));
         add(b, grind, 1.2);
         for (int k = 0; k < 5; ++k) {
             // The chimes keep a step of 0.18 s, and the random part is at most 0.05 s. It loosens
             // the rhythm without letting two of them change places: the first falls between 0.30
             // and 0.35 s, the last between 1.02 and 1.07 s.
             const double at = 0.3 + 0.18 * k + 0.05 * r.uni();
             add(b, modal(glass(0.6), constant(r.range(1300, 2600)), L - at), 0.05, at);
         }
         return fit(b, L);
     }},
    {Effect, 119, "Kelmit Mother screams", "kelmit", 1.6, Heavy, false,
     [](Rng& r, double L) {
         Buf b = voice(r, L, {.pitch = {{0, 700}, {0.3, 1350}, {1.0, 1200}, {L, 650}}, .shape = {{0, 0.3}, {0.1, 1}, {1.1, 0.8}, {L, 0}}, .vowel = 'i', .formant_shift = 1.3, .rough = 0.8, .breath = 0.3, .growl = 0.3, .vibrato = 0.02, .room = 0.45});
         // This line starts, peaks and ends an octave above the voice: 1400, 2700 and 1300 Hz
         // against 700, 1350 and 650. Its faster vibrato puts an edge on the scream that the voice
         // alone doesn't have.
         add(b, fm(vibrato(points({{0, 1400}, {0.3, 2700}, {L, 1300}}), 9, 0.015), 1.41, constant(1.5), L), 0.12);
         add(b, rumble(r, L, {{0, 0.3}, {0.2, 0.7}, {L, 0}}, 90), 0.4);
         return b;
     }},
    {Effect, 120, "Kelmit Mother dies", "kelmit", 3.5, Blast, true,
     [](Rng& r, double L) {
         Buf b = voice(r, 2.6, {.pitch = {{0, 1100}, {0.4, 1300}, {2.4, 90}}, .shape = {{0, 0.3}, {0.1, 1}, {1.6, 0.7}, {2.5, 0}}, .vowel = 'a', .formant_shift = 1.1, .rough = 0.8, .breath = 0.3, .growl = 0.4, .vibrato = 0.03, .room = 0.5});
         b = fit(b, L);
         add(b, rumble(r, L, {{0, 0.3}, {1.2, 1}, {2.8, 0.5}, {L, 0}}, 100), 0.8);
         add(b, blast(r, L - 1.4, {.thump_from = 90, .thump_to = 30, .thump = 1.2, .thump_decay = 1.4, .noise = 0.6, .cut_from = 1500, .noise_decay = 1.6, .debris = 0.2, .debris_decay = 1.8, .room = 0.8, .wet = 0.35}), 0.9, 1.4);
         for (int k = 0; k < 12; ++k) {
             // Shards ring from 1.45 to 2.25 s, starting just behind the blast at 1.4 s, while the
             // voice still has its last second to sink through.
             const double at = 1.45 + r.uni() * 0.8;
             add(b, modal(glass(0.7), constant(r.range(1500, 4200)), L - at), 0.12, at);
         }
         return fit(b, L);
     }},
    {Effect, 121, "Jaw swallows", "goo", 0.8, Impact, false,
     [](Rng& r, double L) {
         Buf b = svf(noise(r, Color::Brown, L), points({{0, 700}, {0.15, 900}, {0.5, 120}, {L, 100}}), 0.9, SvfOut::Band);
         mul(b, env_points({{0, 0.4}, {0.05, 1}, {0.5, 0.6}, {L, 0}}, L));
         Buf gulp = osc(Wave::Sine, glide(300, 70, 0.35), 0.4);
         mul(gulp, env_perc(0.01, 0.38, 0.4));
         add(b, gulp, 0.7, 0.2);
         return b;
     }},
    {Effect, 122, "Jaw bites", "knock", 0.4, Impact, true,
     [](Rng& r, double L) {
         Buf b = knock(r, L, {.pitch = 380, .decay = 0.05, .crack = 1.0, .crack_hz = 2200, .body = 0.6, .thump = 0.8, .count = 2, .spacing = 0.06, .step = 0.85, .grit = 0.5});
         add(b, whoosh(r, 0.1, {.from = 500, .to = 1500, .q = 1.0, .peak = 0.7, .width = 0.3}), 0.3);
         return fit(b, L);
     }},
    {Effect, 123, "Hand grabs", "knock", 0.6, Impact, true,
     [](Rng& r, double L) {
         Buf b = whoosh(r, 0.2, {.from = 300, .to = 1500, .q = 0.9, .peak = 0.7, .width = 0.3});
         // The rush of air lasts 0.2 s and is extended so that the blow at 0.16 s and the
         // straining stone from 0.25 s fit into the same buffer. The blow lands before the air has
         // quite died down.
         b = fit(b, L);
         add(b, knock(r, L - 0.16, {.pitch = 110, .decay = 0.12, .crack = 0.5, .crack_hz = 1000, .body = 0.8, .thump = 1.1, .grit = 0.5, .stone = true}), 1.0, 0.16);
         add(b, creak(r, L - 0.25, 22, 30, 160, 380), 0.25, 0.25);
         return fit(b, L);
     }},
    {Effect, 124, "Hand rises", "rubble", 1.2, Impact, false,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.3}, {0.9, 1}, {L, 0}}, 150);
         add(b, creak(r, L, 18, 28, 150, 340), 0.4);
         // Eight falling pebbles from 0.2 s on, 0.11 s apart, reach about 0.97 s, so they
         // accompany the whole rise, whose rumble and grind peak at 0.9 s.
         add(b, knock(r, L - 0.2, {.pitch = 260, .decay = 0.05, .crack = 0.6, .crack_hz = 2400, .body = 0.3, .thump = 0.2, .count = 8, .spacing = 0.11, .grit = 0.5, .stone = true}), 0.6, 0.2);
         Buf grind = bandpass(noise(r, Color::Pink, L), glide(500, 1100, L), 1.4);
         mul(grind, env_points({{0, 0.2}, {0.9, 1}, {L, 0}}, L));
         add(b, grind, 0.9);
         return fit(b, L);
     }},
    {Effect, 125, "Salamander cools", "hiss", 1.0, Soft, false,
     [](Rng& r, double L) {
         Buf b = hiss(r, L, {.shape = {{0, 0.6}, {0.03, 1}, {0.5, 0.5}, {L, 0}}, .cut_from = 4500, .cut_to = 1200, .q = 0.8});
         add(b, highpass(crackle(r, ramp(250, 10, L * 0.8), L, 0.7), constant(2500), 0.7), 0.5);
         return b;
     }},
    {Effect, 126, "Salamander leaps", "whoosh", 0.5, Impact, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, L, {.from = 400, .to = 2200, .q = 1.0, .peak = 0.35});
         add(b, hiss(r, L, {.shape = {{0, 0.1}, {0.15, 1}, {L, 0}}, .cut_from = 3000, .cut_to = 2000, .q = 0.9}), 0.4);
         add(b, highpass(crackle(r, constant(60), L, 1.0), constant(1500), 0.7), 0.4);
         return b;
     }},
    {Effect, 127, "Ceiling falls", "rubble", 1.6, Heavy, true,
     [](Rng& r, double L) {
         Buf b = rumble(r, L, {{0, 0.4}, {0.2, 1}, {1.0, 0.5}, {L, 0}}, 130);
         add(b, blast(r, L - 0.15, {.thump_from = 80, .thump_to = 35, .thump = 0.9, .noise = 0.4, .cut_from = 800, .debris = 0.0, .wet = 0.2}), 0.8, 0.15);
         add(b, knock(r, L, {.pitch = 180, .decay = 0.15, .crack = 0.9, .crack_hz = 1800, .body = 0.7, .thump = 0.7, .count = 10, .spacing = 0.09, .step = 0.97, .grit = 0.6, .room = 0.25, .stone = true}), 0.6);
         return fit(b, L);
     }},
    {Effect, 128, "Train whistle", "whistle", 1.4, Signal, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         // Three pipes tuned to the major chord C5, E5, G5. Each slides up from six per cent below
         // in 0.12 s, the lowest from about 492 Hz, as steam pressure builds. They slide by the
         // same ratio, so the chord is in tune with itself even while it bends.
         for (double f : {523.25, 659.26, 783.99}) add(b, osc(Wave::Triangle, vibrato(glide(f * 0.94, f, 0.12), 5.0, 0.004), L), 0.4);
         b = lowpass(b, constant(3000), 0.7);
         add(b, bandpass(noise(r, Color::Pink, L), constant(1600), 1.0), 0.35);
         mul(b, env_points({{0, 0.2}, {0.1, 1}, {L * 0.8, 0.9}, {L, 0}}, L));
         return reverb(b, 0.6, 0.4, 0.25);
     }},
    {Effect, 129, "Train coupling", "clang", 0.6, Impact, true,
     [](Rng& r, double L) {
         // The clank that is added to this uses the same count and spacing; both must stay equal
         // for the hook and the wagons to strike together, twice, 0.1 s apart.
         Buf b = clang(r, L, {.pitch = 170, .decay = 0.35, .bright = 0.5, .strike = 0.6, .thud = 1.3, .count = 2, .spacing = 0.1, .step = 1.3, .room = 0.25});
         // The hook's own clank over the wagons' thud.
         add(b, clang(r, L, {.pitch = 740, .decay = 0.2, .bright = 0.7, .strike = 0.9, .thud = 0.0, .count = 2, .spacing = 0.1, .step = 1.1, .room = 0.15}), 0.5);
         return b;
     }},
    {Effect, 130, "Wagon blows up", "blast", 2.0, Blast, true,
     [](Rng& r, double L) {
         Buf b = blast(r, L, {.thump_from = 110, .thump_to = 36, .thump = 1.1, .thump_decay = 0.8, .noise = 0.8, .cut_from = 2000, .noise_decay = 1.0, .burst = 1.9, .burst_decay = 0.45, .debris = 0.2, .debris_decay = 1.2, .room = 0.6, .wet = 0.25});
         for (int k = 0; k < 4; ++k) {
             // Wreckage lands in four windows of 0.1 s, which begin at 0.25, 0.5, 0.75 and 1.0 s.
             // The windows do not touch, so the pieces stay spread out whatever is drawn.
             const double at = 0.25 + 0.25 * k + 0.1 * r.uni();
             add(b, clang(r, L - at, {.pitch = r.range(300, 900), .decay = 0.4, .bright = 0.7, .strike = 0.4, .thud = 0.3}), 0.18, at);
         }
         return fit(b, L);
     }},
    {Effect, 131, "Story advances", "whoosh", 0.6, Soft, false,
     [](Rng& r, double L) {
         Buf b = whoosh(r, 0.25, {.from = 1500, .to = 4000, .q = 0.8, .peak = 0.5, .width = 0.5, .color = Color::White});
         b = fit(b, L);
         gain(b, 0.5);
         add(b, notes(r, L - 0.12, {.hz = {C6}, .decay = 0.4, .timbre = Timbre::Bell, .room = 0.3}), 0.6, 0.12);
         return fit(b, L);
     }},
    {Effect, 132, "Ending: chord", "notes", 3.0, Signal, false,
     [](Rng& r, double L) {
         Buf b(frames(L));
         const double chord[] = {261.63, 329.63, 392.0, 523.25};
         for (double f : chord) {
             // The second saw of each pair is 0.4 per cent sharp, so the pair beats slowly: about
             // once a second on the lowest note and twice on the highest. That gives the chord
             // width without sounding out of tune.
             Buf v = osc(Wave::Saw, vibrato(constant(f), 4.5, 0.003), L);
             add(v, osc(Wave::Saw, constant(f * 1.004), L), 0.7);
             // The cut-off is a multiple of the note's own pitch, opening from 2f to 5f in half a
             // second and closing again. For 261.63 Hz that is 523 to 1308 Hz. Each note lets
             // through the same number of harmonics, so the high ones aren't duller than the low.
             v = lowpass(v, points({{0, f * 2}, {0.5, f * 5}, {L, f * 2}}), 0.8);
             mul(v, env_points({{0, 0.25}, {0.35, 1}, {2.0, 0.8}, {L, 0}}, L));
             add(b, v, 0.3);
         }
         add(b, notes(r, L, {.hz = {C6, E6, G6}, .spacing = 0.12, .decay = 1.6, .timbre = Timbre::Bell, .room = 0.5}), 0.25);
         return reverb(b, 0.8, 0.4, 0.3);
     }},
};

// The track number is a template argument, so each track gets a function of its own with the plain
// signature that a row stores. A lambda that captured the number could not become such a pointer.
// The score is looked up when the function runs, not when the table is built.
template <int N>
std::vector<Buf> music_track(Rng& r) {
    return render_score(scores()[N], r, level_group(Level::Music).lufs);
}

// Unfolds the sequence 0, 1, 2, ... into an array in which entry i points to music_track<i>. This
// makes a number known at run time usable to pick a function that was fixed at compile time.
template <int... N>
constexpr std::array<std::vector<Buf> (*)(Rng&), sizeof...(N)> music_renders(std::integer_sequence<int, N...>) {
    return {&music_track<N>...};
}

}  // namespace

// The level's value is the index, unchecked, so the entries must stand in the order of the Level
// enumerators, and a new level needs its entry at the same place. The table is static, so the
// reference stays valid for the whole run.
const LevelGroup& level_group(Level level) {
    // Blasts lead; a fuse sits more than 10 LU under them; music, heard at
    // its own volume under the effects, is read over its whole length.
    static constexpr LevelGroup groups[] = {
        {"blast", -12.0}, {"heavy", -14.0}, {"impact", -17.0}, {"signal", -16.0}, {"soft", -20.0},
        {"fuse", -23.0},  {"ui", -21.0},    {"speech", -17.0}, {"cue", -17.0},    {"music", -18.0},
    };
    return groups[std::size_t(level)];
}

// The list is built by the first call and shared by later ones; C++ makes that first build
// wait-safe across threads. The reference never dangles, but kRows is a global filled at start-up,
// so the first call must not come from another file's static initialiser.
const std::vector<Row>& catalogue() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> all = kRows;
        // The order here is the order of the finished list: effects, then voices, emotes, jingles
        // and finally music. Only for the effects does a row's place in the list equal its number;
        // music rows count from 0 again, so look a row up by kind and number together.
        for (auto part : {voice_rows(), emote_rows(), jingle_rows()}) all.insert(all.end(), part.begin(), part.end());
        static const char* const tracks[] = {"Music: menu",
                                             "Music: Gallery",
                                             "Music: Rails",
                                             "Music: Short Fuse",
                                             "Music: Gold Vein",
                                             "Music: Wet Paint",
                                             "Music: Rock Bottom",
                                             "Music: Final Stretch",
                                             "Music: results",
                                             "Music: victory",
                                             "Music: Mine Mouth",
                                             "Music: boss",
                                             "Music: mine map",
                                             "Music: deep boss",
                                             "Music: Heart of the Mine",
                                             "Music: Kelmit Mother",
                                             "Music: fool's gold ending",
                                             "Music: true ending",
                                             "Music: Powder Magazine",
                                             "Music: Crystal Grotto",
                                             "Music: Crushing Plant",
                                             "Music: Shored Mine",
                                             "Music: Rail Spur",
                                             "Music: Cage Shaft",
                                             "Music: Hot Spring",
                                             "Music: Flooded Grotto",
                                             "Music: stage clear"};
        // The 27 here, the 27 in the loop and the number of names above must agree, and the names
        // must follow the order of scores(). To add a track, extend the scores, the names and both
        // numbers; a number raised without a name would read past the end of the names.
        static constexpr auto renders = music_renders(std::make_integer_sequence<int, 27>{});
        for (int i = 0; i < 27; ++i) {
            const Score& score = scores()[std::size_t(i)];
            // The length comes from the score, so it needs no upkeep here. Null stands where the
            // effects have their lambda, and the function that returns several buffers goes in at
            // the end; code that renders a row has to look at which of the two is set.
            all.push_back({MusicTrack, i, tracks[i], "music", track_seconds(score), Music, false, nullptr, false, 2,
                           renders[std::size_t(i)]});
        }
        return all;
    }();
    return rows;
}

}  // namespace kestrova::sound
