#pragma once
// A person's slot played by the campaign's computer player: what records a
// winning challenge without anyone at the keys. The slot stays a person's
// slot in the match (so the tape holds its inputs); the bot thinks on a
// copy in which the slot is a bot, with a memory kept between steps.

#include "core/game/bot_memory.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

struct Pilot {
    BotMemory memory;
    PlayerInput input = 0;  // the last pressed, held while the bot does not think
};

// The input byte of slot 0 for the match's next step. Outside the phases in
// which bots think (countdown, pauses, the round's end, a dead or frozen
// miner) the last input is held, as a bot's is.
PlayerInput pilot_input(const Game& game, Pilot& pilot);

}  // namespace kestrova::core
