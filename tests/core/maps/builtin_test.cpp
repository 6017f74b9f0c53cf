/*
 * Checks the built-in trick arenas, the names and themes tied to them, and the sample map listing.
 * Trick numbers 0 to 8 index the parallel tables here, so the order of ids, carriers and caixotes
 * has to match the Trick enum. The first two tests turn a CustomMap into its layout id and look
 * that id up among the official ones; the other two compare name lookups and sample maps with
 * fixed values.
 */
#include "core/maps/builtin.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/maps/generated.hpp"
#include "core/maps/map_ids.hpp"

namespace kestrova::core {
namespace {

TEST(BuiltinMaps, NineLayoutsParseWithPinnedLayoutIds) {
    // Pinned in trick order. Any edit to an arena's glyphs shows up as a different id, even when
    // its size, spawns and carrier cell still match.
    const char* const ids[kTrickCount] = {
        "503adc556311d8ca095f3ba9365b24c4", "2608d723e2f7eb7c7e1119d0d0132280", "cea6ead0b3438c2360c960c041f076bf",
        "98c1e0d72a6982e6024ba3394a14648f", "f2499dee8925eec9e46680a0d1597324", "e130ea3031d936876628b73ed74af92a",
        "746eb7effb22b698910d2a9153f5f7e6", "cbe34bda8c3db70df177df0620bd74d0", "cd329e05b6260c312961379cefb9f0cb",
    };
    // The cell kind that carries each trick, as a check that each text is its arena's.
    const CellKind carriers[kTrickCount] = {CellKind::Wall,  CellKind::Barrel, CellKind::Crystal,
                                            CellKind::Belt,  CellKind::Prop,   CellKind::Station,
                                            CellKind::Cage,  CellKind::Vent,   CellKind::Water};
    for (int t = 0; t < kTrickCount; ++t) {
        const auto trick = static_cast<Trick>(t);
        const MapLayout& layout = builtin_trick_layout(static_cast<std::uint8_t>(t));
        EXPECT_EQ(layout.width, 15);
        EXPECT_EQ(layout.height, 13);
        EXPECT_EQ(layout.spawns, (std::vector<GridCell>{{1, 1}, {13, 11}, {13, 1}, {1, 11}})) << t;
        EXPECT_TRUE(std::any_of(layout.cells.begin(), layout.cells.end(),
                                [&](Cell c) { return c.kind == carriers[t]; }))
            << t;
        const CustomMap map = sample_custom_map(trick);
        EXPECT_EQ(key_hex(layout_map_id(map)), ids[t]) << trick_name(trick);
        EXPECT_TRUE(is_official_layout(layout_map_id(map)));
        EXPECT_EQ(&builtin_trick_layout(static_cast<std::uint8_t>(t)), &layout);  // built once
    }
}

TEST(BuiltinMaps, OfficialListHoldsTheNineArenasAndTheCampaignLayouts) {
    const auto ids = official_layout_ids();
    // A lower bound, because the campaign layouts share this list with the nine arenas.
    EXPECT_GE(ids.size(), 9u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // A copy of an arena with another theme and crate share is still official.
    CustomMap copy = sample_custom_map(Trick::Alagada);
    copy.theme = 3;
    copy.caixotes = 10;
    EXPECT_TRUE(is_official_layout(layout_map_id(copy)));
    // Glyph 16 is column 1 of row 1 on a grid 15 wide. The id covers the glyphs, so this one edit
    // takes the map off the official list.
    copy.glyphs[16] = U'b';
    EXPECT_FALSE(is_official_layout(layout_map_id(copy)));
}

TEST(BuiltinMaps, NamesAndThemes) {
    struct TrickCase {
        std::string_view name;
        std::uint8_t trick;
    };
    // 255 stands for a name that is no trick. Matching is case-sensitive, so "Galeria" misses.
    const TrickCase tricks[] = {{"galeria", 0}, {"paiol", 1}, {"alagada", 8}, {"Galeria", 255}, {"", 255}};
    for (const auto& c : tricks) EXPECT_EQ(trick_order(c.name), c.trick) << c.name;

    struct ThemeCase {
        std::string_view name;
        std::uint8_t theme;
    };
    // Two results lie outside the numbered themes: 255 for galeria and 254 for an unknown name.
    // The others sit one below the trick order, as with paiol, trick 1 and theme 0.
    const ThemeCase themes[] = {{"galeria", 255}, {"paiol", 0},     {"britagem", 2},  {"termal", 6},
                                {"coracao", 8},   {"galerias", 254}, {"Paiol", 254}, {"", 254}};
    for (const auto& c : themes) EXPECT_EQ(theme_from_name(c.name), c.theme) << c.name;

    const std::uint8_t caixotes[kTrickCount] = {75, 78, 70, 70, 70, 85, 85, 88, 92};
    for (int t = 0; t < kTrickCount; ++t) {
        EXPECT_EQ(builtin_caixotes(static_cast<Trick>(t)), caixotes[t]);
        // For t = 0 the cast wraps -1 to 255, the value theme_from_name gives for galeria.
        EXPECT_EQ(builtin_theme(static_cast<Trick>(t)), static_cast<std::uint8_t>(t - 1));
    }
}

TEST(BuiltinMaps, SampleListing) {
    struct Case {
        MapKind kind;
        std::int32_t width, height;
        std::uint8_t theme;
        std::uint32_t caixotes;
    };
    const Case cases[kSampleMapCount] = {
        {MapKind::Arena, 15, 13, 1, 78},   {MapKind::Desafio, 21, 13, 3, 75}, {MapKind::Br, 45, 45, 255, 65},
        {MapKind::Arena, 15, 13, 6, 88},   {MapKind::Arena, 15, 13, 7, 92},   {MapKind::Arena, 15, 13, 255, 75},
        {MapKind::Desafio, 15, 13, 0, 75}, {MapKind::Arena, 15, 13, 2, 70},   {MapKind::Arena, 15, 13, 5, 85},
        {MapKind::Br, 31, 31, 255, 65},    {MapKind::Arena, 15, 13, 4, 85},   {MapKind::Arena, 15, 13, 255, 70},
    };
    // Listing entries count from 1, while the table counts from 0.
    for (int entry = 1; entry <= kSampleMapCount; ++entry) {
        const CustomMap map = sample_listing_map(entry);
        const Case& c = cases[entry - 1];
        EXPECT_EQ(map.kind, c.kind) << entry;
        EXPECT_EQ(map.width, c.width) << entry;
        EXPECT_EQ(map.height, c.height) << entry;
        EXPECT_EQ(map.theme, c.theme) << entry;
        EXPECT_EQ(map.caixotes, c.caixotes) << entry;
        EXPECT_EQ(map.level.has_value(), c.kind == MapKind::Desafio) << entry;
        EXPECT_EQ(map.glyphs.size(), static_cast<std::size_t>(c.width * c.height)) << entry;
        EXPECT_TRUE(write_custom_map(map)) << entry;
    }
    // Entry 4 has theme 6 and 88 caixotes, the values of trick 7, so it must also share that
    // arena's glyphs.
    EXPECT_EQ(sample_listing_map(4).glyphs, sample_custom_map(Trick::Termal).glyphs);
}

}  // namespace
}  // namespace kestrova::core
