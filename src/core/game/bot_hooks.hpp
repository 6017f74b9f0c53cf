#pragma once
// The bot stage of the step. The computer players live in core/bots, which
// defines it; the step only calls it.

#include "core/game/game.hpp"

namespace kestrova::core {

// Visits every alive, unfrozen bot in slot order and writes its input.
void drive_bots(Game& game);

}  // namespace kestrova::core
