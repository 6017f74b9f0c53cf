#include "recipes.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::sound {

Buf blast(Rng& r, double len, const BlastP& p) {
    Buf out(frames(len));
    const double body = std::max(0.05, len - p.at);
    // The crack leads and the boom follows it by a few milliseconds, as
    // the charge's shock comes before the rock heaves: the blast's first
    // instant is its loudest, on every speaker.
    const double heave = std::min(0.006, body * 0.1);
    // The thump: a sine falling in pitch, driven so its overtones reach into
    // the low middle where a small speaker still moves.
    Buf thump = osc(Wave::Sine, glide(p.thump_from, p.thump_to, 0.25), body - heave);
    add(thump, osc(Wave::Sine, glide(p.thump_from * 2, p.thump_to * 2, 0.2), body - heave), 0.25);
    mul(thump, env_perc(0.022, p.thump_decay, body - heave));
    softclip(thump, p.drive);
    add(out, thump, p.thump, p.at + heave);
    // The roar: brown and pink noise under a falling low-pass.
    Buf n = noise(r, Color::Brown, body);
    add(n, noise(r, Color::Pink, body), 0.35);
    n = lowpass(n, glide(p.cut_from, p.cut_to, p.cut_time), 0.9);
    mul(n, env_perc(0.02, p.noise_decay, body));
    add(out, n, p.noise * 2.2, p.at);
    // The crack of the charge: a few milliseconds of bright noise.
    if (p.crack > 0) {
        const double seg = std::min(body, 0.12);
        Buf c = bandpass(noise(r, Color::White, seg), constant(p.crack_hz), 0.6);
        add(c, lowpass(highpass(noise(r, Color::White, seg), constant(p.crack_hz * 1.6), 0.7), constant(9000), 0.7), 0.3);
        // The shock comes first and loudest; driven (snap), it is a dense,
        // saturated snap that the rest of the blast follows down.
        if (p.snap > 0) {
            softclip(c, p.snap);
            c = lowpass(c, constant(8000), 0.7);
        }
        mul(c, env_points({{0, 0}, {0.0006, 1}, {0.013, 0.9}, {0.022, 0.25}, {0.06, 0.05}, {seg, 0}}, seg));
        add(out, c, p.crack, p.at);
    }
    // The burst: the middle of the blast, a band of noise falling in pitch
    // that a phone's speaker gives as well as a big one.
    if (p.burst > 0) {
        const double seg = std::min(body, p.burst_decay * 1.6);
        Buf m = noise(r, Color::Pink, seg);
        m = bandpass(m, glide(p.burst_hz * 1.4, p.burst_hz * 0.45, p.burst_decay), 0.55);
        add(m, bandpass(noise(r, Color::Pink, seg), glide(p.burst_hz * 0.4, p.burst_hz * 0.2, p.burst_decay), 0.7), 0.6);
        mul(m, env_points({{0, 0}, {0.002, 1}, {0.03, 0.5}, {p.burst_decay, 0.06}, {seg, 0}}, seg));
        add(out, m, p.burst * 1.6, p.at);
    }
    // The debris: crackle, thinning out, through a band, and stones that
    // fall back and knock on the rock.
    if (p.debris > 0) {
        Buf c = crackle(
            r, [&](double t) { return p.debris_density * std::exp(-t * 3.0 / p.debris_decay); }, body, 2.0);
        c = bandpass(c, constant(p.debris_hz), 0.8);
        Buf e = env_points({{0, 0}, {0.06, 1}, {p.debris_decay, 0}}, body);
        mul(c, e);
        add(out, c, p.debris, p.at + 0.02);
    }
    for (int k = 0; k < p.stones; ++k) {
        const double at = 0.12 + std::pow(r.uni(), 1.5) * std::min(body * 0.6, 0.9);
        const double seg = std::min(0.12, body - at);
        if (seg < 0.03) continue;
        const double hz = r.range(700, 1900);
        Buf s = modal({{1.0, 1.0, 0.05}, {1.71, 0.6, 0.035}, {2.63, 0.35, 0.025}}, constant(hz), seg);
        Buf tick = bandpass(noise(r, Color::White, seg), constant(hz * 2.2), 1.2);
        mul(tick, env_perc(0.0005, 0.015, seg));
        add(s, tick, 0.8);
        add(out, s, 0.12 * r.range(0.4, 1.0) * (1.0 - 0.5 * at / body), p.at + at);
    }
    out = reverb(out, p.room, 0.5, p.wet);
    if (p.ring_hz > 0) out = biquad(out, Band::Peak, constant(p.ring_hz), 0.9, p.ring_db);
    if (p.top_hz > 0) out = lowpass(lowpass(out, constant(p.top_hz), 0.54), constant(p.top_hz), 1.31);
    return out;
}

