/*
 * Synthesises, filters, mixes and masters sound as whole float buffers at one fixed sample rate.
 * Sources turn a length in seconds into a new buffer, filters and the reverb return a new buffer
 * as long as their input, and mul, gain, softclip, add and finish change a buffer in place.
 * Parameters that move are passed as functions of the seconds since the buffer's start. Randomness
 * comes from a generator passed by reference, so the same seed and the same order of calls give
 * the same samples. finish belongs last, because a layer mixed in after it would escape its fades,
 * loudness target and peak ceiling.
 */
#include "dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "loudness.hpp"

namespace kestrova::sound {

// Rounds to the nearest sample. A negative length gives an empty buffer, so a recipe that
// subtracts a start time from a short clip never casts a negative number to a huge size.
std::size_t frames(double s) { return s <= 0 ? 0 : static_cast<std::size_t>(std::lround(s * RATE)); }
double seconds(const Buf& b) { return static_cast<double>(b.size()) / RATE; }

// The state moves by an odd constant, so it passes through all 64-bit values before repeating. The
// shifts and multiplies scramble a copy and leave the state itself alone.
std::uint64_t Rng::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the result runs from 0 to just below 1 and never rounds
// up to 1.
double Rng::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

// Seeding from the name makes a clip's noise independent of the order clips are built in, but
// renaming a clip changes it. The unsigned char keeps bytes above 127 from sign-extending on some
// platforms.
Rng rng_for(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 0x100000001b3ull;
    }
    return Rng{h};
}

Fn constant(double v) {
    return [v](double) { return v; };
}

// Moves by equal ratios in equal times, as pitch is heard: from 400 to 1600 over 1 s it passes 800
// at 0.5. Both ends must be non-zero and of the same sign. A time of zero or less jumps straight
// to the end value.
Fn glide(double from, double to, double time) {
    return [=](double t) {
        if (t >= time || time <= 0) return to;
        return from * std::pow(to / from, t / time);
    };
}

// Moves in equal steps, so unlike glide it may start at, end on or cross zero.
Fn ramp(double from, double to, double time) {
    return [=](double t) {
        if (t >= time || time <= 0) return to;
        return from + (to - from) * t / time;
    };
}

// Needs at least one point, with times in rising order. With {0, 0}, {0.1, 1}, {0.5, 0} the value
// at 0.3 is 0.5. Two later points at one time make a step, and the strict comparison keeps their
// zero gap from being divided by.
Fn points(std::vector<std::pair<double, double>> pts) {
    return [pts = std::move(pts)](double t) {
        if (t <= pts.front().first) return pts.front().second;
        for (std::size_t i = 1; i < pts.size(); ++i) {
            if (t < pts[i].first) {
                const auto [t0, v0] = pts[i - 1];
                const auto [t1, v1] = pts[i];
                return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
            }
        }
        return pts.back().second;
    };
}

Fn vibrato(Fn base, double rate, double depth) {
    return [=](double t) { return base(t) * (1.0 + depth * std::sin(2 * PI * rate * t)); };
}

// Goes silent after the last point, where points would hold its value. An envelope must therefore
// reach the end of the sound it is meant to keep open.
Buf env_points(std::vector<std::pair<double, double>> pts, double len) {
    Buf b(frames(len));
    const Fn f = points(pts);
    const double end = pts.back().first;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / RATE;
        b[i] = t > end ? 0.0f : static_cast<float>(f(t));
    }
    return b;
}

// The logarithm of 1000 makes the level fall by 60 dB in decay60 seconds after the attack, and by
// 30 dB in half that time. A zero attack is fine, since t is then never below it and the division
// is skipped.
Buf env_perc(double attack, double decay60, double len) {
    Buf b(frames(len));
    const double k = std::log(1000.0) / std::max(decay60, 1e-4);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / RATE;
        b[i] = static_cast<float>(t < attack ? t / attack : std::exp(-(t - attack) * k));
    }
    return b;
}

Buf env_fn(const Fn& f, double len) {
    Buf b(frames(len));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(f(i / RATE));
    return b;
}

