/*
 * Checks the parser for map layouts and the walks over its result, using a 15 x 13 arena and a 21
 * x 13 map full of trick glyphs. Text goes through parse_layout, which yields a MapLayout or an
 * error whose exact Portuguese message is compared. Row splitting and the derivation of trick data
 * are also called directly. The two sample maps are constants and the helpers edit copies, so the
 * tests share no changing state. The walk tests pull cells one by one until a call returns
 * nothing.
 */
#include "core/maps/layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::core {
namespace {

// A plain 15-wide arena: pillars, random cells, the four spawns in the corners.
const std::vector<std::string> kArena = {
    "###############",
    "#1_........._3#",
    "#_#.#.#.#.#.#_#",
    "#.............#",
    "#.#.#.#.#.#.#.#",
    "#.............#",
    "#.#.#.#.#.#.#.#",
    "#.............#",
    "#.#.#.#.#.#.#.#",
    "#.............#",
    "#_#.#.#.#.#.#_#",
    "#4_........._2#",
    "###############",
};

std::string join(const std::vector<std::string>& rows, const std::string& end = "\n") {
    std::string out;
    for (const auto& r : rows) out += r + end;
    return out;
}

std::vector<std::string> with_row(std::vector<std::string> rows, std::size_t r, std::string row) {
    rows[r] = std::move(row);
    return rows;
}

// Takes the column before the row, as the error texts do: with_cell(kArena, 5, 3, 'Z') writes
// rows[3][5] and is reported at (5, 3). It replaces a single byte, so a glyph of several bytes
// needs with_row.
std::vector<std::string> with_cell(std::vector<std::string> rows, std::size_t c, std::size_t r, char glyph) {
    rows[r][c] = glyph;
    return rows;
}

TEST(ParseLayout, ReadsArena) {
    auto result = parse_layout(join(kArena));
    ASSERT_TRUE(result) << result.error().message;
    const MapLayout& m = *result;
    EXPECT_EQ(m.width, 15);
    EXPECT_EQ(m.height, 13);
    ASSERT_EQ(m.cells.size(), 15u * 13u);
    ASSERT_EQ(m.trick_cells.size(), m.cells.size());
    const std::vector<GridCell> spawns = {{1, 1}, {13, 11}, {13, 1}, {1, 11}};
    EXPECT_EQ(m.spawns, spawns);
    EXPECT_EQ(m.cells[0], (Cell{CellKind::Wall}));
    // Cells lie row by row, so index 16 is 1 + 1 * 15, the glyph 1 at (1, 1). Payloads count from
    // zero, which makes glyph 1 spawn 0.
    EXPECT_EQ(m.cells[16], (Cell{CellKind::Spawn, 0}));
    EXPECT_EQ(m.cells[17], (Cell{CellKind::Free}));
    EXPECT_EQ(m.cells[18], (Cell{CellKind::Random}));
}

TEST(ParseLayout, BlankLinesAndLineEndsDoNotMatter) {
    const MapLayout plain = parse_layout(join(kArena)).value();
    std::vector<std::string> spaced = kArena;
    // Rows of nothing but white space vanish wherever they stand: between map rows 4 and 5, in
    // front and at the end. They must not count towards the 13 rows.
    spaced.insert(spaced.begin() + 5, "   \t ");
    spaced.insert(spaced.begin(), "");
    spaced.push_back("\xC2\xA0\xE3\x80\x80");  // no-break space, ideographic space
    const std::string texts[] = {
        join(kArena, "\r\n"),
        join(spaced),
        "\n\n" + join(kArena),
        join(kArena).substr(0, join(kArena).size() - 1),  // no final line end
    };
    for (const auto& text : texts) {
        auto result = parse_layout(text);
        ASSERT_TRUE(result) << text << result.error().message;
        EXPECT_EQ(*result, plain) << text;
    }
}

TEST(ParseLayout, RejectsMalformedLayouts) {
    // Row 0 keeps 15 columns and the other twelve get 21. Both widths are allowed by themselves,
    // so this shows that row 0 fixes the width for the rest.
    std::vector<std::string> wide_after_first = kArena;
    for (std::size_t r = 1; r < wide_after_first.size(); ++r) wide_after_first[r] = std::string(21, '#');
    std::vector<std::string> twelve(kArena.begin(), kArena.end() - 1);
    std::vector<std::string> fourteen = kArena;
    fourteen.push_back(kArena.back());

    struct Case {
        std::string text;
        std::string error;
    };
    // Rows and columns count from zero, and a cell is named (column, row). A width error in row 0
    // offers both widths, while one in a later row names the width that row 0 set. Trailing blanks
    // are columns too: kArena[0] plus a space has 16. In the last case the belts at (5, 3) and (5,
    // 5) both push into (5, 4), from above and from below.
    const Case cases[] = {
        {"", "0 fileiras, esperava 13"},
        {" \n\t\n", "0 fileiras, esperava 13"},
        {join(twelve), "12 fileiras, esperava 13"},
        {join(fourteen), "14 fileiras, esperava 13"},
        {join(with_row(kArena, 0, kArena[0] + " ")), "fileira 0 tem 16 colunas, esperava 15 ou 21"},
        {join(with_row(kArena, 0, "#####")), "fileira 0 tem 5 colunas, esperava 15 ou 21"},
        {join(with_row(kArena, 4, kArena[4] + " ")), "fileira 4 tem 16 colunas, esperava 15"},
        {join(wide_after_first), "fileira 1 tem 21 colunas, esperava 15"},
        // A row too long is reported before an unknown glyph in it.
        {join(with_row(kArena, 3, "#Z" + kArena[3])), "fileira 3 tem 17 colunas, esperava 15"},
        {join(with_cell(kArena, 5, 3, 'Z')), "caractere 'Z' desconhecido em (5, 3)"},
        {join(with_cell(kArena, 3, 5, ' ')), "caractere ' ' desconhecido em (3, 5)"},
        {join(with_cell(kArena, 6, 7, '\r')), "caractere '\\r' desconhecido em (6, 7)"},
        {join(with_cell(kArena, 6, 7, '\t')), "caractere '\\t' desconhecido em (6, 7)"},
        {join(with_cell(kArena, 2, 3, '5')), "caractere '5' desconhecido em (2, 3)"},
        {join(with_cell(kArena, 2, 3, 'P')), "caractere 'P' desconhecido em (2, 3)"},
        {join(with_cell(kArena, 2, 3, '\'')), "caractere '\\'' desconhecido em (2, 3)"},
        {join(with_cell(kArena, 2, 3, '\x01')), "caractere '\\u{1}' desconhecido em (2, 3)"},
        // "é" is one column wide.
        {join(with_row(kArena, 9, "#...\xC3\xA9.........#")), "caractere '\xC3\xA9' desconhecido em (4, 9)"},
        // A stray byte that is no UTF-8 reads as one replacement character.
        {join(with_row(kArena, 9, "#...\xFF.........#")), "caractere '\xEF\xBF\xBD' desconhecido em (4, 9)"},
        {join(with_cell(kArena, 5, 5, '2')), "largada 2 repetida"},
        {join(with_cell(kArena, 3, 3, '3')), "largada 3 repetida"},
        {join(with_cell(kArena, 1, 11, '.')), "faltam largadas (1 a 4)"},
        // Both spawn faults: the repeated spawn is reported.
        {join(with_cell(with_cell(kArena, 1, 11, '.'), 5, 5, '2')), "largada 2 repetida"},
        {join(with_cell(with_cell(with_cell(kArena, 5, 3, 'v'), 5, 4, '<'), 5, 5, '^')),
         "esteira em (5, 4) recebe de mais de uma esteira"},
    };
    for (const auto& c : cases) {
        auto result = parse_layout(c.text);
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().message, c.error) << c.text;
    }
}

