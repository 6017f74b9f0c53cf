/*
 * Plays seeded matches through tick and compares whole Game values, first between two runs from
 * the same start and then between a run and a replay of its recorded inputs from a saved copy.
 * Both loops set the inputs, empty the event list around that, call tick and then advance
 * total_steps themselves, so a replay has to do the same.
 */
#include <gtest/gtest.h>

#include "core/game/match_fixtures.hpp"
#include "core/game/tick.hpp"

namespace kestrova::core {
namespace {

// Four players on random input for 10,000 steps; inputs come from their own
// generator so that both runs feed the same bytes.
Game run(std::uint64_t seed, int steps, std::size_t* explosions = nullptr) {
    Game g = testing::classic_arena(seed);
    g.mode = Mode::Classic;
    g.rules.sudden_death = false;
    std::uint64_t inputs = seed ^ 0xABCDEF;
    for (int i = 0; i < steps; ++i) {
        g.events.clear();
        for (Player& p : g.players) {
            // About one draw in eight gives the player a new six-bit input; otherwise the last one
            // stays held.
            if (splitmix64_next(inputs) % 8 == 0) p.input = static_cast<PlayerInput>(splitmix64_next(inputs) & 0x3F);
        }
        tick(g);
        ++g.total_steps;
        if (explosions) *explosions += testing::count_events<ev::Explosion>(g);
    }
    return g;
}

TEST(Determinism, SameSeedAndInputsGiveTheSameMatch) {
    std::size_t explosions = 0;
    const Game a = run(7, 10'000, &explosions);
    const Game b = run(7, 10'000);
    EXPECT_EQ(a, b);
    EXPECT_GT(explosions, 0u);  // the run did exercise the bombs
    EXPECT_NE(run(8, 2'000), run(7, 2'000));
}

TEST(Determinism, ReSimulationFromACopyMatchesTheOriginal) {
    Game g = testing::classic_arena(11);
    std::uint64_t inputs = 99;
    std::vector<std::array<PlayerInput, 4>> tape;
    Game checkpoint;
    for (int i = 0; i < 3000; ++i) {
        // Saved before input 1000 is applied, so the copy has played steps 0 to 999 and the replay
        // starts at tape[1000].
        if (i == 1000) checkpoint = g;
        std::array<PlayerInput, 4> in{};
        for (auto& b : in) b = static_cast<PlayerInput>(splitmix64_next(inputs) & 0x3F);
        tape.push_back(in);
        for (std::size_t s = 0; s < 4; ++s) g.players[s].input = in[s];
        g.events.clear();
        tick(g);
        ++g.total_steps;
    }
    for (int i = 1000; i < 3000; ++i) {
        for (std::size_t s = 0; s < 4; ++s) checkpoint.players[s].input = tape[static_cast<std::size_t>(i)][s];
        checkpoint.events.clear();
        tick(checkpoint);
        ++checkpoint.total_steps;
    }
    EXPECT_EQ(checkpoint, g);
}

}  // namespace
}  // namespace kestrova::core
