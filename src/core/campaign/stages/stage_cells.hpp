#pragma once
// The live grid of one match of a stage: which random cells hold crates and
// which crates hide which items. The roll has its own generator seeded from
// the stage, so the grid depends on the stage and the party size only and
// the match's generator is left as it was.

#include <cstdint>
#include <vector>

#include "core/campaign/stages/stage.hpp"
#include "core/game/tile.hpp"

namespace kestrova::core {

// width × height tiles, row by row from the top. `humans` is the number of
// human players the match was set up for.
std::vector<Tile> roll_stage_cells(const Stage& stage, std::uint8_t humans);

}  // namespace kestrova::core
