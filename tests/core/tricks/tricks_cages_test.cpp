/*
 * Checks the cages from pairing the cells of a layout to the end of a ride. Miners enter through
 * player_trick_effects or a tick, bombs through settle_bomb, and tick then counts down the door,
 * the travel and the rest that follows. The state of a ride is held both in the cage pair and in
 * the rider, so the tests look at both sides. Most tests start from trick_arena and change single
 * tiles, riders or positions.
 */
#include <gtest/gtest.h>

#include "core/game/tick.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/tricks/gaiolas.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in cage arena: cages "A" at (7, 2) and (7, 10), "B" at (2, 6)
// and (12, 6).
const trick_state::Gaiolas& cages(const Game& g) { return std::get<trick_state::Gaiolas>(g.trick_state); }

TEST(TricksCages, PairsFollowTheCageNumbers) {
    const Game g = trick_arena(Trick::Gaiolas);
    ASSERT_EQ(cages(g).cages.size(), 2u);
    EXPECT_EQ(cages(g).cages[0].end_a, (GridCell{7, 2}));
    EXPECT_EQ(cages(g).cages[0].end_b, (GridCell{7, 10}));
    EXPECT_EQ(cages(g).cages[1].end_a, (GridCell{2, 6}));
    EXPECT_EQ(cages(g).cages[1].end_b, (GridCell{12, 6}));
    EXPECT_TRUE(cage_open_at(g, 7, 10));
    EXPECT_FALSE(cage_open_at(g, 7, 3));
    EXPECT_FALSE(is_not_cage_cell(g, 2, 6));
    EXPECT_TRUE(is_not_cage_cell(g, 3, 6));
    EXPECT_TRUE(is_not_cage_cell(g, -1, 400));

    // The same arena in battle royale has no working cages: neither end is open, and the cage
    // cells count as ordinary ones.
    Game royale = g;
    royale.mode = Mode::BattleRoyale;
    EXPECT_FALSE(cage_open_at(royale, 7, 10));
    EXPECT_TRUE(is_not_cage_cell(royale, 2, 6));
}

TEST(TricksCages, TheWalkStopsAtTheFirstNumberThatIsNotAPair) {
    // 4 x 2 layout of free cells; cage numbers placed per case, row-major.
    struct Case {
        // The index is column + row * 4, so in the first case number 0 sits on cells 0 and 5, that
        // is (0, 0) and (1, 1).
        std::vector<std::pair<std::int32_t, std::uint8_t>> cages;  // cell index, number
        std::size_t pairs;
    };
    const Case cases[] = {
        {{{0, 0}, {5, 0}, {2, 1}, {7, 1}}, 2},
        {{{0, 0}, {2, 1}, {7, 1}}, 0},          // a lone "A" leaves "B" idle
        {{{0, 0}, {1, 0}, {2, 0}, {4, 1}, {5, 1}}, 0},  // three "A" cells
        {{{0, 0}, {5, 0}, {2, 2}, {7, 2}}, 1},  // no "B", so "C" is never reached
    };
    for (const auto& c : cases) {
        MapLayout layout;
        layout.width = 4;
        layout.height = 2;
        layout.cells.assign(8, Cell{CellKind::Free, 0});
        for (auto [at, n] : c.cages) layout.cells[static_cast<std::size_t>(at)] = Cell{CellKind::Cage, n};
        auto walk = cages_with_id(layout);
        std::size_t pairs = 0;
        while (auto pair = walk.next()) {
            // end_a comes before end_b in row order, so the two ends of a pair do not depend on
            // anything but the layout.
            EXPECT_LT(pair->end_a.row * 4 + pair->end_a.col, pair->end_b.row * 4 + pair->end_b.col);
            ++pairs;
        }
        EXPECT_EQ(pairs, c.pairs);
        EXPECT_FALSE(walk.next()) << "an ended walk stays ended";
    }
}

TEST(TricksCages, AMinerRidesSixtyStepsAndDoesNotGoStraightBack) {
    Game g = trick_arena(Trick::Gaiolas);
    place(g.players[0], 7, 2);
    // Forty units off the centre is still near enough to ride, and getting in pulls the miner back
    // to the exact centre.
    g.players[0].x += 40;
    run_steps(g, tick, 1);
    const std::uint32_t start = g.round_steps;
    EXPECT_EQ(count_events<ev::CageClosed>(g), 1u);
    ASSERT_TRUE(std::holds_alternative<body::Riding>(g.players[0].body));
    EXPECT_EQ(g.players[0].x, cell_centre(7));
    // The three values are the closing steps, the travel steps and the exit cell. 15 + 45 gives
    // the 60 steps of the ride.
    EXPECT_EQ(std::get<body::Riding>(g.players[0].body), (body::Riding{15, 45, {7, 10}}));
    EXPECT_FALSE(cage_open_at(g, 7, 10));

    run_steps(g, tick, 15);  // the door has shut: travel has not begun counting
    EXPECT_EQ(std::get<body::Riding>(g.players[0].body), (body::Riding{0, 45, {7, 10}}));
    // 15 + 44 = 59 steps have passed, so one travel step is left and there must be no arrival yet.
    run_steps(g, tick, 44);
    EXPECT_EQ(g.round_steps, start + 59);
    EXPECT_EQ(count_events<ev::CageArrived>(g), 0u);
    run_steps(g, tick, 1);
    EXPECT_EQ(count_events<ev::CageArrived>(g), 1u);
    EXPECT_TRUE(g.players[0].on_foot());
    EXPECT_EQ(g.players[0].x, cell_centre(7));
    EXPECT_EQ(g.players[0].y, cell_centre(10));
    // This mark stops a miner on the exit cage from riding straight back, even once the pair has
    // finished resting and is open again.
    EXPECT_EQ(cages(g).arrived, 1u);
    EXPECT_EQ(cages(g).cages[0].cooldown, kCageRestSteps);
    // An empty pair keeps no ride fields, as the wire carries it.
    EXPECT_EQ(cages(g).cages[0].to, GridCell{});

    // Resting, then standing where the ride put it down: no new ride.
    run_steps(g, tick, 130);
    EXPECT_TRUE(g.players[0].on_foot());
    EXPECT_TRUE(cage_open_at(g, 7, 10));
    // Stepping off clears the mark; stepping back on rides again.
    place(g.players[0], 7, 9);
    // One step off the cage is needed, since the mark is cleared during a tick and not by the move
    // itself.
    run_steps(g, tick, 1);
    EXPECT_EQ(cages(g).arrived, 0u);
    place(g.players[0], 7, 10);
    run_steps(g, tick, 1);
    EXPECT_TRUE(std::holds_alternative<body::Riding>(g.players[0].body));
}