namespace {

// Smooths the jump where a phase wraps, over one sample either side. It gives -1 at phase 0 and
// nears +1 just before 1, so a saw's raw -1 and +1 both become 0, the middle of the jump. The two
// windows stay apart only while dt is below 0.5.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Buf osc(Wave w, const Fn& freq, double len, double pw, double phase) {
    Buf b(frames(len));
    double ph = phase - std::floor(phase);
    // The integrated square starts where a -1..1 triangle of this phase is,
    // so it carries no offset to leak away.
    double tri = ph < 0.5 ? -1 + 4 * ph : 3 - 4 * ph;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The phase is summed step by step, so a moving pitch bends the wave without a jump. The
        // cap keeps the step below half a cycle, as blep needs.
        const double dt = std::min(freq(i / RATE) / RATE, 0.45);
        double v = 0;
        switch (w) {
            case Wave::Sine:
                v = std::sin(2 * PI * ph);
                break;
            case Wave::Saw:
                v = 2 * ph - 1 - blep(ph, dt);
                break;
            case Wave::Square:
            case Wave::Triangle: {
                // The square rises at phase 0 and falls at pw. p2 is the phase measured from the
                // fall: with pw 0.5, phase 0.6 becomes 0.1, so the same correction serves there
                // with its sign reversed.
                double sq = ph < pw ? 1.0 : -1.0;
                sq += blep(ph, dt);
                double p2 = ph - pw + 1.0;
                p2 -= std::floor(p2);
                sq -= blep(p2, dt);
                if (w == Wave::Square) {
                    v = sq;
                } else {
                    // A leaky integral of the band-limited square.
                    tri = tri + 4 * dt * sq;
                    // The 4 * dt carries the triangle from -1 to 1 over half a cycle. The leak
                    // drains any offset that a moving pitch leaves behind, and lowers very low
                    // notes slightly because they take more samples per cycle.
                    tri *= 0.9995;
                    v = tri;
                }
                break;
            }
        }
        b[i] = static_cast<float>(v);
        ph += dt;
        ph -= std::floor(ph);
    }
    return b;
}

// The index is the swing of the carrier's phase in radians, and the modulator runs at ratio times
// the carrier, so the timbre holds as the pitch moves. Dropping whole cycles from both phases
// keeps them precise without altering the sines.
Buf fm(const Fn& carrier, double ratio, const Fn& index, double len) {
    Buf b(frames(len));
    double pc = 0, pm = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = i / RATE;
        const double fc = carrier(t);
        b[i] = static_cast<float>(std::sin(2 * PI * pc + index(t) * std::sin(2 * PI * pm)));
        pc += fc / RATE;
        pm += fc * ratio / RATE;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return b;
}

