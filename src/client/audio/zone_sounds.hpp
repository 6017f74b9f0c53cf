#pragma once
// Two sounds of a player's situation rather than of one event: the gas
// around battle-royale players caught outside the safe zone, and the splash
// of players wading through the flooded arena's water. Both are placed
// around the listening player like the placed event sounds.

#include <cstdint>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/camera/resources.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::audio {

inline constexpr std::uint8_t GAS_EFFECT = 30;
inline constexpr std::uint8_t SPLASH_EFFECT = 49;

// Per player slot the frame-clock second of its next gas sound.
struct ZoneMemory {
    std::vector<float> next;
};

// The match step seen last frame and, per player slot, the steps waded
// since the last splash.
struct TrickMemory {
    std::uint32_t last_step = 0;
    std::vector<std::uint32_t> counters;
};

struct ZoneContext {
    const core::Game* game = nullptr;
    camera::Spectate spectate;
    camera::View view;
    float now = 0.0f;  // the frame clock's elapsed seconds
};

// The gas sounds of this frame, appended to `out`.
void zone_sounds(ZoneMemory& memory, const ZoneContext& context, std::vector<PlaySfxAt>& out);
// The splashes of the steps run since the last frame, appended to `out`.
void trick_sounds(TrickMemory& memory, const core::Game* game, const camera::Spectate& spectate,
                  std::vector<PlaySfxAt>& out);

}  // namespace kestrova::client::audio
