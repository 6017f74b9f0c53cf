#include <gtest/gtest.h>

#include "core/game/tick.hpp"
#include "core/tricks/ramal.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in rail arena: a loop of rails from (3, 3) to (11, 9) with
// stations at (7, 3) and (7, 9).
const std::vector<Trolley>& trolleys(const Game& g) { return std::get<trick_state::Ramal>(g.trick_state).trolleys; }

TEST(TricksRails, OneTrolleyPerStationHeadingAlongItsRail) {
    const Game g = trick_arena(Trick::Ramal);
    ASSERT_EQ(trolleys(g).size(), 2u);
    EXPECT_EQ(trolleys(g)[0], (Trolley{cell_centre(7), cell_centre(3), 90, Dir::Right, false}));
    EXPECT_EQ(trolleys(g)[1], (Trolley{cell_centre(7), cell_centre(9), 90, Dir::Left, false}));
    Game royale = g;
    royale.mode = Mode::BattleRoyale;
    EXPECT_EQ(starting_trolleys(royale)[0].dir, Dir::Down);
    EXPECT_EQ(starting_trolleys(royale)[1].dir, Dir::Down);
}

TEST(TricksRails, StandsDepartsRollsTurnsAndStopsAtTheNextStation) {
    const Game g = trick_arena(Trick::Ramal);
    Trolley t = trolleys(g)[0];
    int departs_at = 0, first_move = 0;
    for (int step = 1; step <= 90; ++step) {
        const std::int32_t x = t.x;
        if (move_trolley(g, t)) departs_at = step;
        if (t.x != x && !first_move) first_move = step;
    }
    EXPECT_EQ(departs_at, 30);
    EXPECT_EQ(first_move, 90);
    EXPECT_EQ(t.x, cell_centre(7) + 16);
    // Right to the corner (11, 3), down to (11, 9), left to the station (7, 9):
    // 14 cells at 16 units a step.
    int steps = 1;
    while (t.wait == 0 && steps < 1000) {
        move_trolley(g, t);
        ++steps;
    }
    EXPECT_EQ(steps, 14 * 16);
    EXPECT_EQ(t, (Trolley{cell_centre(7), cell_centre(9), 90, Dir::Left, false}));

    // A wall on the rail ahead stops it for good on the centre before it.
    Game walled = g;
    set_tile(walled, 9, 3, wall_tile());
    Trolley w = trolleys(g)[0];
    for (int i = 0; i < 200; ++i) move_trolley(walled, w);
    EXPECT_TRUE(w.stopped);
    EXPECT_EQ(w.x, cell_centre(8));
}

TEST(TricksRails, BombsNearARollingTrolleyBoardAndRideAlong) {
    struct Case { std::int32_t dx, dy; bool boards; };
    const Case cases[] = {{127, 127, true}, {-127, 0, true}, {128, 0, false}, {0, 128, false}};
    for (const auto& c : cases) {
        Game g = trick_arena(Trick::Ramal);
        auto& ts = std::get<trick_state::Ramal>(g.trick_state).trolleys;
        ts[0].wait = 1;
        place(g.players[0], 1, 11);
        Bomb b = bomb_on(7, 3, 0);
        b.x = ts[0].x + 16 + c.dx;  // where the trolley stands after its first move
        b.y = ts[0].y + c.dy;
        g.bombs.push_back(b);
        run_steps(g, tick, 1);
        const bool boarded = std::holds_alternative<bomb_state::Boarded>(g.bombs[0].state);
        EXPECT_EQ(boarded, c.boards) << c.dx << "," << c.dy;
        if (!boarded) continue;
        EXPECT_EQ(count_events<ev::BombBoarded>(g), 1u);
        run_steps(g, tick, 10);
        EXPECT_EQ(g.bombs[0].x, trolleys(g)[0].x);
        EXPECT_EQ(g.bombs[0].fuse, kBombFuse - 11);
    }
}

TEST(TricksRails, ARollingTrolleyRunsAMinerOver) {
    Game g = trick_arena(Trick::Ramal, 2);
    place(g.players[0], 1, 11);
    place(g.players[1], 9, 3);
    // The trolley first moves in step 90, 16 units a step; the miner 512
    // units ahead is in its way once the gap is below 128: after 25 moves.
    run_steps(g, tick, 113);
    EXPECT_TRUE(g.players[1].alive);
    run_steps(g, tick, 1);
    ASSERT_FALSE(g.players[1].alive);
    EXPECT_EQ(g.players[1].death_cause->kind, DeathCauseKind::Trolley);
    EXPECT_TRUE(g.players[0].alive);
}

TEST(TricksRails, ProtectedAndShutInMinersAreSpared) {
    Game g = trick_arena(Trick::Ramal, 3);
    auto& ts = std::get<trick_state::Ramal>(g.trick_state).trolleys;
    ts[0].wait = 0;
    for (auto& p : g.players) place(p, 7, 3);
    g.players[0].protect_timer = 5;
    g.players[1].body = body::Riding{0, 30, {1, 1}};
    g.players[2].body = body::Riding{3, 45, {1, 1}};  // its door is still open
    run_steps(g, trolleys_run_over, 1);
    EXPECT_TRUE(g.players[0].alive);
    EXPECT_TRUE(g.players[1].alive);
    EXPECT_FALSE(g.players[2].alive);
}

TEST(TricksRails, AWallOnTheTrolleyBuriesItWithItsPassengers) {
    Game g = trick_arena(Trick::Ramal);
    auto& ts = std::get<trick_state::Ramal>(g.trick_state).trolleys;
    ts[0].wait = 0;
    g.bombs.push_back(bomb_on(7, 3, 0, bomb_state::Boarded{0}));
    g.bombs.push_back(bomb_on(7, 9, 0, bomb_state::Boarded{1}));
    set_tile(g, 7, 3, wall_tile());
    run_steps(g, trolleys_roll, 1);
    EXPECT_TRUE(trolleys(g)[0].stopped);
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_EQ(std::get<bomb_state::Boarded>(g.bombs[0].state).trolley, 1);
}

}  // namespace
}  // namespace kestrova::core
