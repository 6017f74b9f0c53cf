#include "core/bots/challenge_pilot.hpp"

#include "core/bots/bot_driver.hpp"
#include "core/game/player.hpp"
#include "core/game/tick.hpp"

namespace kestrova::core {

PlayerInput pilot_input(const Game& game, Pilot& pilot) {
    if (game.paused || !game.phase.simulating() || game.players.empty()) return pilot.input;
    const Player& own = game.players[0];
    if (!own.alive || own.frozen) return pilot.input;
    // The bot stage sees the match after the step's clock, flames and
    // burning crates: bring the copy there before the bot looks.
    Game copy = game;
    ++copy.round_steps;
    count_down_flames(copy);
    burn_crates(copy);
    Player& p = copy.players[0];
    if (!p.alive) return pilot.input;
    p.bot = pilot.memory;
    drive_bot(copy, 0);
    pilot.memory = *p.bot;
    pilot.input = p.input;
    return pilot.input;
}

}  // namespace kestrova::core
