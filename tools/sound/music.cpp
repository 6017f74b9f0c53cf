/*
 * Turns a Score into finished stereo sound. The form is first laid out as a flat list of bars,
 * from which the lead line is worked out as notes in beats, with no randomness. render_score then
 * sums lead, pad, bass, arpeggio and drums into one shared Mix, adds the reverb, turns a loop to a
 * good seam and sets the loudness last. One Rng is passed by reference through the noise, the
 * plucks and the sustained voices, so the order of calls is part of the result: a draw added early
 * changes what sounds later. score_faults checks a score without rendering any sound.
 */
#include "music.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "loudness.hpp"

namespace kestrova::sound {
namespace {

// Semitone offsets of the seven degrees above the tonic. The returned reference points at static
// tables, so it stays valid. Any Scale without a case of its own gets the harmonic minor steps.
const std::array<int, 7>& steps_of(Scale s) {
    static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10},
        dorian{0, 2, 3, 5, 7, 9, 10}, lydian{0, 2, 4, 6, 7, 9, 11}, phrygian{0, 1, 3, 5, 7, 8, 10},
        harmonic{0, 2, 3, 5, 7, 8, 11};
    switch (s) {
        case Scale::Major:
            return major;
        case Scale::Minor:
            return minor;
        case Scale::Dorian:
            return dorian;
        case Scale::Lydian:
            return lydian;
        case Scale::Phrygian:
            return phrygian;
        default:
            return harmonic;
    }
}

// A scale degree counted from 0 (any integer) to its MIDI note.
int degree_midi(int tonic, Scale s, int d) {
    // Division rounded down, since plain integer division rounds towards zero and would give a
    // negative index below the tonic. For d = -1 the octave is -((1 + 6) / 7) = -1 and the index
    // -1 + 7 = 6, the seventh degree an octave lower; d = -7 gives octave -1, index 0.
    const int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
    return tonic + 12 * octave + steps_of(s)[std::size_t(d - 7 * octave)];
}

// Equal temperament: note 69 is 440 Hz and twelve notes up double it, so 81 gives 880 Hz.
double midi_hz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

// One bar of the form with what the players need to know about its place. It holds a pointer into
// the Score's form, so the Score must outlive the list and its form must not change meanwhile.
struct Bar {
    int chord;  // degree from 0
    int energy;
    Scale scale;
    int in_phrase, phrase_len;  // the bar's place in its phrase
    // True for each bar of the section's closing phrase, not just for its last bar.
    bool last_phrase_of_section;
    const Section* section;
    int in_section;
};

std::vector<Bar> bars_of(const Score& s) {
    std::vector<Bar> out;
    for (const Section& sec : s.form) {
        // Sections of 8, 16 or 24 bars fall into phrases of eight, other lengths into phrases of
        // four: 12 bars make three phrases.
        const int phrase = sec.bars % 8 == 0 ? 8 : 4;
        // Chords repeat when a section is longer than its list: with four chords, bar 5 takes
        // index 1. They are written from 1 and stored from 0. A section with bars needs at least
        // one chord, as the index is taken modulo their count. A minor section overrides the
        // score's scale.
        for (int b = 0; b < sec.bars; ++b)
            out.push_back({sec.chords[std::size_t(b) % sec.chords.size()] - 1, sec.energy,
                           sec.minor ? Scale::Minor : s.scale, b % phrase, phrase, b >= sec.bars - phrase, &sec, b});
    }
    return out;
}

struct Token {
    int step;  // from the chord root; INT_MIN a rest
    int eighths;
};
// The step that marks a rest. Test for it before doing arithmetic on a step, otherwise the rest
// would turn into a very low note.
constexpr int kRest = -1000;

// A theme's bars, each a list of tokens.
std::vector<std::vector<Token>> parse_theme(const std::string& text) {
    // Starting with one bar means the result is never empty, even for an empty text, and lead_line
    // relies on that when it divides by the number of bars. A bar sign must stand between spaces
    // to be seen as a token; one at the very end opens a further, empty bar.
    std::vector<std::vector<Token>> bars(1);
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        if (tok == "|") {
            bars.emplace_back();
            continue;
        }
        // A token is a step with an optional length in eighths: "4:2" is step 4 for two eighths,
        // "4" the same for one, "-:2" a rest of two. Only a lone "-" is a rest, so "-2" is a step
        // below the root. std::stoi throws on text that is no number.
        const auto colon = tok.find(':');
        const std::string step = tok.substr(0, colon);
        const int len = colon == std::string::npos ? 1 : std::stoi(tok.substr(colon + 1));
        bars.back().push_back({step == "-" ? kRest : std::stoi(step), len});
    }
    return bars;
}

int eighths_of(const std::vector<Token>& bar) {
    int n = 0;
    for (const Token& t : bar) n += t.eighths;
    return n;
}

// The remainder in C++ keeps the sign, so 7 is added and the remainder taken again: -1 becomes 6.
int mod7(int v) { return ((v % 7) + 7) % 7; }
// Root, third and fifth are 0, 2 and 4 within the octave. The seventh, 6, is even too and has to
// be ruled out by itself. Step 9 counts as a third, since 9 mod 7 is 2.
bool is_chord_step(int step_from_root) { return mod7(step_from_root) % 2 == 0 && mod7(step_from_root) != 6; }
// The nearest chord tone: the seventh rises to the root, the others fall a step.
int to_chord_step(int step) {
    // Steps 1, 3 and 5 go to 0, 2 and 4; 6 goes to 7 and -1 to 0, so the result stays in or next
    // to the octave it came from.
    if (is_chord_step(step)) return step;
    return mod7(step) == 6 ? step + 1 : step - 1;
}

}  // namespace

int total_bars(const Score& s) {
    int n = 0;
    for (const Section& sec : s.form) n += sec.bars;
    return n;
}
// Four beats to the bar whatever the score: at 120 bpm a bar lasts 2 seconds. The tempo must not
// be zero.
double bar_seconds(const Score& s) { return 4.0 * 60.0 / s.bpm; }
// The tail counts only for a track played once; a loop has to be exactly its bars long or it would
// lose the beat when it repeats.
double track_seconds(const Score& s) { return total_bars(s) * bar_seconds(s) + (s.once ? s.tail : 0.0); }

