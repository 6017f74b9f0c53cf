#pragma once
// The battle-royale gas outside the safe zone and the collapsed columns of an
// escape level, drawn over the arena with the gas tiles of the camera window:
// animated pieces with edges and corners along the zone's border, drifting
// puffs deeper inside. Everything is recomputed from the match and the clock
// each frame, so the overlay keeps no state.

#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/game/grid.hpp"


namespace kestrova::client::render {

inline constexpr sprites::SpriteId kGasInterior = 103;
inline constexpr sprites::SpriteId kGasEdge = 2796;
inline constexpr sprites::SpriteId kGasCorner = 10513;
inline constexpr sprites::SpriteId kGasPuff = 10517;

// What the overlay covers this frame.
struct GasFrame {
    bool battle_royale = false;
    core::CellRect zone;                   // battle royale: the safe zone
    core::EscapeGas collapse;              // otherwise: the collapsed columns
    std::int32_t width = 0;                // arena, cells
    std::int32_t height = 0;
    float t = 0;                           // real seconds since start
};

// The animation frame: 4.5 per second, 0 before the start.
std::uint32_t gas_anim_frame(float t);
// Whether anything is drawn at all: a battle royale or a collapse under way.
bool gas_active(const GasFrame& frame);

struct GasLook {
    sprites::SpriteId sprite = kGasInterior;
    float rotation = 0;  // radians, counter-clockwise
    bool flip_x = false;
    float alpha = 0;
    float x = 0, y = 0, z = 21.0f;
};
// The gas tile of a cell, or none when the cell carries no gas.
std::optional<GasLook> gas_tile_look(const GasFrame& frame, std::int32_t col, std::int32_t row);

struct PuffLook {
    sprites::SpriteId sprite = kGasPuff;
    float x = 0, y = 0, z = 21.1f;
    float scale = 1;
    float rotation = 0;
    float alpha = 0;
};
// The puff of a cell with its cell hash, or none.
std::optional<PuffLook> gas_puff_look(const GasFrame& frame, std::int32_t col, std::int32_t row, std::uint32_t hash);

// Scenery refresh and gas overlay, in the render chain.

}  // namespace kestrova::client::render
