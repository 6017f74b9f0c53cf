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
// The same visit with the escape search that allows curse items always
// made, where drive_bot makes it only when its answer is read: the two must
// write the same input and memory.
void drive_bot_searching_fully(Game& game, std::uint8_t slot);

}  // namespace kestrova::core
