// The hub's map pictures: the glyph colours, the pixel renderer, the two
// caches and their bounds, and the boxes the pictures are framed in.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/editor/hub/preview_box.hpp"
#include "client/editor/hub/thumbs.hpp"
#include "client/glyph_color.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/registry.hpp"
#include "protocol/web_levels.hpp"

namespace {

using namespace kestrova::client::editor;
namespace core = kestrova::core;

// Red sits in the lowest byte and opaque alpha in the highest: rgba(150, 144, 170) is 0xFFAA9096.
std::uint32_t rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t{r} | std::uint32_t{g} << 8 | std::uint32_t{b} << 16 | 0xFF000000u;
}

// Rebuilds the same packing byte by byte, so the comparison does not depend on the machine's byte
// order and covers alpha too. Rows follow one another at four bytes a pixel: in a picture 9 wide,
// pixel (3, 2) starts at byte (2 * 9 + 3) * 4 = 84.
std::uint32_t pixel(const hub_art::LayoutPixels& px, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = px.rgba.data() + (std::size_t{y} * px.width + x) * 4;
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// A map body of free floor, w × h, with the given theme.
std::string body(std::int32_t w, std::int32_t h, std::uint8_t theme = core::kNoTheme, char32_t fill = U'_') {
    core::CustomMap m;
    m.width = w;
    m.height = h;
    m.theme = theme;
    // The glyph count has to match w * h for the writer; value() throws if it refuses the map.
    m.glyphs.assign(static_cast<std::size_t>(w * h), fill);
    return core::write_custom_map(m).value();
}

// Every line ends in a newline, the last one included.
std::string rows(std::size_t lines, std::size_t width, char glyph = '_') {
    std::string out;
    for (std::size_t i = 0; i < lines; ++i) out += std::string(width, glyph) + "\n";
    return out;
}

TEST(GlyphColor, TheTableByGlyphAndTheme) {
    EXPECT_EQ(client::glyph_color(U'#', 255), rgba(150, 144, 170));
    EXPECT_EQ(client::glyph_color(U'#', 8), rgba(160, 132, 190));
    EXPECT_EQ(client::glyph_color(U'_', 0), rgba(69, 55, 59));
    EXPECT_EQ(client::glyph_color(U'b', 1), rgba(126, 135, 175));
    EXPECT_EQ(client::glyph_color(U'.', 7), rgba(100, 85, 57));
    EXPECT_EQ(client::glyph_color(U'1', 3), rgba(214, 64, 64));
    EXPECT_EQ(client::glyph_color(U'2', 3), rgba(61, 120, 219));
    EXPECT_EQ(client::glyph_color(U'3', 3), rgba(69, 171, 79));
    EXPECT_EQ(client::glyph_color(U'4', 3), rgba(168, 84, 199));
    EXPECT_EQ(client::glyph_color(U'~', 3), rgba(64, 136, 232));
    EXPECT_EQ(client::glyph_color(U'P', 3), rgba(40, 220, 200));
    EXPECT_EQ(client::glyph_color(U'#', 9), client::glyph_color(U'#', 255)) << "outside the themes: none";
    // A glyph with no colour of its own comes out magenta. The samples include 0 and one beyond
    // ASCII, so the lookup must hold for values outside a table of plain characters.
    for (const char32_t unknown : {U'$', U'"', U' ', U'\x7f', U'Y', U'é', U'\0'})
        EXPECT_EQ(client::glyph_color(unknown, 4), rgba(255, 0, 255)) << static_cast<std::uint32_t>(unknown);
    // The theme changes the four themed glyphs and nothing else.
    for (char32_t g = 0; g < 200; ++g) {
        // A glyph counts as themed when at least one of the themes 0 to 8 gives it another colour
        // than 255, no theme. Checking both directions catches a themed glyph that lost its
        // variants and a plain one that gained some.
        const bool themed = g == U'#' || g == U'.' || g == U'_' || g == U'b';
        bool differs = false;
        for (std::uint8_t t = 0; t <= 8; ++t) differs |= client::glyph_color(g, t) != client::glyph_color(g, 255);
        EXPECT_EQ(differs, themed) << static_cast<std::uint32_t>(g);
    }
}

TEST(ThumbKey, SipHashAndItsLabels) {
    // The reference vectors of SipHash-2-4 (key 00..0f, messages 00.., of 0
    // and 15 bytes) check the rounds; the hub's key runs them 1-3.
    const std::uint64_t k0 = 0x0706050403020100ull, k1 = 0x0f0e0d0c0b0a0908ull;
    // Empty for the first vector, then grown to the bytes 0 to 14. Fifteen bytes make one full
    // eight-byte word and a tail of seven, so both paths of the hash are run.
    std::vector<std::uint8_t> m;
    EXPECT_EQ(hub_art::siphash(k0, k1, m, 2, 4), 0x726fdb47dd0e0e31ull);
    for (std::uint8_t i = 0; i < 15; ++i) m.push_back(i);
    EXPECT_EQ(hub_art::siphash(k0, k1, m, 2, 4), 0xa129ca6149be45e5ull);
    // The label is part of the key, which keeps a body and preview rows of equal text apart in the
    // one cache.
    EXPECT_NE(hub_art::thumb_key("corpo", "#_#"), hub_art::thumb_key("previa", "#_#"));
    // Simply joined, both pairs would read "corpoa" and collide.
    EXPECT_NE(hub_art::thumb_key("corpo", "a"), hub_art::thumb_key("corpoa", "")) << "the separators count";
    EXPECT_EQ(hub_art::thumb_key("corpo", "x"), hub_art::thumb_key("corpo", "x"));
}

TEST(RenderLayoutPixels, SquaresAndShortRowsAsWalls) {
    // The second row is one glyph long. The width comes from the longest row, so at scale 3 the
    // picture is 3 * 3 = 9 by 2 * 3 = 6.
    const std::vector<std::u32string> lines{U"#_#", U"_"};
    const auto px = hub_art::render_layout_pixels(lines, 255, 3);
    ASSERT_EQ(px.width, 9u);
    ASSERT_EQ(px.height, 6u);
    const std::uint32_t wall = rgba(150, 144, 170), floor = rgba(62, 54, 80);
    EXPECT_EQ(pixel(px, 0, 0), wall);
    // Dividing by the scale gives the glyph: (3, 2) is column 1 of row 0, and (2, 5) is column 0
    // of row 1, both floor.
    EXPECT_EQ(pixel(px, 3, 2), floor);
    EXPECT_EQ(pixel(px, 2, 5), floor);
    // These pixels are columns 1 and 2 of the short row, which has no glyphs there.
    for (std::uint32_t y = 3; y < 6; ++y)
        for (std::uint32_t x = 3; x < 9; ++x) EXPECT_EQ(pixel(px, x, y), wall) << x << "," << y;
    const auto themed = hub_art::render_layout_pixels(lines, 2, 1);
    EXPECT_EQ(pixel(themed, 0, 0), rgba(143, 148, 168));
}

TEST(MapPreviews, FromPreviewRows) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    };
    // Rows that are nearly all wall give no picture: 8 of 9 (0.89) passes and 11 of 12 (0.92) does
    // not. Each side is limited to 64. A ragged text takes its longest line, and the carriage
    // return is not counted, or the width would be 3.
    const Case cases[] = {
        {"8 walls of 9", "###\n#_#\n###", std::pair{3u, 3u}},
        {"11 walls of 12", "####\n#_##\n####", std::nullopt},
        {"70 lines of 80", rows(70, 80), std::pair{64u, 64u}},
        {"ragged", "__\n_____\n", std::pair{5u, 2u}},
        {"carriage returns", "__\r\n__\r\n", std::pair{2u, 2u}},
        {"empty", "", std::nullopt},
        {"empty lines", "\n\n\n", std::nullopt},
    };
    for (const Case& c : cases) {
        hub_art::Thumbs thumbs;
        const auto p = hub_art::preview_rows_picture(thumbs, c.text);
        ASSERT_EQ(p.has_value(), c.size.has_value()) << c.name;
        // A refused text leaves no entry behind.
        EXPECT_EQ(thumbs.previews.size(), p ? 1u : 0u) << c.name;
        if (!p) continue;
        EXPECT_EQ(std::pair(p->width, p->height), *c.size) << c.name;
        EXPECT_EQ(p->scale, 1u);
        // Preview rows carry no theme, so the picture has 255; a body brings its own.
        EXPECT_EQ(p->theme, 255);
    }
}

