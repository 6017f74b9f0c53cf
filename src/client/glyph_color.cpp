/*
 * Gives each map character a flat colour from two constant tables. glyph_rgb first answers the
 * four characters that follow the theme, then looks the rest up by character code in a table
 * filled at compile time. glyph_color packs that answer into one 32-bit pixel.
 */
#include "client/glyph_color.hpp"

#include <array>

#include "client/ui/palette.hpp"

namespace kestrova::client {

namespace {

// By theme + 1, row 0 without theme.
constexpr std::array<ThemeGlyphColors, 10> kThemes{{
    {{150, 144, 170}, {112, 80, 52}, {62, 54, 80}, {184, 126, 66}},
    {{154, 143, 166}, {114, 76, 71}, {69, 55, 59}, {182, 119, 108}},
    {{151, 139, 195}, {79, 85, 113}, {60, 51, 101}, {126, 135, 175}},
    {{143, 148, 168}, {125, 74, 48}, {56, 59, 69}, {200, 117, 73}},
    {{155, 145, 149}, {108, 82, 55}, {66, 57, 55}, {172, 129, 83}},
    {{153, 145, 155}, {93, 84, 80}, {64, 56, 62}, {150, 133, 122}},
    {{137, 147, 190}, {98, 86, 58}, {54, 58, 81}, {157, 135, 88}},
    {{172, 126, 205}, {120, 76, 50}, {67, 52, 78}, {191, 121, 75}},
    {{125, 156, 173}, {100, 85, 57}, {46, 63, 74}, {160, 134, 87}},
    {{160, 132, 190}, {122, 98, 60}, {62, 48, 82}, {200, 160, 84}},
}};

constexpr std::uint8_t to_byte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

constexpr GlyphRgb slot(std::size_t i) {
    const ui::Rgb& c = ui::slot_rgb(i);
    return {to_byte(c[0]), to_byte(c[1]), to_byte(c[2])};
}

constexpr GlyphRgb kUnknown{255, 0, 255};

// The colours that no theme changes, by character code 35..126.
constexpr std::array<GlyphRgb, 128> make_fixed() {
    std::array<GlyphRgb, 128> t{};
    // Filling first makes any character not set below, such as 'Z', come out as kUnknown. '#',
    // '.', '_' and 'b' keep it too, which does not show because glyph_rgb answers them before
    // reaching the table.
    for (auto& c : t) c = kUnknown;
    t['/'] = t['\\'] = {110, 225, 255};
    t['1'] = slot(0);
    t['2'] = slot(1);
    t['3'] = slot(2);
    t['4'] = slot(3);
    t['<'] = t['>'] = t['^'] = t['v'] = {204, 190, 64};
    t['='] = {122, 134, 156};
    t['@'] = {232, 238, 248};
    t['A'] = t['B'] = {196, 140, 240};
    t['C'] = {190, 200, 215};
    t['D'] = {150, 110, 70};
    t['E'] = {240, 214, 150};
    t['G'] = {255, 230, 90};
    t['K'] = {255, 210, 60};
    t['L'] = {238, 70, 100};
    t['N'] = {170, 90, 220};
    t['P'] = {40, 220, 200};
    t['R'] = {90, 160, 255};
    t['S'] = {255, 120, 150};
    t['T'] = {255, 80, 60};
    t['X'] = {120, 230, 120};
    t['e'] = t['n'] = t['s'] = t['w'] = {120, 240, 210};
    t['o'] = {232, 112, 40};
    t['~'] = {64, 136, 232};
    return t;
}
constexpr std::array<GlyphRgb, 128> kFixed = make_fixed();

}  // namespace

// Themes 0 to 8 use rows 1 to 9. The test comes before the addition, so 9 and 255 alike fall back
// to row 0 and no byte can index past the table.
const ThemeGlyphColors& theme_glyph_colors(std::uint8_t theme) { return kThemes[theme <= 8 ? theme + 1 : 0]; }

GlyphRgb glyph_rgb(char32_t glyph, std::uint8_t theme) {
    switch (glyph) {
        case U'#': return theme_glyph_colors(theme).wall;
        case U'.': return theme_glyph_colors(theme).random_crate;
        case U'_': return theme_glyph_colors(theme).free_floor;
        case U'b': return theme_glyph_colors(theme).fixed_crate;
        default: break;
    }
    // The range test guards the index: a char32_t can be far above the table's 128 entries.
    return glyph < 35 || glyph > 126 ? kUnknown : kFixed[glyph];
}

std::uint32_t glyph_color(char32_t glyph, std::uint8_t theme) {
    const GlyphRgb c = glyph_rgb(glyph, theme);
    // For '/', {110, 225, 255}, the result is 0xFFFFE16E: alpha on top, then B, G and R.
    return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 | 0xFF000000u;
}

}  // namespace kestrova::client
