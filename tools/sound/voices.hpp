#pragma once
// The miners' voices: formant synthesis of nonsense syllables, so one clip
// serves every language. A glottal pulse with jitter and shimmer, breath
// noise and four formant resonators that move along a path of vowels, under
// a pitch contour; consonants around the vowels: plosives (a closure, a
// burst, aspiration), fricatives (noise in their own band), nasals (a murmur
// through the nose) and a rolled r, each pulling the formants toward its
// place in the mouth.

#include <string>
#include <vector>

#include "catalogue.hpp"
#include "dsp.hpp"

namespace kestrova::sound {

// One syllable: its consonants before and after a nucleus of vowels (a e i o
// u, 'y' a neutral schwa) spread evenly over what the consonants leave.
// Consonants: p t k b d g (plosives), f s x (sh) v z (fricatives), h (breath),
// m n (nasals), r (rolled); an empty nucleus leaves the consonants alone.
struct Syllable {
    double at, length;  // seconds, consonants included
    std::string onset;
    std::string vowels;
    std::string coda = "";
    double level = 1.0;
};

struct Speaker {
    double f0 = 130;            // Hz, the contour's 0 semitones
    double formant_shift = 1.0; // the size of the throat
    double jitter = 0.01;       // period-to-period wobble of the pitch, as a ratio
    double shimmer = 0.08;      // period-to-period wobble of the level
    double breath = 0.08;       // noise beside the pulse
    double nasal = 0.0;         // a nasal murmur and a dip in the middle formants
    double vibrato_hz = 5.0, vibrato = 0.0;
    double subharmonic = 0.0;   // every other pulse weaker: a rough, low rasp
    double clicks = 0.0;        // bone clicks between the syllables
    double hollow = 0.0;        // a tube's resonance, the upper formants thinned
    double open = 0.42;         // the glottis's open share of a period: less is pressed and bright
    double bandwidth = 1.0;     // of the formants: more is a duller, softer throat
    double rattle = 0.0;        // a chattering jaw: the voice trembles at about 9 Hz
};

struct Line {
    std::vector<std::pair<double, double>> pitch;  // (s, semitones from f0)
    std::vector<Syllable> syllables;
};

Buf speak(Rng& r, double len, const Speaker& who, const Line& line);

// The four races' speakers: 0 miner, 1 goblin, 2 dwarf, 3 skeleton.
Speaker race_speaker(int race);

// The 20 voice lines, race * 5 + kind (0 a remark on a bomb, 1 hurt, 2 death,
// 3 victory, 4 the emote call).
std::vector<Row> voice_rows();

}  // namespace kestrova::sound
