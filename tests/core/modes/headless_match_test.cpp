/*
 * Plays complete matches without display or people, to check that the arena modes end properly and
 * are repeatable. HeadlessRunner sets up a match on a fixed arena and feeds each step random
 * inputs from its own seeded stream. One test plays until the match is over and compares the
 * winner with the standings; the other runs two equal matches side by side and compares their
 * whole state.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "core/modes/standings.hpp"

namespace kestrova::core {
namespace {

// A small headless runner: random inputs, one byte per player, changed now
// and then so that miners walk, bomb and wait.
struct HeadlessRunner {
    Game game;
    std::uint64_t inputs;

    // Short time limits keep the runs brief. The input stream is derived from the seed but kept
    // apart from the game's own random state.
    HeadlessRunner(Mode mode, std::uint8_t players, std::uint64_t seed, std::uint16_t time_secs) : inputs(seed * 31 + 7) {
        MatchSetup setup;
        setup.mode = mode;
        setup.players = players;
        setup.rules = default_rules(mode);
        setup.rules.time_secs = time_secs;
        setup.map = map_choice::Fixed{Trick::Galeria};
        game = new_match(setup, seed);
    }

    void one_step() {
        for (Player& p : game.players) {
            // The draw happens for every player on every step, so who is alive does not shift the
            // stream. Roughly one in six replaces the held input.
            const auto r = splitmix64_next(inputs);
            if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & (input::kDirs | input::kAction));
        }
        game.events.clear();
        step(game);
    }

    // The count returned equals max_steps when the cap is hit, so callers must look at the phase
    // to tell an ended match from an abandoned one.
    int play_to_end(int max_steps) {
        int n = 0;
        while (game.phase.kind != PhaseKind::MatchOver && n < max_steps) {
            one_step();
            ++n;
        }
        return n;
    }
};

// Used only as a failure message, to show the full ranking beside the winner that did not match.
std::string table(const Game& g) {
    std::string out;
    for (const Standing& s : standings(g)) {
        out += "slot " + std::to_string(s.slot) + " place " + std::to_string(s.placement) + " score " +
               std::to_string(s.score) + "\n";
    }
    return out;
}

TEST(HeadlessMatch, EveryArenaModePlaysToTheEnd) {
    struct Case { Mode mode; std::uint16_t time_secs; };
    const Case cases[] = {{Mode::Classic, 30}, {Mode::Deathmatch, 30}, {Mode::Paint, 30}, {Mode::GoldRush, 40}};
    for (const auto& c : cases) {
        HeadlessRunner r(c.mode, 4, 2024, c.time_secs);
        const int steps = r.play_to_end(400'000);
        ASSERT_EQ(r.game.phase.kind, PhaseKind::MatchOver) << mode_name(c.mode) << " after " << steps;
        const auto rows = standings(r.game);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].placement, 1);
        // A draw leaves the winner empty, so the first row is compared only when there is one.
        if (const auto w = r.game.phase.winner) {
            EXPECT_EQ(rows[0].slot, *w) << mode_name(c.mode) << "\n" << table(r.game);
        }
        if (c.mode == Mode::Classic && r.game.phase.winner) {
            EXPECT_GE(r.game.players[*r.game.phase.winner].wins, r.game.rules.wins_to_match);
        }
    }
}

TEST(HeadlessMatch, SameSeedSameMatchEverySixtySteps) {
    for (Mode mode : {Mode::Classic, Mode::Deathmatch, Mode::Paint, Mode::GoldRush}) {
        HeadlessRunner a(mode, 4, 99, 30), b(mode, 4, 99, 30);
        for (int i = 0; i < 6000; ++i) {
            a.one_step();
            b.one_step();
            if (i % 60 == 0) {
                // Stopping at the first unequal check narrows a divergence to a window of 60
                // steps. The comparison after the loop covers the steps since i = 5940.
                ASSERT_EQ(a.game, b.game) << mode_name(mode) << " step " << i;
            }
        }
        EXPECT_EQ(a.game, b.game);
    }
}

}  // namespace
}  // namespace kestrova::core
