#include "loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kestrova::sound {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The meter's two stages as the analogue prototypes they were drawn from,
// brought to the rate by the bilinear transform, so any rate reads alike:
// a high shelf of +4 dB above about 1.7 kHz (the head's effect) and a
// high-pass near 38 Hz (the ear's loss of the lowest bass).
Biquad shelf(double rate) {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad low_cut(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// One section of a Butterworth high-pass (cookbook form).
Biquad high_pass(double rate, double hz, double q) {
    const double w0 = 2.0 * std::numbers::pi * hz / rate, cw = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    return {(1.0 + cw) / 2.0 / a0, -(1.0 + cw) / a0, (1.0 + cw) / 2.0 / a0, -2.0 * cw / a0, (1.0 - alpha) / a0};
}

// The K-weighted power summed over the channels, sample by sample.
std::vector<double> weighted_power(const Channels& channels, double rate, Listening how) {
    std::vector<Biquad> stages{shelf(rate), low_cut(rate)};
    if (how == Listening::Speaker) {
        // Two sections with the Butterworth Qs of the 4th order.
        stages.push_back(high_pass(rate, 250.0, 0.54119610));
        stages.push_back(high_pass(rate, 250.0, 1.30656296));
    }
    const std::size_t n = channels.empty() ? 0 : channels.front().size();
    std::vector<double> power(n, 0.0), y(n);
    for (const std::span<const float>& c : channels) {
        for (std::size_t i = 0; i < n; ++i) y[i] = i < c.size() ? double(c[i]) : 0.0;
        for (const Biquad& f : stages) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (double& v : y) {
                const double out = f.b0 * v + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
                x2 = x1, x1 = v, y2 = y1, y1 = out;
                v = out;
            }
        }
        for (std::size_t i = 0; i < n; ++i) power[i] += y[i] * y[i];
    }
    return power;
}

double lufs(double mean_square) { return -0.691 + 10.0 * std::log10(std::max(mean_square, 1e-30)); }

// The mean square of each block of `window` samples every `hop` samples; a
// clip shorter than one block is one block padded with silence.
std::vector<double> block_powers(const std::vector<double>& power, std::size_t window, std::size_t hop) {
    std::vector<double> sums(power.size() + 1, 0.0);
    for (std::size_t i = 0; i < power.size(); ++i) sums[i + 1] = sums[i] + power[i];
    std::vector<double> out;
    if (power.size() <= window) {
        out.push_back(sums.back() / double(window));
        return out;
    }
    for (std::size_t start = 0; start + window <= power.size(); start += hop)
        out.push_back((sums[start + window] - sums[start]) / double(window));
    return out;
}

std::size_t samples(double seconds, double rate) { return std::max<std::size_t>(1, std::size_t(std::lround(seconds * rate))); }

// The meters' interpolator: 48 taps in four phases of 12, phase p giving the
// value p quarters of a sample after the newest but five. Phases 2 and 3 are
// 1 and 0 backwards.
constexpr double kPhase0[12] = {0.0017089843750,  0.0109863281250, -0.0196533203125, 0.0332031250000,
                                -0.0594482421875, 0.1373291015625, 0.9721679687500,  -0.1022949218750,
                                0.0476074218750,  -0.0266113281250, 0.0148925781250, -0.0083007812500};
constexpr double kPhase1[12] = {-0.0291748046875, 0.0292968750000,  -0.0517578125000, 0.0891113281250,
                                -0.1665039062500, 0.4650878906250,  0.7797851562500,  -0.2003173828125,
                                0.1015625000000,  -0.0582275390625, 0.0330810546875,  -0.0189208984375};

// The four phases' taps in the order of the samples they meet, oldest
// first, so each output is a plain dot product over a window of 12.
struct Interpolator {
    std::array<std::array<float, 12>, 4> taps{};
    Interpolator() {
        for (std::size_t k = 0; k < 12; ++k) {
            taps[0][11 - k] = float(kPhase0[k]);
            taps[1][11 - k] = float(kPhase1[k]);
            taps[2][11 - k] = float(kPhase1[11 - k]);
            taps[3][11 - k] = float(kPhase0[11 - k]);
        }
    }
    // The largest of the four phases after window w[0..11].
    float most(const float* w) const {
        float best = 0;
        for (const auto& t : taps) {
            float sum = 0;
            for (std::size_t k = 0; k < 12; ++k) sum += t[k] * w[k];
            best = std::max(best, std::fabs(sum));
        }
        return best;
    }
};

const Interpolator& interpolator() {
    static const Interpolator filter;
    return filter;
}

// The clip with silence either side, so the filter runs in and out of it:
// the window ending at padded sample i + 18 is centred between samples i
// and i + 1 of the clip.
std::vector<float> padded(std::span<const float> c) {
    std::vector<float> x(c.size() + 24, 0.0f);
    std::copy(c.begin(), c.end(), x.begin() + 12);
    return x;
}

}  // namespace

std::vector<float> true_peak_envelope(std::span<const float> c) {
    const Interpolator& filter = interpolator();
    const std::vector<float> x = padded(c);
    std::vector<float> out(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) out[i] = std::max(filter.most(&x[i + 7]), std::fabs(c[i]));
    return out;
}

double true_peak(const Channels& channels) {
    const Interpolator& filter = interpolator();
    // The interpolator's output is at most its taps' magnitudes (2.03 at
    // most, a phase) times the window's largest sample: a stretch whose
    // samples stay under the peak so far over that can be passed by.
    constexpr std::size_t stretch = 64;
    constexpr float reach = 2.03f;
    float most = 0;
    for (const std::span<const float>& c : channels)
        for (float v : c) most = std::max(most, std::fabs(v));
    for (const std::span<const float>& c : channels) {
        const std::vector<float> x = padded(c);
        for (std::size_t from = 0; from < c.size(); from += stretch) {
            const std::size_t to = std::min(c.size(), from + stretch);
            float local = 0;
            for (std::size_t j = from + 7; j < to + 18; ++j) local = std::max(local, std::fabs(x[j]));
            if (local * reach <= most) continue;
            for (std::size_t i = from; i < to; ++i) most = std::max(most, filter.most(&x[i + 7]));
        }
    }
    return most;
}

double true_peak_db(const Channels& channels) { return 20.0 * std::log10(std::max(true_peak(channels), 1e-12)); }

std::vector<double> block_lufs(const Channels& channels, double rate, double window, double hop, Listening how) {
    std::vector<double> out =
        block_powers(weighted_power(channels, rate, how), samples(window, rate), samples(hop, rate));
    for (double& v : out) v = lufs(v);
    return out;
}

std::vector<double> momentary_lufs(const Channels& channels, double rate, double hop, Listening how) {
    return block_lufs(channels, rate, 0.4, hop, how);
}

double momentary_max_lufs(const Channels& channels, double rate, Listening how) {
    const std::vector<double> blocks =
        block_powers(weighted_power(channels, rate, how), samples(0.4, rate), samples(0.01, rate));
    return lufs(*std::max_element(blocks.begin(), blocks.end()));
}

double integrated_lufs(const Channels& channels, double rate, Listening how) {
    const std::vector<double> blocks =
        block_powers(weighted_power(channels, rate, how), samples(0.4, rate), samples(0.1, rate));
    const auto gated_mean = [&](double gate) {
        double sum = 0;
        std::size_t count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) sum += b, ++count;
        return count ? sum / double(count) : 0.0;
    };
    const double above_silence = gated_mean(-70.0);
    if (above_silence <= 0) return lufs(0);
    return lufs(gated_mean(lufs(above_silence) - 10.0));
}

}  // namespace kestrova::sound
