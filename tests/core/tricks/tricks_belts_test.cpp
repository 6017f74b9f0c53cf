/*
 * Checks the belts at several levels: the direction code of a cell, bombs and miners being
 * carried, and the levers that reverse everything. A bomb enters the belt through settle_bomb or
 * is picked up by trick_first_pass, then moves with each tick while its state is Conveyed. The
 * reversed flag and the lever cooldown live in the trick state and are shared by the whole arena.
 */
#include <gtest/gtest.h>

#include "core/game/tick.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/tricks/britagem.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in belt arena: row 3 runs right from (2, 3) to (4, 3) and turns
// down at (5, 3), which ends on the belt of row 4; (2, 3) is fed from below;
// levers at (7, 3) and (7, 9).
const trick_state::Britagem& belts(const Game& g) { return std::get<trick_state::Britagem>(g.trick_state); }

// A reversed cell runs back towards the cell that feeds it, not simply the opposite way. (2, 3)
// runs right but is fed from below, so it reverses to Down. A wall over the belt, a cell outside
// the grid and battle royale all give kNoBelt.
TEST(TricksBelts, CellCodesFollowTheBeltAndItsFeedWhenReversed) {
    Game g = trick_arena(Trick::Britagem);
    EXPECT_EQ(trick_cell_code(g, 2, 3, false), static_cast<std::uint8_t>(Dir::Right));
    EXPECT_EQ(trick_cell_code(g, 2, 3, true), static_cast<std::uint8_t>(Dir::Down));
    EXPECT_EQ(trick_cell_code(g, 5, 3, false), static_cast<std::uint8_t>(Dir::Down));
    EXPECT_EQ(trick_cell_code(g, 1, 3, false), kNoBelt);
    EXPECT_EQ(trick_cell_code(g, -1, 3, false), kNoBelt);
    set_tile(g, 3, 3, wall_tile());
    EXPECT_EQ(trick_cell_code(g, 3, 3, false), kNoBelt);
    g.mode = Mode::BattleRoyale;
    EXPECT_EQ(trick_cell_code(g, 2, 3, false), kNoBelt);
}

TEST(TricksBelts, ABombComingToRestOnABeltRidesItAndWaitsWhenBlocked) {
    Game g = trick_arena(Trick::Britagem);
    g.bombs.push_back(bomb_on(2, 3, 0));
    settle_bomb(g, 0);
    ASSERT_EQ(g.bombs[0].state, BombState{bomb_state::Conveyed{Dir::Right}});
    set_tile(g, 4, 3, crate_tile());
    // The last 8 of the 40 steps are spent waiting at column 3. The bomb stays Conveyed meanwhile,
    // so it moves on once the crate is gone without having to settle again.
    run_steps(g, tick, 40);  // 32 steps to the next centre, then the crate blocks it
    EXPECT_EQ(g.bombs[0].x, cell_centre(3));
    EXPECT_EQ(g.bombs[0].state, BombState{bomb_state::Conveyed{Dir::Right}});
    set_tile(g, 4, 3, floor_tile());
    // Two cells take 32 + 32 = 64 steps, and the 65th is the first one down, which is why y is
    // already kBeltSpeed past the centre.
    run_steps(g, tick, 65);  // on to (5, 3), where the belt turns down
    EXPECT_EQ(g.bombs[0].x, cell_centre(5));
    EXPECT_EQ(g.bombs[0].y, cell_centre(3) + kBeltSpeed);
    EXPECT_EQ(g.bombs[0].state, BombState{bomb_state::Conveyed{Dir::Down}});
}

TEST(TricksBelts, ABombLeftOnABeltAnotherWayIsPickedUpAndOneOffTheBeltStops) {
    Game g = trick_arena(Trick::Britagem);
    g.bombs.push_back(bomb_on(2, 3, 0));
    g.bombs.push_back(bomb_on(1, 3, 0, bomb_state::Conveyed{Dir::Left}));
    run_steps(g, trick_first_pass, 1);
    EXPECT_EQ(g.bombs[0].state, BombState{bomb_state::Conveyed{Dir::Right}});
    // Bomb 1 lies at (1, 3), which has no belt, so conveying it turns it back to Lying without
    // moving it.
    convey_bomb(g, 1);
    EXPECT_EQ(g.bombs[1].state, BombState{bomb_state::Lying{}});
    EXPECT_EQ(g.bombs[1].x, cell_centre(1));
}

TEST(TricksBelts, ALeverReversesTheBeltsAtMostOncePerSecond) {
    Game g = trick_arena(Trick::Britagem);
    set_tile(g, 7, 3, Tile{TileKind::Lever, 0, 0});
    // The first break reverses the belts and starts the cooldown; the second falls within it and
    // does nothing, hence the single event. The lever tile survives both, so it can be used again.
    break_tile(g, 7, 3, 0);
    break_tile(g, 7, 3, 1);
    EXPECT_TRUE(belts(g).reversed);
    EXPECT_EQ(belts(g).lever_cooldown, kLeverCooldown);
    EXPECT_EQ(count_events<ev::BeltsReversed>(g), 1u);
    EXPECT_EQ(tile_at(g, 7, 3).kind, TileKind::Lever);
    // The cooldown runs down in trick_first_pass. After 59 passes the lever is still dead, and the
    // 60th frees it.
    run_steps(g, trick_first_pass, 59);
    break_tile(g, 7, 3, 0);
    EXPECT_TRUE(belts(g).reversed);
    run_steps(g, trick_first_pass, 1);
    break_tile(g, 7, 3, 0);
    EXPECT_FALSE(belts(g).reversed);
}

TEST(TricksBelts, MinersAreCarriedUnlessSteppingOffSideways) {
    struct Case { bool moved; std::int32_t off; Dir facing; bool carried; };
    const Case cases[] = {
        {false, 0, Dir::Down, true},   // standing
        {true, 0, Dir::Right, true},   // walking along
        {true, -10, Dir::Right, true}, // off the line, facing along
        {true, 0, Dir::Up, true},      // across, still on the line
        {true, -10, Dir::Up, false},   // stepping off sideways
    };
    for (const auto& c : cases) {
        Game g = trick_arena(Trick::Britagem);
        place(g.players[0], 6, 4);  // a belt running right
        // The belt at (6, 4) runs along x, so a shift in y puts the miner off the belt's line.
        // Being carried fails only when all three hold: the miner moved, faces across the belt and
        // is off that line.
        g.players[0].y += c.off;
        g.players[0].moved = c.moved;
        g.players[0].facing = c.facing;
        const Position before{g.players[0].x, g.players[0].y};
        player_trick_effects(g, 0);
        const Position after{g.players[0].x, g.players[0].y};
        EXPECT_EQ(after != before, c.carried) << c.moved << " " << c.off;
    }
}

}  // namespace
}  // namespace kestrova::core
