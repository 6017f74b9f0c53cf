#pragma once
// Small measurements of decoded clips, for tests that listen by numbers:
// levels, an FFT, spectral centroid and flatness, band energies and an
// envelope follower. Samples are mono floats in [-1, 1].

#include <array>
#include <cstddef>
#include <vector>

namespace kestrova::test::audio {

inline constexpr double kRate = 44100.0;
// The sample a time in seconds falls on.
inline std::size_t at(double seconds) { return std::size_t(seconds * kRate); }

double to_db(double amplitude);
double peak(const std::vector<float>& s);
double rms(const std::vector<float>& s, std::size_t from, std::size_t to);
// The RMS of the loudest 100 ms window (the whole clip when shorter).
double loud_rms(const std::vector<float>& s);
double mean(const std::vector<float>& s);

// The power spectrum of s[from, to) through a Hann window, zero-padded to a
// power of two of at least min_size; bin k is k * kRate / size Hz.
struct Spectrum {
    std::vector<double> power;
    double bin_hz = 0;
    double hz_of(std::size_t bin) const { return double(bin) * bin_hz; }
};
Spectrum spectrum(const std::vector<float>& s, std::size_t from, std::size_t to, std::size_t min_size = 8192);

double centroid(const Spectrum& sp);
// Geometric over arithmetic mean of the power between lo and hi Hz; 1 for
// white noise, near 0 for a few tones.
double flatness(const Spectrum& sp, double lo, double hi);
double band_energy(const Spectrum& sp, double lo, double hi);
double median_power(const Spectrum& sp);
// The strongest power within ratio of hz (0.01 = 1 %).
double power_near(const Spectrum& sp, double hz, double ratio);
double dominant_hz(const Spectrum& sp, double lo, double hi);
// Energies in log-spaced bands from 50 Hz to 16 kHz, for comparing spectra.
std::vector<double> band_profile(const Spectrum& sp, int bands);
double correlation(const std::vector<double>& a, const std::vector<double>& b);

// RMS in windows of `window` seconds every `hop` seconds.
std::vector<double> envelope(const std::vector<float>& s, double window, double hop);

// The pitch of s[from, to) by normalised autocorrelation between lo and hi
// Hz; 0 where nothing periodic is found.
double pitch_hz(const std::vector<float>& s, std::size_t from, std::size_t to, double lo, double hi);

// The energy of each pitch class (0 = C) of s[from, to), from 60 Hz to 2 kHz.
std::array<double, 12> chroma(const std::vector<float>& s, std::size_t from, std::size_t to);

// The beat: the strongest period of the spectral-flux onset curve between
// 50 and 220 beats a minute.
double tempo_bpm(const std::vector<float>& s);

}  // namespace kestrova::test::audio
