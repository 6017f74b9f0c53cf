/*
 * Checks painting under Mode::Paint by calling the paint hooks directly on a small walled match,
 * without running any game steps. A miner's trail goes through paint_cell, while a colour stored
 * in advance goes through paint_pending_cell. Both write the same cells and the same counts per
 * colour, so the tests read cell and counter together to see that they agree.
 */
#include <gtest/gtest.h>

#include "core/game/match_fixtures.hpp"
#include "core/game/mode_hooks.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

Game paint_match() {
    Game g = walled(15, 13, 3);
    g.mode = Mode::Paint;
    g.mode_state = PaintState{};
    return g;
}

const PaintState& paint(const Game& g) { return std::get<PaintState>(g.mode_state); }

TEST(PaintCell, TrailNeedsARollerAndAnOpenCell) {
    struct Case { Tile tile; std::uint16_t roller; bool painted; };
    const Case cases[] = {
        {floor_tile(), 0, false},       {floor_tile(), 5, true},  {item_tile(Item::Kick), 5, true},
        {gold_tile(2), 5, false},       {crate_tile(), 5, false}, {Tile{TileKind::BurningEmpty, 0, 9}, 5, false},
    };
    for (const auto& c : cases) {
        Game g = paint_match();
        place(g.players[1], 4, 4);
        set_tile(g, 4, 4, c.tile);
        g.players[1].roller_timer = c.roller;
        paint_cell(g, 1);
        // Cells are stored row by row in a grid 15 wide, so column 4, row 4 is index 4 + 15 * 4 =
        // 64.
        EXPECT_EQ(paint(g).cells[4 + 15 * 4].painted, c.painted) << int(c.tile.kind);
        EXPECT_EQ(paint(g).counts[1], c.painted ? 1u : 0u);
    }
}

TEST(PaintCell, RepaintingMovesOneCellBetweenCounters) {
    Game g = paint_match();
    place(g.players[0], 4, 4);
    g.players[0].roller_timer = 9;
    auto& state = std::get<PaintState>(g.mode_state);
    // Giving the cell to colour 2 first puts counts[2] at 1. The repaint must take that one away
    // and add one to counts[0], or the totals would drift from the cells.
    paint_colour(state, 4 + 15 * 4, 2);
    paint_cell(g, 0);
    EXPECT_EQ(paint(g).counts[2], 0u);
    EXPECT_EQ(paint(g).counts[0], 1u);
    paint_cell(g, 0);  // its own colour: nothing changes
    EXPECT_EQ(paint(g).counts[0], 1u);
    EXPECT_EQ(paint(g).cells[4 + 15 * 4], (PaintCell{true, 0}));
}

TEST(PaintPendingCell, AppliesAndClearsThePendingColour) {
    Game g = paint_match();
    auto& state = std::get<PaintState>(g.mode_state);
    state.pending[20] = PaintCell{true, 1};
    paint_pending_cell(g, 20);
    EXPECT_EQ(paint(g).cells[20], (PaintCell{true, 1}));
    EXPECT_FALSE(paint(g).pending[20].painted);
    EXPECT_EQ(paint(g).counts[1], 1u);
    paint_pending_cell(g, 20);  // nothing pending: no change
    EXPECT_EQ(paint(g).counts[1], 1u);
    // A 15 by 13 grid has 195 cells, so 5000 lies far beyond the last index, 194.
    paint_pending_cell(g, 5000);  // outside the grid: nothing

    Game dm = walled(15, 13, 1);
    dm.mode = Mode::Deathmatch;
    dm.mode_state = DeathmatchState{};
    const Game before = dm;
    paint_pending_cell(dm, 20);
    EXPECT_EQ(dm, before);
}

}  // namespace
}  // namespace kestrova::core
