#pragma once
// Single sprites on arena cells announcing what is about to happen there:
// gold dust where the next cave-in drops its gold, cracks in a crate being
// dug through, and a blinking spot where a dead miner will come back.

#include <array>
#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "core/game/grid.hpp"
#include "engine/render/color.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::render {

// Bottom centre of a cell, where markers stand.
std::array<float, 2> cell_base(core::GridCell cell);

// The dust of the announced cave-in, the same for every spot of a frame.
sprites::SpriteId dust_sprite(const core::Game& game);
// The cell of spot k of the announced cave-in, none when there is none.
std::optional<core::GridCell> dust_cell(const core::Game& game, std::uint32_t k);

// The crate a slot is digging through, none when no crack shows.
std::optional<core::GridCell> crack_cell(const core::Game& game, std::uint32_t slot);
sprites::SpriteId crack_sprite(std::uint16_t progress);

// Where a dead slot comes back, none when it shows no marker.
std::optional<core::GridCell> respawn_cell(const core::Game& game, std::uint32_t slot);
// Blinks every 6 steps, every 3 in the last 20.
sprites::SpriteId respawn_sprite(std::uint32_t step_counter, std::uint16_t countdown);
// The player colour (sRGB) mixed 80 % toward white.
engine::render::Color respawn_colour(const std::array<float, 3>& player_srgb);


}  // namespace kestrova::client::render
