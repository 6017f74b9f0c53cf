#pragma once
// The step lights follow the demonstration scene's loop: the step the scene
// shows now is lit. Power-up icons hop on their own wave.

#include <cstddef>
#include <cstdint>

#include "client/sprites/sprite_table.hpp"
#include "client/tutorial/scenes/scene.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::tutorial {

inline constexpr sprites::SpriteId kLitBadge = 139, kUnlitBadge = 141;
engine::render::Color step_lit_color();
engine::render::Color step_unlit_color();

// Whether step `index` of a page is the one its scene shows at `t` seconds.
bool step_lit(std::uint8_t kind, std::uint8_t arg, std::size_t index, float t);
// The icon's lift at `elapsed` seconds, whole pixels up (negative y).
float bob_offset(float elapsed, float phase);

}  // namespace kestrova::client::tutorial
