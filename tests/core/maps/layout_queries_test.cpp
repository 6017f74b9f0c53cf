/*
 * Asks questions about a running match and its layout: which targets, exits and carts there are,
 * where a miner may step and where free floor can be found. Most tests start from one drawn level,
 * then change live tiles, bombs or flames, because the layout says what a cell was meant to be and
 * the grid says what it is now. The floor search tests use plain rooms instead, where the order of
 * the answers is easy to follow.
 */
#include <gtest/gtest.h>

#include "core/campaign/levels/floor_queries.hpp"
#include "core/game/boss_state.hpp"
#include "core/maps/layout_match.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {
namespace {

using testing::LayoutMatch;

// Exits at (3, 1) and (1, 2); targets at (5, 1), (7, 1), (9, 1) and (11, 1);
// carts at (5, 5) and (7, 5); vents, props and a crystal on row 9.
LayoutMatch level_map(Mode mode = Mode::Classic) {
    // LayoutMatch cannot be copied, so it is built directly in the caller's variable by returning
    // the unnamed object. Row 2 ends in an open cell instead of a wall, at (14, 2), which the open
    // neighbour cases use.
    return LayoutMatch({
                           "###############",
                           "#1_X_T_T_T_T_2#",
                           "#X_____________",
                           "#_____________#",
                           "#_____________#",
                           "#____C_C______#",
                           "#_____________#",
                           "#_____________#",
                           "#_____________#",
                           "#_e_E_n_E_/___#",
                           "#_____________#",
                           "#3___________4#",
                           "###############",
                       },
                       mode);
}

TEST(QueriesLayout, TargetsLeftCountsCratesStillOnTargets) {
    LayoutMatch m = level_map();
    EXPECT_EQ(targets_left(m.game), 4u);
    testing::set_tile(m.game, 11, 1, floor_tile());  // a target whose crate was never there
    EXPECT_EQ(targets_left(m.game), 3u);
    // Counts fall with the live tile while the layout still marks the cell as a target; an item or
    // bare floor there counts as cleared as well.
    testing::set_tile(m.game, 5, 1, burning_crate(crate_tile()));
    EXPECT_EQ(targets_left(m.game), 2u);  // a burning crate is gone already
    testing::set_tile(m.game, 7, 1, item_tile(Item::Kick));
    testing::set_tile(m.game, 9, 1, floor_tile());
    EXPECT_EQ(targets_left(m.game), 0u);
}

TEST(QueriesLayout, FirstExitAndCartCells) {
    LayoutMatch m = level_map();
    // The search goes row by row: (3, 1) is found before (1, 2), although the latter lies further
    // left.
    EXPECT_EQ(first_exit_cell(m.game), (GridCell{3, 1}));
    // Carts on the layout, but no campaign match: none.
    EXPECT_EQ(first_cart_cell(m.game), std::nullopt);
    // The live tiles stay as they were, so the changed answer shows that exits are looked up in
    // the chosen map's layout.
    m.game.map_choice = map_choice::Fixed{};
    EXPECT_EQ(first_exit_cell(m.game), std::nullopt);  // the plain arena has no exit
}

TEST(QueriesLayout, CartSideCellsListsSharedNeighboursOnceAndSkipsBlockedOnes) {
    LayoutMatch m = level_map();
    testing::set_tile(m.game, 5, 6, crate_tile());
    testing::set_tile(m.game, 7, 4, gold_tile(3));
    testing::set_tile(m.game, 8, 5, item_tile(Item::FireUp));
    // The cart at (5, 5) gives (5, 4), (4, 5) and (6, 5), its lower side being blocked by the
    // crate. The cart at (7, 5) adds (7, 4), (7, 6) and (8, 5); its left side (6, 5) is already
    // listed. Gold and items do not block a side.
    const std::vector<GridCell> want{{5, 4}, {4, 5}, {6, 5}, {7, 4}, {7, 6}, {8, 5}};
    EXPECT_EQ(cart_side_cells(m.game), want);
}

TEST(QueriesLayout, VentPropAndOpenNeighbourCells) {
    LayoutMatch m = level_map();
    EXPECT_EQ(vent_cells(m.def.layout), (std::vector<GridCell>{{2, 9}, {6, 9}}));
    EXPECT_EQ(prop_cells(m.def.layout), (std::vector<GridCell>{{4, 9}, {8, 9}}));

    struct Case { GridCell at; std::vector<GridCell> open; };
    // Looks at the 3 x 3 block around the cell, its centre included, row by row, and skips walls
    // and cells outside. Around (1, 1) that leaves four of the nine. The centre may itself lie off
    // the grid, which gives an empty list.
    const Case cases[] = {
        {{1, 1}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {{0, 0}, {{1, 1}}},                        // the corner: only the cell inside
        {{14, 2}, {{13, 1}, {13, 2}, {14, 2}, {13, 3}}},  // the open border cell itself counts
        {{-1, -1}, {}},
        {{20, 20}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(open_neighbours(m.def.layout, c.at.col, c.at.row), c.open) << c.at.col << "," << c.at.row;
}

TEST(QueriesLayout, CrystalFireAboveComparesTheCrystalsFlame) {
    LayoutMatch m = level_map();
    EXPECT_FALSE(crystal_fire_above(m.game, 0));
    m.game.flames[cell_index(m.game, 10, 9)].timer = 5;
    m.game.flames[cell_index(m.game, 11, 9)].timer = 30;  // fire beside the crystal does not count
    // The comparison is strict: a timer of 5 is above 4 but not above 5. The crystal is at (10,
    // 9), so the 30 beside it would make the next check fail if it were read.
    EXPECT_TRUE(crystal_fire_above(m.game, 4));
    EXPECT_FALSE(crystal_fire_above(m.game, 5));
}

TEST(QueriesFloor, MinerCanEnterOnlyFreeFloorLikeCells) {
    LayoutMatch m = level_map();
    Game& g = m.game;
    g.bombs.push_back(testing::bomb_on(3, 3, 0));
    // A held bomb does not occupy the floor, so (4, 3) stays open, whereas the bomb lying on (3,
    // 3) closes its cell.
    g.bombs.push_back(testing::bomb_on(4, 3, 0, bomb_state::Held{0}));
    g.flames[cell_index(g, 5, 3)].timer = 1;
    testing::set_tile(g, 6, 3, gold_tile(2));
    testing::set_tile(g, 7, 3, item_tile(Item::Kick));
    testing::set_tile(g, 8, 3, burning_crate(crate_tile()));
    struct Case { std::int32_t col, row; bool ok; };
    // The second row covers a border wall, a target's crate, a cart and three cells just outside
    // the 15 x 13 grid.
    const Case cases[] = {
        {2, 3, true}, {3, 3, false}, {4, 3, true}, {5, 3, false}, {6, 3, true}, {7, 3, true}, {8, 3, false},
        {0, 3, false}, {5, 1, false}, {5, 5, false}, {-1, 3, false}, {15, 3, false}, {3, 13, false},
    };
    for (const auto& c : cases) EXPECT_EQ(miner_can_enter(g, c.col, c.row), c.ok) << c.col << "," << c.row;
}

TEST(QueriesFloor, MinerCanEnterKeepsOffTheBossAndNormalEnemiesInALevel) {
    Game g = testing::open_floor(15, 13, 1);
    g.mode = Mode::Campaign;
    LevelState level;
    BossState boss;
    // The position is the body's centre. Half a cell past the middle of column 5 is the edge
    // between columns 5 and 6, so a body two cells wide covers exactly those two.
    boss.x = cell_centre(5) + 128;  // a 2 x 2 body over columns 5, 6 and rows 3, 4
    boss.y = cell_centre(3) + 128;
    boss.w = boss.h = 2;
    level.boss = boss;
    Enemy normal, roaming;
    normal.state = code(EnemyState::Asleep);
    // An offset of 100 from the middle is still inside column 9, since the cell's edge is 128
    // away. The enemy must block the cell it stands in even when off centre.
    normal.x = cell_centre(9) + 100;
    normal.y = cell_centre(9);
    roaming.state = 0;
    roaming.x = cell_centre(10);
    roaming.y = cell_centre(9);
    level.enemies = {normal, roaming};
    g.mode_state = level;

    struct Case { std::int32_t col, row; bool ok; };
    const Case cases[] = {{5, 3, false}, {6, 4, false}, {7, 4, true}, {4, 3, true}, {5, 5, true},
                          {9, 9, false}, {10, 9, true}};
    for (const auto& c : cases) EXPECT_EQ(miner_can_enter(g, c.col, c.row), c.ok) << c.col << "," << c.row;
    // The level was copied into the match above, so the change has to go through mode_state;
    // editing the local variable would do nothing. A dying boss no longer blocks its cells.
    std::get<LevelState>(g.mode_state).boss->phase.kind = BossPhaseKind::Dying;
    EXPECT_TRUE(miner_can_enter(g, 5, 3));
}

TEST(QueriesFloor, RingFreeFloorSearchesSquaresColumnByColumn) {
    Game g = testing::walled(15, 13, 0);
    // The radii run from the first number up to, but not including, the second, so 0 and 8 mean 0
    // to 7. Radius 0 is the centre itself, which wins while it is free.
    EXPECT_EQ(ring_free_floor(g, 0, 8, {5, 5}), (GridCell{5, 5}));
    g.bombs.push_back(testing::bomb_on(5, 5, 0));
    EXPECT_EQ(ring_free_floor(g, 0, 8, {5, 5}), (GridCell{4, 4}));  // left column, from the top
    testing::set_tile(g, 4, 4, crate_tile());
    testing::set_tile(g, 4, 5, item_tile(Item::Kick));  // only plain floor will do
    EXPECT_EQ(ring_free_floor(g, 0, 8, {5, 5}), (GridCell{4, 6}));
    EXPECT_EQ(ring_free_floor(g, 0, 1, {5, 5}), std::nullopt);  // radius 0 alone
    EXPECT_EQ(ring_free_floor(g, -3, 1, {6, 5}), (GridCell{6, 5}));  // negative radii skipped
    // A centre outside the grid still finds the nearest ring that reaches in.
    EXPECT_EQ(ring_free_floor(g, 0, 8, {-3, 7}), (GridCell{1, 3}));
    EXPECT_EQ(ring_free_floor(g, 0, 3, {-3, 7}), std::nullopt);

    // Each walk remembers how far it has come, so repeated calls go on down column 1. Two separate
    // walks are needed to compare them from the same start: next_free_floor skips the bomb on row
    // 2, next_floor does not.
    ColumnSpanWalk free{1, 0, 12}, any{1, 0, 12};
    g.bombs.push_back(testing::bomb_on(1, 2, 0));
    EXPECT_EQ(next_free_floor(g, free), (GridCell{1, 1}));
    EXPECT_EQ(next_free_floor(g, free), (GridCell{1, 3}));
    EXPECT_EQ(next_floor(g, any), (GridCell{1, 1}));
    EXPECT_EQ(next_floor(g, any), (GridCell{1, 2}));
    ColumnSpanWalk wall{0, 0, 12};
    EXPECT_EQ(next_floor(g, wall), std::nullopt);
}

}  // namespace
}  // namespace kestrova::core
