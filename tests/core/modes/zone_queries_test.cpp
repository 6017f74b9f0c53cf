#include <gtest/gtest.h>

#include <algorithm>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "core/modes/zone_queries.hpp"

namespace kestrova::core {

namespace {

// A battle royale of eight idle miners: next_scheduled, asked before a step,
// names the round step of the next radar sweep, and no sweep comes between.
TEST(QueriesZoneMatch, NextScheduledForetellsEveryRadarSweep) {
    MatchSetup setup;
    setup.mode = Mode::BattleRoyale;
    setup.players = 8;
    setup.rules = default_rules(Mode::BattleRoyale);
    Game g = new_match(setup, 21);
    std::size_t sweeps = 0;
    for (int i = 0; i < 20'000 && g.phase.kind != PhaseKind::MatchOver; ++i) {
        const bool plays = g.phase.kind == PhaseKind::Playing;
        const std::optional<std::uint32_t> next = next_scheduled(mode_as<BrState>(g)->stages, g.round_steps);
        g.events.clear();
        step(g);
        if (!plays) continue;
        const bool swept = std::any_of(g.events.begin(), g.events.end(),
                                       [](const GameEvent& e) { return std::holds_alternative<ev::Radar>(e); });
        EXPECT_EQ(swept, next == g.round_steps) << "round step " << g.round_steps;
        sweeps += swept;
    }
    EXPECT_GE(sweeps, 3u);
}

}  // namespace
}  // namespace kestrova::core
