#pragma once
// Every clip the program carries, in the order of the carried-clip table:
// the 133 effects, the 20 voice lines, the 14 emote sounds, the 9 jingles and
// the 27 music tracks.

#include <cstdint>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

enum class Kind : std::uint8_t { Effect, VoiceLine, EmoteSound, Jingle, MusicTrack };

// Level groups: every clip of a group is brought to the group's loudness, so
// like sounds sit alike in the mix and the groups keep their order (a blast
// over a knock over a fuse's hiss). Loudness is K-weighted (sound/loudness.hpp):
// the loudest 400 ms of a clip, the whole of a music track.
enum class Level : std::uint8_t {
    Blast,   // explosions: the loudest moments of a match
    Heavy,   // falls of rock, bosses' blows, the heart of the mine
    Impact,  // knocks, clangs, splashes, creatures, machines
    Signal,  // chimes, rewards, countdown, alarms
    Soft,    // what repeats or lingers: creaks, hisses, wading, the cough
    Fuse,    // burning fuses, under everything they lead to
    Ui,      // menu moves and small mechanisms: switches, levers
    Speech,  // the miners' voice lines
    Cue,     // emote sounds and jingles
    Music,
};
struct LevelGroup {
    const char* name;
    double lufs;
};
const LevelGroup& level_group(Level level);
// How far a clip may miss its group's loudness before the build stops.
inline constexpr double LEVEL_TOLERANCE_LU = 1.0;

struct Row {
    Kind kind;
    int number;
    const char* name;    // effects: the English label of the sound test
    const char* family;  // the recipe family, for the sheet and the docs
    double length;       // seconds
    Level level;
    bool punchy;         // may be driven into the soft limiter
    Buf (*render)(Rng&, double length);
    bool placeholder = false;
    int channels = 1;
    // Music: one buffer a channel, rendered whole by the sequencer.
    std::vector<Buf> (*render_channels)(Rng&) = nullptr;
};

const std::vector<Row>& catalogue();

}  // namespace kestrova::sound