Buf noise(Rng& rng, Color c, double len) {
    Buf b(frames(len));
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, br = 0;
    for (float& s : b) {
        // One draw a sample whatever the colour, so changing a layer's colour leaves the later
        // draws of the generator as they were.
        const double w = rng.bi();
        switch (c) {
            case Color::White:
                s = static_cast<float>(w);
                break;
            case Color::Pink: {
                b0 = 0.99886 * b0 + w * 0.0555179;
                b1 = 0.99332 * b1 + w * 0.0750759;
                b2 = 0.96900 * b2 + w * 0.1538520;
                b3 = 0.86650 * b3 + w * 0.3104856;
                b4 = 0.55000 * b4 + w * 0.5329522;
                b5 = -0.7616 * b5 - w * 0.0168980;
                s = static_cast<float>((b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.2);
                // Set after the sum on purpose: b6 carries this sample's share into the next one.
                b6 = w * 0.115926;
                break;
            }
            case Color::Brown:
                // A running sum of the noise. The factor just below 1 pulls it back to zero, so it
                // cannot wander off.
                br = (br + 0.02 * w) * 0.998;
                s = static_cast<float>(br * 3.5);
                break;
        }
    }
    return b;
}

Buf biquad(const Buf& x, Band type, const Fn& freq, double q, double gain_db) {
    Buf y(x.size());
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Used by Peak alone. The band's centre gain is A squared, hence 40 and not 20: at 12 dB, A is
    // about 2 and the centre gain about 4.
    const double A = std::pow(10.0, gain_db / 40.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Coefficients are refreshed every 16 samples to spare the trigonometry, so a moving
        // cutoff changes in small steps. The clamp keeps it above zero and below half the sample
        // rate; q must be above zero.
        if (i % 16 == 0) {
            const double f = std::clamp(freq(i / RATE), 10.0, RATE * 0.49);
            const double w0 = 2 * PI * f / RATE, cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
            double a0 = 1;
            switch (type) {
                case Band::Low:
                    b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw,
                    a2 = 1 - alpha;
                    break;
                case Band::High:
                    b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw,
                    a2 = 1 - alpha;
                    break;
                case Band::Pass:
                    b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
                    break;
                case Band::Peak:
                    b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A, a0 = 1 + alpha / A, a1 = -2 * cw,
                    a2 = 1 - alpha / A;
                    break;
            }
            b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
        }
        const double v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value of each pair has to move before the newer one is overwritten.
        x2 = x1, x1 = x[i], y2 = y1, y1 = v;
        y[i] = static_cast<float>(v);
    }
    return y;
}

Buf lowpass(const Buf& x, const Fn& f, double q) { return biquad(x, Band::Low, f, q); }
Buf highpass(const Buf& x, const Fn& f, double q) { return biquad(x, Band::High, f, q); }
Buf bandpass(const Buf& x, const Fn& f, double q) { return biquad(x, Band::Pass, f, q); }

Buf svf(const Buf& x, const Fn& freq, double resonance, SvfOut out) {
    Buf y(x.size());
    double ic1 = 0, ic2 = 0, g = 0, k = 0, a1 = 0, a2 = 0, a3 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i % 16 == 0) {
            const double f = std::clamp(freq(i / RATE), 10.0, RATE * 0.45);
            g = std::tan(PI * f / RATE);
            // Resonance 0 to 1 maps to a damping of 2.0 down to 0.02. It stops short of zero, so
            // the filter rings for long at full resonance but still dies away.
            k = 2.0 - 1.98 * std::clamp(resonance, 0.0, 1.0);
            a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        }
        const double v3 = x[i] - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // The high output is what remains of the input after the low part and the damped band part
        // are taken out.
        const double v = out == SvfOut::Low ? v2 : out == SvfOut::Band ? v1 : x[i] - k * v1 - v2;
        y[i] = static_cast<float>(v);
    }
    return y;
}

Buf vowel(const Buf& x, char v, double shift) {
    struct F {
        double f, g;
    };
    std::array<F, 3> fs{};
    switch (v) {
        case 'a':
            fs = {{{800, 1.0}, {1150, 0.5}, {2900, 0.25}}};
            break;
        case 'e':
            fs = {{{400, 1.0}, {1700, 0.4}, {2600, 0.25}}};
            break;
        case 'i':
            fs = {{{300, 1.0}, {2200, 0.3}, {3000, 0.2}}};
            break;
        case 'o':
            fs = {{{450, 1.0}, {800, 0.6}, {2830, 0.1}}};
            break;
        default:
            fs = {{{325, 1.0}, {700, 0.3}, {2530, 0.08}}};
            break;
    }
    Buf y(x.size());
    // The three bands run side by side on the same input and are summed onto silence. A shift
    // above 1 raises all the resonances, as a smaller throat does. Letters other than a, e, i and
    // o take the default set.
    for (const F& f : fs) add(y, bandpass(x, constant(f.f * shift), 6.0), f.g);
    return y;
}

Buf pluck(Rng& rng, double freq, double decay60, double brightness, double len) {
    Buf y(frames(len));
    const double period = RATE / freq;
    const auto n = static_cast<std::size_t>(period);
    const double frac = period - static_cast<double>(n);
    std::vector<double> line(n + 2);
    for (double& s : line) s = rng.bi();
    // The loss per round trip that gives the asked decay.
    const double loss = std::pow(0.001, 1.0 / (decay60 * freq));
    double last = 0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const std::size_t a = pos, b = (pos + 1) % line.size();
        const double out = line[a] * (1 - frac) + line[b] * frac;
        // At brightness 1 the loop keeps its overtones; lower values average in the previous
        // sample, so high overtones die sooner than low ones.
        const double smooth = brightness * out + (1 - brightness) * last;
        last = smooth;
        line[a] = smooth * loss;
        y[i] = static_cast<float>(out);
        pos = b;
    }
    return y;
}