// A 21-wide layout with every trick glyph, to check the derived cells.
const std::vector<std::string> kTricks = {
    "#####################",
    "#1.................3#",
    "#.>>v...=.....n..A..#",
    "#...v...@..==.e..B..#",
    "#...<...=.........~.#",
    "#.^.................#",
    "#.^....X.Y..../.\\...#",
    "#...................#",
    "#.............L.E.o.#",
    "#...................#",
    "#...............>...#",
    "#4.................2#",
    "#####################",
};

// For a belt the two numbers are the side it pushes to and the side it is fed from. For a vent the
// second is the side it faces. A and B give cages 0 and 1, X and Y exits 0 and 1.
TEST(DeriveTrickCells, DerivesConnectionData) {
    const MapLayout m = parse_layout(join(kTricks)).value();
    auto trick = [&](int c, int r) { return m.trick_cells[static_cast<std::size_t>(c + r * m.width)]; };
    // These side codes also give the rail bits: a connection on side s sets 1 << s, so up is 1,
    // down 2, left 4 and right 8. The station at (8, 3) has rails above and below and gets 1 + 2 =
    // 3; the rail at (11, 3) has one on its right and gets 8.
    constexpr std::uint8_t up = 0, down = 1, left = 2, right = 3;
    struct Case {
        int column, row;
        TrickCell expected;
    };
    const Case cases[] = {
        {2, 2, {TrickTag::Belt, right, left}},   // nothing feeds it: fed from behind
        {3, 2, {TrickTag::Belt, right, left}},   // fed by the belt on its left
        {4, 2, {TrickTag::Belt, down, left}},    // turns: fed from the left
        {4, 3, {TrickTag::Belt, down, up}},      // fed from above
        {4, 4, {TrickTag::Belt, left, up}},
        {2, 5, {TrickTag::Belt, up, down}},      // fed by the belt below
        {2, 6, {TrickTag::Belt, up, down}},
        {16, 10, {TrickTag::Belt, right, left}},
        {8, 2, {TrickTag::Rail, 2, 0}},          // a station below
        {8, 3, {TrickTag::Rail, 3, 1}},          // a station between two rails
        {8, 4, {TrickTag::Rail, 1, 0}},
        {11, 3, {TrickTag::Rail, 8, 0}},
        {12, 3, {TrickTag::Rail, 4, 0}},
        {14, 2, {TrickTag::Vent, 0, up}},
        {14, 3, {TrickTag::Vent, 1, right}},
        {17, 2, {TrickTag::Cage, 0, 0}},
        {17, 3, {TrickTag::Cage, 1, 0}},
        {18, 4, {TrickTag::Water, 0, 0}},
        {7, 6, {TrickTag::Exit, 0, 0}},
        {9, 6, {TrickTag::Exit, 1, 0}},
        {14, 6, {TrickTag::None, 0, 0}},
        {1, 1, {TrickTag::None, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(trick(c.column, c.row), c.expected) << c.column << "," << c.row;
    EXPECT_EQ(m.cells[static_cast<std::size_t>(14 + 6 * 21)], (Cell{CellKind::Crystal, 0}));
    EXPECT_EQ(m.cells[static_cast<std::size_t>(16 + 6 * 21)], (Cell{CellKind::Crystal, 1}));
}

TEST(DeriveTrickCells, ReportsEveryBeltWithTwoFeeders) {
    // 3 x 3 grid: belts at the border have no feeder beyond it.
    const Cell r{CellKind::Belt, 3}, l{CellKind::Belt, 2}, d{CellKind::Belt, 1}, u{CellKind::Belt, 0};
    const Cell w{CellKind::Wall};
    // The belt at (1, 0) is fed from the left, from the right and from below, yet it is reported
    // once. The belt under it has one feeder, and the two in the last row push into a wall.
    const std::vector<Cell> cells = {
        r, d, l,  //
        w, u, w,  //
        r, w, l,  //
    };
    auto result = derive_trick_cells(3, 3, cells);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), (std::vector<GridCell>{{1, 0}}));

    // Neither belt has a feeder, so each counts as fed from behind: pushing left (2) gives right
    // (3), and pushing right gives left. The first one pushes out of the grid, which must not
    // reach a cell through a wrapped index.
    const std::vector<Cell> border = {l, w, r, w};
    auto ok = derive_trick_cells(2, 2, border);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->at(0), (TrickCell{TrickTag::Belt, 2, 3}));
    EXPECT_EQ(ok->at(2), (TrickCell{TrickTag::Belt, 3, 2}));
}

