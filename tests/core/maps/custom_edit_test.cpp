/*
 * Checks the editing operations on a CustomMap: painting with symmetry, picking cells by region,
 * line or rectangle, patterns, and resizing. Painting and pasting change the map in place and
 * return a list of CellChange, each with the old and new glyph and the cell, which revert_changes
 * and apply_changes replay for undo and redo. The fixed cases pin exact cells and glyphs; the
 * random sequence then checks that whole histories undo and redo exactly.
 */
#include "core/maps/custom_edit.hpp"

#include <gtest/gtest.h>

#include "core/game/rng.hpp"
#include "core/maps/generated.hpp"

namespace kestrova::core {
namespace {

// Reads without a bounds check, so the column and row must lie on the map.
char32_t at(const CustomMap& m, int c, int r) { return m.glyphs[static_cast<std::size_t>(r * m.width + c)]; }

TEST(PaintCells, PlainGlyphsAndNoOps) {
    CustomMap map = classic_layout(MapKind::Arena, 15, 13);
    EXPECT_TRUE(paint_cells(map, {{3, 3}}, U'.', Symmetry::NoMirror).empty());
    const auto h = paint_cells(map, {{3, 5}}, U'>', Symmetry::Horizontal);
    // The painted cell comes first and its image second. Column 3 mirrors to 14 - 3 = 11, and the
    // arrow is turned to match.
    EXPECT_EQ(h, (std::vector<CellChange>{{U'.', U'>', 3, 5}, {U'.', U'<', 11, 5}}));
    // Column 7 is its own mirror image, and 'o' looks the same mirrored, so one change is enough.
    const auto middle = paint_cells(map, {{7, 5}}, U'o', Symmetry::Horizontal);
    EXPECT_EQ(middle, (std::vector<CellChange>{{U'.', U'o', 7, 5}}));
    // Cells off the grid are dropped without an error.
    EXPECT_TRUE(paint_cells(map, {{-1, 3}, {15, 0}}, U'o', Symmetry::NoMirror).empty());
}

TEST(PaintCells, SpawnWithBothAxes) {
    CustomMap map = blank_layout(MapKind::Arena, 15, 13);
    map.glyphs[5 * 15 + 5] = U'1';
    map.glyphs[7 * 15 + 9] = U'2';
    const CustomMap before = map;
    // One stroke places all four spawns: mirrored across the columns "1" becomes "3", across the
    // rows "4", and across both "2".
    const auto changes = paint_cells(map, {{1, 1}}, U'1', Symmetry::BothAxes);
    EXPECT_EQ(at(map, 1, 1), U'1');
    EXPECT_EQ(at(map, 13, 1), U'3');
    EXPECT_EQ(at(map, 1, 11), U'4');
    EXPECT_EQ(at(map, 13, 11), U'2');
    EXPECT_EQ(at(map, 5, 5), U'.');  // the earlier "1" and "2" moved away
    EXPECT_EQ(at(map, 9, 7), U'.');
    // The two inner neighbours of each corner spawn turn into '_' in the same stroke, so the
    // change list holds more than the spawns, and undo has to cover these cells too.
    for (const GridCell c : {GridCell{2, 1}, GridCell{1, 2}, GridCell{12, 1}, GridCell{13, 2}, GridCell{2, 11},
                             GridCell{1, 10}, GridCell{12, 11}, GridCell{13, 10}})
        EXPECT_EQ(at(map, c.col, c.row), U'_') << c.col << "," << c.row;
    revert_changes(map, changes);
    EXPECT_EQ(map, before);  // undo restores the map byte for byte
    apply_changes(map, changes);
    EXPECT_EQ(at(map, 13, 11), U'2');
}

TEST(PaintCells, BothAxesRefusalsAndCages) {
    CustomMap map = classic_layout(MapKind::Arena, 15, 13);
    const CustomMap before = map;
    // On a middle line the cell is its own image, so it would have to hold two different spawn
    // digits at once. The whole stroke is refused and the map stays as it was.
    EXPECT_TRUE(paint_cells(map, {{7, 3}}, U'1', Symmetry::BothAxes).empty());  // middle column
    EXPECT_TRUE(paint_cells(map, {{3, 6}}, U'1', Symmetry::BothAxes).empty());  // middle row
    // Mirrored across the columns, '>' becomes '<' on this same cell, which is a conflict.
    EXPECT_TRUE(paint_cells(map, {{7, 3}}, U'>', Symmetry::BothAxes).empty());
    EXPECT_TRUE(paint_cells(map, {{7, 6}}, U'^', Symmetry::BothAxes).empty());  // the centre turns it over
    EXPECT_EQ(map, before);
    // '^' is unchanged by the column mirror, and its row image falls on another cell, (7, 9), so
    // this stroke is accepted.
    EXPECT_FALSE(paint_cells(map, {{7, 3}}, U'^', Symmetry::BothAxes).empty());
    // The centre maps to itself, but a half turn leaves '/' as it is, so nothing conflicts.
    EXPECT_FALSE(paint_cells(map, {{7, 6}}, U'/', Symmetry::HalfTurn).empty());

    CustomMap cages = classic_layout(MapKind::Arena, 15, 13);
    // The letter changes across the rows and not across the columns: A stays in the upper pair and
    // B goes to the lower one.
    paint_cells(cages, {{3, 3}}, U'A', Symmetry::BothAxes);
    EXPECT_EQ(at(cages, 3, 3), U'A');
    EXPECT_EQ(at(cages, 11, 3), U'A');
    EXPECT_EQ(at(cages, 3, 9), U'B');
    EXPECT_EQ(at(cages, 11, 9), U'B');
}

TEST(PaintCells, SpawnSwapsAndMoves) {
    CustomMap map = blank_layout(MapKind::Arena, 9, 7);
    map.glyphs[1 * 9 + 1] = U'3';
    map.glyphs[5 * 9 + 7] = U'2';
    // The target already holds "3", so the two spawns trade places and neither digit is lost.
    paint_cells(map, {{1, 1}}, U'2', Symmetry::NoMirror);
    EXPECT_EQ(at(map, 1, 1), U'2');
    EXPECT_EQ(at(map, 7, 5), U'3');  // swapped
    paint_cells(map, {{4, 3}}, U'2', Symmetry::NoMirror);
    EXPECT_EQ(at(map, 4, 3), U'2');
    EXPECT_EQ(at(map, 1, 1), U'.');  // moved, "." left behind
    // The turned image takes its column from the row, so a square map keeps it on the grid: (1, 2)
    // goes to (9 - 1 - 2, 1).
    CustomMap square = blank_layout(MapKind::Arena, 9, 9);
    paint_cells(square, {{1, 2}}, U'1', Symmetry::QuarterTurn);
    EXPECT_EQ(at(square, 1, 2), U'1');
    EXPECT_EQ(at(square, 6, 1), U'1');  // the quarter-turn image (H - 1 - y, x) keeps the digit
}

TEST(LayoutOps, RegionsLinesRectangles) {
    const CustomMap map = blank_layout(MapKind::Arena, 5, 4);
    // The walls leave an area of 3 by 2 cells, listed row by row and not in the order the fill
    // reaches them.
    EXPECT_EQ(flood_region(map, 1, 1), (std::vector<GridCell>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    CustomMap lone = map;
    // The region spreads over equal glyphs only, so a lone 'o' is a region of one cell.
    lone.glyphs[2 * 5 + 2] = U'o';
    EXPECT_EQ(flood_region(lone, 2, 2), (std::vector<GridCell>{{2, 2}}));
    EXPECT_TRUE(flood_region(map, 5, 0).empty());

    EXPECT_EQ(line_cells(2, 2, 2, 2), (std::vector<GridCell>{{2, 2}}));
    // Steps go along one axis at a time, so neighbours always share an edge. A line spanning 3
    // columns and 1 row has 3 + 1 + 1 = 5 cells, and on a perfect diagonal the row step comes
    // first.
    EXPECT_EQ(line_cells(0, 0, 3, 1), (std::vector<GridCell>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(line_cells(0, 0, 1, 1), (std::vector<GridCell>{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(line_cells(3, 0, 0, 0).size(), 4u);

    // The corners may come in either order. Without fill only the edge is listed, so (2, 2) is
    // left out.
    EXPECT_EQ(rect_cells(3, 3, 1, 1, false),
              (std::vector<GridCell>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(rect_cells(1, 1, 2, 2, true).size(), 4u);
    EXPECT_EQ(rect_cells(2, 0, 2, 2, false), (std::vector<GridCell>{{2, 0}, {2, 1}, {2, 2}}));
}

TEST(LayoutOps, PatternsCopyMirrorTurnPaste) {
    CustomMap map = blank_layout(MapKind::Arena, 5, 4);
    // The rectangle is clipped to the map, leaving columns 0 to 2 and rows 0 to 1. The two
    // adjacent literals join into one string of six glyphs, one literal per row.
    const LayoutPattern corner = copy_pattern(map, -5, -5, 2, 1);
    EXPECT_EQ(corner, (LayoutPattern{U"###" U"#..", 3, 2}));
    // Wholly to the right of a map 5 wide: the width falls to 0, while the height keeps its 4
    // rows.
    EXPECT_EQ(copy_pattern(map, 7, 0, 9, 3), (LayoutPattern{U"", 0, 4}));

    const LayoutPattern block{U"^.." U"...", 3, 2};
    const LayoutPattern turned = rotate_pattern(block);
    EXPECT_EQ(turned.width, 2);
    EXPECT_EQ(turned.height, 3);
    // A clockwise turn swaps width and height. The '^' in the top left corner moves to the top
    // right, index 1 of a pattern 2 wide, and points right.
    EXPECT_EQ(turned.glyphs[1], U'>');
    // Mirroring reverses the order of the glyphs and also flips each one, or arrows and diagonals
    // would point the wrong way.
    EXPECT_EQ(mirror_pattern(LayoutPattern{U"/.<", 3, 1}, true), (LayoutPattern{U">.\\", 3, 1}));
    EXPECT_EQ(mirror_pattern(LayoutPattern{U"^" U"n", 1, 2}, false), (LayoutPattern{U"s" U"v", 1, 2}));

    const auto changes = paste_pattern(map, LayoutPattern{U"ob", 2, 1}, 3, 2, Symmetry::NoMirror);
    // Pasting overwrites walls too, the outer one included: column 4 is the border of this map.
    EXPECT_EQ(changes, (std::vector<CellChange>{{U'.', U'o', 3, 2}, {U'#', U'b', 4, 2}}));
    EXPECT_TRUE(paste_pattern(map, LayoutPattern{}, 1, 1, Symmetry::NoMirror).empty());
}

TEST(ResizeLayout, KeepsWhatFitsAroundTheMiddle) {
    CustomMap map = classic_layout(MapKind::Desafio, 15, 13);
    map.level->atores = {{"rato", 1, 1, false, 1}, {"rato", 13, 11, false, 1}};
    CustomMap wide = map;
    const auto changes = resize_layout(wide, 17, 13);
    EXPECT_EQ(wide.width, 17);
    // Two more columns put one on each side, so the old content moves right by one, as does the
    // enemy checked below.
    for (int r = 1; r < 12; ++r) {
        EXPECT_EQ(at(wide, 1, r), U'.');
        EXPECT_EQ(at(wide, 15, r), U'.');
        for (int c = 2; c < 15; ++c) EXPECT_EQ(at(wide, c, r), at(map, c - 1, r));
    }
    EXPECT_EQ(wide.level->atores[0].column, 2);
    // The change list overlays the grids at one origin.
    ASSERT_FALSE(changes.empty());
    for (const CellChange& c : changes) {
        // The list compares the same coordinates before and after, without the shift by one, and
        // columns past the old width count as wall.
        const char32_t old = c.column < 15 ? at(map, c.column, c.row) : U'#';
        EXPECT_EQ(c.old_glyph, old);
        EXPECT_EQ(c.new_glyph, at(wide, c.column, c.row));
    }

    CustomMap sixteen = map;
    // A single extra column goes in on the left, so "1" moves from column 1 to column 2.
    resize_layout(sixteen, 16, 13);
    EXPECT_EQ(at(sixteen, 1, 1), U'.');
    EXPECT_EQ(at(sixteen, 2, 1), U'1');
    EXPECT_EQ(at(sixteen, 15, 1), U'#');
    CustomMap back = sixteen;
    // Shrinking by one drops the column on the right, so growing and shrinking again does not give
    // back the first map.
    resize_layout(back, 15, 13);
    EXPECT_EQ(at(back, 1, 1), U'.');
    EXPECT_EQ(at(back, 13, 1), U'_');  // the rightmost inner column (the old "3") is lost
    CustomMap small = map;
    resize_layout(small, 5, 5);
    // Both enemies stood in far corners, outside the middle part that is kept, and they are
    // removed with their cells.
    EXPECT_TRUE(small.level->atores.empty());
    CustomMap none = map;
    resize_layout(none, 0, 5);
    EXPECT_TRUE(none.glyphs.empty());
}

TEST(LayoutOps, AnySequenceOfEditsUndoesToTheOriginal) {
    const char32_t glyphs[] = {U'.', U'#', U'_', U'b', U'1', U'2', U'3', U'4', U'o', U'/', U'\\', U'>', U'^', U'A',
                               U'B', U'e', U'n', U'~', U'='};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        std::uint64_t rng = seed;
        // Sizes stay odd, 9 to 13 by 7 to 11, so each map has a middle row and column where images
        // meet.
        const std::int32_t w = 9 + static_cast<std::int32_t>(draw_below(rng, 3)) * 2;
        const std::int32_t h = 7 + static_cast<std::int32_t>(draw_below(rng, 3)) * 2;
        CustomMap map = classic_layout(MapKind::Arena, w, h);
        const CustomMap original = map;
        std::vector<std::vector<CellChange>> history;
        for (int op = 0; op < 12; ++op) {
            const auto mode = static_cast<Symmetry>(draw_below(rng, 6));
            const char32_t g = glyphs[draw_below(rng, std::size(glyphs))];
            // The range is -1 to w, one cell past each side, so strokes that start off the map are
            // covered too.
            const auto x = static_cast<std::int32_t>(draw_below(rng, static_cast<std::uint64_t>(w + 2))) - 1;
            const auto y = static_cast<std::int32_t>(draw_below(rng, static_cast<std::uint64_t>(h + 2))) - 1;
            std::vector<CellChange> changes;
            switch (draw_below(rng, 5)) {
                case 0: changes = paint_cells(map, {{x, y}}, g, mode); break;
                case 1: changes = paint_cells(map, flood_region(map, x, y), g, mode); break;
                case 2: changes = paint_cells(map, line_cells(x, y, w - 1 - x, y / 2), g, mode); break;
                case 3: changes = paint_cells(map, rect_cells(x, y, x + 3, y + 2, op % 2 == 0), g, mode); break;
                // One pattern in three is turned, one mirrored, and the rest pasted as copied. The
                // paste position swaps x and y, so it often differs from where the copy was taken.
                default: {
                    LayoutPattern p = copy_pattern(map, x, y, x + 2, y + 1);
                    if (op % 3 == 0) p = rotate_pattern(p);
                    if (op % 3 == 1) p = mirror_pattern(p, true);
                    changes = paste_pattern(map, p, y, x, mode);
                }
            }
            // A list holds one change per cell and no change that changes nothing.
            for (std::size_t i = 0; i < changes.size(); ++i) {
                EXPECT_NE(changes[i].old_glyph, changes[i].new_glyph);
                for (std::size_t j = i + 1; j < changes.size(); ++j)
                    EXPECT_FALSE(changes[i].column == changes[j].column && changes[i].row == changes[j].row);
            }
            history.push_back(std::move(changes));
        }
        const CustomMap edited = map;
        // Undo runs from the newest edit to the oldest. A cell that went from '.' to 'b' to 'o'
        // would otherwise end as 'b', since each list knows only the glyph it replaced.
        for (auto it = history.rbegin(); it != history.rend(); ++it) revert_changes(map, *it);
        ASSERT_EQ(map, original) << "seed " << seed;
        for (const auto& changes : history) apply_changes(map, changes);
        ASSERT_EQ(map, edited) << "seed " << seed;
    }
}

TEST(LayoutOps, GlyphTurns) {
    // The number counts clockwise quarter turns. Diagonals repeat after two of them, arrows and
    // the side letters after four.
    EXPECT_EQ(turn_glyph(U'^', 1), U'>');
    EXPECT_EQ(turn_glyph(U'^', 2), U'v');
    EXPECT_EQ(turn_glyph(U'n', 3), U'w');
    EXPECT_EQ(turn_glyph(U'/', 1), U'\\');
    EXPECT_EQ(turn_glyph(U'/', 2), U'/');
    EXPECT_EQ(turn_glyph(U'o', 1), U'o');
    EXPECT_EQ(orient_glyph(U'/', Transform::Turn180), U'/');
    EXPECT_EQ(orient_glyph(U'e', Transform::FlipH), U'w');
    EXPECT_EQ(orient_glyph(U'n', Transform::FlipH), U'n');
    EXPECT_EQ(orient_glyph(U'^', Transform::TurnLeft), U'<');
    // Images that fall on the same cell are listed once: the centre gives one cell, and a cell on
    // the middle row gives two, not four.
    EXPECT_EQ(mirror_cells(Symmetry::BothAxes, 15, 13, 7, 6), (std::vector<GridCell>{{7, 6}}));
    EXPECT_EQ(mirror_cells(Symmetry::BothAxes, 15, 13, 1, 6), (std::vector<GridCell>{{1, 6}, {13, 6}}));
}

}  // namespace
}  // namespace kestrova::core