TEST(MapPreviews, FromBodies) {
    struct Case {
        std::int32_t w, h;
        std::uint32_t width, height, scale;
    };
    // Maps are drawn at 3 pixels a glyph while that fits in 64: 21 * 3 = 63 does, 22 * 3 = 66 does
    // not. The scale then drops straight to 1, although 2 would fit for 22 by 10.
    for (const Case& c : {Case{15, 13, 45, 39, 3}, Case{21, 21, 63, 63, 3}, Case{22, 10, 22, 10, 1},
                          Case{63, 63, 63, 63, 1}}) {
        hub_art::Thumbs thumbs;
        const auto p = hub_art::preview_from_body(thumbs, body(c.w, c.h, 5));
        ASSERT_TRUE(p) << c.w;
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        EXPECT_EQ(p->scale, c.scale);
        EXPECT_EQ(p->theme, 5);
    }
    hub_art::Thumbs thumbs;
    EXPECT_FALSE(hub_art::preview_from_body(thumbs, "not a map"));
    EXPECT_TRUE(thumbs.previews.empty()) << "a broken body is read again next time";
}

TEST(MapPreviews, ACardsSourceAndTheCacheKeys) {
    hub_art::Thumbs thumbs;
    kestrova::protocol::LevelCard card;
    card.preview = "#_#\n___";
    // Three glyphs at scale 1; the body below gives 15 * 3 = 45, so the width tells which source
    // was used.
    EXPECT_EQ(hub_art::card_map_preview(thumbs, card)->width, 3u);
    card.corpo = body(15, 13);
    EXPECT_EQ(hub_art::card_map_preview(thumbs, card)->width, 45u) << "the body goes first";
    card.corpo = "broken";
    EXPECT_FALSE(hub_art::card_map_preview(thumbs, card)) << "a broken body: none, the rows are not tried";
    card.corpo.reset();
    card.preview.reset();
    EXPECT_FALSE(hub_art::card_map_preview(thumbs, card));
    // The two kept are the rows and the good body; neither the broken body nor the empty card
    // added one.
    EXPECT_EQ(thumbs.previews.size(), 2u);
    // One text as a body and as preview rows: two pictures.
    hub_art::Thumbs both;
    // A written map is also legible as plain lines, so one text can go through both readers.
    const std::string text = body(15, 13);
    hub_art::preview_from_body(both, text);
    hub_art::preview_rows_picture(both, text);
    EXPECT_EQ(both.previews.size(), 2u);
    // Asked again: the kept pictures, nothing added.
    hub_art::preview_from_body(both, text);
    hub_art::preview_rows_picture(both, text);
    EXPECT_EQ(both.previews.size(), 2u);
}

