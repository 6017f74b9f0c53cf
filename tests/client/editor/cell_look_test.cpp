// How a cell is drawn near: walls by place, crates by hash, rails by their
// neighbours, the floor's checkerboard, themed and plain sets.
#include "client/editor/view/cell_look.hpp"

#include <gtest/gtest.h>

#include "client/editor/doc.hpp"

namespace {

using namespace kestrova;
using namespace kestrova::client::editor;
using view::CellLook;
using view::Tint;

EditorDoc doc_of(std::uint8_t theme) {
    const char32_t* rows[] = {
        U"______$",  //
        U"_#__=__",  // a middle wall; a lone rail
        U"__#____",  //
        U"_@=_=__",  // a station with a rail on its right
        U"____==_",  // a rail with rails above and to its right
        U"___._<_",  // a random crate; a belt
        U"___#___",  // a wall on the last row only
    };
    core::CustomMap map;
    map.width = 7;
    map.height = 7;
    map.theme = theme;
    for (const char32_t* row : rows) map.glyphs += row;
    return new_editor_doc(1, "Células", "", map);
}

CellLook look(const EditorDoc& doc, int column, int row) {
    return view::cell_look(doc, 7, 7, column, row, view::theme_sprites(doc.map.theme));
}

TEST(CellLook, TheHashDependsOnTheCellAlone) {
    // Worked out apart in wrapping 32-bit arithmetic.
    EXPECT_EQ(view::cell_hash(0, 0), 0u);
    EXPECT_EQ(view::cell_hash(3, 5), 2835394534u);
    EXPECT_EQ(view::cell_hash(1, 1), 1498594145u);
    const EditorDoc doc = doc_of(core::kNoTheme);
    EXPECT_EQ(look(doc, 3, 5), look(doc, 3, 5));
}

TEST(CellLook, GlyphsByPlaceNeighboursAndTheme) {
    const Tint white{};
    const Tint shade{0.93f, 0.93f, 0.93f, 1.0f};
    struct Case {
        const char* what;
        std::uint8_t theme;
        int column, row;
        std::optional<view::SpriteId> over;
        view::SpriteId floor_id;
        Tint floor_tint;
    };
    const Case cases[] = {
        // (3, 6): hash mod 3 = 0 and mod 5 = 0, so an inner wall would be B (24).
        {"wall on the last row is a border wall", core::kNoTheme, 3, 6, 25, 2, white},
        {"middle wall, hash mod 5 = 0: wall B", core::kNoTheme, 1, 1, 24, 1, shade},
        {"middle wall otherwise: wall A", core::kNoTheme, 2, 2, 23, 3, shade},
        {"random crate, variant 2: crate A", core::kNoTheme, 3, 5, 28, 2, shade},
        {"rail beside a station: shape 0", core::kNoTheme, 2, 3, std::nullopt, 2445, white},
        {"lone rail: shape 1", core::kNoTheme, 4, 1, std::nullopt, 2446, white},
        {"rails up and right: shape 2", core::kNoTheme, 4, 4, std::nullopt, 2447, white},
        {"station without a theme", core::kNoTheme, 1, 3, std::nullopt, 2451, white},
        {"odd floor", core::kNoTheme, 2, 1, std::nullopt, 2, white},
        {"even floor is shaded", core::kNoTheme, 0, 0, std::nullopt, 0, shade},
        {"a glyph without a row shows the floor", core::kNoTheme, 6, 0, std::nullopt, 3, shade},
        {"belt on an even cell: white", core::kNoTheme, 5, 5, std::nullopt, 2437, white},
        {"themed border wall", 0, 3, 6, 3710, 3708, white},
        {"themed floor", 0, 2, 1, std::nullopt, 3708, white},
        {"themed rail, shape 0 variant 2", 0, 2, 3, std::nullopt, 4565, white},
        {"themed lone rail, shape 1 variant 3", 0, 4, 1, std::nullopt, 4570, white},
        {"themed station, variant 2", 0, 1, 3, std::nullopt, 4589, white},
        {"last theme's crate", 8, 3, 5, 3835, 3828, shade},
    };
    for (const Case& c : cases) {
        const CellLook l = look(doc_of(c.theme), c.column, c.row);
        EXPECT_EQ(l.over, c.over) << c.what;
        EXPECT_EQ(l.floor, c.floor_id) << c.what;
        EXPECT_EQ(l.floor_tint, c.floor_tint) << c.what;
    }
    // A theme byte past the nine draws as no theme.
    EXPECT_EQ(view::theme_sprites(40).floor_base, view::theme_sprites(core::kNoTheme).floor_base);
    EXPECT_FALSE(view::theme_sprites(40).themed);
}

TEST(CellLook, BothCratesPickOnePictureOnlyTheRandomOneFaded) {
    EditorDoc doc = doc_of(core::kNoTheme);
    const CellLook random = look(doc, 3, 5);
    doc.map.glyphs[5 * 7 + 3] = U'b';
    const CellLook fixed = look(doc, 3, 5);
    EXPECT_EQ(random.over, fixed.over);
    EXPECT_EQ(random.over_tint, (Tint{1, 1, 1, 0.45f}));
    EXPECT_EQ(fixed.over_tint, Tint{});
}

TEST(CellLook, BeltsTurnByFlippingAndCagesTint) {
    EditorDoc doc = doc_of(core::kNoTheme);
    const CellLook left = look(doc, 5, 5);
    EXPECT_TRUE(left.floor_flip_x);
    EXPECT_FALSE(left.floor_flip_y);
    doc.map.glyphs[5 * 7 + 5] = U'^';
    EXPECT_EQ(look(doc, 5, 5).floor, 2441u);
    EXPECT_TRUE(look(doc, 5, 5).floor_flip_y);
    doc.map.glyphs[5 * 7 + 5] = U'B';
    const CellLook cage = look(doc, 5, 5);
    EXPECT_EQ(cage.floor, 2458u);
    EXPECT_EQ(cage.over, 2434u);
    EXPECT_EQ(cage.over_tint, (Tint{0.75f, 0.80f, 1.0f, 1.0f}));
}

}  // namespace
