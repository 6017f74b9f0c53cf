#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "client/assets/page_defs.hpp"
#include "client/assets/page_pieces.hpp"
#include "client/assets/page_rects.hpp"
#include "client/sprites/sprite_table.hpp"

namespace kestrova::client {
namespace {

using assets::PageRect;

TEST(PagePieces, EachOutfitEachHeroRaceAndHomesWorldPicturesLoadApartAndEveryOtherPageLoadsWhole) {
    // Outfit k's 68 frames are ids 4963 + 68 k ...: on each page the frames
    // its shop card shows (the first 16) are a piece no other frame shares,
    // its other frames one or two more; a figure in the world loads them all,
    // and no other outfit's frame shares any of them.
    std::set<std::pair<size_t, uint32_t>> taken;
    for (uint32_t outfit = 0; outfit < 68; ++outfit) {
        std::set<std::pair<size_t, uint32_t>> own, card;
        std::array<uint32_t, assets::PAGE_COUNT> on_page{};
        for (uint32_t frame = 0; frame < 68; ++frame) {
            const auto e = sprites::resolve_sprite(4963 + 68 * outfit + frame);
            ASSERT_TRUE(e.page >= 6 && e.page <= 13) << outfit;
            const uint32_t piece = assets::piece_of(e.page, e.index);
            own.insert({e.page, piece});
            on_page[e.page] |= uint32_t(1) << piece;
            if (frame < 16) card.insert({e.page, piece});
            else EXPECT_FALSE(card.count({e.page, piece})) << "outfit " << outfit << " frame " << frame;
        }
        std::set<size_t> pages;
        for (const auto& [page, piece] : own) {
            pages.insert(page);
            EXPECT_EQ(assets::piece_set(page, piece), on_page[page]) << "outfit " << outfit;
            EXPECT_TRUE(taken.insert({page, piece}).second) << "outfit " << outfit;
        }
        EXPECT_LE(pages.size(), 2u) << "outfit " << outfit << " spans more than two pages";
    }
    // Every outfit piece is named by the outfits' frames, so nothing is left out.
    size_t outfit_pieces = 0;
    for (size_t p = 6; p <= 13; ++p) outfit_pieces += assets::page_pieces(p).size();
    EXPECT_EQ(taken.size(), outfit_pieces);
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p) {
        const auto firsts = assets::page_pieces(p);
        ASSERT_FALSE(firsts.empty()) << p;
        EXPECT_EQ(firsts[0], 0) << p;
        EXPECT_LE(firsts.size(), 32u) << p;
        for (size_t i = 1; i < firsts.size(); ++i) EXPECT_LT(firsts[i - 1], firsts[i]) << p;
        EXPECT_EQ(assets::all_pieces(p), (uint32_t(1) << firsts.size()) - 1) << p;
        if (p < 6 || p > 13) {
            for (uint32_t piece = 0; piece < firsts.size(); ++piece)
                EXPECT_EQ(assets::piece_set(p, piece), uint32_t(1) << piece) << p;
        }
        const std::string_view sheet = assets::PAGE_SPECS[p].sheet;
        const bool campaign = sheet == "campaign_enemies" || sheet.substr(0, 5) == "boss_";
        EXPECT_EQ(assets::home_pieces(p) != 0, sheet == "world_base") << assets::PAGE_SPECS[p].name;
        if (p != 4 && (p < 6 || p > 13) && !campaign && sheet != "world_base") {
            EXPECT_EQ(firsts.size(), 1u) << assets::PAGE_SPECS[p].name;
        }
    }
    // The mine map's doorways took free places on creature and boss pages:
    // they load apart from what those pages hold, which the map never shows.
    for (sprites::SpriteId id = 3985; id <= 4004; ++id) {
        const auto e = sprites::resolve_sprite(id);
        const auto firsts = assets::page_pieces(e.page);
        const uint32_t piece = assets::piece_of(e.page, e.index);
        const uint16_t end = piece + 1 < firsts.size() ? firsts[piece + 1] : assets::PAGE_CELL_COUNTS[e.page];
        for (uint16_t cell = firsts[piece]; cell < end; ++cell) {
            const auto named = std::find_if(sprites::SPRITE_TABLE.begin(), sprites::SPRITE_TABLE.end(),
                                            [&](const sprites::SpriteEntry& s) { return s.page == e.page && s.index == cell; });
            ASSERT_NE(named, sprites::SPRITE_TABLE.end());
            const auto named_id = sprites::SpriteId(named - sprites::SPRITE_TABLE.begin());
            // The map's pictures: its doorways, rocks, floors, lamps, signs and props, and the ids between them nobody draws.
            EXPECT_TRUE((named_id >= 2722 && named_id <= 2729) || (named_id >= 3841 && named_id <= 4014))
                << id << " shares its piece with " << named_id;
        }
    }
    // Of the world's pages, the few pictures Home draws (the player's face of
    // each race by mood, the hero's shadow, the fuse's streak and drop) load
    // apart, and nothing else shares their pieces.
    std::set<std::pair<size_t, size_t>> home_cells;
    std::vector<sprites::SpriteId> home_ids = {18, 116, 117};
    for (uint32_t race = 0; race < 4; ++race)
        for (uint32_t mood = 0; mood < 6; ++mood) home_ids.push_back(sprites::SpriteId(9958 + 161 * race + mood));
    for (const sprites::SpriteId id : home_ids) {
        const auto e = sprites::resolve_sprite(id);
        home_cells.insert({e.page, e.index});
        EXPECT_TRUE(assets::home_pieces(e.page) >> assets::piece_of(e.page, e.index) & 1u) << id;
    }
    for (size_t p = 0; p < assets::PAGE_COUNT; ++p)
        for (size_t cell = 0; cell < assets::PAGE_CELL_COUNTS[p]; ++cell) {
            if (assets::home_pieces(p) >> assets::piece_of(p, cell) & 1u) {
                EXPECT_TRUE(home_cells.count({p, cell})) << assets::PAGE_SPECS[p].name << " cell " << cell;
            }
        }
    // The menu hero's 14 frames of each race are a piece.
    for (uint32_t race = 0; race < 4; ++race)
        for (uint32_t frame = 0; frame < 14; ++frame) {
            const auto e = sprites::resolve_sprite(10544 + 14 * race + frame);
            ASSERT_EQ(e.page, 4) << race;
            EXPECT_EQ(assets::piece_of(4, e.index), race) << race << " frame " << frame;
        }
    EXPECT_EQ(assets::page_pieces(4).size(), 4u);
    EXPECT_TRUE(assets::page_pieces(assets::PAGE_COUNT).empty());
    EXPECT_EQ(assets::piece_set(assets::PAGE_COUNT, 0), 0u);
}

// A small page: cells of two sizes in three pieces, each texel of a cell
// telling its cell and place, the texels between cells transparent.
struct SmallPage {
    std::vector<PageRect> rects = {{1, 1, 4, 3}, {6, 1, 4, 3}, {11, 1, 2, 2}, {1, 5, 4, 3}, {6, 5, 6, 2}, {1, 9, 3, 3}};
    std::vector<uint16_t> firsts = {0, 2, 5};  // cells 0-1, 2-4, 5
    engine::gpu::Pixels pixels;
    SmallPage() {
        pixels.width = 14;
        pixels.height = 13;
        pixels.rgba.assign(size_t(pixels.width) * pixels.height * 4, 0);
        for (size_t i = 0; i < rects.size(); ++i)
            for (uint32_t y = 0; y < rects[i].h; ++y)
                for (uint32_t x = 0; x < rects[i].w; ++x) {
                    uint8_t* t = &pixels.rgba[((size_t(rects[i].y) + y) * pixels.width + rects[i].x + x) * 4];
                    t[0] = uint8_t(10 + i), t[1] = uint8_t(x), t[2] = uint8_t(y), t[3] = 255;
                }
    }
};

std::array<uint8_t, 4> texel_or_edge(const engine::gpu::Pixels& p, int x, int y) {
    // Clamped at the edges, as the pages' sampler reads.
    x = std::clamp(x, 0, int(p.width) - 1);
    y = std::clamp(y, 0, int(p.height) - 1);
    return p.at(uint32_t(x), uint32_t(y));
}

TEST(PagePieces, KeptCellsReadAsOnTheWholePageAndTheOthersReadTransparent) {
    const SmallPage page;
    for (const uint32_t pieces : {0b000u, 0b001u, 0b010u, 0b100u, 0b101u, 0b110u}) {
        const assets::KeptPieces kept = assets::keep_pieces(page.pixels, page.rects, page.firsts, pieces);
        ASSERT_EQ(kept.cells.size(), page.rects.size());
        EXPECT_LE(kept.pixels.width, page.pixels.width) << pieces;
        EXPECT_LE(kept.pixels.height, page.pixels.height) << pieces;
        ASSERT_EQ(kept.pixels.rgba.size(), size_t(kept.pixels.width) * kept.pixels.height * 4);
        size_t kept_texels = 0;
        for (size_t i = 0; i < page.rects.size(); ++i) {
            const PageRect& r = page.rects[i];
            const auto& at = kept.cells[i];
            // Sizes stay, so sprites and the UI lay out as before.
            EXPECT_EQ(at.max[0] - at.min[0], float(r.w)) << pieces << " cell " << i;
            EXPECT_EQ(at.max[1] - at.min[1], float(r.h)) << pieces << " cell " << i;
            const size_t piece = i < 2 ? 0 : i < 5 ? 1 : 2;
            const bool shown = pieces & (1u << piece);
            // The cell and the ring of texels around it, which filtering at
            // its edge reads.
            for (int y = -1; y <= int(r.h); ++y)
                for (int x = -1; x <= int(r.w); ++x) {
                    const auto got = texel_or_edge(kept.pixels, int(at.min[0]) + x, int(at.min[1]) + y);
                    const auto want = shown ? page.pixels.at(uint32_t(r.x + x), uint32_t(r.y + y))
                                            : std::array<uint8_t, 4>{0, 0, 0, 0};
                    ASSERT_EQ(got, want) << "pieces " << pieces << " cell " << i << " at " << x << "," << y;
                }
            if (shown) kept_texels += size_t(r.w) * r.h;
        }
        size_t opaque = 0;
        for (size_t i = 3; i < kept.pixels.rgba.size(); i += 4) opaque += kept.pixels.rgba[i] != 0;
        EXPECT_EQ(opaque, kept_texels) << pieces;
    }
}

TEST(PagePieces, CellsThatShareTheirTexelsShareTheKeptOnes) {
    // Cells 0 and 2 name the same texels on the page (a walk's repeated pose).
    SmallPage page;
    page.rects[2] = page.rects[0];
    page.firsts = {0, 3};
    const assets::KeptPieces kept = assets::keep_pieces(page.pixels, page.rects, page.firsts, 0b01);
    EXPECT_EQ(kept.cells[2], kept.cells[0]);
    EXPECT_NE(kept.cells[1], kept.cells[0]);
    size_t opaque = 0;
    for (size_t i = 3; i < kept.pixels.rgba.size(); i += 4) opaque += kept.pixels.rgba[i] != 0;
    EXPECT_EQ(opaque, 2u * 4 * 3);
}

TEST(PagePieces, ManyEqualCellsPackTightly) {
    // Ten outfit-sized cells out of twenty: the image holds them with
    // little more than the one-texel gaps.
    engine::gpu::Pixels page;
    page.width = 2048;
    page.height = 2048;
    page.rgba.assign(size_t(page.width) * page.height * 4, 0);
    std::vector<PageRect> rects;
    for (uint16_t i = 0; i < 20; ++i) rects.push_back({uint16_t(1 + 65 * (i % 31)), uint16_t(1 + 97 * (i / 31)), 64, 96});
    const std::vector<uint16_t> firsts = {0, 10};
    const auto kept = assets::keep_pieces(page, rects, firsts, 0b10);
    const double need = 10.0 * 65 * 97;
    EXPECT_LE(double(kept.pixels.width) * kept.pixels.height, need * 1.25)
        << kept.pixels.width << " x " << kept.pixels.height;
}

}  // namespace
}  // namespace kestrova::client