Buf fuse(Rng& r, double len, const FuseP& p) {
    Buf out(frames(len));
    double at = p.start;
    if (p.match) {
        // The strike: a scrape of grit rising into a bright flare.
        Buf scrape = bandpass(noise(r, Color::White, 0.12), ramp(1800, 4200, 0.1), 1.5);
        add(scrape, crackle(r, constant(900), 0.12, 0.6), 0.4);
        mul(scrape, env_points({{0, 0.3}, {0.05, 1}, {0.12, 0.0}}, 0.12));
        add(out, scrape, 0.9);
        Buf flare = bandpass(noise(r, Color::Pink, 0.3), glide(900, 2600, 0.2), 0.8);
        mul(flare, env_points({{0, 0}, {0.03, 1}, {0.3, 0}}, 0.3));
        add(out, flare, 0.7, 0.09);
        at = std::max(at, 0.16);
    }
    const double body = std::max(0.05, len - at);
    // The sizzle sits in the upper middle, from about 0.7 of hiss_hz up to
    // 7 kHz, and falls away steeply above 8 kHz: a whole match of burning
    // fuses left open to the top octaves fills them and stings over the
    // music and the voices.
    Buf h = highpass(noise(r, Color::White, body), constant(p.hiss_hz * 0.7), 0.7);
    h = biquad(h, Band::Peak, constant(p.hiss_hz), 1.0, 3.0);
    Rng flutter_rng = r;
    double f = 1.0;
    const double fl = p.flutter;
    for (std::size_t i = 0; i < h.size(); ++i) {
        if (i % 256 == 0) f = 1.0 - fl * flutter_rng.uni();
        h[i] *= static_cast<float>(f);
    }
    Buf sparks = highpass(crackle(r, constant(p.sparks), body, 0.8, 0.4), constant(2500), 0.7);
    add(h, sparks, 1.2);
    if (p.tone > 0) add(h, osc(Wave::Sine, vibrato(constant(p.hiss_hz * 0.9), 7, 0.01), body), p.tone * 0.1);
    // The powder's soft roar under the sizzle.
    add(h, bandpass(noise(r, Color::Pink, body), constant(1400), 0.9), 0.35);
    h = lowpass(lowpass(h, constant(7000), 0.54), constant(7000), 1.31);
    // Twice: a match's fuses burn all the time, and what little of them
    // passed 10 kHz once filled the top octave between the blasts.
    h = lowpass(lowpass(h, constant(8000), 0.54), constant(8000), 1.31);
    if (p.fizzle > 0) {
        // Sputtering out: the hiss darkens and comes in ever fewer spurts.
        h = lowpass(h, glide(7000, 1800, body * p.fizzle), 0.7);
        Rng gate = r;
        double g = 1.0;
        for (std::size_t i = 0; i < h.size(); ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(h.size());
            if (i % 900 == 0) g = gate.uni() < 1.0 - t * 0.8 ? 1.0 : 0.15;
            h[i] *= static_cast<float>(g * (1.0 - t) * (1.0 - t));
        }
    } else {
        mul(h, env_points({{0, 0.2}, {0.03, 1}, {body * 0.85, 0.85}, {body, 0}}, body));
    }
    add(out, h, 0.8, at);
    if (at > 0) {
        // The first spit of the fuse taking.
        Buf catch_fire = crackle(r, constant(400), 0.08, 0.8, 0.5);
        add(out, lowpass(highpass(catch_fire, constant(3000), 0.7), constant(7000), 0.7), 0.8, at);
    }
    return out;
}

