#pragma once
// The in-match scenery of the trick arenas, drawn over the tiles the render
// module lays: flames on burning crystals, planks, dust and shadows around
// struck shoring, steam and jets over the vents, splashes of waders, rail
// carts with their lamps, cage doors and lamps, the over-paint of vents and
// belts, and the lights all of these cast. Every piece is one pooled world
// sprite, spawned once when a match's map is known and afterwards only
// moved, shown, re-tinted and re-pointed.

#include <array>
#include <cstdint>
#include <vector>

#include "core/game/grid.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::render_maps {

// Resource: the map whose pieces are spawned. Byte 0 is the map reference's
// kind (255: none yet), bytes 1-16 its payload, then the trick, the second
// trick (255: none) and the mode.
struct MapScene {
    std::array<std::uint8_t, 20> key = make_empty();
    static constexpr std::array<std::uint8_t, 20> make_empty() {
        std::array<std::uint8_t, 20> k{};
        k[0] = 255;
        return k;
    }
    friend bool operator==(const MapScene&, const MapScene&) = default;
};

// Marker of every scenery piece.
struct MapPiece {};

inline constexpr std::uint8_t kCentreSide = 255;

// Pieces. Cells are (column, row) of the map.
struct CrystalFlame {
    core::GridCell cell;
    std::uint8_t side = kCentreSide;  // Up, Down, Left, Right, or the centre
};
struct CeilingShadow {
    core::GridCell prop;
    core::GridCell covered;
};
struct CeilingDust {
    core::GridCell prop;
    core::GridCell covered;
};
struct SteamPuff {
    core::GridCell vent;
    std::uint8_t index = 0;  // 0..2
};
struct JetPuff {
    core::GridCell vent;
    std::uint8_t index = 0;  // 0..4
    std::uint8_t dir = 0;    // the vent's blowing direction
};
struct OverPaint {
    core::GridCell cell;
};
struct Splash {
    std::uint64_t slot = 0;
};
struct CageDoor {
    core::GridCell cell;
};
struct CageLamp {
    core::GridCell cell;
};
inline constexpr std::uint64_t kCartBody = 0, kCartUnderside = 1, kCartLamp = 2, kCartBeam = 3;
struct TrolleyPart {
    std::uint64_t part = kCartBody;
    std::uint64_t cart = 0;
};

// Resource: where every cart stood before the latest fixed step, and the way
// each last moved sideways (Left 2 or Right 3), so carts glide between steps
// and keep facing along the rails while they climb.
struct TrolleyTrack {
    std::vector<core::Position> previous;
    std::vector<std::uint8_t> facing;
    friend bool operator==(const TrolleyTrack&, const TrolleyTrack&) = default;
};

// Registered by the render module's plugin, beside the arena drawing.
void plugin(engine::App& app);

}  // namespace kestrova::client::render_maps
