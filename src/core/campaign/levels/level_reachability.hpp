#pragma once
// What still matters on a running campaign level and the corridor that links
// it: from the party's first start cell through the objective's cells to the
// usable exits. Sudden death keeps the corridor open; the level checker asks
// the same of a trial match.

#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

// Keys lying or still in their crates, switches, trapped miners, standing
// targets of a demolition level, gold piles and (while short of the goal) the
// carts of a gold level; in that order, repeats kept. Empty outside the campaign.
std::vector<GridCell> objective_cells(const Game& game);

// Shortest walks over every tile but walls, carts, crystals, levers and
// switches: from the first start cell to each objective cell in turn, then to
// each usable exit, plus the objective cells that stand on carts or
// switches; distinct cells sorted by column, then row.
std::vector<GridCell> final_stretch_corridor(const Game& game);

}  // namespace kestrova::core
