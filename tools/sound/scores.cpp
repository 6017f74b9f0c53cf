// The 27 tracks' scores, by track number. Chords are scale degrees a bar;
// motifs are one bar of lead in eighths (see music.hpp).

#include "music.hpp"

namespace kestrova::sound {
namespace {

using enum Scale;
using V = Voice;

// Lead motifs by character.
constexpr const char* kBright = "0:1 1:1 2:2 4:1 3:1 2:2";
// Each token is a step, a colon and a length in eighths; a bare dash is a rest of one eighth. The
// lengths of every motif here add up to 8, a full bar: this one is 3 + 1 + 2 + 2. A new or changed
// motif has to keep that sum, which the compiler cannot check inside a string. Steps count from 0,
// while the chord lists in the table below count from 1.
constexpr const char* kBrightAnswer = "4:3 5:1 4:2 2:2";
// The dash takes its place in the sum: 1 + 1 + 1 + 1 + 2 + 1 + 1 makes 8. Without it the bar would
// be an eighth short.
constexpr const char* kBouncy = "0:1 - 2:1 4:1 4:2 2:1 0:1";
constexpr const char* kBouncyB = "2:1 4:1 5:1 4:1 2:2 - 1:1";
constexpr const char* kDriving = "0:1 0:1 2:1 0:1 4:2 2:1 1:1";
// Five tracks share this as their contrasting section: Trilho, RetaFinal, Chefe, Paiol and
// Britagem. An edit here changes all of them.
constexpr const char* kDrivingB = "4:2 3:1 2:1 0:2 2:2";
// Eight single eighths with no rest and no held note, so the ticking is in the line itself.
// VeskoCurto and Gaiolas both pair it with kTickingB.
constexpr const char* kTicking = "4:1 2:1 0:1 2:1 4:1 5:1 4:1 2:1";
constexpr const char* kTickingB = "0:1 1:1 2:1 4:1 2:1 1:1 0:2";
// The lilt is written into the lengths: a long and a short, 3 + 1, before two even notes of 2.
constexpr const char* kSwing = "0:3 2:1 4:2 7:2";
constexpr const char* kSwingB = "4:2 5:1 4:1 2:3 1:1";
// Each note lasts one eighth and is followed by a rest of one, four of each to the bar. The rests
// make it staccato; writing 0:2 instead of "0:1 -" would fill the same time with a held note.
constexpr const char* kStaccato = "0:1 - 4:1 - 4:1 - 7:1 -";
constexpr const char* kStaccatoB = "4:1 3:1 2:1 - 0:1 - 2:1 -";
constexpr const char* kDark = "0:4 2:2 1:2";
// These are kDark's lengths turned round, 2 + 2 + 4 for 4 + 2 + 2, so the line moves first and
// then settles on 0. FundoDoPoco, ChefeFundo, Coracao and Alagada all use it.
constexpr const char* kDarkB = "2:2 1:2 0:4";
constexpr const char* kUrgent = "0:1 2:1 4:1 2:1 0:1 2:1 4:1 6:1";
constexpr const char* kRelaxed = "4:2 2:2 0:3 1:1";
constexpr const char* kRelaxedB = "2:3 3:1 4:4";
// Half of the bar is the held 7 at the end. Victory and FimFase, the two tracks of a single
// four-bar section, are both built on this motif.
constexpr const char* kFanfare = "0:1 2:1 4:2 7:4";
// A minus joined to a number is a step below 0, here -1 for two eighths. Only a dash standing
// alone is a rest, so a space slipped in after the minus would change the meaning.
constexpr const char* kMystery = "0:2 1:2 2:2 -1:2";
constexpr const char* kMysteryB = "4:3 3:1 2:2 1:2";
// Besides Chefe and Britagem, MaeKelmita takes this for its fourth section, between its own two
// motifs.
constexpr const char* kHeavy = "0:2 0:1 1:1 2:2 0:2";
constexpr const char* kCalm = "2:2 1:1 0:1 4:4";
constexpr const char* kCalmB = "4:2 5:2 4:2 2:2";
constexpr const char* kMenace = "0:1 1:1 0:2 -3:2 0:2";
// Two notes of half a bar each, the fewest of any motif here, which leaves the beat and the pads
// exposed.
constexpr const char* kPulse = "0:4 2:4";
constexpr const char* kEpic = "0:2 4:2 7:2 6:1 4:1";
// Starts on 7, the highest step of kEpic, and comes down to 2, so it answers that motif's climb.
constexpr const char* kEpicB = "7:3 6:1 4:2 2:2";
constexpr const char* kBitter = "4:3 2:1 0:2 1:2";
constexpr const char* kTriumph = "0:1 2:1 4:2 4:1 5:1 7:2";
constexpr const char* kTriumphB = "7:2 5:2 4:3 2:1";
constexpr const char* kBells = "4:2 7:2 2:2 4:2";
// The rests fall on the third and sixth eighths, which splits the bar into groups of 3 + 3 + 2
// instead of four even pairs.
constexpr const char* kRattle = "0:1 0:1 - 2:1 4:1 - 2:1 1:1";
constexpr const char* kWater = "0:3 2:1 4:3 2:1";
constexpr const char* kRipple = "0:2 1:1 2:1 4:2 2:2";

// Makes one section, so the table can leave out the usual energy of 1 and minor of false. The
// arguments go by position: to set minor, energy has to be written too, as FinalOuro's last
// section does. Energy runs from 0 to 2 in the table. The bars are a whole multiple of the chords
// given, 8 with 4, 4 with 2 or 4 with 4, so at a chord a bar no section stops partway through its
// list.
Section sec(int bars, std::vector<int> chords, const char* motif, int energy = 1, bool minor = false) {
    // The chords came in by value, so the move passes their storage on instead of copying it. The
    // braces fill the section by position, so this order has to match Section's.
    return {bars, std::move(chords), motif, energy, minor};
}

// The position in this list is the track number: entry 14 is Coracao. Inserting or moving a row
// renumbers those after it, and the numbers in the comments must follow. The flag near the end of
// a row is true just for the tracks that play once, 9, 16 and 26, and the value after it is above
// zero only in those. Colours combine with |, as in Anvil | Steam, and NoColour stands for none. A
// track's length is the sum of its sections: Coracao has 4 + 8 + 8 = 20 bars.
const std::vector<Score> kScores = {
    // 0 Menu: friendly, adventurous.
    {"Menu", 112, 72, Major,
     {sec(8, {1, 5, 6, 4}, kBright), sec(8, {1, 5, 6, 4}, kBright, 2), sec(8, {4, 5, 3, 6}, kBrightAnswer, 2),
      sec(8, {1, 5, 6, 4}, kBright, 2)},
     V::Mallet, V::Strings, V::Glass, Bass::Pluck, Beat::Straight, Shaker, 0.0, false, 0, 0.3},
    // 1 Galeria: a bouncy mine groove.
    {"Galeria", 124, 69, Dorian,
     {sec(8, {1, 4, 1, 5}, kBouncy), sec(8, {1, 4, 7, 4}, kBouncy, 2), sec(8, {4, 5, 1, 7}, kBouncyB, 2),
      sec(8, {1, 4, 1, 5}, kBouncy, 1), sec(8, {4, 5, 1, 7}, kBouncyB, 2)},
     V::Pluck, V::Organ, V::Mallet, Bass::Walking, Beat::Straight, WoodBlock, 0.15, false, 0, 0.25},
    // 2 Trilho: a driving rail rhythm.
    {"Trilho", 140, 64, Minor,
     {sec(8, {1, 6, 7, 1}, kDriving), sec(8, {1, 6, 7, 5}, kDriving, 2), sec(8, {6, 7, 1, 4}, kDrivingB, 2),
      sec(8, {1, 6, 7, 1}, kDriving, 1), sec(8, {4, 5, 6, 7}, kDrivingB, 2), sec(8, {1, 6, 7, 5}, kDriving, 2)},
     V::Square, V::Strings, V::Pluck, Bass::Synth, Beat::Gallop, Anvil, 0.0, false, 0, 0.22},
    // 3 VeskoCurto: fast, ticking.
    {"VeskoCurto", 152, 74, Minor,
     {sec(8, {1, 7, 6, 5}, kTicking), sec(8, {1, 7, 6, 5}, kTicking, 2), sec(8, {4, 1, 4, 5}, kTickingB, 2),
      sec(8, {1, 7, 6, 5}, kTicking, 1), sec(8, {6, 7, 1, 5}, kTickingB, 2), sec(8, {1, 7, 6, 5}, kTicking, 2)},
     V::Pulse, V::Organ, V::Glass, Bass::Synth, Beat::Tick, WoodBlock, 0.0, false, 0, 0.22},
    // 4 VeioDeOuro: bright swing.
    {"VeioDeOuro", 118, 65, Major,
     {sec(8, {1, 6, 2, 5}, kSwing), sec(8, {1, 6, 2, 5}, kSwing, 2), sec(8, {4, 3, 2, 5}, kSwingB, 2),
      sec(8, {1, 6, 2, 5}, kSwing, 2), sec(8, {4, 3, 2, 5}, kSwingB, 1)},
     V::Brass, V::Organ, V::Bell, Bass::Walking, Beat::Swing, Chimes, 0.33, false, 0, 0.28},
    // 5 TintaFresca: playful staccato.
    {"TintaFresca", 128, 72, Lydian,
     {sec(8, {1, 2, 6, 5}, kStaccato), sec(8, {1, 2, 6, 5}, kStaccato, 2), sec(8, {6, 2, 3, 5}, kStaccatoB, 2),
      sec(8, {1, 2, 6, 5}, kStaccato, 2), sec(8, {6, 2, 3, 5}, kStaccatoB, 1)},
     V::Mallet, V::Strings, V::Pluck, Bass::Pluck, Beat::March, Shaker, 0.0, false, 0, 0.25},
    // 6 FundoDoPoco: dark, sparse, pulsing.
    {"FundoDoPoco", 96, 72, Minor,
     {sec(4, {1, 6}, kDark, 0), sec(8, {1, 6, 4, 5}, kDark), sec(8, {6, 4, 1, 5}, kDarkB), sec(8, {1, 6, 4, 5}, kDark, 2),
      sec(8, {6, 4, 1, 5}, kDarkB)},
     V::Flute, V::Choir, V::Glass, Bass::Sub, Beat::Halftime, Crackle, 0.0, false, 0, 0.4},
    // 7 RetaFinal: urgent.
    {"RetaFinal", 160, 64, Minor,
     {sec(8, {1, 7, 6, 7}, kUrgent, 2), sec(8, {4, 5, 6, 7}, kDrivingB, 2), sec(8, {1, 7, 6, 5}, kUrgent, 2)},
     V::Square, V::Strings, V::Pluck, Bass::Synth, Beat::Drive, Anvil, 0.0, false, 0, 0.2},
    // 8 Resultados: relaxed.
    {"Resultados", 96, 70, Major,
     {sec(4, {1, 4}, kRelaxed, 0), sec(8, {1, 6, 2, 5}, kRelaxed), sec(8, {4, 5, 3, 6}, kRelaxedB, 2)},
     V::Pluck, V::Strings, V::Bell, Bass::Walking, Beat::Swing, Shaker, 0.25, false, 0, 0.35},
    // 9 Victory: a fanfare, once.
    {"Victory", 120, 72, Major, {sec(4, {1, 4, 5, 1}, kFanfare, 2)},
     V::Brass, V::Strings, V::Bell, Bass::Pluck, Beat::March, Chimes, 0.0, true, 1.0, 0.3},
    // 10 Boca: mysterious.
    {"Boca", 100, 74, Dorian,
     {sec(8, {1, 7, 1, 4}, kMystery, 0), sec(8, {1, 7, 4, 5}, kMystery), sec(8, {3, 4, 7, 1}, kMysteryB),
      sec(8, {1, 7, 4, 5}, kMystery, 2)},
     V::Flute, V::Choir, V::Glass, Bass::Sub, Beat::Sparse, Creak, 0.0, false, 0, 0.42},
    // 11 Chefe: heavy.
    {"Chefe", 136, 66, Minor,
     {sec(8, {1, 6, 1, 7}, kHeavy), sec(8, {1, 6, 4, 5}, kHeavy, 2), sec(8, {6, 7, 1, 5}, kDrivingB, 2),
      sec(8, {1, 6, 4, 5}, kHeavy, 2)},
     V::Brass, V::Organ, V::Pluck, Bass::Synth, Beat::Industrial, Anvil, 0.0, false, 0, 0.25},
    // 12 Mapa: calm exploration.
    {"Mapa", 84, 67, Major,
     {sec(8, {1, 4, 6, 5}, kCalm), sec(8, {4, 1, 2, 5}, kCalmB), sec(8, {1, 4, 6, 5}, kCalm, 2)},
     V::Pluck, V::Strings, V::Mallet, Bass::Pluck, Beat::Sparse, Shaker, 0.0, false, 0, 0.38},
    // 13 ChefeFundo: menacing.
    {"ChefeFundo", 110, 73, Phrygian,
     {sec(8, {1, 2, 1, 7}, kMenace), sec(8, {1, 2, 6, 7}, kMenace, 2), sec(8, {4, 2, 1, 7}, kDarkB, 2),
      sec(8, {1, 2, 6, 7}, kMenace, 2)},
     V::Organ, V::Choir, V::Pluck, Bass::Synth, Beat::Industrial, Steam, 0.0, false, 0, 0.3},
    // 14 Coracao: a heartbeat pulse under choir pads.
    {"Coracao", 72, 71, Minor,
     {sec(4, {1, 6}, kPulse, 0), sec(8, {1, 6, 4, 5}, kPulse), sec(8, {6, 4, 7, 5}, kDarkB)},
     V::Flute, V::Choir, V::Glass, Bass::Sub, Beat::Heart, NoColour, 0.0, false, 0, 0.45},
    // 15 MaeKelmita: epic.
    {"MaeKelmita", 144, 74, HarmonicMinor,
     {sec(8, {1, 6, 4, 5}, kEpic), sec(8, {1, 6, 4, 5}, kEpic, 2), sec(8, {6, 4, 1, 5}, kEpicB, 2),
      sec(8, {1, 6, 4, 5}, kHeavy, 2), sec(8, {4, 5, 6, 5}, kEpicB, 2), sec(8, {1, 6, 4, 5}, kEpic, 2)},
     V::Brass, V::Choir, V::Pluck, Bass::Synth, Beat::Gallop, Anvil, 0.0, false, 0, 0.3},
    // 16 FinalOuro: bittersweet, once; the major turns minor.
    {"FinalOuro", 76, 75, Major,
     {sec(8, {1, 6, 4, 5}, kBitter), sec(4, {4, 5, 4, 1}, kRelaxed, 1, true)},
     V::Flute, V::Strings, V::Bell, Bass::Pluck, Beat::Sparse, NoColour, 0.0, true, 2.1, 0.4},
    // 17 FinalVerdadeiro: triumphant, warm.
    {"FinalVerdadeiro", 92, 74, Major,
     {sec(4, {1, 4}, kTriumph, 0), sec(8, {1, 5, 6, 4}, kTriumph), sec(8, {4, 5, 3, 6}, kTriumphB, 2),
      sec(8, {1, 5, 6, 4}, kTriumph, 2), sec(8, {4, 5, 3, 6}, kTriumphB, 2)},
     V::Brass, V::Strings, V::Bell, Bass::Pluck, Beat::March, Chimes, 0.0, false, 0, 0.35},
    // 18 Paiol: crackling tension.
    {"Paiol", 120, 69, Minor,
     {sec(8, {1, 7, 6, 7}, kDark), sec(8, {1, 7, 6, 5}, kDriving, 2), sec(8, {6, 7, 1, 5}, kDrivingB),
      sec(8, {1, 7, 6, 5}, kDriving, 2)},
     V::Pulse, V::Strings, V::Pluck, Bass::Synth, Beat::Straight, Crackle, 0.0, false, 0, 0.28},
    // 19 Cristal: glassy bells.
    {"Cristal", 100, 64, Major,
     {sec(8, {1, 3, 4, 5}, kBells), sec(8, {1, 3, 4, 5}, kBells, 2), sec(8, {6, 4, 2, 5}, kCalmB, 2),
      sec(8, {1, 3, 4, 5}, kBells, 2)},
     V::Bell, V::Strings, V::Glass, Bass::Sub, Beat::Sparse, Chimes, 0.0, false, 0, 0.45},
    // 20 Britagem: industrial rhythm.
    {"Britagem", 126, 67, Minor,
     {sec(8, {1, 4, 1, 5}, kHeavy), sec(8, {1, 4, 6, 5}, kHeavy, 2), sec(8, {6, 4, 7, 5}, kDrivingB, 2),
      sec(8, {1, 4, 6, 5}, kHeavy, 2)},
     V::Square, V::Organ, V::Pluck, Bass::Synth, Beat::Industrial, Anvil | Steam, 0.0, false, 0, 0.22},
    // 21 Escorada: creaking wood.
    {"Escorada", 108, 74, Minor,
     {sec(8, {1, 4, 6, 5}, kRattle), sec(8, {1, 4, 6, 5}, kRattle, 2), sec(8, {6, 7, 4, 5}, kMysteryB),
      sec(8, {1, 4, 6, 5}, kRattle, 2)},
     V::Pluck, V::Organ, V::Mallet, Bass::Walking, Beat::Straight, Creak | WoodBlock, 0.1, false, 0, 0.3},
    // 22 Ramal: rail swing.
    {"Ramal", 132, 69, Major,
     {sec(8, {1, 6, 2, 5}, kSwing), sec(8, {1, 4, 2, 5}, kBouncy, 2), sec(8, {4, 3, 2, 5}, kSwingB, 2),
      sec(8, {1, 6, 2, 5}, kSwing, 2)},
     V::Brass, V::Organ, V::Pluck, Bass::Walking, Beat::Swing, Shaker, 0.3, false, 0, 0.25},
    // 23 Gaiolas: mechanical.
    {"Gaiolas", 116, 71, Minor,
     {sec(8, {1, 6, 7, 5}, kTicking), sec(8, {1, 6, 7, 5}, kTicking, 2), sec(8, {4, 6, 7, 1}, kTickingB, 2),
      sec(8, {1, 6, 7, 5}, kTicking, 2)},
     V::Mallet, V::Organ, V::Pluck, Bass::Synth, Beat::Tick, Anvil | WoodBlock, 0.0, false, 0, 0.25},
    // 24 Termal: bubbling warmth.
    {"Termal", 92, 65, Lydian,
     {sec(4, {1, 2}, kWater, 0), sec(8, {1, 2, 6, 5}, kWater), sec(8, {4, 2, 3, 5}, kRelaxedB, 2),
      sec(8, {1, 2, 6, 5}, kWater, 2)},
     V::Organ, V::Strings, V::Mallet, Bass::Sub, Beat::Swing, Bubbles | Steam, 0.2, false, 0, 0.38},
    // 25 Alagada: watery.
    {"Alagada", 88, 73, Minor,
     {sec(4, {1, 6}, kRipple, 0), sec(8, {1, 6, 4, 5}, kRipple), sec(8, {6, 4, 7, 5}, kDarkB, 2),
      sec(8, {1, 6, 4, 5}, kRipple, 2)},
     V::Flute, V::Choir, V::Pluck, Bass::Sub, Beat::Swing, Bubbles, 0.0, false, 0, 0.48},
    // 26 FimFase: bright, once.
    {"FimFase", 128, 67, Major, {sec(4, {1, 4, 5, 1}, kFanfare, 2)},
     V::Mallet, V::Strings, V::Bell, Bass::Pluck, Beat::Straight, Chimes, 0.0, true, 1.0, 0.3},
};

}  // namespace

// Hands out the one table by reference, so nothing is copied and pointers to its entries stay good
// while the program runs. The table is filled during start-up, so call this from main onwards and
// not from another unit's static initializer.
const std::vector<Score>& scores() { return kScores; }

}  // namespace kestrova::sound
