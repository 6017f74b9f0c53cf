/*
 * Checks when vents warn and erupt, and how the miners they launch fly and land. Even and odd
 * vents, told apart by the parity of x + y, erupt at steps 240 and 480 of the round, each with a
 * warning 60 steps ahead. Flight tests set round_steps one short of an eruption, so that the next
 * tick sets it off, and then count steps to the landing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game/tick.hpp"
#include "core/tricks/termal.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in vent arena: (3, 3) blows right (parity 0) across two walls
// onto (6, 3); (5, 6) blows right (parity 1) over (6, 6), (7, 6) into the
// wall at (8, 6) and on to (9, 6).
TEST(TricksVents, EruptionsAndWarningsComeOnTheBeat) {
    Game g = trick_arena(Trick::Termal);
    place(g.players[0], 1, 11);
    std::vector<std::uint32_t> erupt_even, erupt_odd, warn;
    for (int i = 0; i < 480; ++i) {
        // Cleared before each tick, so that an event is recorded once and with the step it
        // happened in.
        g.events.clear();
        tick(g);
        for (const auto& e : g.events) {
            if (const auto* v = std::get_if<ev::VentErupted>(&e)) {
                if ((v->x + v->y) % 2 == 0) erupt_even.push_back(g.round_steps);
                else erupt_odd.push_back(g.round_steps);
            } else if (std::holds_alternative<ev::VentWarning>(e)) {
                warn.push_back(g.round_steps);
            }
        }
    }
    // Parentheses make this eight copies of 240: eight even vents, each erupting once in 480
    // steps. The four odd ones follow at 480.
    EXPECT_EQ(erupt_even, std::vector<std::uint32_t>(8, 240));
    EXPECT_EQ(erupt_odd, std::vector<std::uint32_t>(4, 480));
    std::vector<std::uint32_t> expected_warn(8, 180);
    expected_warn.insert(expected_warn.end(), 4, 420);
    EXPECT_EQ(warn, expected_warn);

    g.round_steps = 239;
    set_tile(g, 3, 3, wall_tile());  // a covered vent neither erupts nor warns
    run_steps(g, tick, 1);
    // Eight even vents less the covered one.
    EXPECT_EQ(count_events<ev::VentErupted>(g), 7u);
    Game royale = trick_arena(Trick::Termal);
    royale.mode = Mode::BattleRoyale;
    royale.round_steps = 239;
    run_steps(royale, tick, 1);
    EXPECT_EQ(count_events<ev::VentErupted>(royale), 0u);
}

TEST(TricksVents, ALaunchedMinerFliesThreeCellsAndStunsWhoeverItLandsOn) {
    Game g = trick_arena(Trick::Termal, 2);
    place(g.players[0], 3, 3);
    place(g.players[1], 6, 3);
    g.players[0].holding = true;
    // The hold is recorded on both sides, the miner's held_bomb and the bomb's Held state, and the
    // two must agree.
    g.players[0].held_bomb = 5;
    Bomb held = bomb_on(3, 3, 0, bomb_state::Held{0});
    held.id = 5;
    g.bombs.push_back(held);
    g.round_steps = 239;
    run_steps(g, tick, 1);
    EXPECT_EQ(count_events<ev::PlayerLaunched>(g), 1u);
    EXPECT_EQ(g.players[0].body, (PlayerBody{body::Launched{3, 3, 0, Dir::Right, 24}}));
    // The dropped bomb is flung by the same eruption.
    EXPECT_FALSE(g.players[0].holding);
    EXPECT_TRUE(std::holds_alternative<bomb_state::Flying>(g.bombs[0].state));
    // The launch step is already the first of the 33 steps in the air, so 31 more leave the miner
    // flying and the next one lands him.
    run_steps(g, tick, 31);
    EXPECT_FALSE(g.players[0].on_foot());
    run_steps(g, tick, 1);  // three cells of 11 steps
    EXPECT_TRUE(g.players[0].on_foot());
    EXPECT_EQ(g.players[0].x, cell_centre(6));
    EXPECT_EQ(g.players[0].y, cell_centre(3));
    EXPECT_EQ(g.players[1].stun_timer, 90);
}

TEST(TricksVents, AFlightBouncesOffAWallToTheNextFreeCell) {
    Game g = trick_arena(Trick::Termal);
    place(g.players[0], 5, 6);
    g.round_steps = 479;
    // The wall at (8, 6) makes the flight four cells long, from (5, 6) to (9, 6). At 11 steps a
    // cell that is 44 steps, so after 43 he is still in the air.
    run_steps(g, tick, 43);
    EXPECT_TRUE(std::holds_alternative<body::Launched>(g.players[0].body));
    run_steps(g, tick, 1);
    EXPECT_TRUE(g.players[0].on_foot());
    EXPECT_EQ(g.players[0].x, cell_centre(9));
}

TEST(TricksVents, LandingCellsAndTheWallDeath) {
    Game g = trick_arena(Trick::Termal, 2);
    EXPECT_FALSE(landing_free(g, 0, 0));
    EXPECT_FALSE(landing_free(g, -1, 5));
    EXPECT_TRUE(landing_free(g, 6, 3));
    g.bombs.push_back(bomb_on(6, 3, 0));
    EXPECT_FALSE(landing_free(g, 6, 3));
    // Nearest by steps; the earlier cell in row-major order on a tie.
    EXPECT_EQ(nearest_landing_cell(g, 6, 3), (GridCell{6, 2}));
    EXPECT_EQ(nearest_landing_cell(g, 0, 0), (GridCell{1, 1}));

    place(g.players[1], 1, 11);
    g.players[0].body = body::Launched{1, 1, 5, Dir::Up, 0};
    // Landing on (0, 0), a cell landing_free() refuses, kills the miner instead of moving him to
    // the nearest free one.
    land_launched_player(g, 0, 0, 0);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].death_cause->kind, DeathCauseKind::Wall);
}

}  // namespace
}  // namespace kestrova::core
