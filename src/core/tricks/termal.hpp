#pragma once
// Hot springs: vents erupt on a fixed beat, half of them at a time like a
// checkerboard, throwing the miners on them three cells through the air and
// flinging the bombs lying there. A warning comes a second before.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint32_t kVentWarning = 60;
inline constexpr std::uint8_t kLaunchGiveUpCells = 40;

// Steps until a vent of the parity erupts (0: in this step), on the beat of
// vent_timing (core/tricks/vent_queries.hpp).
std::uint32_t steps_to_eruption(const Game& game, std::uint8_t parity);

// A launched miner may come down here.
bool landing_free(const Game& game, std::int32_t col, std::int32_t row);
// The free landing cell nearest to (col, row), the earlier in row-major order
// on a tie; (col, row) itself when none is free.
GridCell nearest_landing_cell(const Game& game, std::int32_t col, std::int32_t row);
// Puts a launched miner down on the cell: it stuns whoever stands there, or
// dies on a wall.
void land_launched_player(Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row);

// First pass: vents erupt or warn, then launched miners fly.
void vents_first_pass(Game& game);

}  // namespace kestrova::core