Buf knock(Rng& r, double len, const KnockP& p) {
    Buf out(frames(len));
    double pitch = p.pitch;
    for (int k = 0; k < p.count; ++k) {
        const double at = k * p.spacing * (1.0 + 0.15 * r.bi() * (p.count > 1 ? 1 : 0));
        const double d = p.decay * r.range(0.85, 1.15);
        const double seg = std::min(len - at, d * 3 + 0.05);
        if (seg <= 0.01) break;
        Buf crack = bandpass(noise(r, Color::White, seg), constant(p.crack_hz * r.range(0.9, 1.1)), 1.1);
        mul(crack, env_perc(0.001, d * 0.5, seg));
        const std::vector<Partial> parts = p.stone ? std::vector<Partial>{{1.0, 1.0, d},
                                                                          {1.71, 0.6, d * 0.7},
                                                                          {2.63, 0.4, d * 0.5},
                                                                          {3.9, 0.3, d * 0.3}}
                                                   : wood(d);
        Buf b = modal(parts, constant(pitch * r.range(0.96, 1.04)), seg);
        Buf th = osc(Wave::Sine, glide(pitch * 0.6, pitch * 0.35, 0.08), seg);
        mul(th, env_perc(0.002, d * 0.8, seg));
        Buf hit(crack.size());
        add(hit, crack, p.crack);
        add(hit, b, p.body * 0.6);
        add(hit, th, p.thump);
        if (p.grit > 0) {
            Buf g = bandpass(crackle(
                                 r, [&](double t) { return 1500 * std::exp(-t * 12); }, seg, 1.5),
                             constant(3200), 0.9);
            add(hit, g, p.grit);
        }
        const double level = p.count > 1 ? r.range(0.7, 1.0) : 1.0;
        add(out, hit, level, at);
        pitch *= p.step;
    }
    // The cracks' and the grit's edges stay out of the top octave: knocks
    // come with every blast that breaks a crate or brings a wall down.
    out = lowpass(lowpass(out, constant(9000), 0.54), constant(9000), 1.31);
    return fit(reverb(out, 0.3, 0.6, p.room), len);
}

Buf clang(Rng& r, double len, const ClangP& p) {
    Buf out(frames(len));
    double pitch = p.pitch;
    for (int k = 0; k < p.count; ++k) {
        const double at = k * p.spacing;
        const double seg = len - at;
        if (seg <= 0.01) break;
        Buf ring = modal(metal_bar(p.decay, p.bright), constant(pitch), seg);
        if (p.detune > 0)
            add(ring, modal(metal_bar(p.decay * 0.8, p.bright), constant(pitch * (1 + p.detune)), seg), 0.6);
        Buf strike = highpass(noise(r, Color::White, seg), constant(2500), 0.7);
        mul(strike, env_perc(0.0005, 0.025, seg));
        Buf thud = lowpass(noise(r, Color::Brown, seg), constant(400), 0.7);
        mul(thud, env_perc(0.001, 0.08, seg));
        Buf hit(ring.size());
        add(hit, ring, 0.5);
        add(hit, strike, p.strike);
        add(hit, thud, p.thud * 2);
        add(out, hit, p.count > 1 ? r.range(0.75, 1.0) : 1.0, at);
        pitch *= p.step;
    }
    return fit(reverb(out, 0.5, 0.4, p.room), len);
}