Buf modal(const std::vector<Partial>& ps, const Fn& f0, double len) {
    Buf y(frames(len));
    for (const Partial& p : ps) {
        double ph = 0;
        const double k = std::log(1000.0) / std::max(p.decay60, 1e-3);
        for (std::size_t i = 0; i < y.size(); ++i) {
            const double t = i / RATE;
            const double f = f0(t) * p.ratio;
            // Ends the partial for good before it can fold back as a false tone. If f0 later
            // glides down, it does not return.
            if (f >= RATE * 0.45) break;
            y[i] += static_cast<float>(p.amp * std::exp(-k * t) * std::sin(2 * PI * ph));
            ph += f / RATE;
            ph -= std::floor(ph);
        }
    }
    return y;
}

// Higher partials start softer and die sooner. The br factor scales all but the first, so it
// changes the ring's colour and not the fundamental's level.
std::vector<Partial> metal_bar(double d, double br) {
    return {{1.0, 1.0, d},
            {2.756, 0.6 * br, d * 0.7},
            {5.404, 0.4 * br, d * 0.5},
            {8.933, 0.25 * br, d * 0.35},
            {13.34, 0.15 * br, d * 0.25}};
}

std::vector<Partial> glass(double d) {
    return {{1.0, 1.0, d},
            {2.32, 0.5, d * 0.8},
            {4.25, 0.35, d * 0.6},
            {6.63, 0.2, d * 0.45},
            {9.38, 0.1, d * 0.3}};
}

// The partial at half the pitch outlasts the others, so the bell rings for 1.2 times d.
std::vector<Partial> bell(double d) {
    return {{0.5, 0.35, d * 1.2}, {1.0, 1.0, d},         {1.19, 0.45, d * 0.8}, {1.5, 0.3, d * 0.7},
            {2.0, 0.5, d * 0.6},  {2.51, 0.25, d * 0.4}, {3.0, 0.15, d * 0.3}};
}

std::vector<Partial> wood(double d) {
    return {{1.0, 1.0, d}, {2.0, 0.35, d * 0.6}, {3.0, 0.2, d * 0.4}, {4.1, 0.1, d * 0.3}};
}

Buf crackle(Rng& rng, const Fn& density, double len, double click_ms, double min_amp) {
    Buf y(frames(len));
    // The extra sample gives even a click of zero length one sample, and keeps the division in its
    // decay from being by zero.
    const auto click = static_cast<std::size_t>(click_ms * RATE / 1000.0) + 1;
    for (std::size_t i = 0; i < y.size(); ++i) {
        // The chance per sample averages out to density clicks a second. A click draws further
        // numbers for its body, so a changed density shifts all later draws. Overlapping clicks
        // add up.
        if (rng.uni() < density(i / RATE) / RATE) {
            const double a = rng.range(min_amp, 1.0) * (rng.uni() < 0.5 ? -1 : 1);
            for (std::size_t j = 0; j < click && i + j < y.size(); ++j) {
                const double e = std::exp(-4.0 * static_cast<double>(j) / static_cast<double>(click));
                y[i + j] += static_cast<float>(a * e * (j == 0 ? 1.0 : rng.bi()));
            }
        }
    }
    return y;
}

void mul(Buf& a, const Buf& env) {
    // Samples beyond the envelope's end are silenced, so a short envelope cuts the sound.
    for (std::size_t i = 0; i < a.size(); ++i) a[i] *= i < env.size() ? env[i] : 0.0f;
}

void mul(Buf& a, const Fn& g) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] *= static_cast<float>(g(i / RATE));
}

void gain(Buf& a, double g) {
    for (float& s : a) s *= static_cast<float>(g);
}

// Full scale stays at full scale while quiet samples rise: at drive 2 they grow about 2.07 times.
// The drive must not be zero, which would divide zero by zero.
void softclip(Buf& a, double drive) {
    const double norm = std::tanh(drive);
    for (float& s : a) s = static_cast<float>(std::tanh(drive * s) / norm);
}

