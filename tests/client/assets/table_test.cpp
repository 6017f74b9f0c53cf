/*
 * Checks the sprite table and the atlas page data against each other. The table maps an id to a
 * page and a cell index, page_rects gives that cell's place, and page_texels the size of the image
 * carried for the page. The tests go from known ids, through full coverage of ids and cells, to
 * the spacing of cells and the names, data and scales of pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/assets/assets.hpp"
#include "client/assets/page_rects.hpp"
#include "client/assets/page_texels.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/sprites/sprites.hpp"

namespace kestrova::client {
namespace {

using sprites::resolve_sprite;
using sprites::SpriteEntry;

// Pins chosen ids to their page and cell. Ids 148, 420 and 488 are 68 frames apart or a multiple
// of it, and share cell 2 of page 1; ids past the table, such as 4000000000, resolve to cell 0 of
// page 0.
TEST(AssetsTable, TellingRowsKeepTheirMeaning) {
    struct Row {
        sprites::SpriteId id;
        SpriteEntry entry;
    };
    const Row rows[] = {
        {0, {3, 0}},     {111, {1, 0}},   {136, {0, 0}},    {148, {1, 2}},    {420, {1, 2}},
        {488, {1, 2}},   {2497, {20, 0}}, {2702, {22, 0}},  {3706, {5, 0}},   {4033, {35, 0}},
        {10544, {4, 0}}, {10617, {0, 387}}, {10618, {0, 0}}, {4000000000u, {0, 0}},
    };
    for (const Row& r : rows) {
        const SpriteEntry e = resolve_sprite(r.id);
        EXPECT_EQ(e.page, r.entry.page) << r.id;
        EXPECT_EQ(e.index, r.entry.index) << r.id;
    }
    // The frames of the later plain miners are those of the first one.
    for (sprites::SpriteId frame = 0; frame < 68; ++frame)
        EXPECT_EQ(resolve_sprite(148 + frame), resolve_sprite(148 + 68 * 31 + frame)) << frame;
}

// Covers both directions: each id must name an existing cell, and a cell that no id names stays
// false in `named` and fails at the end. Several ids may name one cell.
TEST(AssetsTable, EveryCellIsNamedAndEveryIdNamesACell) {
    std::vector<std::vector<bool>> named(assets::PAGE_COUNT);
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p) {
        ASSERT_EQ(assets::page_rects(p).size(), assets::PAGE_CELL_COUNTS[p]) << p;
        named[p].assign(assets::page_rects(p).size(), false);
    }
    for (sprites::SpriteId id = 0; id <= sprites::LAST_SPRITE_ID; ++id) {
        // Reads the table directly, because resolve_sprite answers even for ids it doesn't hold.
        // The two assertions must come before the write below, which would otherwise index out of
        // bounds.
        const SpriteEntry e = sprites::SPRITE_TABLE[id];
        ASSERT_LT(e.page, assets::PAGE_COUNT) << id;
        ASSERT_LT(e.index, named[e.page].size()) << id;
        named[e.page][e.index] = true;
    }
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p)
        EXPECT_TRUE(std::all_of(named[p].begin(), named[p].end(), [](bool b) { return b; })) << "page " << p;
    EXPECT_TRUE(assets::page_rects(assets::PAGE_COUNT).empty());
}

TEST(AssetsTable, CellsLieInsideTheirPageApartFromEachOther) {
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p) {
        const auto& page_def = assets::PAGE_SPECS[p];
        auto rects = assets::page_rects(p);
        for (const assets::PageRect& r : rects) {
            // Starting at 1 or later leaves a texel free before the first cells on the left and at
            // the top.
            EXPECT_GT(r.x, 0) << page_def.name;
            EXPECT_GT(r.y, 0) << page_def.name;
            EXPECT_LE(uint32_t(r.x) + r.w, page_def.width) << page_def.name;
            EXPECT_LE(uint32_t(r.y) + r.h, page_def.height) << page_def.name;
        }
        // The carried image holds every cell and one clear texel beyond the
        // last ones, so filtering at their edges reads nothing but that; and
        // it keeps no more than that.
        const assets::PageTexels texels = assets::page_texels(p);
        uint32_t right = 0, bottom = 0;
        for (const assets::PageRect& r : rects) {
            // A cell at x = 1 with width 64 fills columns 1 to 64; column 65 is the clear one, so
            // the image must be 66 wide.
            right = std::max<uint32_t>(right, uint32_t(r.x) + r.w + 1);
            bottom = std::max<uint32_t>(bottom, uint32_t(r.y) + r.h + 1);
        }
        EXPECT_EQ(texels, (assets::PageTexels{right, bottom})) << page_def.name;
        EXPECT_LE(texels.width, page_def.width) << page_def.name;
        EXPECT_LE(texels.height, page_def.height) << page_def.name;
        // Two cells are at least one texel apart: grown by one they still do
        // not meet. Cells that draw the same texels may share one place.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const auto &a = rects[i], &b = rects[j];
                // A gap along one axis is enough. The comparison is strict: a cell at x = 1 with
                // width 4 ends before column 5, so its neighbour may start at 6 but not at 5.
                const bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
                ASSERT_TRUE(apart || a == b) << page_def.name << " cells " << i << " and " << j;
            }
    }
}

TEST(AssetsTable, SheetsAndScalesFollowThePageList) {
    size_t cells = 0;
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p) {
        const auto& page_def = assets::PAGE_SPECS[p];
        cells += assets::PAGE_CELL_COUNTS[p];
        EXPECT_EQ(page_def.width, 2048u);
        // rfind with position 0 can match only at the start, so this tests that the name begins
        // with its sheet and an underscore.
        EXPECT_EQ(std::string(page_def.name).rfind(std::string(page_def.sheet) + "_", 0), 0u) << page_def.name;
        EXPECT_FALSE(assets::embedded_page_bytes(page_def.name).empty()) << page_def.name;
    }
    EXPECT_EQ(cells, 8714u);
    EXPECT_TRUE(assets::embedded_page_bytes("no_such_page").empty());
    // Campaign enemies are carried at the arena's texel density.
    EXPECT_FLOAT_EQ(sprites::sprite_world_scale(2497), 0.25f);
    EXPECT_FLOAT_EQ(sprites::sprite_world_scale(0), 0.25f);
    // An id past the table takes the scale of page 0, and a page number past the end also gives
    // 0.25 rather than failing.
    EXPECT_FLOAT_EQ(sprites::sprite_world_scale(99999), 0.25f);
    EXPECT_FLOAT_EQ(assets::page_world_scale(37), 0.25f);
    EXPECT_FLOAT_EQ(assets::page_world_scale(assets::PAGE_COUNT), 0.25f);
}

}  // namespace
}  // namespace kestrova::client