Buf notes(Rng& r, double len, const NotesP& p) {
    Buf out(frames(len));
    for (std::size_t k = 0; k < p.hz.size(); ++k) {
        const double at = static_cast<double>(k) * p.spacing;
        const double seg = len - at;
        if (seg <= 0.005) break;
        const double f = p.hz[k];
        const Fn freq = p.glide == 1.0 ? constant(f) : glide(f, f * p.glide, std::min(seg, p.decay));
        Buf n;
        switch (p.timbre) {
            case Timbre::Sine:
                n = osc(Wave::Sine, freq, seg);
                break;
            case Timbre::Soft:
                n = osc(Wave::Sine, freq, seg);
                add(n, osc(Wave::Triangle, freq, seg), 0.25);
                break;
            case Timbre::Bell:
                n = modal(bell(p.decay * 1.5), freq, seg);
                break;
            case Timbre::Glass:
                n = modal(glass(p.decay * 1.5), freq, seg);
                break;
            case Timbre::Square:
                n = lowpass(osc(Wave::Square, freq, seg, 0.5), constant(f * 4), 0.7);
                break;
            case Timbre::Brass: {
                n = osc(Wave::Saw, vibrato(freq, 5.5, 0.004), seg);
                n = lowpass(n, points({{0, f * 1.5}, {0.05, f * 6}, {0.3, f * 4}}), 1.0);
                break;
            }
        }
        Buf e = p.hold > 0
                    ? env_points(
                          {{0, 0}, {p.attack, 1}, {p.attack + p.hold, 0.8}, {p.attack + p.hold + p.decay, 0}},
                          seg)
                    : env_perc(p.attack, p.decay, seg);
        mul(n, e);
        add(out, n, 1.0, at);
        if (p.sparkle > 0) {
            Buf s = modal(glass(0.25), constant(f * 4.0 * r.range(0.98, 1.02)), seg);
            mul(s, env_perc(0.001, 0.3, seg));
            add(out, s, p.sparkle * 0.3, at + 0.01);
        }
    }
    return fit(reverb(out, 0.55, 0.3, p.room), len);
}

Buf whoosh(Rng& r, double len, const WhooshP& p) {
    Buf n = noise(r, p.color, len);
    n = bandpass(n, glide(p.from, p.to, len * 0.9), p.q);
    const double a = len * p.peak;
    mul(n, env_points({{0, 0.05}, {a, 1}, {std::min(len, a + len * p.width), 0}}, len));
    return n;
}

Buf splash(Rng& r, double len, const SplashP& p) {
    Buf out(frames(len));
    // The splat: broadband noise, falling brightness, fast decay.
    Buf s = noise(r, Color::White, len);
    add(s, noise(r, Color::Pink, len), 0.8);
    s = lowpass(s, glide(12000 * p.size, 2000, p.decay), 0.7);
    s = biquad(s, Band::Peak, constant(p.body_hz), 1.0, 6.0);
    mul(s, env_perc(0.002, p.decay, len));
    add(out, s, 0.8);
    // Spray: the hiss of water thrown through the air.
    Buf spray = highpass(noise(r, Color::White, len), constant(4500), 0.7);
    mul(spray, env_perc(0.002, p.decay * 0.7, len));
    add(out, spray, 0.7 * p.size);
    // Droplets: tiny bright plinks after the splat.
    Buf d = crackle(
        r, [&](double t) { return p.drops * std::exp(-t * 4 / std::max(p.decay, 0.05)); }, len, 3.0, 0.3);
    d = bandpass(d, constant(3500), 1.5);
    add(out, d, 0.6, 0.02);
    if (p.bubbles > 0) add(out, bubbles(r, len, p.bubbles, p.bubble_hz, p.bubble_hz * 2.5), 0.3, 0.03);
    return fit(out, len);
}

Buf hiss(Rng& r, double len, const HissP& p) {
    Buf n = noise(r, Color::White, len);
    add(n, noise(r, Color::Pink, len), 0.6);
    n = bandpass(n, glide(p.cut_from, p.cut_to, len), p.q);
    add(n, highpass(noise(r, Color::White, len), constant(6000), 0.7), 0.35);
    if (p.whistle > 0)
        add(n, osc(Wave::Sine, vibrato(constant(p.whistle_hz), 6, 0.006), len), p.whistle * 0.2);
    if (p.rumble > 0) add(n, lowpass(noise(r, Color::Brown, len), constant(150), 0.7), p.rumble);
    mul(n, env_points(p.shape, len));
    return n;
}

