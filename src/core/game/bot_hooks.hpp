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

}  // namespace kestrova::core