// Walks the bars in order, picks the theme bar due in each, reshapes it for answers and phrase
// ends, and places each note near the one before. The same score gives the same line each time, so
// score_faults checks the very notes that render_score plays.
std::vector<LeadNote> lead_line(const Score& s) {
    std::vector<LeadNote> out;
    const auto bars = bars_of(s);
    // The last pitch carries over bars, sections and silent bars, so the line stays connected. The
    // first note is placed as if the tonic had come before it.
    int prev = s.tonic;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        // In a quiet section longer than four bars the first four bars of each phrase stay without
        // lead. With eight-bar phrases the second half plays; a 12-bar section has phrases of four
        // and so stays silent throughout.
        if (bar.energy == 0 && bar.section->bars > 4 && bar.in_phrase < 4) continue;  // the intro breathes
        const auto theme = parse_theme(bar.section->theme);
        const int length = int(theme.size());
        // Counts how often the theme has already run in this section: with a theme of 4 bars,
        // section bars 4 to 7 are pass 1.
        const int pass = bar.in_section / length;
        std::vector<Token> notes = theme[std::size_t(bar.in_section % length)];
        // Odd passes answer the even ones. With a four-bar theme the altered bar is section bar 6,
        // counted from 0; a one-bar theme has no last bar but one and is never altered.
        if (pass % 2 == 1 && bar.in_section % length == length - 2) {
            // The answer: the theme again, the second half of its last bar
            // but one turned upside down.
            int at = 0;
            for (Token& t : notes) {
                // Mirrored about the third: 0 becomes 4, 4 becomes 0 and 2 stays, so chord tones
                // remain chord tones. The position is where the note starts, so a note that begins
                // before the middle and sounds across it is left as it is.
                if (at >= 4 && t.step != kRest) t.step = -t.step + 4;
                at += t.eighths;
            }
        }
        // Every phrase closes on its last note, held on a chord tone: the
        // root at the end of a section or of a once-track, the third or the
        // fifth between.
        const bool closes = bar.in_phrase == bar.phrase_len - 1;
        if (closes) {
            const bool home = bar.last_phrase_of_section || (s.once && b + 1 == bars.size());
            // Searches from the back because the bar may end in rests. A bar of rests only has no
            // note to close on and stays silent.
            auto last = std::find_if(notes.rbegin(), notes.rend(), [](const Token& t) { return t.step != kRest; });
            if (last != notes.rend()) {
                const int held = home ? 0 : (b % 2 ? 2 : 4);
                // Going home takes whichever root is closer: step 5 or above rises to the octave,
                // 7, the rest go to 0. Between sections' ends the bar's number in the track
                // chooses, odd for the third and even for the fifth. Only the pitch is replaced;
                // the note keeps its written length.
                last->step = home ? (last->step >= 5 ? 7 : 0) : held;
            }
        }
        int at = 0;
        for (const Token& t : notes) {
            // Notes past the eighth eighth are dropped and one that crosses the bar line is cut
            // there, so a theme bar that is too long can't run into the next. One that is too
            // short leaves a silence.
            if (at >= 8) break;
            const int len = std::min(t.eighths, 8 - at);
            if (t.step != kRest) {
                const bool strong = at == 0 || at == 4;
                int step = t.step;
                if (strong) step = to_chord_step(step);  // a strong beat lands on the chord
                // Theme steps count from the chord's root, so one theme follows the harmony: step
                // 2 over chord degree 4 is degree 6 of the scale.
                const int d = bar.chord + step;
                // The shifts below are whole octaves, so the note keeps its name. After a 60, a
                // raw 76 comes down to 64. The line is also kept between 7 below and 19 above the
                // tonic: with tonic 60 and last note 78, an 80 is over 79 and drops to 68, ten
                // away from the last.
                int m = degree_midi(s.tonic, bar.scale, d);
                // Keep the line close: never more than an octave from the last note.
                while (m - prev > 9) m -= 12;
                while (prev - m > 9) m += 12;
                while (m > s.tonic + 19) m -= 12;
                while (m < s.tonic - 7) m += 12;
                if (std::abs(m - prev) > 12) m += (m > prev ? -12 : 12);
                // Beats count from the start of the track and an eighth is half a beat: bar 2 at
                // eighth 3 gives 8 + 1.5 = 9.5. Swing is left out here; the renderer adds it.
                out.push_back({double(b) * 4 + at * 0.5, len * 0.5, m, strong, is_chord_step(step)});
                prev = m;
            }
            at += len;
        }
    }
    return out;
}

// An empty string means nothing was found. Each finding starts with a space, so several can simply
// be joined.
std::string score_faults(const Score& s) {
    std::string f;
    for (const Section& sec : s.form) {
        if (sec.bars % 4 != 0 || sec.chords.empty()) f += " section of " + std::to_string(sec.bars) + " bars";
        const auto theme = parse_theme(sec.theme);
        // A section of four bars or more wants a theme of at least four; a shorter one would
        // repeat within a single phrase.
        if (theme.size() < 4 && std::size_t(sec.bars) >= 4) f += " a theme of " + std::to_string(theme.size()) + " bars";
        // Each theme bar must fill exactly eight eighths, as "0:2 2:2 4:4" does. Bars are counted
        // from 1 in the message.
        for (std::size_t b = 0; b < theme.size(); ++b)
            if (eighths_of(theme[b]) != 8) f += " theme bar " + std::to_string(b + 1) + " of " + std::to_string(eighths_of(theme[b])) + " eighths";
    }
    const auto line = lead_line(s);
    int strong = 0, tones = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].strong) {
            ++strong;
            tones += line[i].chord_tone;
        }
        if (i && std::abs(line[i].midi - line[i - 1].midi) > 12) f += " leap at beat " + std::to_string(line[i].beat);
    }
    // Whole-number form of "under 80 per cent": 7 of 10 gives 70 < 80 and is reported, 8 of 10 is
    // not. A line with no strong notes is let through.
    if (strong && tones * 10 < strong * 8) f += " strong beats off the chord";
    // Finds the last bar's chord with the same wrap as bars_of: 8 bars over 3 chords end on index
    // 7 % 3 = 1. Chords are still counted from 1 here, so the tonic is 1 and not 0. The form must
    // not be empty.
    if (s.once && s.form.back().chords[std::size_t(s.form.back().bars - 1) % s.form.back().chords.size()] != 1)
        f += " does not end on the tonic";
    return f;
}

