#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "embedded/test_font_bold.hpp"
#include "embedded/test_font_sans.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"

namespace kestrova::engine::text {
namespace {

// Sizes measured fast must be the very sizes the glyphs give: the layout's
// boxes and so the pictures depend on them.
TEST(TextSizedFonts, AnswerAsTheGlyphsDo) {
    Fonts fonts(256);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    ASSERT_TRUE(fonts.add(embedded::test_font_bold()));
    // Below and past the flat table, a character the font lacks, and an
    // unknown id falling back to the default font.
    const char32_t chars[] = {U'A', U'm', U' ', U'ç', U'ÿ', U'€', U'→', char32_t(0xE000)};
    const float sizes[] = {10, 12.5f, 20, 12.5f};  // a size met again finds its table
    for (uint32_t font : {0u, 1u, 7u})
        for (float size : sizes) {
            SizedFont* at = fonts.sized(FontId{font}, size);
            ASSERT_NE(at, nullptr);
            const FontMetrics m = fonts.metrics(FontId{font}, size);
            EXPECT_EQ(at->metrics.ascent, m.ascent);
            EXPECT_EQ(at->metrics.line_height, m.line_height);
            for (int twice = 0; twice < 2; ++twice)
                for (char32_t c : chars) {
                    const GlyphAdvance a = fonts.advance(*at, c);
                    const Glyph& g = fonts.glyph(FontId{font}, c, size);
                    EXPECT_EQ(a.advance, g.advance) << "U+" << std::hex << uint32_t(c) << " at " << size;
                    EXPECT_EQ(a.index, g.index) << "U+" << std::hex << uint32_t(c) << " at " << size;
                }
        }
    EXPECT_EQ(Fonts().sized(FontId{}, 12), nullptr);
}

TEST(TextSizedFonts, KerningIsKeptPerSize) {
    Fonts fonts(256);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    const uint32_t a = fonts.glyph(FontId{}, U'A', 40).index, v = fonts.glyph(FontId{}, U'V', 40).index;
    // Asked in turns, as texts of two sizes alternate on a page.
    float small = 0, large = 0;
    for (int i = 0; i < 3; ++i) {
        const float s = fonts.kerning(*fonts.sized(FontId{}, 10), a, v);
        const float l = fonts.kerning(*fonts.sized(FontId{}, 40), a, v);
        if (i > 0) {
            EXPECT_EQ(s, small);
            EXPECT_EQ(l, large);
        }
        small = s;
        large = l;
    }
    EXPECT_LT(large, small);  // the pair draws closer, more so at the larger size
    EXPECT_LT(large, 0);
    EXPECT_EQ(fonts.kerning(FontId{}, a, v, 40), large);
    EXPECT_EQ(fonts.kerning(*fonts.sized(FontId{}, 40), 0, v), 0);
}

TEST(TextSizedFonts, AFontPutBehindAnIdIsMeasuredAfresh) {
    Fonts fonts(256);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    Fonts bold_only(256);
    ASSERT_TRUE(bold_only.add(embedded::test_font_bold()));
    const char* texts[] = {"Mina de ouro", "AVA To", "Wy."};
    const float sizes[] = {12, 40};
    for (const char* t : texts)
        for (float size : sizes) (void)measure_text(fonts, t, {FontId{}, size});
    ASSERT_TRUE(fonts.replace(FontId{}, embedded::test_font_bold()));
    for (const char* t : texts)
        for (float size : sizes) {
            const TextSize got = measure_text(fonts, t, {FontId{}, size});
            const TextSize want = measure_text(bold_only, t, {FontId{}, size});
            EXPECT_EQ(got.width, want.width) << t << " at " << size;
            EXPECT_EQ(got.height, want.height) << t << " at " << size;
        }
}

// Measuring packs the glyphs it meets, also after the atlas started again,
// so the atlas fills as the texts are met.
TEST(TextSizedFonts, MeasuringAfterTheAtlasStartedAgainPacksGlyphsAgain) {
    Fonts fonts(64);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    const TextStyle style{FontId{}, 30};
    const TextSize first = measure_text(fonts, "Mina", style);
    const uint32_t generation = fonts.generation();
    for (int size = 20; size < 60 && fonts.generation() == generation; ++size)
        for (char32_t c = U'a'; c <= U'z'; ++c) fonts.glyph(FontId{}, c, float(size));
    ASSERT_GT(fonts.generation(), generation);
    fonts.clear_dirty();
    EXPECT_EQ(measure_text(fonts, "Mina", style).width, first.width);
    bool dirty = false;
    for (const AtlasPage& p : fonts.pages()) dirty |= p.dirty();
    EXPECT_TRUE(dirty);
}

TEST(TextMeasurers, OneShapingMeasuresAtEveryWidth) {
    Fonts fonts(256);
    ASSERT_TRUE(fonts.add(embedded::test_font_sans()));
    struct Case {
        std::string text;
        LineBreak mode;
    };
    // A long text first, then shorter ones: each shaping is of its own text alone.
    const Case cases[] = {
        {"Com amigos agora, numa mina de ouro\nsem fim", LineBreak::WordBoundary},
        {"Jogar", LineBreak::WordBoundary},
        {"AVA To", LineBreak::WordBoundary},
        {"Com amigos agora", LineBreak::NoWrap},
        {"", LineBreak::WordBoundary},
    };
    const std::optional<float> widths[] = {std::nullopt, 0.0f, 30.0f, 61.5f, 120.0f, 1000.0f};
    TextMeasurer measurer;
    for (const Case& c : cases)
        for (float size : {11.0f, 17.5f}) {
            TextStyle style{FontId{}, size};
            style.linebreak = c.mode;
            measurer.shape(fonts, c.text, style);
            for (const std::optional<float>& w : widths) {
                const TextSize want = measure_text(fonts, c.text, style, w);
                const TextSize got = measurer.measure(w);
                EXPECT_EQ(got.width, want.width) << c.text << " at " << size << " in " << w.value_or(-1);
                EXPECT_EQ(got.height, want.height) << c.text << " at " << size << " in " << w.value_or(-1);
            }
            const TextSize want = min_content(fonts, c.text, style);
            EXPECT_EQ(measurer.min_content().width, want.width) << c.text;
            EXPECT_EQ(measurer.min_content().height, want.height) << c.text;
            EXPECT_EQ(measurer.measure().width, layout_text(fonts, c.text, style).width) << c.text;
        }
}

}  // namespace
}  // namespace kestrova::engine::text