TEST(LayoutRows, SplitsWithoutChecks) {
    // Both carriage returns before the line feed are dropped, but the space after é stays as part
    // of its row. The last row needs no line feed, and rows of unequal length pass because no
    // width is checked here.
    const auto rows = layout_rows("ab\r\r\n\n  \nc\xC3\xA9 \r\nxyz");
    const std::vector<std::u32string> expected = {U"ab", U"c\u00e9 ", U"xyz"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(fill_layout(rows), U"abc\u00e9 xyz");
    EXPECT_TRUE(layout_rows("\n \n").empty());
}

// The payload of a wall carries no meaning, so 0 and 7 compare equal. For belts and spawns it is
// the direction or the spawn number and has to match.
TEST(CellEquality, PayloadCountsOnlyWhereItNamesTheCell) {
    EXPECT_EQ((Cell{CellKind::Wall, 0}), (Cell{CellKind::Wall, 7}));
    EXPECT_NE((Cell{CellKind::Belt, 0}), (Cell{CellKind::Belt, 1}));
    EXPECT_NE((Cell{CellKind::Spawn, 0}), (Cell{CellKind::Spawn, 2}));
    EXPECT_NE((Cell{CellKind::Wall}), (Cell{CellKind::Random}));
}

TEST(LayoutWalks, OpenCellsAndMatchingCells) {
    const MapLayout m = parse_layout(join(kTricks)).value();
    const auto open = open_cells(m);
    // Walls, the two crystals and the lever are solid.
    std::size_t solid = 0;
    for (const Cell c : m.cells) solid += is_solid(c);
    EXPECT_EQ(open.size(), m.cells.size() - solid);
    EXPECT_EQ(open.front(), (GridCell{1, 1}));
    for (const auto& [c, r] : open) EXPECT_FALSE(is_solid(*layout_cell(m, c, r)));

    // The call advances this value in place. Payload 3 selects the belts pushing right, so those
    // with other directions are passed over. A finished walk stays finished, as the call after the
    // loop shows.
    MatchingCellWalk walk{Cell{CellKind::Belt, 3}};
    std::vector<GridCell> belts;
    while (auto p = next_matching_cell(m, walk)) belts.push_back(*p);
    EXPECT_EQ(belts, (std::vector<GridCell>{{2, 2}, {3, 2}, {16, 10}}));
    EXPECT_FALSE(next_matching_cell(m, walk));
}

TEST(LayoutWalks, OpenInRowSkipsWallsAndOutside) {
    const MapLayout m = parse_layout(join(kArena)).value();
    auto collect = [&](OpenInRowWalk walk) {
        std::vector<GridCell> out;
        while (auto p = next_open_in_row(m, walk)) out.push_back(*p);
        return out;
    };
    // The arguments are a column, a row, a row offset and the first and last column offset, both
    // included. Here columns 0 to 2 of row 2 are a wall, an open cell and a pillar, which leaves
    // (1, 2). In the next check column -1 lies outside the grid and is skipped without ending the
    // walk.
    EXPECT_EQ(collect(open_in_row(1, 2, 0, -1, 1)), (std::vector<GridCell>{{1, 2}}));
    EXPECT_EQ(collect(open_in_row(0, 1, 0, -1, 1)), (std::vector<GridCell>{{1, 1}}));
    EXPECT_EQ(collect(open_in_row(3, 2, -1, -1, 1)), (std::vector<GridCell>{{2, 1}, {3, 1}, {4, 1}}));
    EXPECT_TRUE(collect(open_in_row(3, 12, 1, -1, 1)).empty());   // below the grid
    EXPECT_TRUE(collect(open_in_row(3, 0, -1, -1, 1)).empty());   // above the grid
    EXPECT_TRUE(collect(open_in_row(3, 3, 0, 2, 1)).empty());     // empty span
}

TEST(LayoutWalks, FarCellsAreMirroredRandomCellsAwayFromTakenPoints) {
    const MapLayout m = parse_layout(join(kArena)).value();
    auto row = [&](std::int32_t y, std::vector<GridCell> taken) {
        FarCellWalk walk{y, 1, 6};
        std::vector<GridCell> out;
        while (auto p = next_far_cell(m, walk, taken)) out.push_back(*p);
        return out;
    };
    // Row 1: (1,1) and (2,1) are spawn and free cells, not Random.
    EXPECT_EQ(row(1, {}), (std::vector<GridCell>{{3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    // The spawn at (1, 1) removes (3, 1), two columns away, but leaves (4, 1) at three.
    EXPECT_EQ(row(1, m.spawns), (std::vector<GridCell>{{4, 1}, {5, 1}, {6, 1}}));
    // Row 2: only odd columns (even column and even row is a pillar).
    EXPECT_EQ(row(2, {}), (std::vector<GridCell>{{3, 2}, {5, 2}}));
    // Row 5: (6,5) is inside the centre block.
    EXPECT_EQ(row(5, {}), (std::vector<GridCell>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // The point (3, 3) removes (3, 5), two rows below it, while (2, 5) and (4, 5), one column
    // further to the side, stay.
    EXPECT_EQ(row(5, {{3, 3}}), (std::vector<GridCell>{{1, 5}, {2, 5}, {4, 5}, {5, 5}}));
}

}  // namespace
}  // namespace kestrova::core