TEST(MapPreviews, TheLeastRecentlyAskedGoesPastTheBound) {
    hub_art::Thumbs thumbs;
    // The number gives each text its own key, and the floor glyph helps keep it from being refused
    // as nearly all wall.
    const auto text = [](std::size_t i) { return "_\n" + std::to_string(i); };
    for (std::size_t i = 0; i < hub_art::kMaxPreviews; ++i) ASSERT_TRUE(hub_art::preview_rows_picture(thumbs, text(i)));
    hub_art::preview_rows_picture(thumbs, text(0));  // asked again: now the second is the oldest
    hub_art::preview_rows_picture(thumbs, text(hub_art::kMaxPreviews));
    EXPECT_EQ(thumbs.previews.size(), hub_art::kMaxPreviews);
    // Order of asking decides, not order of adding: text 0 was added first but asked for again, so
    // text 1 makes room for the newcomer.
    EXPECT_TRUE(thumbs.previews.contains(hub_art::thumb_key("previa", text(0))));
    EXPECT_FALSE(thumbs.previews.contains(hub_art::thumb_key("previa", text(1))));
}

TEST(MapFromBody, RegistersOnceAndRemembersFailures) {
    hub_art::Thumbs thumbs;
    EXPECT_EQ(hub_art::map_from_body(thumbs, "broken"), nullptr);
    EXPECT_EQ(hub_art::map_from_body(thumbs, "broken"), nullptr);
    // Unlike the previews, this cache keeps a failure: two requests for the same broken text share
    // one entry, marked invalid, so it is not parsed again while it stays.
    ASSERT_EQ(thumbs.bodies.size(), 1u);
    EXPECT_FALSE(thumbs.bodies.begin()->second.value.valid);
    const std::string playable = core::write_custom_map(core::classic_layout(core::MapKind::Arena, 15, 13)).value();
    const core::MapDef* first = hub_art::map_from_body(thumbs, playable);
    ASSERT_NE(first, nullptr);
    // The same pointer comes back, so the map was not registered twice, and the registry finds
    // that very object under its id.
    EXPECT_EQ(hub_art::map_from_body(thumbs, playable), first);
    EXPECT_EQ(core::find_map(first->id), first);
    // Past the bound the oldest body goes; met again it is read again.
    for (std::size_t i = thumbs.bodies.size(); i < hub_art::kMaxBodies + 1; ++i)
        hub_art::map_from_body(thumbs, "broken " + std::to_string(i));
    // The loop starts at the 2 entries already held and brings the distinct texts to kMaxBodies +
    // 1, one too many, so exactly one is dropped: "broken", the first met.
    EXPECT_EQ(thumbs.bodies.size(), hub_art::kMaxBodies);
    EXPECT_EQ(hub_art::map_from_body(thumbs, "broken"), nullptr);
}

