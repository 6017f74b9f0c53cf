// A running match takes nothing from the heap: whole matches of computer
// players, played from their first step to the end on a thread of their own
// (so that nothing another test left grown on this one helps), allocate
// nothing after new_match has set them up.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "support/alloc_count.hpp"

namespace kestrova::core {
namespace {

struct WholeMatch {
    std::uint64_t allocations = 0;
    std::uint32_t steps = 0;
    bool over = false;
};

// Slot 0 is a person who never presses anything when there is one.
WholeMatch play_whole_match(Mode mode, std::uint8_t players, std::uint8_t bots, std::uint64_t seed) {
    WholeMatch out;
    std::thread([&] {
        MatchSetup setup;
        setup.mode = mode;
        setup.players = players;
        setup.bots = bots;
        setup.rules = default_rules(mode);
        setup.rules.bot_level = BotLevel::Hard;
        Game g = new_match(setup, seed);
        const std::uint64_t before = kestrova::testing::allocations();
        while (g.phase.kind != PhaseKind::MatchOver && out.steps < 200000) {
            g.events.clear();
            step(g);
            ++out.steps;
        }
        out.allocations = kestrova::testing::allocations() - before;
        out.over = g.phase.kind == PhaseKind::MatchOver;
    }).join();
    return out;
}

TEST(MatchAllocations, NoneFromTheFirstStepToTheEnd) {
    if (!kestrova::testing::counts_allocations()) GTEST_SKIP() << "a sanitizer's allocator is not counted";
    struct Case {
        const char* name;
        Mode mode;
        std::uint8_t players, bots;
        std::uint64_t seed;
    };
    const Case cases[] = {
        {"classic, 4 bots", Mode::Classic, 4, 4, 21},
        {"classic, 4 bots", Mode::Classic, 4, 4, 5},
        {"battle royale, 32 bots", Mode::BattleRoyale, 32, 32, 21},
        {"battle royale, a person and 31 bots", Mode::BattleRoyale, 32, 31, 21},
        {"deathmatch, 4 bots", Mode::Deathmatch, 4, 4, 21},
        {"gold rush, 4 bots", Mode::GoldRush, 4, 4, 21},
        {"paint, 4 bots", Mode::Paint, 4, 4, 21},
    };
    for (const Case& c : cases) {
        const WholeMatch m = play_whole_match(c.mode, c.players, c.bots, c.seed);
        const std::string where = std::string(c.name) + " seed " + std::to_string(c.seed);
        EXPECT_TRUE(m.over) << where;
        EXPECT_GT(m.steps, 3000u) << where;
        EXPECT_EQ(m.allocations, 0u) << where << ", " << m.steps << " steps";
    }
}

}  // namespace
}  // namespace kestrova::core
