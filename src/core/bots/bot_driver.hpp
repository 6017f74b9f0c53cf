#pragma once
// The bot stage of the game step: every living computer player turns what
// it sees into this step's input byte and its kept memory. Deterministic and
// free of the match's random generator.

#include <cstdint>

#include "core/game/bot_hooks.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// One bot's visit.
void drive_bot(Game& game, std::uint8_t slot);

}  // namespace kestrova::core
