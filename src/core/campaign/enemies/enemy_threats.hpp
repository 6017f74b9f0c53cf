#pragma once
// Where the campaign's enemies stand or are about to be, for the computer
// players: the cells to bomb and keep an eye on.

#include <cstddef>
#include <span>

#include "core/game/game.hpp"

namespace kestrova::core {

// The cells of the enemies that can hurt now, then, for walkers on the
// move, the cell their way reaches in 150 steps; writes at most out.size()
// cells and answers how many. Empty outside a campaign match.
std::size_t enemy_threat_cells(const Game& game, std::span<GridCell> out);

}  // namespace kestrova::core
