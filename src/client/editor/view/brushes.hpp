#pragma once
// The brush palette's entries by map type, stepping the brush through them
// from the keys and pads, and the view held inside the map.

#include <cstdint>
#include <vector>

#include "client/editor/doc.hpp"

namespace kestrova::client::editor::view {

inline constexpr float kMinZoom = 2.0f;
inline constexpr float kMaxZoom = 64.0f;

// Groups: 0..7 the tricks, 8 basics, 9 spawns, 11 objective pieces, 12 the spawn well.
struct PaletteEntry {
    char32_t glyph = U'#';
    std::uint8_t group = 8;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

std::vector<PaletteEntry> glyph_palette_groups(core::MapKind kind);

// Steps the brush (the enemy kind on the actor layer) by -1 or +1 to the next
// glyph the map's tricks allow; the tool stays.
void cycle_brush(EditorDoc& doc, int step);
// The same over every turn of the turnable glyphs; a brush chosen while
// erasing or picking goes back to the pencil.
void cycle_brush_all(EditorDoc& doc, int step);

// Zoom into 2..64, the centre into the map.
void clamp_view(EditorDoc& doc);
void clamp_centre(EditorDoc& doc);

}  // namespace kestrova::client::editor::view
