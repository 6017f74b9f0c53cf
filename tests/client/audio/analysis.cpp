/*
 * Reduces raw samples to single numbers or short vectors. The level functions read the samples
 * directly, and loud_rms and envelope do so by sliding rms along the clip. spectrum windows and
 * transforms a range into a Spectrum, which the functions from centroid to band_profile then
 * reduce; chroma and tempo_bpm call it themselves, while pitch_hz stays in the time domain. The
 * only state kept between calls is spectrum's thread-local tables and buffers, so calls may come
 * in any order.
 */
#include "analysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <utility>
#include <vector>

namespace kestrova::test::audio {

// The floor keeps log10 off zero: silence reads -240 dB, and 0.5 reads about -6.02.
double to_db(double a) { return 20.0 * std::log10(std::max(a, 1e-12)); }

double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, double(std::fabs(v)));
    return p;
}

// The range is half open and cut to the clip, and the sum is divided by the samples really read;
// an empty range gives 0.
double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    to = std::min(to, s.size());
    if (from >= to) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

double loud_rms(const std::vector<float>& s) {
    // Windows of 4410 samples start every 441. Taking the smaller size lets a shorter clip still
    // get one window.
    const std::size_t win = std::min(s.size(), std::size_t(kRate * 0.1)), hop = std::size_t(kRate * 0.01);
    double best = 0;
    for (std::size_t at = 0; at + win <= s.size(); at += hop) best = std::max(best, rms(s, at, at + win));
    return best;
}

double mean(const std::vector<float>& s) {
    return s.empty() ? 0 : std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
}

namespace {

// The tables of the last few sizes asked for: a test alternates between a
// short spectrum and a long one.
template <typename T>
struct Kept {
    // Oldest table first, by when it was made; a hit does not move an entry, so a size in steady
    // use can still be evicted.
    std::vector<std::pair<std::size_t, std::vector<T>>> tables;
    template <typename Make>
    const std::vector<T>& of(std::size_t size, Make make) {
        // The reference returned lasts only until the next call on the same cache that misses,
        // since that may erase or move entries. The window and the twiddles live in separate
        // caches so both can be held at once.
        for (auto& [kept, table] : tables)
            if (kept == size) return table;
        if (tables.size() == 3) tables.erase(tables.begin());
        tables.emplace_back(size, std::vector<T>{});
        // make receives an empty vector and must size it as well as fill it.
        make(tables.back().second);
        return tables.back().second;
    }
};

}  // namespace

// The tests take thousands of spectra of one length (the beat tracker) and a
// few of whole tracks, so the window, the buffer and each size's twiddles are
// kept between calls. The samples are real: their n-point transform comes
// from one of n/2 points over the even samples as real parts and the odd as
// imaginary, which halves the butterflies.
Spectrum spectrum(const std::vector<float>& s, std::size_t from, std::size_t to, std::size_t min_size) {
    to = std::min(to, s.size());
    const std::size_t len = to > from ? to - from : 0;
    // Starting at 2 leaves at least one point for the half transform, even for an empty range.
    std::size_t n = 2;
    while (n < std::max(len, min_size)) n <<= 1;
    thread_local Kept<double> hanns;
    const std::vector<double>& hann = hanns.of(len, [&](std::vector<double>& w) {
        // The window spans the samples, not the padded size, so it falls to zero where the padding
        // begins.
        w.resize(len);
        for (std::size_t i = 0; i < len; ++i)
            w[i] = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(std::max<std::size_t>(len - 1, 1)));
    });
    // e^(-2 pi i k / n) for k < n / 2: the half transform's stage of size m
    // takes every (n / m)-th of them, and the split into the whole one each.
    thread_local Kept<std::complex<double>> turns;
    const std::vector<std::complex<double>>& twiddles = turns.of(n, [&](std::vector<std::complex<double>>& t) {
        t.resize(n / 2);
        for (std::size_t k = 0; k < n / 2; ++k)
            t[k] = {std::cos(-2 * M_PI * double(k) / double(n)), std::sin(-2 * M_PI * double(k) / double(n))};
    });
    const std::size_t h = n / 2;
    thread_local std::vector<std::complex<double>> a;
    a.assign(h, std::complex<double>{});
    const auto windowed = [&](std::size_t i) { return i < len ? double(s[from + i]) * hann[i] : 0.0; };
    // Samples 2k and 2k + 1 share one complex point; indices past len read as zero, which is the
    // padding.
    for (std::size_t k = 0; k < h; ++k) a[k] = {windowed(2 * k), windowed(2 * k + 1)};
    // Bit-reversal order, which the in-place stages below need as input. j counts up from the top
    // bit: for h = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from
    // being swapped back.
    for (std::size_t i = 1, j = 0; i < h; ++i) {
        std::size_t bit = h >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each stage's twiddles side by side: read at a stride from the table, a
    // long transform's would miss the cache at every butterfly.
    thread_local std::vector<std::complex<double>> stage;
    for (std::size_t m = 2; m <= h; m <<= 1) {
        // The table is in steps of 1/n turn, a stage needs steps of 1/m: with n = 16 and m = 4, k
        // = 1 reads entry 4, a quarter turn.
        const std::size_t stride = n / m;
        stage.resize(m / 2);
        for (std::size_t k = 0; k < m / 2; ++k) stage[k] = twiddles[k * stride];
        for (std::size_t i = 0; i < h; i += m) {
            for (std::size_t k = 0; k < m / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + m / 2] * stage[k];
                a[i + k] = u + v;
                a[i + k + m / 2] = u - v;
            }
        }
    }
    Spectrum sp;
    sp.bin_hz = kRate / double(n);
    sp.power.resize(h);
    for (std::size_t k = 0; k < h; ++k) {
        // The mirrored bin separates the two packed transforms. Bin 0 is its own mirror, as h - 0
        // would lie past the end.
        const std::complex<double> z = a[k], w = std::conj(a[k == 0 ? 0 : h - k]);
        const std::complex<double> even = 0.5 * (z + w), odd = std::complex<double>(0, -0.5) * (z - w);
        // Squared magnitude, not scaled by size or window, so powers compare directly only between
        // spectra of equal length and padding. Bin h, half the sample rate, is not stored.
        sp.power[k] = std::norm(even + twiddles[k] * odd);
    }
    return sp;
}

