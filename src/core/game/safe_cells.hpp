#pragma once
// Cells where miners, gold and campaign figures may be put: the respawn
// test, clearing a cell that became unusable, and cave-in cells.

#include <cstdint>
#include <vector>

#include "core/game/blast_cells.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// A dead miner of the slot may come back on the cell.
bool spot_free(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row);
// Campaign: enemies on the cell are destroyed, stranded miners and revive
// marks move to the nearest passable cell. Nothing in other modes.
void vacate_cell(Game& game, std::int32_t col, std::int32_t row);
// At most n cells of a gold-rush cave-in, preferring cells away from miners.
std::vector<GridCell> cave_in_cells(Game& game, std::size_t n);
// The same into `out`, which keeps its room, the lists it chooses from in
// this thread's (sized by size_cave_in_storage), so that a cave-in in a
// running match takes nothing from the heap.
void cave_in_cells_into(Game& game, std::size_t n, std::vector<GridCell>& out);
void size_cave_in_storage(const Game& game);

}  // namespace kestrova::core