TEST(PreviewBox, SizesAndScales) {
    // A small picture gets a whole scale: 142 / 16 is 8.9 and 126 / 12 is 10.5, and the result is
    // 8. One larger than its box may shrink by a fraction instead: 0.46 turns 200 by 100 into 92
    // by 46.
    EXPECT_EQ(hub::thumbnail_scale(142, 126, 16, 12), 8);
    EXPECT_FLOAT_EQ(hub::thumbnail_scale(100, 60, 200, 100), 0.46f);
    EXPECT_EQ(hub::tinted_card_scale(150, 80, 200, 100), 1) << "a larger picture is cut, never shrunk";
    EXPECT_EQ(hub::tinted_card_scale(68, 44, 45, 39), 1);
    // The scale must fit both ways: 3 gives 135 by 117 inside 174 by 126, while 4 would give 180
    // by 156.
    EXPECT_EQ(hub::tinted_card_scale(174, 126, 45, 39), 3);
    struct Case {
        float width, height, reserved;
        bool short_preview, picture;
        hub::DetailPreviewSize size;
    };
    // The height is what the reserved part leaves, held between 36 and 126: 240 - 98 = 142 becomes
    // 126, 200 - 98 stays 102, and 100 - 98 = 2 becomes 36. A short preview is 10 narrower than
    // its space, and at 129 wide it loses the map picture that 130 still has. A height of 102
    // loses it too, as does having no picture.
    const Case cases[] = {
        {140, 240, 98, true, true, {130, 126, true}},
        {139, 240, 98, true, true, {129, 126, false}},
        {300, 240, 98, false, true, {142, 126, true}},
        {300, 200, 98, false, true, {142, 102, false}},
        {300, 100, 98, false, true, {142, 36, false}},
        {300, 240, 98, false, false, {142, 126, false}},
    };
    for (const Case& c : cases) {
        const auto s = hub::detail_preview_size(c.width, c.height, c.reserved, c.short_preview, c.picture);
        // Exact comparison works because the expected sizes are whole numbers, which a float holds
        // exactly.
        EXPECT_EQ(s.width, c.size.width) << c.width << "×" << c.height;
        EXPECT_EQ(s.height, c.size.height) << c.width << "×" << c.height;
        EXPECT_EQ(s.map_picture, c.size.map_picture) << c.width << "×" << c.height;
    }
}

}  // namespace