double centroid(const Spectrum& sp) {
    double num = 0, den = 0;
    // Bin 0 is left out so that a constant offset does not pull the centre down.
    for (std::size_t k = 1; k < sp.power.size(); ++k) num += sp.hz_of(k) * sp.power[k], den += sp.power[k];
    return den > 0 ? num / den : 0;
}

double flatness(const Spectrum& sp, double lo, double hi) {
    double logs = 0, sum = 0;
    std::size_t n = 0;
    for (std::size_t k = 1; k < sp.power.size(); ++k) {
        if (sp.hz_of(k) < lo || sp.hz_of(k) > hi) continue;
        // The tiny addend keeps one empty bin from making the logarithm infinite.
        logs += std::log(sp.power[k] + 1e-20);
        sum += sp.power[k];
        ++n;
    }
    return n && sum > 0 ? std::exp(logs / double(n)) / (sum / double(n)) : 0;
}

double band_energy(const Spectrum& sp, double lo, double hi) {
    double e = 0;
    // The upper edge is excluded, so adjoining bands never count a bin twice.
    for (std::size_t k = 0; k < sp.power.size(); ++k)
        if (sp.hz_of(k) >= lo && sp.hz_of(k) < hi) e += sp.power[k];
    return e;
}

double median_power(const Spectrum& sp) {
    // Without bin 0 a power-of-two spectrum leaves an odd count, so the middle element is the
    // exact median. Needs at least two bins.
    std::vector<double> p(sp.power.begin() + 1, sp.power.end());
    std::nth_element(p.begin(), p.begin() + long(p.size() / 2), p.end());
    return p[p.size() / 2];
}

double power_near(const Spectrum& sp, double hz, double ratio) {
    double best = 0;
    // The tolerance scales with hz: 440 at 0.01 accepts 435.6 to 444.4, which is bins 81 and 82 of
    // an 8192-point spectrum. No bin in reach gives 0.
    for (std::size_t k = 1; k < sp.power.size(); ++k)
        if (std::fabs(sp.hz_of(k) - hz) <= hz * ratio) best = std::max(best, sp.power[k]);
    return best;
}

double dominant_hz(const Spectrum& sp, double lo, double hi) {
    // 0 means nothing found yet, and it returns 0 Hz if no bin lies in range. Equal powers keep
    // the lower bin.
    std::size_t best = 0;
    for (std::size_t k = 1; k < sp.power.size(); ++k)
        if (sp.hz_of(k) >= lo && sp.hz_of(k) <= hi && (best == 0 || sp.power[k] > sp.power[best])) best = k;
    return sp.hz_of(best);
}

std::vector<double> band_profile(const Spectrum& sp, int bands) {
    std::vector<double> out(static_cast<std::size_t>(bands));
    for (int b = 0; b < bands; ++b) {
        // Edges grow by a constant factor: two bands meet near 894 Hz. An empty band reads -120
        // dB.
        const double lo = 50 * std::pow(16000.0 / 50, double(b) / bands);
        const double hi = 50 * std::pow(16000.0 / 50, double(b + 1) / bands);
        out[std::size_t(b)] = 10 * std::log10(band_energy(sp, lo, hi) + 1e-12);
    }
    return out;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / double(a.size());
    const double mb = std::accumulate(b.begin(), b.end(), 0.0) / double(b.size());
    double sab = 0, saa = 0, sbb = 0;
    // b must be at least as long as a.
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    // A constant input has no variance to divide by and counts as a full match.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 1.0;
}

