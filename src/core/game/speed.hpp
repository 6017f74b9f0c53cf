#pragma once
// How far a miner moves in one step, by the miner and by the cell it stands on.
// The step asks it here; the answer depends on the layout in force, so it is
// defined with the layout rules in core/maps/speed.cpp.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

// 1/256 cell per step at (column, row); the slot must name a player.
std::uint32_t player_speed(const Game& game, std::uint8_t slot, std::int32_t column, std::int32_t row);
std::uint32_t player_speed_here(const Game& game, std::uint8_t slot);

}  // namespace kestrova::core
