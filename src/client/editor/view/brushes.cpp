/*
 * Builds the ordered glyph list of a map type and moves the brush along it, wrapping at both ends.
 * Both stepping functions first offer the step to the actor layer, then take their glyphs from the
 * palette, find the brush's place in it and walk on until a glyph passes the map's trick limit.
 * The view clamps at the end are separate and change just the zoom and centre.
 */
#include "client/editor/view/brushes.hpp"

#include <algorithm>
#include <string_view>

#include "client/editor/tools.hpp"
#include "client/editor/tool_table.hpp"

namespace kestrova::client::editor::view {

namespace {

bool is_belt(char32_t g) { return g == U'<' || g == U'>' || g == U'^' || g == U'v'; }
bool is_vent(char32_t g) { return g == U'e' || g == U'n' || g == U's' || g == U'w'; }

// Every turn of a turnable glyph follows it, clockwise a quarter at a time.
std::vector<char32_t> expanded(const std::vector<PaletteEntry>& entries) {
    std::vector<char32_t> out;
    for (const PaletteEntry& e : entries) {
        if (e.glyph == U'>') {
            out.insert(out.end(), {U'>', U'v', U'<', U'^'});
        } else if (e.glyph == U'n') {
            out.insert(out.end(), {U'n', U'e', U's', U'w'});
        } else {
            out.push_back(e.glyph);
        }
    }
    return out;
}

// The first glyph from `from` stepping by `step` that the map's tricks allow.
bool step_to_allowed(EditorDoc& doc, const std::vector<char32_t>& glyphs, std::size_t from, int step) {
    const auto n = static_cast<std::int64_t>(glyphs.size());
    std::int64_t at = static_cast<std::int64_t>(from);
    for (std::int64_t i = 0; i < n; ++i) {
        at = ((at + step) % n + n) % n;
        const char32_t g = glyphs[static_cast<std::size_t>(at)];
        if (!trick_refusal(doc.tricks_in_use, g)) {
            doc.brush = g;
            return true;
        }
    }
    return false;
}

// True means the step was used up on the actor layer, even with no enemy kinds to choose from, so
// the callers leave the glyph brush alone.
bool step_actor_kind(EditorDoc& doc, int step) {
    if (!on_actor_layer(doc)) return false;
    const auto n = static_cast<std::int64_t>(enemy_kind_count());
    if (n == 0) return true;
    doc.actor_kind = static_cast<std::uint64_t>(((static_cast<std::int64_t>(doc.actor_kind) + step) % n + n) % n);
    return true;
}

}  // namespace

// The order here is the stepping order. Belts and vents appear once each, as '>' and 'n', which
// expanded relies on to insert the other turns.
std::vector<PaletteEntry> glyph_palette_groups(core::MapKind kind) {
    std::vector<PaletteEntry> out{{U'#', 8}, {U'.', 8}, {U'_', 8}, {U'b', 8}};
    if (kind == core::MapKind::Br) {
        out.push_back({U'P', 12});
        return out;
    }
    for (const char32_t g : std::u32string_view(U"1234")) out.push_back({g, 9});
    out.insert(out.end(), {{U'o', 0}, {U'/', 1}, {U'\\', 1}, {U'>', 2}, {U'L', 2}, {U'E', 3}, {U'=', 4}, {U'@', 4},
                           {U'A', 5}, {U'B', 5}, {U'n', 6}, {U'~', 7}});
    if (kind == core::MapKind::Desafio)
        for (const char32_t g : std::u32string_view(U"XSDKRTNGC")) out.push_back({g, 11});
    return out;
}

void cycle_brush(EditorDoc& doc, int step) {
    if (step_actor_kind(doc, step)) return;
    std::vector<char32_t> glyphs;
    for (const PaletteEntry& e : glyph_palette_groups(doc.map.kind)) glyphs.push_back(e.glyph);
    const auto first = [&](auto&& pred) {
        const auto it = std::find_if(glyphs.begin(), glyphs.end(), pred);
        return it == glyphs.end() ? std::nullopt : std::optional<std::size_t>(it - glyphs.begin());
    };
    std::optional<std::size_t> at;
    // A turned belt such as '<' is not in this list, so it takes the place of '>'; a brush with no
    // place at all steps from index 0.
    if (is_belt(doc.brush)) at = first(is_belt);
    else if (is_vent(doc.brush)) at = first(is_vent);
    if (!at) at = first([&](char32_t g) { return g == doc.brush; });
    step_to_allowed(doc, glyphs, at.value_or(0), step);
}

void cycle_brush_all(EditorDoc& doc, int step) {
    if (step_actor_kind(doc, step)) return;
    const std::vector<char32_t> glyphs = expanded(glyph_palette_groups(doc.map.kind));
    const auto it = std::find(glyphs.begin(), glyphs.end(), doc.brush);
    const std::size_t at = it == glyphs.end() ? 0 : static_cast<std::size_t>(it - glyphs.begin());
    if (step_to_allowed(doc, glyphs, at, step) && !doc.tool.desc().keeps_brush_choice)
        select_pencil(doc);
}

void clamp_centre(EditorDoc& doc) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    doc.view_centre.x = std::clamp(doc.view_centre.x, 0.0f, static_cast<float>(std::max(doc.map.width, 0)));
    doc.view_centre.y = std::clamp(doc.view_centre.y, 0.0f, static_cast<float>(std::max(doc.map.height, 0)));
}

void clamp_view(EditorDoc& doc) {
    doc.zoom = std::clamp(doc.zoom, kMinZoom, kMaxZoom);
    clamp_centre(doc);
}

}  // namespace kestrova::client::editor::view
