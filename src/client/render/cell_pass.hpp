#pragma once
// The per-frame pass that turns the cells the camera shows into the pooled
// floor, shadow, overlay, blob and flame tiles, with the pop-in of items that
// appear and the fall of walls dropped onto the arena.

#include <cstdint>

#include "client/settings/enums.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::render {

// Seconds an item takes to pop in and a dropped wall to land.
inline constexpr float kPopInSecs = 0.3f;
inline constexpr float kWallDropSecs = 0.22f;

// The first visible cell along one axis from the view's scroll (world pixels).
std::int32_t first_visible_cell(float scroll);

// Sprite 60..87 of a flame from its shape bits and timer.
sprites::SpriteId flame_sprite(std::uint8_t shape_bits, std::uint16_t timer, bool long_burning);

// Colour of glowing tiles at an effects level; 1 everywhere at Minimal.
engine::render::Color effects_glow(settings::EffectsLevel level);

struct Lift {
    float lift = 0;
    float scale = 1;
};
// The bob and pop-in of an item first drawn at `t0`.
Lift item_lift(std::int32_t col, std::int32_t row, float now, float t0);
// Extra height of a wall dropped at `t`.
float wall_drop_lift(float now, float t);

}  // namespace kestrova::client::render
