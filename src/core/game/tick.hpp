#pragma once
// One simulation step of a playing match (1/60 s). The outer match step
// calls it in the phases that play; the caller writes people's input bytes
// before and reads the events after. The stages run in a fixed order that
// online re-simulation and replays depend on.

#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

void tick(Game& game);

// Sizes what this thread keeps for the step's stages (the burning cells, the
// bombs going off, the spilled gold, the blasts and the computer players'
// questions) for a match of this size and this many players, so that its
// steps take nothing from the heap.
void size_tick_storage(const Game& game);

// Single stages, for the tests and the outer step.
void count_down_flames(Game& game);
// The same, listing the cells left burning in grid order into `burning`.
void count_down_flames(Game& game, std::vector<BurningCell>& burning);
void burn_crates(Game& game);
void spread_curses(Game& game);

}  // namespace kestrova::core