Buf voice(Rng& r, double len, const VoiceP& p) {
    Fn pitch = points(p.pitch);
    if (p.vibrato > 0) pitch = vibrato(pitch, 6.0, p.vibrato);
    Buf src = osc(Wave::Saw, pitch, len);
    if (p.rough > 0) {
        // Roughness: a sub-harmonic ring modulation, the rasp of a throat.
        Buf sub = osc(
            Wave::Sine, [pitch](double t) { return pitch(t) * 0.5; }, len);
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] *= static_cast<float>(1.0 - p.rough + p.rough * std::fabs(sub[i]) * 2);
    }
    if (p.growl > 0) {
        Buf flutter = lowpass(noise(r, Color::White, len), constant(40), 0.7);
        for (std::size_t i = 0; i < src.size(); ++i)
            src[i] *= static_cast<float>(1.0 + p.growl * 6 * flutter[i]);
    }
    add(src, noise(r, Color::Pink, len), p.breath);
    Buf v = vowel(src, p.vowel, p.formant_shift);
    add(v, lowpass(src, constant(900), 0.7), 0.15);
    mul(v, env_points(p.shape, len));
    return fit(reverb(v, 0.35, 0.5, p.room), len);
}

Buf rumble(Rng& r, double len, std::vector<std::pair<double, double>> shape, double cutoff) {
    Buf n = noise(r, Color::Brown, len);
    n = lowpass(n, constant(cutoff), 0.9);
    add(n, lowpass(noise(r, Color::Pink, len), constant(cutoff * 3), 0.7), 0.2);
    // Earth moving is also grit and pebbles: a small speaker, which gives
    // nothing of the low roar, still hears the ground shift.
    Buf grit = bandpass(crackle(r, constant(160), len, 1.8, 0.3), constant(1700), 0.9);
    add(grit, bandpass(noise(r, Color::Pink, len), constant(650), 1.2), 0.25);
    // The clicks' own edges kept out of the top octave.
    grit = lowpass(lowpass(grit, constant(6000), 0.54), constant(6000), 1.31);
    add(n, grit, 1.4);
    mul(n, env_points(std::move(shape), len));
    return n;
}

Buf bubbles(Rng& r, double len, double rate, double lo, double hi, double rise) {
    Buf out(frames(len));
    const int count = static_cast<int>(rate * len);
    for (int k = 0; k < count; ++k) {
        const double at = r.uni() * len * 0.9;
        const double f = r.range(lo, hi);
        const double d = 0.04 + 0.05 * r.uni();
        Buf b = osc(Wave::Sine, glide(f, f * rise, d), d);
        mul(b, env_perc(0.002, d, d));
        add(out, b, r.range(0.3, 1.0), at);
    }
    return fit(out, len);
}

Buf boing(double len, double from, double to, double wobble_hz, double decay) {
    Fn f = [=](double t) {
        return (to + (from - to) * std::exp(-t * 8)) *
               (1 + 0.08 * std::sin(2 * PI * wobble_hz * t) * std::exp(-t * 4));
    };
    Buf b = osc(Wave::Sine, f, len);
    add(b, osc(Wave::Triangle, f, len), 0.3);
    mul(b, env_perc(0.003, decay, len));
    return b;
}

Buf placeholder_tone(double len, double hz) {
    Buf b = osc(Wave::Sine, constant(hz), len);
    add(b, osc(Wave::Sine, constant(hz * 2), len), 0.15);
    mul(b, env_points({{0, 0}, {0.02, 1}, {len * 0.6, 0.7}, {len, 0}}, len));
    return b;
}

}  // namespace kestrova::sound
