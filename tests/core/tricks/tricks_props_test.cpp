/*
 * Follows a prop from its first crack through collapse, rubble and rebuilding. Tests crack the
 * prop of prop_arena() with break_tile, then advance the game with the whole tick or with
 * trick_first_pass alone. Pending collapses, rubble bits and rebuild countdowns share the trick
 * state that props() reads, which is where most checks look.
 */
#include <gtest/gtest.h>

#include "core/game/tick.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/tricks/escorada.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in prop arena has a prop at (4, 5) with walls above it: its
// collapse covers (3..5, 5) and (3..5, 6).
const trick_state::Escorada& props(const Game& g) { return std::get<trick_state::Escorada>(g.trick_state); }

// The mode is changed after the arena is built, so the matching mode_state has to be put in by
// hand for Deathmatch.
Game prop_arena(Mode mode, std::size_t players) {
    Game g = trick_arena(Trick::Escorada, players);
    g.mode = mode;
    if (mode == Mode::Deathmatch) g.mode_state = DeathmatchState{};
    set_tile(g, 4, 5, Tile{TileKind::Prop, 0, 0});
    return g;
}

TEST(TricksProps, ACrackedPropCollapsesSixtySixStepsLaterIntoRubble) {
    Game g = prop_arena(Mode::Classic, 3);
    break_tile(g, 4, 5, 1);
    break_tile(g, 4, 5, 2);  // cracked once, credited to the first blast
    ASSERT_EQ(props(g).props_hit.size(), 1u);
    EXPECT_EQ(props(g).props_hit[0].owner, 1);
    EXPECT_EQ(count_events<ev::PropHit>(g), 1u);

    place(g.players[0], 3, 6);
    place(g.players[1], 13, 11);
    place(g.players[2], 5, 6);
    // Protection of 200 outlasts the 66 steps, so this miner lives through the collapse on (5, 6)
    // and that cell stays floor.
    g.players[2].protect_timer = 200;
    set_tile(g, 3, 5, gold_tile(4));
    Bomb b = bomb_on(5, 5, 1);
    b.id = 3;
    g.bombs.push_back(b);
    g.bombs[0].remote = true;
    // Keeps the counter past the hand-given id 3, so that a bomb laid later cannot share it.
    g.next_bomb_id = 4;

    // 65 steps and then one more pin the collapse to exactly step 66.
    run_steps(g, tick, 65);
    EXPECT_EQ(count_events<ev::Collapse>(g), 0u);
    EXPECT_TRUE(g.players[0].alive);
    run_steps(g, tick, 1);
    EXPECT_EQ(count_events<ev::Collapse>(g), 1u);
    EXPECT_TRUE(props(g).props_hit.empty());
    EXPECT_FALSE(g.players[0].alive);
    // The collapse is charged to player 1, who cracked the prop first, so the kill is his and not
    // that of the second blast's owner.
    EXPECT_EQ(g.players[0].death_cause, (DeathCause{DeathCauseKind::Collapse, 1}));
    EXPECT_EQ(g.players[1].stats.kills, 1);
    EXPECT_TRUE(g.players[2].alive);
    EXPECT_TRUE(g.bombs.empty());  // went off in the same step
    EXPECT_EQ(tile_at(g, 5, 5).kind, TileKind::Floor);
    EXPECT_EQ(tile_at(g, 5, 6).kind, TileKind::Floor);  // spared
    EXPECT_EQ(tile_at(g, 3, 6), crate_tile());          // crushed, and buried
    EXPECT_EQ(tile_at(g, 4, 5), crate_tile());
    EXPECT_EQ(tile_at(g, 3, 5), crate_with_gold(4));
    const auto bit = [&](std::int32_t c, std::int32_t r) { return props(g).rubble.test(static_cast<std::uint32_t>(cell_index(g, c, r))); };
    EXPECT_TRUE(bit(3, 6));
    EXPECT_TRUE(bit(4, 5));
    EXPECT_FALSE(bit(5, 5));
    EXPECT_FALSE(bit(5, 6));
    EXPECT_TRUE(props(g).rebuilds.empty());  // classic rounds do not rebuild
}

TEST(TricksProps, LongModesRebuildThePropAndRubbleUpkeepForgetsClearedCrates) {
    Game g = prop_arena(Mode::Deathmatch, 1);
    place(g.players[0], 13, 11);
    break_tile(g, 4, 5, 0);
    run_steps(g, tick, 66);
    ASSERT_EQ(props(g).rebuilds.size(), 1u);
    // The countdown is still full right after the collapse step; it begins to run with the next
    // pass.
    EXPECT_EQ(props(g).rebuilds[0], (FallenProp{4, 5, kPropRebuildSteps}));
    // Stands in for a crate that was cleared: the next upkeep must drop the rubble bit of a cell
    // that no longer holds one.
    set_tile(g, 3, 6, floor_tile());
    // Stops one pass short of the rebuilding, so the cell is still a crate.
    run_steps(g, trick_first_pass, kPropRebuildSteps - 1);
    EXPECT_FALSE(props(g).rubble.test(static_cast<std::uint32_t>(cell_index(g, 3, 6))));
    EXPECT_EQ(tile_at(g, 4, 5), crate_tile());
    // A miner on the cell holds the rebuilding back.
    place(g.players[0], 4, 5);
    // The countdown runs out while the cell is occupied. The entry must survive these passes, so
    // that the first pass after the miner leaves can rebuild.
    run_steps(g, trick_first_pass, 3);
    EXPECT_EQ(props(g).rebuilds.size(), 1u);
    place(g.players[0], 13, 11);
    run_steps(g, trick_first_pass, 1);
    EXPECT_EQ(count_events<ev::PropRebuilt>(g), 1u);
    EXPECT_EQ(tile_at(g, 4, 5).kind, TileKind::Prop);
    EXPECT_FALSE(props(g).rubble.test(static_cast<std::uint32_t>(cell_index(g, 4, 5))));
    EXPECT_TRUE(props(g).rebuilds.empty());
}

TEST(TricksProps, APropGoneBeforeItsTimeLeavesNothingToCollapse) {
    Game g = prop_arena(Mode::Classic, 1);
    place(g.players[0], 4, 6);
    break_tile(g, 4, 5, 0);
    // The tile goes while its entry is still waiting in props_hit. When the time comes the entry
    // is dropped without an event, and the miner at (4, 6), inside the area a collapse would
    // cover, lives.
    set_tile(g, 4, 5, floor_tile());
    run_steps(g, tick, 66);
    EXPECT_EQ(count_events<ev::Collapse>(g), 0u);
    EXPECT_TRUE(g.players[0].alive);
    EXPECT_TRUE(props(g).props_hit.empty());
}

}  // namespace
}  // namespace kestrova::core