std::vector<double> envelope(const std::vector<float>& s, double window, double hop) {
    std::vector<double> out;
    // Both lengths truncate to whole samples: 0.01 s and 0.005 s become 441 and 220. Only full
    // windows are measured, so a clip shorter than one gives an empty result.
    const auto w = std::size_t(window * kRate), h = std::size_t(hop * kRate);
    for (std::size_t at = 0; at + w <= s.size(); at += h) out.push_back(rms(s, at, at + w));
    return out;
}

double pitch_hz(const std::vector<float>& s, std::size_t from, std::size_t to, double lo, double hi) {
    to = std::min(to, s.size());
    const auto min_lag = std::size_t(kRate / hi), max_lag = std::size_t(kRate / lo);
    // Demands more than two of the longest periods, which also keeps the unsigned n below from
    // wrapping.
    if (to <= from + max_lag * 2) return 0;
    const std::size_t n = to - from - max_lag;
    double best = 0;
    std::size_t best_lag = 0;
    std::vector<double> r(max_lag + 2);
    for (std::size_t lag = min_lag; lag <= max_lag + 1; ++lag) {
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = s[from + i], y = s[from + i + lag];
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        // Dividing by both energies makes the score independent of level, so the fixed thresholds
        // below suit quiet and loud clips.
        r[lag] = sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
    }
    // The first lag that comes close to the best: a period, not a multiple.
    for (std::size_t lag = min_lag + 1; lag <= max_lag; ++lag) best = std::max(best, r[lag]);
    if (best < 0.5) return 0;
    // Multiples of the period score almost as high, hence the 0.9. The neighbour test waits for
    // the crest instead of stopping on its rising flank.
    for (std::size_t lag = min_lag + 1; lag <= max_lag; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            best_lag = lag;
            break;
        }
    if (!best_lag) return 0;
    const double a = r[best_lag - 1], b = r[best_lag], c = r[best_lag + 1];
    // Vertex of the parabola through the three scores: 0.8, 1, 0.9 at lag 100 shifts by 0.17,
    // giving 440.3 Hz instead of 441.
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return kRate / (double(best_lag) + shift);
}

std::array<double, 12> chroma(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::array<double, 12> out{};
    const Spectrum sp = spectrum(s, from, to, 8192);
    for (std::size_t k = 1; k < sp.power.size(); ++k) {
        const double hz = sp.hz_of(k);
        if (hz < 60 || hz > 2000) continue;
        // 440 Hz maps to 69 and so to class 9; rounding picks the nearest semitone.
        const double midi = 69 + 12 * std::log2(hz / 440.0);
        const int pc = ((int(std::lround(midi)) % 12) + 12) % 12;
        // Adds magnitudes rather than powers, so one strong partial outweighs the rest less.
        out[std::size_t(pc)] += std::sqrt(sp.power[k]);
    }
    return out;
}

double tempo_bpm(const std::vector<float>& s) {
    constexpr std::size_t size = 1024, hop = 256;
    std::vector<double> flux;
    std::vector<double> last;
    for (std::size_t at = 0; at + size <= s.size(); at += hop) {
        const Spectrum sp = spectrum(s, at, at + size, size);
        std::vector<double> mag(sp.power.size());
        // The logarithm compresses level, so soft onsets count beside loud ones.
        for (std::size_t k = 0; k < mag.size(); ++k) mag[k] = std::log1p(100 * std::sqrt(sp.power[k]));
        double f = 0;
        if (!last.empty())
            for (std::size_t k = 0; k < mag.size(); ++k) f += std::max(0.0, mag[k] - last[k]);
        flux.push_back(f);
        last = std::move(mag);
    }
    const double m = std::accumulate(flux.begin(), flux.end(), 0.0) / double(std::max<std::size_t>(flux.size(), 1));
    // With the mean removed, lags score on the pattern of onsets and not on its overall height.
    for (double& f : flux) f -= m;
    const double frame_rate = kRate / double(hop);
    const auto lag_of = [&](double bpm) { return 60.0 * frame_rate / bpm; };
    // Tempo turns into a lag in frames, so the fastest gives the shortest: 46 for 220 and 207 for
    // 50, at about 172 frames a second.
    const auto lo = std::size_t(lag_of(220)), hi = std::size_t(lag_of(50)) + 1;
    std::vector<double> ac(hi + 2);
    // One extra lag at each end gives the interpolation its neighbours when the best is at the
    // edge.
    for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag) {
        double sum = 0;
        for (std::size_t i = 0; i + lag < flux.size(); ++i) sum += flux[i] * flux[i + lag];
        // Divided by the number of overlapping pairs, so long lags are not marked down for having
        // fewer.
        ac[lag] = sum / double(flux.size() - lag);
    }
    std::size_t best = lo;
    for (std::size_t lag = lo; lag <= hi; ++lag)
        if (ac[lag] > ac[best]) best = lag;
    const double a = ac[best - 1], b = ac[best], c = ac[best + 1];
    // Whole lags are coarse here: 86 and 87 frames are about 120.2 and 118.8 beats a minute, so
    // the peak is refined between them.
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return 60.0 * frame_rate / (double(best) + shift);
}

}  // namespace kestrova::test::audio