namespace {

// ---- Instruments: each adds one note into a stereo pair of buffers. ----

// Equal-power gains of a place from -1 (left) to 1 (right).
struct Pan {
    // The squares of the two gains add up to 2 at any place, so a sound keeps its power as it
    // moves. The root of two makes the centre exactly 1 a side; hard left is about 1.41 and 0.
    double l, r;
    explicit Pan(double pan)
        : l(std::cos((pan + 1) * 0.25 * PI) * 1.41421356), r(std::sin((pan + 1) * 0.25 * PI) * 1.41421356) {}
};

struct Mix {
    // Both channels must have the same length, since put checks its index against the left one
    // alone.
    Buf l, r;
    std::size_t len;
    void put(std::size_t i, double v, const Pan& p) {
        // Whatever lands past the end is dropped, so instruments can write out their full ring
        // without checking how much room is left.
        if (i >= l.size()) return;
        l[i] += float(v * p.l);
        r[i] += float(v * p.r);
    }
};

// Rounds off the jump of a naive saw or square to reduce aliasing. t is the phase from 0 to 1 and
// dt its step per sample; the result is zero except within one step either side of the wrap. It
// climbs from 0 to 1 just before the jump and from -1 back to 0 after it, so it is added at a
// rising edge and subtracted at a falling one.
double music_blep(double t, double dt) {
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

// Attack, decay to a sustain level, release after the note's length, one
// sample after another: the exponentials step by a constant factor, since
// the sustained voices spend most of a track's time here.
struct Adsr {
    // Attack, decay and release times and the note's length are in seconds; the sustain is a level
    // from 0 to 1. play_note fills these five by position, so their order matters.
    double a, d, s, rel, dur;
    std::size_t i = 0;
    double decay = 1, release = 1;
    // After a time d the decay factor is down to 1/e, about 37 per cent. The floor of a
    // millisecond keeps a zero time from dividing by zero.
    double kd = std::exp(-1.0 / (std::max(d, 1e-3) * RATE)), kr = std::exp(-1.0 / (std::max(rel, 1e-3) * RATE));
    // Moves the envelope on by one sample, so it must be called exactly once per sample, from the
    // note's first.
    double next() {
        const double t = double(i++) / RATE;
        double e;
        if (t < a) {
            e = t / a;
        } else {
            // With the factor still at 1 this starts at full level, just where the attack ends,
            // and sinks towards the sustain without a step.
            e = s + (1 - s) * decay;
            decay *= kd;
        }
        // The release multiplies whatever level there is, so a note shorter than its attack also
        // fades from where it stands.
        if (t > dur) {
            e *= release;
            release *= kr;
        }
        return e;
    }
};

// Decides how long play_note goes on after the note's length. Strings and choir use the same value
// in their envelope; for the other sustained voices it is somewhat longer than the envelope's own
// release. Keep it at least as long, or the tail would be cut off while still audible.
double release_of(Voice v) {
    switch (v) {
        case Voice::Strings:
        case Voice::Choir:
            return 0.5;
        case Voice::Organ:
        case Voice::Accordion:
            return 0.08;
        case Voice::Fiddle:
            return 0.15;
        default:
            return 0.1;
    }
}

// Adds one note to the mix, with start and length in seconds and pitch as a MIDI number. Plucked
// and struck voices return from their own branch; the rest go through the sample loop at the end.
void play_note(Mix& mx, Rng& r, Voice v, double t0, double dur, double midi, double vel, double place) {
    const double f = midi_hz(midi);
    const Pan pan(place);
    const std::size_t start = frames(t0);
    switch (v) {
        case Voice::Pluck:
        case Voice::Guitar:
        case Voice::Harp: {
            // A plucked string: the pluck damped when the note ends, the
            // guitar's nylon with its wooden body, the harp left to ring.
            const bool harp = v == Voice::Harp, guitar = v == Voice::Guitar;
            const double ring = harp ? std::min(3.0, dur + 1.6) : std::min(2.5, dur + 0.6);
            Buf p = pluck(r, f, (harp ? 2.2 : guitar ? 1.6 : 1.2) + 200.0 / f, harp ? 0.62 : guitar ? 0.45 : 0.55, ring);
            p = lowpass(p, constant(std::min(harp ? 7000.0 : 9000.0, f * (guitar ? 6 : 8))), 0.7);
            if (guitar) add(p, bandpass(p, constant(210), 2.0), 0.6);
            // The harp's hold is its whole ring, so the damping doesn't set in for it. The others
            // are damped from a tenth of a second after the note's end.
            const double hold = harp ? ring : dur + 0.1;
            // Once damping starts, the level falls to about 37 per cent every 80 ms.
            const double k = std::exp(-1.0 / (0.08 * RATE));
            double damp = 1.0;
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (double(i) / RATE > hold) damp *= k;
                mx.put(start + i, p[i] * vel * 0.8 * damp, pan);
            }
            return;
        }
        case Voice::Mallet:
        case Voice::Bell:
        case Voice::Glass:
        case Voice::Kalimba: {
            // One partial: its frequency as a multiple of the note's, its strength, and the
            // seconds it takes to fall by 60 dB.
            struct P {
                double ratio, amp, decay;
            };
            static const std::vector<P> mallet{{1, 1, 0.6}, {3.93, 0.25, 0.12}, {9.2, 0.08, 0.05}};
            static const std::vector<P> bellp{{1, 1, 1.6}, {2.0, 0.4, 1.0}, {2.76, 0.3, 0.7}, {5.4, 0.15, 0.3}, {0.5, 0.2, 2.0}};
            static const std::vector<P> glassp{{1, 1, 1.2}, {2.32, 0.35, 0.7}, {4.25, 0.2, 0.4}};
            // A thumb piano's tine: clamped at one end, so its overtones lie
            // far apart and die fast.
            static const std::vector<P> tine{{1, 1, 1.3}, {6.27, 0.22, 0.12}, {17.5, 0.05, 0.04}};
            const auto& ps = v == Voice::Mallet ? mallet : v == Voice::Bell ? bellp : v == Voice::Glass ? glassp : tine;
            const double ring = v == Voice::Mallet ? std::min(1.2, dur + 0.5) : std::min(3.0, dur + 1.5);
            const std::size_t n = frames(ring);
            for (const P& p : ps) {
                const double fr = f * p.ratio;
                // Partials close to or above half the sample rate would fold back as false tones,
                // so high notes simply lose them.
                if (fr > RATE * 0.45) continue;
                const double w = 2 * PI * fr / RATE;
                // The factor for one sample such that after p.decay seconds the level is a
                // thousandth, which is -60 dB.
                const double k = std::exp(-std::log(1000.0) / (p.decay * RATE) * (v == Voice::Mallet ? 1.0 : 1.0));
                double amp = p.amp * vel * (v == Voice::Mallet ? 0.9 : 0.5);
                // A rotating phasor: no sine a sample.
                double c = std::cos(w), s = std::sin(w), x = 1, y = 0;
                for (std::size_t i = 0; i < n; ++i) {
                    // A ramp over the first 40 samples softens the start of the strike.
                    const double att = i < 40 ? double(i) / 40.0 : 1.0;
                    mx.put(start + i, y * amp * att, pan);
                    // One turn of the phasor by the angle w. The new x is held back because y
                    // still needs the old one; storing it at once would spoil the circle.
                    const double nx = x * c - y * s;
                    y = x * s + y * c;
                    x = nx;
                    amp *= k;
                }
            }
            return;
        }
        default:
            break;
    }
    // Sustained voices: oscillators under an envelope.
    const double rel = release_of(v);
    // Five release times after the note's end, by when an exponential is below one per cent of its
    // level.
    const std::size_t n = frames(dur + rel * 5 + 0.01);
    // Random start phases keep notes begun together from lining up. Three numbers are drawn for
    // any voice that gets here, whether it uses them or not.
    std::array<double, 3> ph{r.uni(), r.uni(), r.uni()};
    double lp1 = 0, lp2 = 0;
    // Cosine and sine of the angle per sample, for the organ's phasor.
    const double rc = std::cos(2 * PI * f / RATE), rs = std::sin(2 * PI * f / RATE);
    double ox = 1, oy = 0;
    Adsr env = [&]() -> Adsr {
        switch (v) {
            case Voice::Square:
            case Voice::Pulse:
                return {0.006, 0.12, 0.65, 0.06, dur};
            case Voice::Organ:
                return {0.015, 0.3, 0.85, 0.05, dur};
            case Voice::Flute:
                return {0.04, 0.2, 0.8, 0.08, dur};
            case Voice::Brass:
                return {0.025, 0.15, 0.7, 0.08, dur};
            case Voice::Accordion:
                return {0.03, 0.3, 0.85, 0.06, dur};
            case Voice::Fiddle:
                return {0.07, 0.4, 0.85, 0.12, dur};
            default:
                // Strings and choir, which swell in slowly. Voices that the loop below doesn't
                // know also pass through here, but add no sound.
                return {v == Voice::Choir ? 0.25 : 0.18, 0.6, 0.9, rel, dur};
        }
    }();
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const double e = env.next();
        double x = 0, cut = 0;
        switch (v) {
            case Voice::Square:
            case Voice::Pulse: {
                const double vib = 1 + (t > 0.18 ? 0.004 * std::sin(2 * PI * 5.5 * t) : 0.0);
                const double dt = f * vib / RATE;
                const double pw = v == Voice::Square ? 0.5 : 0.25;
                double sq = ph[0] < pw ? 1.0 : -1.0;
                sq += music_blep(ph[0], dt);
                // The phase measured from the falling edge, so that the edge too falls on a wrap.
                // With a width of 0.25, phase 0.25 gives 1.0, which wraps to 0.
                double t2 = ph[0] + 1 - pw;
                t2 -= std::floor(t2);
                sq -= music_blep(t2, dt);
                ph[0] += dt;
                ph[0] -= std::floor(ph[0]);
                x = sq * 0.5 * e;
                // The filter's step for a cutoff at five times the note. The cap of 0.9 keeps it
                // below 1, beyond which the one-pole would overshoot its input.
                cut = std::min(0.9, f * 5 / RATE * 2 * PI);
                break;
            }
            case Voice::Organ: {
                // The drawbars from one rotating phasor: sin 2w, 3w and 4w by identities.
                const double s1 = oy, c1 = ox;
                const double s2 = 2 * s1 * c1, c2 = 1 - 2 * s1 * s1;
                const double s3 = s1 * (3 - 4 * s1 * s1), s4 = 2 * s2 * c2;
                const double nx = ox * rc - oy * rs;
                oy = ox * rs + oy * rc;
                ox = nx;
                x = (s1 + 0.5 * s2 + 0.3 * s3 + 0.15 * s4) * 0.45 * e;
                cut = 0.95;
                break;
            }
            case Voice::Flute: {
                const double vib = 1 + (t > 0.12 ? 0.006 * std::sin(2 * PI * 5 * t) : 0.0);
                ph[0] += f * vib / RATE;
                ph[0] -= std::floor(ph[0]);
                // Sine, a little octave and a breath of noise. The noise takes one random number
                // per sample, so a longer flute note shifts the draws of everything after it; the
                // fiddle does the same.
                x = (std::sin(2 * PI * ph[0]) + 0.12 * std::sin(4 * PI * ph[0]) + 0.08 * r.bi()) * e * 0.7;
                cut = 0.9;
                break;
            }
            case Voice::Brass:
            case Voice::Strings:
            case Voice::Choir: {
                // Strings and choir stack three saws, one about 8 cents sharp and one about 7
                // flat, for a slow shimmer. Dividing by the count keeps the stack as loud as the
                // single brass saw.
                const int count = v == Voice::Brass ? 1 : 3;
                static constexpr std::array<double, 3> detune{1.0, 1.0045, 0.9962};
                for (int k = 0; k < count; ++k) {
                    const double dt = f * detune[std::size_t(k)] / RATE;
                    x += (2 * ph[std::size_t(k)] - 1 - music_blep(ph[std::size_t(k)], dt)) / count;
                    ph[std::size_t(k)] += dt;
                    ph[std::size_t(k)] -= std::floor(ph[std::size_t(k)]);
                }
                if (v == Voice::Brass) {
                    x *= e * 0.55;
                    // The cutoff follows the envelope, from 1.5 times the note near silence to 6.5
                    // times at full level, so the tone brightens as it swells.
                    cut = std::min(0.9, (f * (1.5 + 5 * e)) / RATE * 2 * PI);
                } else {
                    x *= e * 0.5;
                    cut = std::min(0.9, (v == Voice::Choir ? 1300.0 : 2600.0) / RATE * 2 * PI);
                }
                break;
            }
            case Voice::Accordion: {
                // Two reeds a few cents apart beating against each other, and
                // the bellows' tremble.
                for (std::size_t k = 0; k < 2; ++k) {
                    // The second reed is about 7 cents sharp: at 440 Hz the two beat a little
                    // under twice a second.
                    const double dt = f * (k ? 1.0042 : 1.0) / RATE;
                    double sq = ph[k] < 0.3 ? 1.0 : -1.0;
                    sq += music_blep(ph[k], dt);
                    double t2 = ph[k] + 0.7;
                    t2 -= std::floor(t2);
                    sq -= music_blep(t2, dt);
                    ph[k] += dt;
                    ph[k] -= std::floor(ph[k]);
                    x += sq * 0.2;
                }
                x *= e * (1 + 0.07 * std::sin(2 * PI * 5.2 * t));
                cut = std::min(0.9, f * 6 / RATE * 2 * PI);
                break;
            }
            case Voice::Fiddle: {
                // A bowed string: a bright saw, a vibrato that grows in, the
                // hair's rasp.
                const double vib = 1 + (t > 0.15 ? 0.0075 * std::sin(2 * PI * 5.8 * t) * std::min(1.0, (t - 0.15) * 4) : 0.0);
                const double dt = f * vib / RATE;
                x = (2 * ph[0] - 1 - music_blep(ph[0], dt)) * 0.45 + 0.04 * r.bi();
                ph[0] += dt;
                ph[0] -= std::floor(ph[0]);
                x *= e;
                cut = std::min(0.9, f * 7 / RATE * 2 * PI);
                break;
            }
            default:
                // Voice::None and any other voice without an oscillator leave here on the first
                // sample, with nothing written.
                return;
        }
        // Two one-pole low-passes: a gentle 12 dB slope.
        lp1 += cut * (x - lp1);
        lp2 += cut * (lp1 - lp2);
        mx.put(start + i, lp2 * vel, pan);
    }
}

