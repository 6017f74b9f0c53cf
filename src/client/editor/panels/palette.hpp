#pragma once
// The brush palette: the map glyphs a document may paint, grouped under
// headers by trick and drawn as they look in the map's theme; on a Challenge
// map's actor layer the campaign's enemy kinds instead.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "client/editor/doc.hpp"
#include "client/texts.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::editor::panels {

struct PanelContext;

// One run of the palette under its header: the entries' first index and count.
struct PaletteRun {
    std::uint8_t group = 8;
    std::size_t first = 0;
    std::size_t count = 0;
    bool dimmed = false;  // no glyph of the run can be painted on this map
};
std::vector<PaletteRun> palette_runs(const EditorDoc& doc);
std::string_view palette_header(std::uint8_t group, Lang lang);

// A trick's glyph can join a map that holds fewer than two tricks, or one of its own.
bool glyph_usable(const EditorDoc& doc, char32_t glyph);
// The belts count as ">", the vents as "n".
char32_t canonical_glyph(char32_t glyph);
bool palette_selected(const EditorDoc& doc, char32_t glyph);

// A glyph's picture in the palette: a floor and a second sprite over it.
struct GlyphPicture {
    std::uint32_t floor = 2;
    bool flip_x = false, flip_y = false;
    engine::render::Color floor_tint{1, 1, 1, 1};
    std::optional<std::uint32_t> over;
    engine::render::Color over_tint{1, 1, 1, 1};
};
GlyphPicture glyph_picture(char32_t glyph, std::uint8_t theme);

// The enemy counter's text and colour: amber to 24, red from 25.
std::string enemy_counter_text(const EditorDoc& doc, Lang lang);
engine::render::Color enemy_counter_color(std::size_t actors);

// Inside the palette's rectangle inset by 3.
void spawn_brush_palette(engine::ChildSpawner& root, const PanelContext& context, float scroll, bool drag_scroll);

}  // namespace kestrova::client::editor::panels
