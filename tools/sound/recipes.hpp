#pragma once
// Recipe families: each is a function of its parameters, so one family makes
// many clips. Every family renders a mono buffer of the asked length; the
// catalogue's rows pick the family and its parameters, and the finishing
// (levels, fades) happens after.

#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

// A blast: the crack of the charge, a burst of noise in the middle band
// that carries it on any speaker, a sub-bass thump with a falling pitch under
// them, a darker roar through a falling low-pass, and debris: a crackle and
// stones pattering down, all in a small room.
struct BlastP {
    double thump_from = 120, thump_to = 38, thump = 1.0, thump_decay = 0.6;
    double noise = 0.8, cut_from = 1800, cut_to = 180, cut_time = 0.35, noise_decay = 0.9;
    double crack = 0.9, crack_hz = 2800, snap = 0.0, burst = 1.6, burst_hz = 2200, burst_decay = 0.35;
    double debris = 0.25, debris_density = 300, debris_decay = 1.0, debris_hz = 2500;
    int stones = 6;
    double room = 0.5, wet = 0.25, drive = 1.5, at = 0.0;
    // A last low-pass over everything: a blast's crack and debris stay under
    // the top octave, which a match's many blasts would otherwise fill.
    double top_hz = 8000;
    // The gallery's own ring: a broad lift where its walls resonate; 0 none.
    double ring_hz = 0, ring_db = 0;
};
Buf blast(Rng& r, double len, const BlastP& p);

// A fuse: a sizzle in the upper middle with sparks and a flutter; optionally struck like a
// match first, or sputtering out.
struct FuseP {
    bool match = false;
    double hiss_hz = 5200, sparks = 45, flutter = 0.35, fizzle = 0.0, start = 0.0, tone = 0.0;
};
Buf fuse(Rng& r, double len, const FuseP& p);

// A knock of wood or stone: a short noise crack through a band, a modal body
// and a low thump; `count` of them `spacing` apart, each a little different.
struct KnockP {
    double pitch = 180, decay = 0.12, crack = 0.6, crack_hz = 1800, body = 0.8, thump = 0.5;
    int count = 1;
    double spacing = 0.1, step = 1.0, grit = 0.0, room = 0.2;
    bool stone = false;
};
Buf knock(Rng& r, double len, const KnockP& p);

// Struck metal: an inharmonic bar with a strike transient.
struct ClangP {
    double pitch = 420, decay = 0.8, bright = 0.8, strike = 0.5, thud = 0.3;
    int count = 1;
    double spacing = 0.15, step = 1.0, room = 0.3, detune = 0.0;
};
Buf clang(Rng& r, double len, const ClangP& p);

// Notes in sequence: chimes, bells, beeps. Frequencies in Hz.
enum class Timbre { Sine, Soft, Bell, Glass, Square, Brass };
struct NotesP {
    std::vector<double> hz;
    double spacing = 0.08, decay = 0.5, attack = 0.003, hold = 0.0;
    Timbre timbre = Timbre::Soft;
    double sparkle = 0.0, room = 0.25, glide = 1.0, overlap = 1.0;
};
Buf notes(Rng& r, double len, const NotesP& p);

// Air moving: band-passed noise whose centre sweeps.
struct WhooshP {
    double from = 300, to = 2000, q = 1.2, peak = 0.4, width = 0.6;
    Color color = Color::Pink;
};
Buf whoosh(Rng& r, double len, const WhooshP& p);

// Water: a broadband splat, droplets and bubbles.
struct SplashP {
    double size = 1.0, drops = 40, bubbles = 10, bubble_hz = 700, decay = 0.5, body_hz = 900;
};
Buf splash(Rng& r, double len, const SplashP& p);

// A hiss of gas or steam with an amplitude shape.
struct HissP {
    std::vector<std::pair<double, double>> shape{{0.0, 0.2}, {0.05, 1.0}, {0.5, 0.0}};
    double cut_from = 3000, cut_to = 3000, q = 0.7, whistle_hz = 0.0, whistle = 0.0, rumble = 0.0;
};
Buf hiss(Rng& r, double len, const HissP& p);

// A creature's voice: a source (buzzy saw with roughness) shaped by a vowel,
// with a pitch contour.
struct VoiceP {
    std::vector<std::pair<double, double>> pitch{{0.0, 220}, {0.5, 180}};
    std::vector<std::pair<double, double>> shape{{0.0, 0.0}, {0.03, 1.0}, {0.4, 0.0}};
    char vowel = 'a';
    double formant_shift = 1.0, rough = 0.2, breath = 0.2, growl = 0.0, vibrato = 0.0, room = 0.2;
};
Buf voice(Rng& r, double len, const VoiceP& p);

// A low rumble of earth with the grit of pebbles in it, with a shape.
Buf rumble(Rng& r, double len, std::vector<std::pair<double, double>> shape, double cutoff = 160);

// Bubbles: short rising sines at random.
Buf bubbles(Rng& r, double len, double rate, double lo_hz, double hi_hz, double rise = 1.6);

// A spring: a sine whose pitch wobbles up and settles.
Buf boing(double len, double from, double to, double wobble_hz, double decay);

// The tone every placeholder uses.
Buf placeholder_tone(double len, double hz);

}  // namespace kestrova::sound
