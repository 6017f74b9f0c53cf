#pragma once
// The music sequencer: a score is data (tempo, key and scale, a form of 4-
// and 8-bar sections, each with its chords a bar and a theme of four bars or
// more for the lead, the instruments, the beat) and the sequencer turns it
// into a stereo mix with one shared reverb. A looping track is rendered circularly: what rings
// past its end sounds again at its start, so the seam cannot be heard.

#include <string>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

enum class Scale { Major, Minor, Dorian, Lydian, Phrygian, HarmonicMinor };
enum class Voice {
    None, Square, Pulse, Pluck, Mallet, Bell, Glass, Organ, Brass, Flute, Strings, Choir,
    Accordion, Fiddle, Kalimba, Guitar, Harp,
};
enum class Bass { Pluck, Sub, Synth, Walking };
enum class Beat { Straight, Drive, Swing, Halftime, Tick, March, Heart, Industrial, Gallop, Sparse, Stomp };
// Colours a track may add over its beat.
enum Colour : unsigned {
    NoColour = 0,
    Anvil = 1,
    Shaker = 2,
    WoodBlock = 4,
    Bubbles = 8,
    Crackle = 16,
    Creak = 32,
    Steam = 64,
    Chimes = 128,
};

struct Section {
    int bars;
    std::vector<int> chords;  // scale degrees 1..7, one a bar, repeated to fill the section
    // The lead's theme, bars apart by '|', each bar eight eighths of
    // "step:length" tokens, steps counted in the scale from the bar's chord
    // root (0 the root, 2 its third, 4 its fifth), '-' a rest. A section
    // longer than its theme plays it again, answering it; every phrase
    // closes on a chord tone, the section's last on the root.
    std::string theme;
    int energy = 1;  // 0 sparse, 1 full, 2 full with the arpeggio
    bool minor = false;  // the section turns to the tonic's minor
};

struct Score {
    const char* name;
    double bpm;
    int tonic;  // MIDI note of the key's tonic, in the lead's octave
    Scale scale;
    std::vector<Section> form;
    Voice lead, pad, arp;
    Bass bass;
    Beat beat;
    unsigned colours = NoColour;
    double swing = 0.0;  // delay of the off eighths, as a share of an eighth
    bool once = false;   // ends on the tonic and dies away instead of looping
    double tail = 0.0;   // seconds after the last bar (tracks that play once)
    double room = 0.3;   // the reverb's share
};

// One note of the lead, in beats from the track's start.
struct LeadNote {
    double beat, length;
    int midi;
    bool strong;      // on beat 1 or 3 of its bar
    bool chord_tone;  // a tone of the bar's chord
};

int total_bars(const Score& s);
double bar_seconds(const Score& s);
double track_seconds(const Score& s);
std::vector<LeadNote> lead_line(const Score& s);
// What a score must keep to: phrases of 4 or 8 bars, themes of at least four
// bars of eight eighths each, strong-beat lead notes on chord tones at least
// 80 % of the time, no lead leap above an octave, a once-track ending on its
// tonic chord. Empty when it does.
std::string score_faults(const Score& s);

// Left and right channels of the whole track, at target_lufs over its whole
// length (K-weighted, sound/loudness.hpp).
std::vector<Buf> render_score(const Score& s, Rng& r, double target_lufs);

const std::vector<Score>& scores();  // the 27 tracks, by number

}  // namespace kestrova::sound
