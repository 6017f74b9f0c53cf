#pragma once
// The flat colour of one map glyph, for pictures of a map drawn a pixel or a
// small square per cell: the wall, the free floor and the two crates follow
// the map's theme, the spawns take the player slots' colours, every other
// glyph has one colour of its own and a glyph the maps do not know is
// magenta. The map thumbnails of the menus read the same table by cell kind.

#include <cstdint>

namespace kestrova::client {

struct GlyphRgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const GlyphRgb&, const GlyphRgb&) = default;
};

// The four glyphs a theme colours, for one theme byte (255 none, 0..8; any
// other byte draws as no theme).
struct ThemeGlyphColors {
    GlyphRgb wall, random_crate, free_floor, fixed_crate;
};
const ThemeGlyphColors& theme_glyph_colors(std::uint8_t theme);

// R in the lowest byte, then G, B and A (always 255).
std::uint32_t glyph_color(char32_t glyph, std::uint8_t theme);
GlyphRgb glyph_rgb(char32_t glyph, std::uint8_t theme);

}  // namespace kestrova::client
