/*
 * Plays random matches on the fixed map of each trick, in two modes, and checks that they finish
 * and that a second run ends in an equal game. play() builds the match, feeds it pseudo-random
 * inputs and steps it until MatchOver or the step cap.
 */
#include <gtest/gtest.h>

#include "core/arena/setup.hpp"
#include "core/maps/builtin.hpp"
#include "core/modes/match_step.hpp"

namespace kestrova::core {
namespace {

// Random inputs, changed now and then, so that miners walk into cages,
// water, belts, vents and trolleys and bomb props and barrels.
Game play(Trick trick, Mode mode, std::uint64_t seed, int max_steps, int* steps_taken = nullptr) {
    MatchSetup setup;
    setup.mode = mode;
    setup.players = 4;
    setup.rules = default_rules(mode);
    setup.rules.time_secs = 30;
    setup.map = map_choice::Fixed{trick};
    Game game = new_match(setup, seed);
    // The inputs come from their own stream, started from the seed (77 gives 2394), so equal
    // arguments replay equal inputs.
    std::uint64_t inputs = seed * 31 + 7;
    int n = 0;
    while (game.phase.kind != PhaseKind::MatchOver && n < max_steps) {
        for (Player& p : game.players) {
            const auto r = splitmix64_next(inputs);
            // One draw per player and step, used or not. Its remainder decides whether the input
            // changes, the bits from 8 up supply the new one; otherwise the last input stays held.
            if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & (input::kDirs | input::kAction));
        }
        game.events.clear();
        step(game);
        ++n;
    }
    if (steps_taken) *steps_taken = n;
    return game;
}

TEST(TricksMatches, EveryTrickArenaPlaysToTheEndTheSameWayTwice) {
    for (int t = 0; t < kTrickCount; ++t) {
        const auto trick = static_cast<Trick>(t);
        for (Mode mode : {Mode::Deathmatch, Mode::Classic}) {
            int steps = 0;
            const Game a = play(trick, mode, 77 + t, 200'000, &steps);
            ASSERT_EQ(a.phase.kind, PhaseKind::MatchOver) << trick_name(trick) << " " << mode_name(mode) << " after " << steps;
            EXPECT_EQ(a.trick, trick);
            const Game b = play(trick, mode, 77 + t, 200'000);
            EXPECT_TRUE(a == b) << trick_name(trick) << " " << mode_name(mode);
        }
    }
}

}  // namespace
}  // namespace kestrova::core
