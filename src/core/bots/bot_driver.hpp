#pragma once
// The bot stage of the game step: every living computer player turns what
// it sees into this step's input byte and its kept memory. Deterministic and
// free of the match's random generator.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

// Visits every alive, unfrozen bot in slot order and writes its input.
void drive_bots(Game& game);
// One bot's visit.
void drive_bot(Game& game, std::uint8_t slot);

}  // namespace kestrova::core