// ---- Drums: each hit rendered once, then added at its velocity. ----

enum Drum { Kick, Snare, Hat, OpenHat, ShakerHit, Block, AnvilHit, Rim, Thump, Brush, Tom, DrumCount };

// Renders the drums once into an array indexed by Drum, which DrumCount sizes. The blocks share
// one random stream, so changing their order changes the noise in the later ones.
std::array<Buf, DrumCount> drum_kit(Rng& r) {
    std::array<Buf, DrumCount> kit;
    {
        Buf k = osc(Wave::Sine, glide(150, 48, 0.08), 0.4);
        mul(k, env_perc(0.002, 0.32, 0.4));
        Buf click = highpass(noise(r, Color::White, 0.01), constant(3000), 0.7);
        mul(click, env_perc(0.0005, 0.008, 0.01));
        add(k, click, 0.3);
        // Clipping comes after the click is mixed in, so body and click are pressed together as
        // one sound.
        softclip(k, 1.6);
        kit[Kick] = k;
    }
    {
        Buf s = osc(Wave::Triangle, glide(230, 180, 0.05), 0.25);
        mul(s, env_perc(0.001, 0.1, 0.25));
        Buf n = bandpass(noise(r, Color::White, 0.25), constant(3500), 0.6);
        mul(n, env_perc(0.001, 0.18, 0.25));
        add(s, n, 1.1);
        kit[Snare] = s;
    }
    {
        // Hats sit under 12 kHz: a warm kit, and the top octave stays clear
        // for the air of the room.
        Buf h = lowpass(highpass(noise(r, Color::White, 0.06), constant(7000), 0.7), constant(12000), 0.7);
        mul(h, env_perc(0.0005, 0.04, 0.06));
        kit[Hat] = h;
        Buf o = lowpass(highpass(noise(r, Color::White, 0.3), constant(6000), 0.7), constant(11000), 0.7);
        mul(o, env_perc(0.001, 0.25, 0.3));
        kit[OpenHat] = o;
    }
    {
        // Brushes on a snare: a soft swish of wires.
        Buf b = bandpass(noise(r, Color::Pink, 0.16), constant(3000), 0.6);
        mul(b, env_points({{0, 0}, {0.012, 1}, {0.05, 0.45}, {0.16, 0}}, 0.16));
        kit[Brush] = b;
    }
    {
        // A deep tom, for the bosses' stamping.
        Buf t = osc(Wave::Sine, glide(130, 82, 0.12), 0.45);
        mul(t, env_perc(0.002, 0.4, 0.45));
        Buf skin = bandpass(noise(r, Color::White, 0.05), constant(1200), 0.8);
        mul(skin, env_perc(0.0005, 0.03, 0.05));
        add(t, skin, 0.3);
        softclip(t, 1.3);
        kit[Tom] = t;
    }
    {
        Buf s = bandpass(noise(r, Color::White, 0.08), constant(6000), 1.2);
        mul(s, env_points({{0, 0}, {0.015, 1}, {0.08, 0}}, 0.08));
        kit[ShakerHit] = s;
    }
    kit[Block] = modal({{1.0, 1.0, 0.06}, {2.7, 0.4, 0.03}}, constant(900), 0.12);
    kit[AnvilHit] = modal(metal_bar(0.5, 0.9), constant(820), 0.6);
    {
        Buf rim = modal({{1.0, 1.0, 0.03}, {3.1, 0.5, 0.02}}, constant(1700), 0.06);
        add(rim, highpass(noise(r, Color::White, 0.01), constant(4000), 0.7), 0.4);
        kit[Rim] = rim;
    }
    {
        Buf t = osc(Wave::Sine, glide(80, 42, 0.1), 0.3);
        mul(t, env_perc(0.006, 0.22, 0.3));
        kit[Thump] = t;
    }
    return kit;
}