void add(Buf& dst, const Buf& src, double g, double delay) {
    const std::size_t off = frames(delay);
    // Grows dst but never shortens it. With a delay, src must be a different buffer, since
    // resizing dst would lengthen src too and the loop would run past the end.
    if (dst.size() < off + src.size()) dst.resize(off + src.size());
    for (std::size_t i = 0; i < src.size(); ++i) dst[off + i] += static_cast<float>(g * src[i]);
}

Buf reverb(const Buf& x, double size, double damp, double wet) {
    // Four damped combs in parallel, two all-passes in series: a small room.
    static constexpr std::array<int, 4> combs{1557, 1617, 1491, 1422};
    static constexpr std::array<int, 2> passes{225, 556};
    Buf acc(x.size());
    // The feedback runs from 0.70 to 0.98. Staying below 1 is what makes the combs die away.
    const double fb = 0.70 + 0.28 * std::clamp(size, 0.0, 1.0);
    for (int len : combs) {
        std::vector<double> line(static_cast<std::size_t>(len));
        double store = 0;
        std::size_t p = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double out = line[p];
            // Higher damp keeps more of the previous value, so the echoes darken with each pass.
            store = out * (1 - damp) + store * damp;
            line[p] = x[i] * 0.25 + store * fb;
            acc[i] += static_cast<float>(out);
            p = (p + 1) % line.size();
        }
    }
    for (int len : passes) {
        std::vector<double> line(static_cast<std::size_t>(len));
        std::size_t p = 0;
        for (float& s : acc) {
            const double buf = line[p];
            const double out = -s + buf;
            line[p] = s + buf * 0.5;
            s = static_cast<float>(out);
            p = (p + 1) % line.size();
        }
    }
    Buf y(x.size());
    // The result is no longer than the input, so a tail needs silence added with fit beforehand.
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = static_cast<float>(x[i] + wet * acc[i]);
    return y;
}

Buf fit(Buf b, double len) {
    // Cuts without a fade or pads with silence; finish later smooths the clip's end.
    b.resize(frames(len));
    return b;
}

namespace {

// The floor turns silence into -180 dB instead of minus infinity.
double to_db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

}  // namespace

double loudness_lufs(const Buf& b) { return momentary_max_lufs(Channels{b}, RATE); }

double peak_db(const Buf& b) {
    double p = 0;
    for (float s : b) p = std::max(p, double(std::fabs(s)));
    return to_db(p);
}

namespace {

// A blast or a knock driven into a soft knee above 0.6 of the ceiling: the
// punch stays and the peak never passes the ceiling.
void drive(Buf& b, double g, double ceiling) {
    // With a ceiling of 1 the knee starts at 0.6, and a sample of 1.0 comes out at about 0.905.
    // The curve leaves the knee at slope 1, so no corner is heard.
    const double knee = ceiling * 0.6, room = ceiling - knee;
    for (float& s : b) {
        const double v = std::fabs(s * g);
        const double o = v <= knee ? v : knee + room * std::tanh((v - knee) / room);
        s = static_cast<float>(s < 0 ? -o : o);
    }
}

// A true-peak limiter that looks 1.5 ms ahead: the gain sinks smoothly before a
// peak arrives and recovers over about 50 ms, so a bell's strike is held
// under the ceiling without the overtones a clipper would add to it.
void hold_peaks(Buf& b, double ceiling) {
    const std::size_t n = b.size(), ahead = frames(0.0015);
    std::vector<double> want(n);
    bool any = false;
    // The peaks between the samples count: a converter draws them.
    const std::vector<float> between = true_peak_envelope(b);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = between[i];
        // A peak at twice the ceiling asks for a gain of 0.5; samples under it ask for 1.
        want[i] = a > ceiling ? ceiling / a : 1.0;
        any = any || a > ceiling;
    }
    if (!any) return;
    // The least gain of the next `ahead` samples, released slowly...
    std::vector<double> held(n);
    const double release = 1.0 - std::exp(-1.0 / (0.05 * RATE));
    double last = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        double least = 1.0;
        for (std::size_t j = i; j < std::min(n, i + ahead + 1); ++j) least = std::min(least, want[j]);
        // The gain drops at once to what is needed, but climbs back by a small share of the
        // remaining gap each sample.
        last = std::min(least, last + (1.0 - last) * release);
        held[i] = last;
    }
    // ...then averaged over the look-ahead: every sample of the average
    // window already holds the gain its peak needs, so the peak is met.
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > ahead) sum -= held[i - ahead - 1];
        const double g = sum / double(std::min(i + 1, ahead + 1));
        // The minimum catches rounding in the running sum, which could leave the average a hair
        // above the gain this sample needs.
        b[i] = static_cast<float>(b[i] * std::min(g, want[i]));
    }
}

}  // namespace

