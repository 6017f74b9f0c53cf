#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "embedded/test_font_bold.hpp"
#include "embedded/test_font_sans.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::engine::text {
namespace {

Fonts fonts_with_sans() {
    Fonts fonts(256);
    auto id = fonts.add(embedded::test_font_sans());
    EXPECT_TRUE(id.has_value());
    return fonts;
}

TEST(TextFonts, LoadsFontsAndRejectsOtherBytes) {
    Fonts fonts;
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto bad = fonts.add(junk);
    ASSERT_FALSE(bad.has_value());
    EXPECT_NE(bad.error().find("not a font"), std::string::npos) << bad.error();
    EXPECT_FALSE(fonts.add({}).has_value());
    auto sans = fonts.add(embedded::test_font_sans());
    auto bold = fonts.add(embedded::test_font_bold());
    ASSERT_TRUE(sans && bold);
    EXPECT_EQ(sans->value, 0u);
    EXPECT_EQ(bold->value, 1u);
    // Bold glyphs are wider than regular ones.
    EXPECT_GT(fonts.glyph(*bold, U'm', 20).advance, fonts.glyph(*sans, U'm', 20).advance);
    // An unknown font id falls back to the default one.
    EXPECT_EQ(fonts.glyph(FontId{7}, U'm', 20).advance, fonts.glyph(*sans, U'm', 20).advance);
}

TEST(TextFonts, CoversLatin1AndTheExtraSigns) {
    Fonts fonts = fonts_with_sans();
    std::u32string wanted;
    for (char32_t c = 0x21; c < 0x7F; ++c) wanted.push_back(c);
    for (char32_t c = 0xA1; c <= 0xFF; ++c) wanted.push_back(c);
    wanted += U"…–—“”‘’•€™✓✗←→↑↓";
    for (char32_t c : wanted) EXPECT_NE(fonts.glyph(FontId{}, c, 16).index, 0u) << "U+" << std::hex << uint32_t(c);
    // A character the font lacks shows the missing-glyph box, with ink.
    const Glyph& missing = fonts.glyph(FontId{}, char32_t(0xE000), 16);
    EXPECT_EQ(missing.index, 0u);
    EXPECT_TRUE(missing.has_bitmap);
}

TEST(TextFonts, GlyphAtlasRasterisesOncePerSize) {
    Fonts fonts = fonts_with_sans();
    const Glyph a = fonts.glyph(FontId{}, U'A', 16);
    const Glyph again = fonts.glyph(FontId{}, U'A', 16);
    EXPECT_EQ(a.x, again.x);
    EXPECT_EQ(a.y, again.y);
    // Fractional sizes are their own rasterisation.
    const Glyph bigger = fonts.glyph(FontId{}, U'A', 16.5f);
    EXPECT_FALSE(bigger.x == a.x && bigger.y == a.y);
    EXPECT_GT(bigger.advance, a.advance);
    EXPECT_NEAR(bigger.advance / a.advance, 16.5f / 16.0f, 0.02f);
    // The cell holds white pixels whose alpha is the coverage, and the page
    // is marked for upload.
    const AtlasPage& page = fonts.pages()[a.page];
    EXPECT_TRUE(page.dirty());
    uint32_t inked = 0;
    for (uint32_t y = a.y; y < uint32_t(a.y + a.height); ++y)
        for (uint32_t x = a.x; x < uint32_t(a.x + a.width); ++x) {
            const uint8_t* p = &page.rgba[(size_t(y) * page.size + x) * 4];
            EXPECT_EQ(p[0], 255);
            inked += p[3] > 128;
        }
    EXPECT_GT(inked, 20u);
    fonts.clear_dirty();
    EXPECT_FALSE(fonts.pages()[0].dirty());
}

TEST(TextFonts, DirtyRectanglesHoldTheNewGlyphsOneForEachShelf) {
    Fonts fonts(512);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    // A new page is dirty whole.
    fonts.glyph(FontId{}, U'A', 12);
    ASSERT_EQ(fonts.pages().size(), 1u);
    EXPECT_EQ(fonts.pages()[0].dirty_rects, (std::vector<AtlasRect>{{0, 0, 512, 512}}));
    // Glyphs at sizes far apart sit on shelves far apart; a few more on the
    // first shelf after it was uploaded start where the shelf's glyphs end.
    for (float size : {12.0f, 40.0f, 20.0f, 64.0f}) fonts.glyph(FontId{}, U'M', size);
    fonts.clear_dirty();
    std::vector<Glyph> fresh;
    for (float size : {12.0f, 40.0f, 64.0f})
        for (char32_t c : {U'k', U'q', U'W', U'g', U'o', U'e'}) fresh.push_back(fonts.glyph(FontId{}, c, size));
    const std::vector<AtlasRect>& rects = fonts.pages()[0].dirty_rects;
    std::vector<uint16_t> shelves;
    for (const Glyph& g : fresh)
        if (std::find(shelves.begin(), shelves.end(), g.y) == shelves.end()) shelves.push_back(g.y);
    EXPECT_EQ(rects.size(), shelves.size());
    // Every new glyph lies in a rectangle; rectangles never overlap, and
    // each is just its glyphs: as wide as they are side by side, as tall as
    // the tallest.
    for (const Glyph& g : fresh) {
        SCOPED_TRACE(g.y);
        const auto in = std::find_if(rects.begin(), rects.end(), [&](const AtlasRect& r) {
            return g.x >= r.x && g.y >= r.y && g.x + g.width <= r.x + r.width && g.y + g.height <= r.y + r.height;
        });
        EXPECT_NE(in, rects.end());
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        uint32_t left = UINT32_MAX, right = 0, tallest = 0;
        for (const Glyph& g : fresh)
            if (g.y == rects[i].y) {
                left = std::min<uint32_t>(left, g.x);
                right = std::max<uint32_t>(right, g.x + g.width);
                tallest = std::max<uint32_t>(tallest, g.height);
            }
        EXPECT_EQ(rects[i], (AtlasRect{left, rects[i].y, right - left, tallest}));
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_TRUE(rects[i].y + rects[i].height <= rects[j].y || rects[j].y + rects[j].height <= rects[i].y);
    }
    // The first shelf's earlier glyphs are not uploaded again.
    EXPECT_GT(rects.front().x, 0u);
    // A glyph met again changes nothing.
    const std::vector<AtlasRect> before = rects;
    fonts.glyph(FontId{}, U'k', 40);
    EXPECT_EQ(fonts.pages()[0].dirty_rects, before);
}

TEST(TextFonts, FullAtlasStartsAgainWithinItsBound) {
    Fonts fonts(64);  // tiny pages fill quickly
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    for (int size = 20; size < 60; ++size)
        for (char32_t c = U'A'; c <= U'Z'; ++c) fonts.glyph(FontId{}, c, float(size));
    EXPECT_GT(fonts.generation(), 0u);
    EXPECT_LE(fonts.pages().size(), 8u);
    // Text laid out right after a restart points into the pages that exist.
    const TextLayout l = layout_text(fonts, "Mina de ouro", {FontId{}, 30});
    EXPECT_EQ(l.atlas_generation, fonts.generation());
    for (const PositionedGlyph& g : l.glyphs) EXPECT_LT(g.page, fonts.pages().size());
}

// What is rasterised ahead is what measuring and drawing would have made, at
// the sizes texts were measured at only, a budget a call; it fills no more
// than three quarters of the first page, never opens a page nor starts the
// atlas again, and begins again once the atlas did.
TEST(TextFonts, RasterisesAheadTheGlyphsAskingWouldMakeInPartOfTheFirstPage) {
    const std::u32string chars = U"abcdefghijklmnopqrstuvwxyzÁÉÍÓÚçñ¿";
    Fonts ahead = fonts_with_sans();
    EXPECT_EQ(ahead.rasterise_ahead(chars, 100), 0u) << "no text measured yet";
    ahead.advance(*ahead.sized(FontId{}, 14), U'a');
    ahead.sized(FontId{}, 21.5f);
    size_t made = 0;
    for (size_t n; (n = ahead.rasterise_ahead(chars, 7)) != 0;) {
        EXPECT_LE(n, 7u);
        made += n;
    }
    EXPECT_EQ(made, 2 * chars.size() - 1) << "both sizes but the glyph met already";
    EXPECT_EQ(ahead.pages().size(), 1u);

    Fonts asked = fonts_with_sans();
    for (const float size : {14.0f, 21.5f})
        for (const char32_t c : chars) {
            SCOPED_TRACE(testing::Message() << size << " U+" << std::hex << uint32_t(c));
            const Glyph a = ahead.glyph(FontId{}, c, size);
            const Glyph b = asked.glyph(FontId{}, c, size);
            EXPECT_EQ(a.index, b.index);
            EXPECT_EQ(a.advance, b.advance);
            ASSERT_EQ(std::tie(a.width, a.height, a.left, a.top), std::tie(b.width, b.height, b.left, b.top));
            const AtlasPage& pa = ahead.pages()[a.page];
            const AtlasPage& pb = asked.pages()[b.page];
            for (uint32_t y = 0; y < a.height; ++y)
                for (uint32_t x = 0; x < a.width; ++x)
                    ASSERT_EQ(pa.rgba[(size_t(a.y + y) * pa.size + a.x + x) * 4 + 3],
                              pb.rgba[(size_t(b.y + y) * pb.size + b.x + x) * 4 + 3]);
        }

    // A small atlas: it stops where the last page's room ends, and stays
    // stopped.
    Fonts small(64);
    ASSERT_TRUE(small.add(embedded::test_font_sans()));
    small.sized(FontId{}, 18);
    size_t into_small = 0;
    for (int call = 0; call < 50; ++call) into_small += small.rasterise_ahead(chars, 5);
    EXPECT_GT(into_small, 0u);
    EXPECT_LT(into_small, chars.size());
    EXPECT_EQ(small.pages().size(), 1u);
    EXPECT_EQ(small.generation(), 0u);
    // Once glyphs asked for opened a second page, nothing more comes ahead.
    small.sized(FontId{}, 11);
    for (char32_t c = U'A'; c <= U'Z' && small.pages().size() < 2; ++c) small.glyph(FontId{}, c, 30);
    ASSERT_EQ(small.pages().size(), 2u);
    EXPECT_EQ(small.rasterise_ahead(chars, 50), 0u);

    // Once the atlas starts again, what it rasterised ahead is gone and
    // comes again.
    const uint32_t generation = ahead.generation();
    for (int size = 30; ahead.generation() == generation && size < 90; ++size)
        for (char32_t c = U'A'; c <= U'Z' && ahead.generation() == generation; ++c) ahead.glyph(FontId{}, c, float(size));
    ASSERT_NE(ahead.generation(), generation);
    made = 0;
    for (size_t n; (n = ahead.rasterise_ahead(chars, 50)) != 0;) made += n;
    EXPECT_EQ(made, 2 * chars.size());
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    const Case cases[] = {
        {"abc", U"abc"},
        {"Não é", U"Não é"},
        {"\xE2\x80\xA6", U"…"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},              // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF0\x9F\x92\xA3", U"\U0001F4A3"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.in), c.out) << c.in;
}

TEST(TextLayout, BreaksWrapsAndMeasures) {
    Fonts fonts = fonts_with_sans();
    const TextStyle style{FontId{}, 20};
    const float line = fonts.metrics(FontId{}, 20).line_height;
    const float word = measure_text(fonts, "mmmm", style).width;
    const float one_line = measure_text(fonts, "mmmm mmmm mmmm", style).width;
    ASSERT_GT(word, 0);
    struct Case {
        const char* what;
        std::string text;
        LineBreak mode;
        std::optional<float> width;
        uint32_t lines;
        float widest;
    };
    const Case cases[] = {
        {"one line", "mmmm mmmm mmmm", LineBreak::WordBoundary, std::nullopt, 1, one_line},
        {"explicit breaks", "mmmm\nmmmm\n\nmmmm", LineBreak::WordBoundary, std::nullopt, 4, word},
        {"wraps at spaces", "mmmm mmmm mmmm", LineBreak::WordBoundary, word * 2.2f, 2, one_line - word - (one_line - 3 * word) / 2},
        {"a width that fits exactly", "mmmm mmmm mmmm", LineBreak::WordBoundary, one_line, 1, one_line},
        {"a word wider than the line breaks inside", "mmmmmmmm", LineBreak::WordBoundary, word, 2, word},
        {"no wrap ignores the width", "mmmm mmmm mmmm", LineBreak::NoWrap, word, 1, one_line},
        {"trailing spaces do not count", "mmmm   ", LineBreak::WordBoundary, std::nullopt, 1, word},
        {"empty text keeps one line", "", LineBreak::WordBoundary, std::nullopt, 1, 0},
    };
    for (const Case& c : cases) {
        TextStyle s = style;
        s.linebreak = c.mode;
        const TextLayout l = layout_text(fonts, c.text, s, c.width);
        EXPECT_EQ(l.lines, c.lines) << c.what;
        EXPECT_NEAR(l.width, c.widest, 0.5f) << c.what;
        EXPECT_FLOAT_EQ(l.height, float(c.lines) * line) << c.what;
        const TextSize m = measure_text(fonts, c.text, s, c.width);
        EXPECT_EQ(m.width, l.width) << c.what;
        EXPECT_EQ(m.height, l.height) << c.what;
    }
    // The narrowest a text gets without breaking words: its widest word.
    const TextSize narrow = min_content(fonts, "mm mmmm m", style);
    EXPECT_NEAR(narrow.width, word, 0.01f);
    EXPECT_FLOAT_EQ(narrow.height, 3 * line);
}

TEST(TextLayout, PlacesGlyphsOnLinesWithAlignment) {
    Fonts fonts = fonts_with_sans();
    const FontMetrics m = fonts.metrics(FontId{}, 20);
    TextStyle style{FontId{}, 20};
    const TextLayout left = layout_text(fonts, "Ab c\nd", style, 200.0f);
    // Spaces and line breaks leave no glyph; every glyph says which character it shows.
    ASSERT_EQ(left.glyphs.size(), 4u);
    EXPECT_EQ(left.glyphs[0].char_index, 0u);
    EXPECT_EQ(left.glyphs[2].char_index, 3u);
    EXPECT_EQ(left.glyphs[3].char_index, 5u);
    EXPECT_EQ(left.chars, 6u);
    // Glyphs sit on whole pixels; the second line is one line height down.
    for (const auto& g : left.glyphs) {
        EXPECT_EQ(g.x, std::round(g.x));
        EXPECT_EQ(g.y, std::round(g.y));
    }
    const float d_top = fonts.glyph(FontId{}, U'd', 20).top;
    EXPECT_NEAR(left.glyphs[3].y, std::round(m.line_height + m.ascent) - d_top, 0.01f);
    // Centre and right alignment move each line within the width.
    const float width_d = measure_text(fonts, "d", style).width;
    style.justify = Justify::Right;
    const TextLayout right = layout_text(fonts, "Ab c\nd", style, 200.0f);
    EXPECT_NEAR(right.glyphs[3].x - left.glyphs[3].x, std::round(200 - width_d), 0.01f);
    style.justify = Justify::Center;
    const TextLayout centre = layout_text(fonts, "Ab c\nd", style, 200.0f);
    EXPECT_NEAR(centre.glyphs[3].x - left.glyphs[3].x, std::round((200 - width_d) / 2), 0.01f);
}

}  // namespace
}  // namespace kestrova::engine::text
