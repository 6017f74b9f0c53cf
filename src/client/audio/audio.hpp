#pragma once
// The requests through which any screen asks for a sound or a music track.
// Screens write these and never touch playback themselves.

#include <cstdint>

namespace kestrova::client::audio {

// Message: play effect `id` at full gain, centred, at normal speed.
struct PlaySfx {
    std::uint8_t id = 0;
};

// Message: speak line `kind` (0..4) in the voice of `race` (0..3).
struct PlayVoice {
    std::uint8_t race = 0;
    std::uint8_t kind = 0;
};

// Message: play one of the nine short jingles.
struct PlaySynth {
    std::uint8_t jingle = 0;
};

// Resource: the music track the current screen asks for; 255 lets the
// state's own track play.
struct MusicOverride {
    std::uint8_t track = 255;
    friend bool operator==(const MusicOverride&, const MusicOverride&) = default;
};

}  // namespace kestrova::client::audio
