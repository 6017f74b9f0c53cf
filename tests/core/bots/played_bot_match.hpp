#pragma once
// A match of Hard bots played for some steps, the ground on which the tests
// compare the bots' per-step shared work with working each answer out alone.

#include <cstdint>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {

// A row of the tests' tables: which match, and how many steps it plays.
struct BotMatchCase {
    Mode mode;
    Trick trick;
    std::uint8_t players;
    int steps;
};

inline Game played_bot_match(Mode mode, Trick trick, std::uint8_t players, std::uint64_t seed, int steps) {
    MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = players;
    setup.rules = default_rules(mode);
    setup.rules.bot_level = BotLevel::Hard;
    setup.map = map_choice::Fixed{trick};
    Game g = new_match(setup, seed);
    for (int i = 0; i < steps && g.phase.kind != PhaseKind::MatchOver; ++i) {
        g.events.clear();
        step(g);
    }
    return g;
}

}  // namespace kestrova::core