void finish(Buf& b, double target_lufs, bool punchy, double ceiling_db, double knee_top_hz) {
    if (b.empty()) return;
    // Comes before the fades, so that the filter's ringing cannot reach into the silent tail.
    b = highpass(b, constant(25.0), 0.6);
    const std::size_t n = b.size();
    // The fractions of n bound the fades and silence on short clips: together they take at most 37
    // parts in 60. Where one rounds down to zero its loop does not run, so nothing is divided by
    // zero.
    const std::size_t in = std::min(frames(0.002), n / 4);
    // The coder smears noise up to a short block either side of a sound;
    // 25 ms of silence keeps the last 10 ms quiet after decoding.
    const std::size_t tail_silent = std::min(frames(0.025), n / 6);
    const std::size_t out = std::min(frames(0.05), n / 5);
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out);  // 0 at the fade's end
        b[n - tail_silent - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(PI * x));
    }
    for (std::size_t i = n - tail_silent; i < n; ++i) b[i] = 0;

    const double ceiling = std::pow(10.0, ceiling_db / 20.0);
    const double peak = std::pow(10.0, peak_db(b) / 20.0);
    if (peak <= 0) return;
    // A tonal clip goes at most 9 dB over the ceiling, all of it taken by the
    // limiter; a punchy one up to 12 dB, the first 6 into the knee. Each takes
    // some loudness as it bites, so the gain that meets the target is found
    // in a few tries.
    const double most = (punchy ? 4.0 : 2.8) * ceiling / peak;
    double g = std::pow(10.0, (target_lufs - loudness_lufs(b)) / 20.0);
    // The limiter cannot be undone, so each try starts again from this copy rather than limiting a
    // limited clip.
    const Buf shaped = b;
    for (int tries = 0; tries < 6; ++tries) {
        g = std::min(g, most);
        b = shaped;
        if (punchy) {
            // With a ceiling of 0.8 and a peak of 0.4, at most a gain of 4 goes into the knee. If
            // g is 6, the remaining 1.5 is applied afterwards and left to the limiter.
            const double into_knee = std::min(g, 2.0 * ceiling / peak);
            Buf straight = b;
            gain(straight, into_knee);
            drive(b, into_knee, ceiling);
            if (knee_top_hz > 0) {
                // What the knee adds is kept under the cut: driven hard, a
                // blast's crack would otherwise fizz in the top octave.
                for (std::size_t i = 0; i < b.size(); ++i) b[i] -= straight[i];
                // Here b holds only the difference the knee made, so the clip's own treble passes
                // untouched. The two stages together form a fourth-order Butterworth low pass.
                // Adding the parts back can exceed the ceiling, which hold_peaks then catches.
                b = lowpass(lowpass(b, constant(knee_top_hz), 0.54), constant(knee_top_hz), 1.31);
                for (std::size_t i = 0; i < b.size(); ++i) b[i] += straight[i];
            }
            gain(b, g / into_knee);
        } else {
            gain(b, g);
        }
        hold_peaks(b, ceiling);
        const double miss = target_lufs - loudness_lufs(b);
        // Stops when close enough, or when more gain is wanted but the limit is reached. A clip
        // may therefore end quieter than its target.
        if (std::fabs(miss) < 0.05 || (miss > 0 && g >= most)) break;
        g *= std::pow(10.0, miss / 20.0);
    }
}

}  // namespace kestrova::sound
