#pragma once
// What one cell looks like when the map is drawn near: a floor picture and,
// for most glyphs, a picture standing on it, chosen from the glyph, its
// neighbours (rails), its place (border walls, the floor's checkerboard) and
// the map's theme. A hash of the cell picks among a picture's variants, so a
// cell keeps its look from call to call and from run to run.

#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"

namespace kestrova::client::editor {
struct EditorDoc;
}

namespace kestrova::client::editor::view {

using sprites::SpriteId;

// sRGB colour with alpha.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Tint&, const Tint&) = default;
};

struct CellLook {
    std::optional<SpriteId> over;
    SpriteId floor = 0;
    Tint floor_tint;
    Tint over_tint;
    bool floor_flip_x = false;
    bool floor_flip_y = false;
    friend bool operator==(const CellLook&, const CellLook&) = default;
};

struct ThemeSprites {
    bool themed = false;
    SpriteId track_base = 0;
    SpriteId floor_base = 0;
    SpriteId border_wall_base = 0;
    SpriteId inner_wall_a = 0;
    SpriteId inner_wall_b = 0;
    SpriteId crate_a = 0;
    SpriteId crate_b = 0;
};

// The set of a theme byte (255 none, 0..8 the themes); any other byte draws
// as no theme.
const ThemeSprites& theme_sprites(std::uint8_t theme);

std::uint32_t cell_hash(std::int32_t column, std::int32_t row);

// The rail piece of a "=" cell from its neighbours: 0 left-right, 1 up-down,
// 2 up-right, 3 up-left, 4 down-right, 5 down-left.
int rail_shape(const EditorDoc& doc, std::int32_t column, std::int32_t row);

CellLook cell_look(const EditorDoc& doc, std::int32_t width, std::int32_t height, std::int32_t column,
                   std::int32_t row, const ThemeSprites& theme);

}  // namespace kestrova::client::editor::view
