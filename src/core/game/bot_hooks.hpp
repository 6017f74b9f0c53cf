#pragma once
// The bot stage of the step. The computer players live in core/bots, which
// defines it; the step only calls it.

#include <span>

#include "core/game/game.hpp"

namespace kestrova::core {

// Visits every alive, unfrozen bot in slot order and writes its input.
void drive_bots(Game& game);
// The same, with the match's burning cells in grid order as the step's
// countdown left them.
void drive_bots(Game& game, std::span<const BurningCell> burning);
// Sizes what this thread keeps for the bots' questions for a match of this
// size and this many players, so that their visits take nothing from the heap.
void size_bot_storage(const Game& game);

}  // namespace kestrova::core