// Sixteen steps a bar per drum: 'x' a hit, 'o' a soft one, '.' nothing.
struct Pattern {
    // Each line needs sixteen characters, since the renderer reads positions 0 to 15 without
    // looking at the length.
    const char* kick;
    const char* snare;
    const char* hat;
    // The defaults let a pattern stop after the hat's drum. To name a later field, those before it
    // must be given as well, which is why the swing beat writes out an empty extra line to reach
    // its brush.
    Drum hat_drum = Hat;
    const char* extra = "................";
    Drum extra_drum = OpenHat;
    Drum snare_drum = Snare;
};

// The fields go by position: kick, snare, hat, drum for the hat line, extra line, its drum, drum
// for the snare line. The hat line need not be a hat; Tick plays it on the rim.
Pattern pattern_of(Beat b) {
    switch (b) {
        case Beat::Drive:
            return {"x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", Hat, "..............x.", OpenHat};
        case Beat::Swing:
            return {"x.......x.o.....", "....x.......x...", "x..ox..ox..ox..o", Hat, "................", OpenHat, Brush};
        case Beat::Halftime:
            return {"x.......o.......", "........x.......", "x.x.x.x.x.x.x.x.", Hat};
        case Beat::Tick:
            return {"x.......x.......", "....o.......o...", "xoxoxoxoxoxoxoxo", Rim};
        case Beat::March:
            return {"x...x...x...x...", "....x.......x.o.", "x.x.x.x.x.x.x.x.", Hat};
        case Beat::Heart:
            return {"x..o....x..o....", "................", "....o.......o...", ShakerHit};
        case Beat::Industrial:
            return {"x..x..x...x.x...", "....x.......x...", "x.xxx.xxx.xxx.xx", Hat, "x.......x.......", AnvilHit};
        case Beat::Gallop:
            return {"x.....x.x.....x.", "....x.......x...", "x.xxx.xxx.xxx.xx", Hat};
        case Beat::Sparse:
            return {"x.........o.....", "............o...", "....o.......o...", Rim};
        case Beat::Stomp:
            return {"x...x...x...x...", "....x.......x...", "x...x...x...x.x.", Hat, "..x.......x.x...", Tom};
        default:
            return {"x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", Hat};
    }
}

