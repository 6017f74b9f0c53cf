#pragma once
// The synthesis kit of the sound generator: mono float buffers at 44,100 Hz
// and the few building blocks every recipe is made of. Time-varying
// parameters are functions of the time in seconds, so a glide, a swept
// filter and a fixed value read the same way.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::sound {

inline constexpr double RATE = 44100.0;
inline constexpr double PI = 3.14159265358979323846;

using Buf = std::vector<float>;
using Fn = std::function<double(double)>;

std::size_t frames(double seconds);
double seconds(const Buf& b);

// SplitMix64: every clip seeds its own from its name, so a clip's noise
// never depends on which clips were rendered before it.
struct Rng {
    std::uint64_t state = 0;
    std::uint64_t next();
    double uni();                          // [0, 1)
    double bi() { return uni() * 2 - 1; }  // [-1, 1)
    double range(double a, double b) { return a + (b - a) * uni(); }
};
Rng rng_for(std::string_view name);

// Time curves.
Fn constant(double v);
Fn glide(double from, double to, double time);          // exponential, then holds
Fn ramp(double from, double to, double time);           // linear, then holds
Fn points(std::vector<std::pair<double, double>> pts);  // linear through (t, v), holds the ends
Fn vibrato(Fn base, double rate, double depth);         // depth as a ratio (0.02 = 2 %)

// Envelopes as buffers.
Buf env_points(std::vector<std::pair<double, double>> pts, double len);  // zero after the last point
Buf env_perc(double attack, double decay60, double len);  // rise, then exponential fall to -60 dB
Buf env_fn(const Fn& f, double len);

// Oscillators, band-limited where it matters (PolyBLEP for saw and pulse).
enum class Wave { Sine, Triangle, Saw, Square };
Buf osc(Wave w, const Fn& freq, double len, double pulse_width = 0.5, double phase = 0);
Buf fm(const Fn& carrier, double ratio, const Fn& index, double len);

enum class Color { White, Pink, Brown };
Buf noise(Rng& rng, Color c, double len);

// Filters. Cutoffs are re-read every 16 samples.
enum class Band { Low, High, Pass, Peak };
Buf biquad(const Buf& x, Band type, const Fn& freq, double q, double gain_db = 0);
Buf lowpass(const Buf& x, const Fn& freq, double q = 0.707);
Buf highpass(const Buf& x, const Fn& freq, double q = 0.707);
Buf bandpass(const Buf& x, const Fn& freq, double q);
// Resonant state-variable filter (trapezoidal), resonance 0..1.
enum class SvfOut { Low, Band, High };
Buf svf(const Buf& x, const Fn& freq, double resonance, SvfOut out);
// Parallel formant bands of a vowel: 'a', 'e', 'i', 'o', 'u'.
Buf vowel(const Buf& x, char v, double shift = 1.0);

// Physical models.
Buf pluck(Rng& rng, double freq, double decay60, double brightness, double len);
struct Partial {
    double ratio, amp, decay60;
};
Buf modal(const std::vector<Partial>& partials, const Fn& f0, double len);
// Modal partial sets.
std::vector<Partial> metal_bar(double decay, double brightness);
std::vector<Partial> glass(double decay);
std::vector<Partial> bell(double decay);
std::vector<Partial> wood(double decay);
// Random clicks: density in clicks per second, each a short burst of noise.
Buf crackle(Rng& rng, const Fn& density, double len, double click_ms = 1.5, double min_amp = 0.2);

// Shaping and mixing.
void mul(Buf& a, const Buf& env);
void mul(Buf& a, const Fn& gain);
void gain(Buf& a, double g);
void softclip(Buf& a, double drive);
void add(Buf& dst, const Buf& src, double g = 1.0, double delay = 0.0);
Buf reverb(const Buf& x, double size, double damp, double wet);
Buf fit(Buf b, double len);  // pads with silence or cuts to len

// The finishing every clip gets: a DC-blocking high-pass, short fades at
// both ends (the last 25 ms silent), and levels: the loudest 400 ms brought
// to target_lufs (K-weighted, sound/loudness.hpp) with the peak held at or
// below ceiling_db (dBFS) by a true-peak limiter that looks ahead. Punchy
// clips are driven into a soft knee first, what the knee adds kept under
// knee_top_hz where that is given; a clip whose peaks would need more than
// the limiter may take falls short of its target.
void finish(Buf& b, double target_lufs, bool punchy, double ceiling_db = -2.0, double knee_top_hz = 0);
// The loudest 400 ms of a mono clip, K-weighted, in LUFS.
double loudness_lufs(const Buf& b);
double peak_db(const Buf& b);

}  // namespace kestrova::sound
