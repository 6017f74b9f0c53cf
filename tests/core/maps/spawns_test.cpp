/*
 * Checks how starting cells are chosen: the group of cells around a start, whether a team fits
 * there, points spread far apart, reachable windows and candidate cells. Expected cells are
 * written out in order where the order is part of the result. Random picks take their generator
 * state by reference, so equal starting values must give equal picks.
 */
#include "core/maps/spawns.hpp"

#include <gtest/gtest.h>

#include "core/maps/builtin.hpp"
#include "core/maps/generated.hpp"

namespace kestrova::core {
namespace {

TEST(SpawnGroup, GrowsTowardsTheMiddle) {
    struct Case {
        std::int32_t x, y;
        std::uint32_t size;
        SpawnGroup group;
    };
    // Each group holds its members first and then the cells that must be clear, which begin with
    // the members. A size of 0 counts as 1 and 3 counts as 4. Growth goes sideways, then up or
    // down, then sideways again, towards the middle: from (29, 29) to (28, 29), (29, 28) and (27,
    // 29). In the middle column, 15 of 31, it goes left.
    const Case cases[] = {
        {1, 1, 4, {{{1, 1}, {2, 1}, {1, 2}, {3, 1}}, {{1, 1}, {2, 1}, {1, 2}, {3, 1}, {4, 1}}}},
        {29, 29, 4, {{{29, 29}, {28, 29}, {29, 28}, {27, 29}}, {{29, 29}, {28, 29}, {29, 28}, {27, 29}, {26, 29}}}},
        {1, 29, 3, {{{1, 29}, {2, 29}, {1, 28}, {3, 29}}, {{1, 29}, {2, 29}, {1, 28}, {3, 29}, {4, 29}}}},
        {15, 1, 1, {{{15, 1}}, {{15, 1}, {14, 1}, {15, 2}}}},
        {1, 1, 2, {{{1, 1}, {2, 1}}, {{1, 1}, {2, 1}, {1, 2}, {3, 1}}}},
        {1, 1, 0, {{{1, 1}}, {{1, 1}, {2, 1}, {1, 2}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(spawn_group(31, 31, c.x, c.y, c.size), c.group) << c.x << "," << c.y;
}

TEST(TeamFits, NeedsEveryClearCellInsideAndOpen) {
    const std::int32_t side = 31;
    std::vector<Tile> tiles(side * side, floor_tile());
    EXPECT_TRUE(team_fits(tiles, side, side, 1, 1));
    EXPECT_TRUE(team_fits(tiles, side, side, 29, 29));
    // This is the fifth clear cell for a start at (1, 1), beyond the four members, and it still
    // has to be open.
    tiles[4 + 1 * side] = wall_tile();
    EXPECT_FALSE(team_fits(tiles, side, side, 1, 1));
    EXPECT_FALSE(team_fits(tiles, 3, 3, 1, 1));  // the group runs past a tiny grid
}

TEST(FarthestPoints, SpreadsAndRepeatsOnlyWhenExhausted) {
    const std::vector<GridCell> corners = {{1, 1}, {29, 1}, {1, 29}, {29, 29}, {15, 15}};
    std::uint64_t rng = 3;
    const auto picks = farthest_points(rng, corners, 4);
    ASSERT_EQ(picks.size(), 4u);
    // Corners are farther from each other than the middle is from any of them.
    for (const GridCell p : picks) EXPECT_FALSE(p == (GridCell{15, 15}));
    std::uint64_t rng2 = 3;
    EXPECT_EQ(farthest_points(rng2, corners, 4), picks);

    std::uint64_t one = 8;
    const std::vector<GridCell> single = {{4, 4}};
    EXPECT_EQ(farthest_points(one, single, 3), (std::vector<GridCell>{{4, 4}, {4, 4}, {4, 4}}));
    std::uint64_t none = 8;
    EXPECT_TRUE(farthest_points(none, single, 0).empty());
    // Asking for no points must leave the generator state untouched.
    EXPECT_EQ(none, 8u);
    EXPECT_TRUE(farthest_points(none, {}, 3).empty());
}

TEST(MapReachableCells, WindowsOfMostlyReachableCells) {
    // galeria: 113 open cells of 195, short of the 117 a window needs.
    const MapLayout& galeria = builtin_trick_layout(0);
    EXPECT_TRUE(map_reachable_cells(galeria, galeria.spawns).empty());
    std::string text = "###############\n#1...........3#\n";
    for (int r = 2; r < 11; ++r) text += "#.............#\n";
    text += "#4...........2#\n###############\n";
    const MapLayout open = parse_layout(text).value();
    // The rows between the borders hold 11 * 13 = 143 open cells, more than 117. A grid of 15 x 13
    // has room for one window, at (0, 0).
    EXPECT_EQ(map_reachable_cells(open, open.spawns), (std::vector<CellRect>{{0, 0, 15, 13}}));
    const std::vector<GridCell> wall = {{0, 0}};
    EXPECT_TRUE(map_reachable_cells(open, wall).empty());
    MapLayout narrow = open;
    narrow.width = 14;
    EXPECT_TRUE(map_reachable_cells(narrow, open.spawns).empty());
}

TEST(SpawnCandidates, MirroredRandomCellsAwayFromSpawns) {
    const auto galeria = spawn_candidates(builtin_trick_layout(0));
    ASSERT_FALSE(galeria.empty());
    for (const GridCell c : galeria) {
        EXPECT_FALSE(c.col % 2 == 0 && c.row % 2 == 0);
        EXPECT_GE(c.row, 1);
        EXPECT_LE(c.row, 5);
        EXPECT_GE(c.col, 1);
        EXPECT_LE(c.col, 6);
        EXPECT_FALSE(c == (GridCell{6, 5}));
    }
    EXPECT_EQ(galeria.front(), (GridCell{4, 1}));
    MapLayout crates = builtin_trick_layout(0);
    // Candidates come from Random cells alone, so turning all of them into crates leaves none.
    for (Cell& c : crates.cells)
        if (c.kind == CellKind::Random) c = Cell{CellKind::Crate};
    EXPECT_TRUE(spawn_candidates(crates).empty());
}

}  // namespace
}  // namespace kestrova::core