// A stereo reverb: one room, different comb lengths a side so the two
// channels decorrelate. `circular` runs the input twice and keeps the
// second pass, so a loop's reverb tail rings into its start.
void room(Mix& mx, double wet, bool circular) {
    const std::size_t n = mx.l.size();
    Buf mono(n);
    // The input is copied to mono before either channel is touched, so the left side's reverb
    // can't leak into the right's.
    for (std::size_t i = 0; i < n; ++i) mono[i] = 0.5f * (mx.l[i] + mx.r[i]);
    Buf in = mono;
    if (circular) in.insert(in.end(), mono.begin(), mono.end());
    static constexpr std::array<std::array<int, 4>, 2> combs{{{1557, 1617, 1491, 1422}, {1601, 1557 + 23, 1523, 1356}}};
    static constexpr std::array<std::array<int, 2>, 2> passes{{{225, 556}, {248, 579}}};
    for (int side = 0; side < 2; ++side) {
        Buf acc(in.size());
        for (int len : combs[std::size_t(side)]) {
            // The lengths are stretched by 1.3 for a larger room: 1557 becomes 2024 samples.
            std::vector<double> line(std::size_t(len * 1.3));
            double store = 0;
            std::size_t p = 0;
            for (std::size_t i = 0; i < in.size(); ++i) {
                const double out = line[p];
                // A low-pass inside the feedback loop makes the highs die sooner than the lows, as
                // in a real room. The factor 0.86 on the way back must stay below 1, or the echoes
                // would grow instead of fading.
                store = out * 0.6 + store * 0.4;
                line[p] = in[i] * 0.25 + store * 0.86;
                acc[i] += float(out);
                if (++p == line.size()) p = 0;
            }
        }
        // Two all-pass stages in a row smear the combs' echoes into a denser tail.
        for (int len : passes[std::size_t(side)]) {
            std::vector<double> line(static_cast<std::size_t>(len));
            std::size_t p = 0;
            for (float& s : acc) {
                const double buf = line[p];
                const double out = -s + buf;
                line[p] = s + buf * 0.5;
                s = float(out);
                if (++p == line.size()) p = 0;
            }
        }
        Buf& dst = side ? mx.r : mx.l;
        const std::size_t off = circular ? n : 0;
        // The reverb is added on top of the dry sound already in the buffer. In the circular case
        // it is read from the second pass, where the combs are already full of the loop's end.
        for (std::size_t i = 0; i < n; ++i) dst[i] += float(wet * acc[off + i]);
    }
}

// A loop may start anywhere in its circle. It starts within the last
// sixteenth before the downbeat, at the point where the sound on either side
// of the seam is most alike (level, low and high bands, over 20 and 46 ms),
// so no hit falls on it.
void turn_to_quiet_seam(Mix& mx, double span) {
    const std::size_t n = mx.l.size();
    // Tracks under a second are left alone. The windows below must also fit into the track,
    // because k + n - w is unsigned.
    if (n < frames(1.0)) return;
    Buf mid(n), low(n);
    double lp = 0;
    for (std::size_t pass = 0; pass < 2; ++pass)  // twice round, so the filter has settled
        for (std::size_t i = 0; i < n; ++i) {
            mid[i] = 0.5f * (mx.l[i] + mx.r[i]);
            lp += 0.02 * (mid[i] - lp);
            low[i] = float(lp);
        }
    // The tiny added term keeps the logarithm finite in silence, where it gives -120 dB.
    const auto db = [](double e, std::size_t w) { return 10 * std::log10(e / double(w) + 1e-12); };
    // Energy of w samples from a point on, wrapping at the end of the loop. The high band is what
    // the low-pass leaves over, mid minus low, and the buffer passed in is then ignored.
    const auto energy = [&](const Buf& b, std::size_t from, bool high, std::size_t w) {
        double e = 0;
        for (std::size_t j = 0; j < w; ++j) {
            const std::size_t i = (from + j) % n;
            const double v = high ? mid[i] - low[i] : b[i];
            e += v * v;
        }
        return e;
    };
    std::size_t best = 0;
    double best_cost = 1e30;
    // Looks back from the downbeat by at most the given span, and never more than a quarter of the
    // loop, in steps of 11 samples.
    const std::size_t range = std::min(n / 4, frames(span));
    for (std::size_t back = 0; back <= range; back += 11) {
        const std::size_t k = (n - back) % n;
        double cost = 0;
        for (const std::size_t w : {frames(0.02), std::size_t{2048}}) {
            const std::size_t before = (k + n - w) % n;
            for (bool high : {false, true}) {
                const Buf& b = high ? mid : low;
                cost += std::fabs(db(energy(b, before, high, w), w) - db(energy(b, k, high, w), w));
            }
        }
        // The two samples that meet at the seam must be close in both channels.
        const double step = std::max(std::fabs(mx.l[k] - mx.l[(k + n - 1) % n]), std::fabs(mx.r[k] - mx.r[(k + n - 1) % n]));
        // A jump above 0.004 costs more than any ordinary difference in level, so such a point
        // wins only when there is no smoother one.
        cost += step > 0.004 ? 1000 : 0;
        // And quiet: lossy coding then has little to blur there.
        cost += 500 * (std::fabs(mx.l[k]) + std::fabs(mx.r[k]));
        // The strict comparison keeps the first of equal candidates, the one nearest the downbeat.
        if (cost < best_cost) best_cost = cost, best = k;
    }
    // Sample k becomes the first one and what lay before it moves to the end. Both channels must
    // turn by the same amount or the stereo image would shift.
    std::rotate(mx.l.begin(), mx.l.begin() + long(best), mx.l.end());
    std::rotate(mx.r.begin(), mx.r.begin() + long(best), mx.r.end());
}

}  // namespace

