#pragma once
// Every clip the program carries, in the order of the carried-clip table:
// the 133 effects, the 20 voice lines, the 14 emote sounds, the 9 jingles and
// the 27 music tracks.

#include <cstdint>
#include <vector>

#include "dsp.hpp"

namespace kestrova::sound {

enum class Kind : std::uint8_t { Effect, VoiceLine, EmoteSound, Jingle, MusicTrack };

struct Row {
    Kind kind;
    int number;
    const char* name;    // effects: the English label of the sound test
    const char* family;  // the recipe family, for the sheet and the docs
    double length;       // seconds
    double loudness;     // the loudest 100 ms window's RMS, dBFS
    bool punchy;         // may be driven into the soft limiter
    Buf (*render)(Rng&, double length);
    bool placeholder = false;
    int channels = 1;
    // Music: one buffer a channel, rendered whole by the sequencer.
    std::vector<Buf> (*render_channels)(Rng&) = nullptr;
};

const std::vector<Row>& catalogue();

}  // namespace kestrova::sound