TEST(TricksCages, AMinerMustStandNearTheCentre) {
    struct Case { std::int32_t dx, dy; bool rides; };
    // The offset must be below 64 on both axes, in either direction: 63 rides and 64 does not. The
    // last case fails on x alone, although its y offset is small.
    const Case cases[] = {{63, 0, true}, {0, -63, true}, {64, 0, false}, {0, 64, false}, {-64, 10, false}};
    for (const auto& c : cases) {
        Game g = trick_arena(Trick::Gaiolas);
        g.players[0].x = cell_centre(2) + c.dx;
        g.players[0].y = cell_centre(6) + c.dy;
        player_trick_effects(g, 0);
        EXPECT_EQ(std::holds_alternative<body::Riding>(g.players[0].body), c.rides) << c.dx << "," << c.dy;
    }
}

TEST(TricksCages, ABombRidesWithoutTickingAndComesOutLying) {
    Game g = trick_arena(Trick::Gaiolas);
    place(g.players[0], 1, 11);
    Bomb b = bomb_on(2, 6, 0);
    b.fuse = 100;
    g.bombs.push_back(b);
    settle_bomb(g, 0);
    ASSERT_TRUE(std::holds_alternative<bomb_state::Caged>(g.bombs[0].state));
    // The fuse stands still for 59 steps. In the 60th the bomb comes out before fuses are counted
    // down, so it loses one step in that same tick: 100 becomes 99.
    run_steps(g, tick, 59);
    EXPECT_EQ(g.bombs[0].fuse, 100);
    run_steps(g, tick, 1);
    EXPECT_EQ(count_events<ev::CageArrived>(g), 1u);
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<bomb_state::Lying>(g.bombs[0].state));
    EXPECT_EQ(g.bombs[0].x, cell_centre(12));
    EXPECT_EQ(g.bombs[0].fuse, 99);  // burning again from the step it comes out
}

TEST(TricksCages, ABombInTheWayHoldsTheMinerAndLosesItsRemote) {
    Game g = trick_arena(Trick::Gaiolas, 2);
    place(g.players[0], 7, 2);
    place(g.players[1], 1, 11);
    Bomb blocker = bomb_on(7, 10, 1);
    blocker.remote = true;
    blocker.id = 9;
    g.bombs.push_back(blocker);
    g.next_bomb_id = 10;
    // The ride is over after 60 steps, but the exit is taken, so both counters stay at 0 and the
    // miner waits inside. The blocking bomb loses its remote meanwhile, and the miner comes out in
    // the first step after the exit is free.
    run_steps(g, tick, 61);
    EXPECT_EQ(std::get<body::Riding>(g.players[0].body), (body::Riding{0, 0, {7, 10}}));
    EXPECT_FALSE(g.bombs[0].remote);
    g.bombs.clear();
    run_steps(g, tick, 1);
    EXPECT_EQ(count_events<ev::CageArrived>(g), 1u);
    EXPECT_EQ(g.players[0].y, cell_centre(10));
}

TEST(TricksCages, WalledInCagesJamAndARideWithNoWayOutKills) {
    Game g = trick_arena(Trick::Gaiolas);
    place(g.players[0], 7, 2);
    // Five steps in, the ride is still under way when both ends are walled over. The pair jams in
    // the next step, but the miner dies only when the ride runs out and finds no open end.
    run_steps(g, tick, 5);
    set_tile(g, 7, 2, wall_tile());
    set_tile(g, 7, 10, wall_tile());
    run_steps(g, tick, 1);
    EXPECT_TRUE(cages(g).cages[0].jammed);
    run_steps(g, tick, 60);
    EXPECT_FALSE(g.players[0].alive);
    EXPECT_EQ(g.players[0].death_cause->kind, DeathCauseKind::Wall);
    EXPECT_FALSE(cage_open_at(g, 7, 2));
}

TEST(TricksCages, AVanishedRiderFreesThePairAtOnce) {
    Game g = trick_arena(Trick::Gaiolas);
    g.bombs.push_back(bomb_on(2, 6, 0));
    settle_bomb(g, 0);
    // The pair still names the removed bomb as its rider. The next tick finds no such bomb and
    // frees the pair without the rest that follows an arrival, so the cooldown is 0.
    g.bombs.clear();
    run_steps(g, tick, 1);
    EXPECT_TRUE(cage_open_at(g, 2, 6));
    EXPECT_EQ(cages(g).cages[1].cooldown, 0);
}

}  // namespace
}  // namespace kestrova::core