// Returns the left and right channels, each as long as track_seconds, at the wanted loudness in
// LUFS. The order of the stages matters: folding the ring, then reverb, seam, gain and fade.
std::vector<Buf> render_score(const Score& s, Rng& r, double target_lufs) {
    const double bar = bar_seconds(s), beat = bar / 4, eighth = beat / 2, step16 = beat / 4;
    const std::size_t len = frames(track_seconds(s));
    const double ring = 4.0;  // room for what rings past the end
    // Notes near the end ring on into the four extra seconds, which are folded back for a loop and
    // cut off otherwise.
    Mix mx{Buf(len + frames(ring)), Buf(len + frames(ring)), len};
    const auto bars = bars_of(s);
    // Takes a place in the bar in eighths and returns seconds. Only whole odd eighths are moved:
    // with a swing of 0.3, place 3 becomes 3.3 eighths while 2 and 2.5 stay put.
    const auto swung = [&](double t_in_bar_eighths) {
        const double whole = std::floor(t_in_bar_eighths);
        const bool off = int(whole) % 2 == 1 && std::fabs(t_in_bar_eighths - whole) < 1e-9;
        return (t_in_bar_eighths + (off ? s.swing : 0.0)) * eighth;
    };

    // The lead.
    for (const LeadNote& n : lead_line(s)) {
        // Bar and place are split so that swing sees eighths within the bar: beat 9.5 is bar 2,
        // eighth 3, and is delayed.
        const double bar_start = std::floor(n.beat / 4) * bar;
        const double t = bar_start + swung((n.beat - std::floor(n.beat / 4) * 4) * 2);
        const double vel = (n.strong ? 1.0 : 0.82) * (0.95 + 0.1 * r.uni());
        play_note(mx, r, s.lead, t, n.length * beat * 0.92, n.midi, vel * 0.32, 0.12);
    }

    const auto kit = drum_kit(r);
    const Pattern pat = pattern_of(s.beat);
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& br = bars[b];
        const double t0 = double(b) * bar;
        const int root = br.chord;
        const bool final_bar = s.once && b + 1 == bars.size();
        const std::array<int, 3> triad{root, root + 2, root + 4};
        // The pad: the chord held through the bar, spread across the field.
        if (s.pad != Voice::None) {
            const double held = final_bar ? bar + s.tail * 0.6 : bar * 0.98;
            for (std::size_t k = 0; k < 3; ++k) {
                const int m = degree_midi(s.tonic - 12, br.scale, triad[k]);
                play_note(mx, r, s.pad, t0, held, m, 0.2, k == 0 ? 0.0 : (k == 1 ? -0.45 : 0.45));
            }
            // The last chord of a once-track doubles its root above and below:
            // it ends on home.
            if (final_bar) {
                play_note(mx, r, s.pad, t0, held, s.tonic, 0.2, 0.0);
                play_note(mx, r, s.pad, t0, held, s.tonic - 24, 0.2, 0.0);
            }
        }
        // The bass: the root on the downbeat, the fifth or a walk after it.
        {
            // The bass lies two octaves under the tonic, or three when the tonic is above 68: 68
            // gives 44, 69 gives 33.
            const int base = s.tonic - (s.tonic > 68 ? 36 : 24);
            const int low = degree_midi(base, br.scale, root);
            const int fifth = degree_midi(base, br.scale, root + 4);
            const Voice bv = s.bass == Bass::Sub ? Voice::Flute : s.bass == Bass::Synth ? Voice::Brass : Voice::Pluck;
            // Pairs of a beat in the bar and a MIDI note, in rising order of beat, since each
            // length is taken from the hit that follows.
            std::vector<std::pair<double, int>> hits;
            if (final_bar) {
                hits = {{0, low}};
            } else if (s.bass == Bass::Walking) {
                const int next = b + 1 < bars.size() ? bars[b + 1].chord : root;
                // The walk's last beat leans into the next bar's root from a semitone away: from
                // below if the next chord's degree is higher, otherwise from above. Moving from
                // degree 0 to 3 it lands one semitone under degree 3. The last bar has no next and
                // aims at its own root.
                hits = {{0, low}, {1, fifth}, {2, low + 12}, {3, degree_midi(base, br.scale, next) + (next > root ? -1 : 1)}};
            } else if (br.energy == 0) {
                hits = {{0, low}};
            } else {
                // The root through the bar, the fifth only on the last beat, so
                // the harmony moves at the bar lines.
                hits = {{0, low}, {1.5, low}, {2, low + 12}, {3, fifth}, {3.5, low}};
            }
            for (std::size_t h = 0; h < hits.size(); ++h) {
                // Each note lasts nine tenths of the way to the next hit, the last one to the bar
                // line: from 1.5 to 2 that is 0.45 of a beat.
                const double next = h + 1 < hits.size() ? hits[h + 1].first : 4.0;
                const double dur = final_bar ? bar + s.tail * 0.5 : (next - hits[h].first) * beat * 0.9;
                play_note(mx, r, bv, t0 + swung(hits[h].first * 2), dur, hits[h].second, h == 0 ? 0.42 : 0.34, 0.0);
            }
        }
        // The arpeggio, when the section is at its fullest.
        if (s.arp != Voice::None && br.energy >= 2 && !final_bar) {
            for (int e = 0; e < 8; ++e) {
                static constexpr std::array<int, 8> order{0, 1, 2, 1, 0, 1, 2, 1};
                const int m = degree_midi(s.tonic + 12, br.scale, triad[std::size_t(order[std::size_t(e)])]);
                play_note(mx, r, s.arp, t0 + swung(e), eighth * 0.8, m, 0.1, -0.35);
            }
        }
        // The beat: lighter in a sparse section, a single hit on a final bar.
        const auto hit = [&](Drum d, double at, double vel, double place) {
            const std::size_t start = frames(t0 + at);
            const Pan pan(place);
            for (std::size_t i = 0; i < kit[d].size(); ++i) mx.put(start + i, kit[d][i] * vel, pan);
        };
        if (final_bar) {
            hit(Kick, 0, 0.6, 0);
            hit(OpenHat, 0, 0.2, 0.3);
            // The final bar also goes without the colours of the place further down, so that
            // nothing new starts while the chord rings out.
            continue;
        }
        for (int st = 0; st < 16; ++st) {
            // The eighth is swung as a whole and the sixteenth after it moves along: step 7 is the
            // swung place of eighth 3 plus one sixteenth.
            const double at = swung(st / 2) + (st % 2 ? step16 : 0.0);
            // A dot gives 0, which counts as false, so the tests below play only marked steps.
            const auto level = [&](const char* line) { return line[st] == 'x' ? 1.0 : line[st] == 'o' ? 0.55 : 0.0; };
            const double light = br.energy == 0 ? 0.6 : 1.0;
            // A loop's seam lies in its last sixteenth: nothing starts there.
            const bool seam_bar = !s.once && b + 1 == bars.size();
            if (seam_bar && st == 15) continue;
            if (double v = level(pat.kick)) hit(s.beat == Beat::Heart ? Thump : Kick, at, 0.42 * v, 0.0);
            if (double v = level(pat.snare); v && br.energy > 0) hit(pat.snare_drum, at, (pat.snare_drum == Brush ? 0.45 : 0.3) * v, 0.05);
            if (double v = level(pat.hat)) hit(pat.hat_drum, at, 0.13 * v * light, 0.35);
            if (double v = level(pat.extra); v && br.energy > 0) hit(pat.extra_drum, at, (pat.extra_drum == Tom ? 0.3 : 0.12) * v, -0.3);
            // A fill into each new phrase (not at a loop's end: its seam lies there).
            if (br.in_phrase == br.phrase_len - 1 && st >= 12 && br.energy > 0 && !seam_bar)
                hit(pat.snare_drum, at, 0.16 + 0.04 * (st - 12), -0.1);
            if ((s.colours & Shaker) && st % 2 == 1) hit(ShakerHit, at, 0.08 * light, -0.45);
            if ((s.colours & WoodBlock) && (st == 6 || st == 14)) hit(Block, at, 0.18, -0.5);
            if ((s.colours & Anvil) && st == 0 && b % 2 == 1) hit(AnvilHit, at, 0.08, 0.5);
        }
        // Colours of the place.
        if (s.colours & Chimes) {
            // Moves through root, third and fifth from bar to bar, two octaves above the tonic.
            const int m = degree_midi(s.tonic + 24, br.scale, triad[b % 3]);
            play_note(mx, r, Voice::Glass, t0 + 3 * beat, beat, m, 0.06, 0.6);
        }
        if (s.colours & Bubbles) {
            for (int k = 0; k < 3; ++k) {
                // Each of the bar's three bubbles draws its own start, pitch and length. Starts
                // stay within the first nine tenths of the bar.
                const double at = r.uni() * bar * 0.9, f = r.range(500, 1300), d = 0.05 + 0.04 * r.uni();
                Buf bub = osc(Wave::Sine, glide(f, f * 1.8, d), d);
                mul(bub, env_perc(0.002, d, d));
                const Pan pan(r.bi() * 0.7);
                for (std::size_t i = 0; i < bub.size(); ++i) mx.put(frames(t0 + at) + i, bub[i] * 0.03, pan);
            }
        }
        if (s.colours & Crackle) {
            Buf c = highpass(crackle(r, constant(14), bar, 1.0, 0.3), constant(2500), 0.7);
            const Pan side(-0.6);
            for (std::size_t i = 0; i < c.size(); ++i) mx.put(frames(t0) + i, c[i] * 0.05, side);
        }
        if ((s.colours & Creak) && b % 2 == 0) {
            Buf c = bandpass(noise(r, Color::Pink, beat), ramp(300, 500, beat), 9.0);
            mul(c, env_points({{0, 0}, {beat * 0.4, 1}, {beat, 0}}, beat));
            const Pan side(0.5);
            for (std::size_t i = 0; i < c.size(); ++i) mx.put(frames(t0 + 2.5 * beat) + i, c[i] * 0.06, side);
        }
        // On the fourth bar of every four, at the last beat.
        if ((s.colours & Steam) && b % 4 == 3) {
            Buf c = highpass(noise(r, Color::White, beat), constant(3000), 0.7);
            mul(c, env_points({{0, 0}, {0.05, 1}, {beat, 0}}, beat));
            const Pan side(0.6);
            for (std::size_t i = 0; i < c.size(); ++i) mx.put(frames(t0 + 3 * beat) + i, c[i] * 0.03, side);
        }
    }

    // What rings past the end of a loop sounds again at its start.
    if (!s.once) {
        // Sample len + i is added to sample i, so the end of the last bar is heard under the first
        // when the loop comes round.
        for (std::size_t i = len; i < mx.l.size(); ++i) {
            mx.l[i - len] += mx.l[i];
            mx.r[i - len] += mx.r[i];
        }
    }
    // Cut before the reverb, because the circular pass repeats the buffer as it is and would
    // otherwise loop at the wrong length.
    mx.l.resize(len);
    mx.r.resize(len);
    room(mx, s.room, !s.once);
    // Done after the reverb, since the seam has to be judged on the sound that is actually heard.
    if (!s.once) turn_to_quiet_seam(mx, step16);

    // Levels: the whole track's loudness on target, peaks softly held under
    // -3 dBFS. The knee takes a little loudness, so the gain is found twice.
    for (Buf* c : {&mx.l, &mx.r}) {
        // Removes each channel's constant offset before the gain, so the knee bends both halves of
        // the wave alike.
        double mean = 0;
        for (float v : *c) mean += v;
        mean /= double(std::max<std::size_t>(len, 1));
        for (float& v : *c) v = float(v - mean);
    }
    // The ceiling is about 0.708 and the knee, where the bending begins, about 0.496.
    const double ceiling = std::pow(10.0, -3.0 / 20.0), knee = ceiling * 0.7;
    // Each pass starts again from these copies with the total gain so far; bending an already bent
    // signal would flatten it further every time.
    const Buf raw_l = mx.l, raw_r = mx.r;
    double g = 1.0;
    for (int pass = 0; pass < 3; ++pass) {
        const double miss = target_lufs - integrated_lufs(Channels{mx.l, mx.r}, RATE);
        // The first pass is never skipped, even when the level already fits, because it is what
        // holds down the peaks.
        if (pass > 0 && std::fabs(miss) < 0.05) break;
        g *= std::pow(10.0, miss / 20.0);
        mx.l = raw_l, mx.r = raw_r;
        for (Buf* c : {&mx.l, &mx.r}) {
            for (float& v : *c) {
                const double a = std::fabs(v * g);
                // Below the knee nothing changes; above it the curve goes on with the same slope
                // and levels out towards the ceiling. A peak of 1.0 becomes 0.496 + 0.212 *
                // tanh(2.375), about 0.704.
                const double o = a <= knee ? a : knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
                v = float(v < 0 ? -o : o);
            }
        }
    }
    // A loop must not fade, as its end runs into its start. For a track played once the fade comes
    // after the gain, so it doesn't affect the loudness measured. The lengths are held to len so
    // that a very short track can't make the index run below zero.
    if (s.once) {
        // The tail dies away to silence over its last second.
        const std::size_t fade = std::min(len, frames(1.0)), quiet = std::min(len, frames(0.25));
        for (Buf* c : {&mx.l, &mx.r}) {
            for (std::size_t i = 0; i < fade; ++i) {
                const double x = double(i) / double(fade);
                (*c)[len - fade + i] *= float(0.5 + 0.5 * std::cos(PI * x));
            }
            for (std::size_t i = len - quiet; i < len; ++i) (*c)[i] = 0;
        }
    }
    return {std::move(mx.l), std::move(mx.r)};
}

}  // namespace kestrova::sound
