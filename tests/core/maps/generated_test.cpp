/*
 * Checks the maps that are made by rule instead of read from text: blank rooms, the classic pillar
 * pattern and battle royale worlds. Small results are compared whole, larger ones by selected rows
 * or cells, and the classic arena is also sent through the layout parser to confirm its spawns.
 */
#include "core/maps/generated.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/maps/layout.hpp"

namespace kestrova::core {
namespace {

// Goes through map_row_text, so a glyph string that is too short would show up as wall cells
// instead of being read out of bounds.
std::vector<std::u32string> rows_of(const CustomMap& map) {
    std::vector<std::u32string> rows;
    for (std::int32_t r = 0; r < map.height; ++r) rows.push_back(map_row_text(map, r, 0, map.width));
    return rows;
}

TEST(GeneratedLayouts, Blank) {
    EXPECT_EQ(rows_of(blank_layout(MapKind::Arena, 3, 3)), (std::vector<std::u32string>{U"###", U"#.#", U"###"}));
    // With a height or width of 1, every cell lies on the border, so the room is solid wall. Zero
    // and negative sizes give an empty string.
    EXPECT_EQ(blank_layout(MapKind::Arena, 1, 4).glyphs, U"####");
    EXPECT_TRUE(blank_layout(MapKind::Arena, 0, 5).glyphs.empty());
    EXPECT_TRUE(blank_layout(MapKind::Arena, -3, -5).glyphs.empty());

    const CustomMap arena = blank_layout(MapKind::Arena, 5, 5);
    EXPECT_EQ(arena.versao, 1u);
    EXPECT_EQ(arena.theme, kNoTheme);
    EXPECT_EQ(arena.caixotes, 75u);
    EXPECT_FALSE(arena.level);

    // A challenge gets a level with playable starting values, whereas the arena above has none.
    // ASSERT is needed because the following lines dereference the optional.
    const CustomMap challenge = blank_layout(MapKind::Desafio, 5, 5);
    ASSERT_TRUE(challenge.level);
    EXPECT_EQ(challenge.level->semente, 1u);
    EXPECT_EQ(challenge.level->tempo, 120);
    EXPECT_EQ(challenge.level->alvo, 90);
    EXPECT_EQ(challenge.level->piso, FloorKit{});
    EXPECT_EQ(challenge.level->objetivo.index(), 0u);
    EXPECT_TRUE(challenge.level->musica.empty());
}

TEST(GeneratedLayouts, ClassicArenaParsesAsTheClassicPattern) {
    const CustomMap map = classic_layout(MapKind::Arena, 15, 13);
    const auto rows = rows_of(map);
    EXPECT_EQ(rows[0], U"###############");
    EXPECT_EQ(rows[1], U"#1_........._3#");
    EXPECT_EQ(rows[2], U"#_#.#.#.#.#.#_#");
    EXPECT_EQ(rows[11], U"#4_........._2#");
    // It is the galeria arena cell for cell.
    std::string text;
    for (const auto& r : rows) text += utf8_of(r) + "\n";
    auto layout = parse_layout(text);
    ASSERT_TRUE(layout) << layout.error().message;
    // Spawns are ordered by their digit, not by position: 1 and 2 are opposite corners, then 3 and
    // 4.
    EXPECT_EQ(layout->spawns, (std::vector<GridCell>{{1, 1}, {13, 11}, {13, 1}, {1, 11}}));
}

TEST(GeneratedLayouts, ClassicEdgeSizes) {
    // Battle royale: pillars, no spawns, no free cells.
    const CustomMap br = classic_layout(MapKind::Br, 31, 31);
    EXPECT_EQ(br.glyphs.find_first_not_of(U"#."), std::u32string::npos);
    // Glyphs are indexed as column + row * width, so 2 + 2 * 31 = 64 is the pillar at (2, 2) and
    // 65 is the open cell to its right.
    EXPECT_EQ(br.glyphs[2 + 2 * 31], U'#');
    EXPECT_EQ(br.glyphs[3 + 2 * 31], U'.');
    // 4 x 4: the marks overwrite one another in order.
    EXPECT_EQ(rows_of(classic_layout(MapKind::Arena, 4, 4)),
              (std::vector<std::u32string>{U"####", U"#__#", U"#_2#", U"####"}));
    // 2 x 2: every mark lands inside; the last ones win.
    EXPECT_EQ(classic_layout(MapKind::Arena, 2, 2).glyphs, U"2___");
    EXPECT_TRUE(classic_layout(MapKind::Arena, 0, 0).glyphs.empty());
}

TEST(GeneratedLayouts, BattleRoyaleSides) {
    struct Case {
        std::int32_t side;
        std::uint8_t players;
    };
    // The pairs straddle each step: 38 to 39, 50 to 51 and 59 to 60. Side 0 still gives the
    // smallest count.
    const Case cases[] = {{0, 8}, {31, 8}, {38, 8}, {39, 16}, {40, 16}, {50, 16}, {51, 24}, {59, 24}, {60, 32}, {99, 32}};
    for (const auto& c : cases) EXPECT_EQ(br_players_for_side(c.side), c.players) << c.side;
    // Equal arguments must give equal worlds. The world is also wider than the side asked for: 45
    // for 40.
    EXPECT_EQ(br_world_layout(40, 7), br_world_layout(40, 7));
    EXPECT_EQ(br_world_layout(40, 7).width, 45);
}

}  // namespace
}  // namespace kestrova::core
