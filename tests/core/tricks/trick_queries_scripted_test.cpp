/*
 * Plays whole arena matches step by step and compares what the trick queries answer with what the
 * game then does. arena_match brings a match to its playing phase, and each test steps it on from
 * there. Events pile up in g.events, so the tests clear the list before a step and read it
 * straight after, which ties each event to one step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/arena/setup.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/match_step.hpp"
#include "core/tricks/trick_queries.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::core {
namespace {

Game arena_match(Trick trick, std::uint64_t seed) {
    MatchSetup s;
    s.rules = default_rules(Mode::Classic);
    s.rules.sudden_death = false;
    s.mode = Mode::Classic;
    s.players = 4;
    s.map = map_choice::Fixed{trick};
    Game g = new_match(s, seed);
    while (g.phase.kind != PhaseKind::Playing) step(g);
    return g;
}

// Only event types with x and y fields fit, since both are compared with the cell. It searches the
// whole list, so events left from an earlier step would count as well.
template <typename Event>
bool pushed_at(const Game& g, std::int32_t col, std::int32_t row) {
    return std::any_of(g.events.begin(), g.events.end(), [&](const GameEvent& e) {
        const auto* ev = std::get_if<Event>(&e);
        return ev && ev->x == col && ev->y == row;
    });
}

// Over a thousand steps of the vent arena, every active vent erupts exactly in
// the step that follows a countdown of 1, and warns 60 steps before.
TEST(QueriesScripted, VentCountdownForetellsEveryEruption) {
    Game g = arena_match(Trick::Termal, 3);
    const std::vector<VentState> vents = vent_states(g);
    ASSERT_FALSE(vents.empty());
    std::size_t eruptions = 0;
    for (int i = 0; i < 1000 && g.phase.kind == PhaseKind::Playing; ++i) {
        std::vector<std::uint32_t> before;
        // Countdowns are sampled before the step, because they foretell what that step will do.
        // value() throws when a vent has no countdown, so the test also fails if a listed vent
        // stops counting during the run.
        for (const VentState& v : vents) before.push_back(vent_countdown(g, v.column, v.row).value());
        g.events.clear();
        step(g);
        for (std::size_t k = 0; k < vents.size(); ++k) {
            const VentState& v = vents[k];
            EXPECT_EQ(pushed_at<ev::VentErupted>(g, v.column, v.row), before[k] == 1)
                << v.column << "," << v.row << " at round step " << g.round_steps;
            // A reading of 61 goes with the warning. Sixty steps later the reading before the step
            // is 1, and that step erupts.
            EXPECT_EQ(pushed_at<ev::VentWarning>(g, v.column, v.row), before[k] == 61)
                << v.column << "," << v.row << " at round step " << g.round_steps;
            eruptions += before[k] == 1;
        }
    }
    EXPECT_GE(eruptions, vents.size());  // every vent erupted at least once
}

// A bomb laid in the flood's water is wet from the step it is reported.
TEST(QueriesScripted, BombWettedFollowsTheFlood) {
    Game g = arena_match(Trick::Alagada, 5);
    std::optional<GridCell> water;
    // Both loop conditions test water, so the search ends at the first open flood cell, going row
    // by row.
    for (std::int32_t r = 0; r < g.height && !water; ++r)
        for (std::int32_t c = 0; c < g.width && !water; ++c)
            if (trick_cell(g, c, r).tag == TrickTag::Water && g.tiles[cell_index(g, c, r)].kind == TileKind::Floor)
                water = GridCell{c, r};
    ASSERT_TRUE(water);
    Player& p = g.players[0];
    p.x = cell_centre(water->col);
    p.y = cell_centre(water->row);
    p.input = input::kAction;
    g.events.clear();
    step(g);
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_TRUE(pushed_at<ev::BombWetted>(g, water->col, water->row));
    EXPECT_TRUE(bomb_wetted(g, g.bombs[0].id));
    EXPECT_FALSE(bomb_wetted(g, g.bombs[0].id + 1));
}

// A miner stepping into a cage of the cage arena: its end shows the closing
// door, then the ride away, and after the arrival both ends rest.
TEST(QueriesScripted, CageStateFollowsARide) {
    Game g = arena_match(Trick::Gaiolas, 7);
    const auto* cages = std::get_if<trick_state::Gaiolas>(&g.trick_state);
    ASSERT_TRUE(cages && !cages->cages.empty());
    // The two ends are copied because the steps below change the trick state. The loop fetches the
    // pairs afresh after each step for the same reason.
    const GridCell a = cages->cages[0].end_a, b = cages->cages[0].end_b;
    EXPECT_EQ(cage_state_at(cages->cages, a.col, a.row).code, CageCode::Ready);
    Player& p = g.players[0];
    p.x = cell_centre(a.col);
    p.y = cell_centre(a.row);
    std::vector<CageCode> at_a, at_b;
    for (int i = 0; i < 200; ++i) {
        g.events.clear();
        step(g);
        const auto& pairs = std::get<trick_state::Gaiolas>(g.trick_state).cages;
        const CageState sa = cage_state_at(pairs, a.col, a.row), sb = cage_state_at(pairs, b.col, b.row);
        if (sa.code == CageCode::Closing) { EXPECT_EQ(sa.value, pairs[0].closing); }
        if (sb.code == CageCode::Resting) { EXPECT_EQ(sb.value, pairs[0].cooldown); }
        // A code is stored only when it differs from the last one, so 200 samples shrink to the
        // order of the states.
        if (at_a.empty() || at_a.back() != sa.code) at_a.push_back(sa.code);
        if (at_b.empty() || at_b.back() != sb.code) at_b.push_back(sb.code);
    }
    // The first sample comes after the first step, when the miner is already shut in, so Ready
    // does not open the list. The far end goes straight to Away, as the closing door shows only
    // where the ride began. Both lists end in Ready, so the miner left standing at the far end
    // starts no second ride.
    EXPECT_EQ(at_a, (std::vector<CageCode>{CageCode::Closing, CageCode::Away, CageCode::Resting, CageCode::Ready}));
    EXPECT_EQ(at_b, (std::vector<CageCode>{CageCode::Away, CageCode::Resting, CageCode::Ready}));
}

}  // namespace
}  // namespace kestrova::core
