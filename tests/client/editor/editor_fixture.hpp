#pragma once
// Small documents for the editor's tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "client/editor/doc.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/generated.hpp"

namespace kestrova::client::editor::testing {

// A blank map of that kind and size: "." inside a border of "#".
inline EditorDoc blank_doc(core::MapKind kind, std::int32_t width, std::int32_t height) {
    return new_editor_doc(7, "Teste", "", core::blank_layout(kind, width, height));
}

inline char32_t glyph_of(const EditorDoc& doc, std::int32_t column, std::int32_t row) {
    return doc.map.glyphs[static_cast<std::size_t>(row) * static_cast<std::size_t>(doc.map.width) +
                          static_cast<std::size_t>(column)];
}

inline void put_glyph(EditorDoc& doc, std::int32_t column, std::int32_t row, char32_t glyph) {
    doc.map.glyphs[static_cast<std::size_t>(row) * static_cast<std::size_t>(doc.map.width) +
                   static_cast<std::size_t>(column)] = glyph;
}

inline std::string map_text(const core::CustomMap& map) {
    auto text = core::write_custom_map(map);
    return text ? *text : std::string("<unwritable: ") + text.error().message + ">";
}

// A walled Challenge room whose exit lies two cells right of spawn 1: held
// right, the miner escapes and the Challenge is won.
inline core::CustomMap escape_map() {
    core::CustomMap map;
    map.kind = core::MapKind::Desafio;
    map.width = 15;
    map.height = 13;
    map.glyphs = std::u32string(U"###############") + U"#1_X__________#" + U"#2____________#" + U"#3____________#" +
                 U"#4____________#";
    while (map.glyphs.size() < 15 * 12) map.glyphs += U"#_____________#";
    map.glyphs += U"###############";
    core::CustomLevel level;
    level.objetivo = core::objective::Fuga{core::Side::Esquerda, 10, 50};
    level.tempo = 45;
    level.alvo = 30;
    level.semente = 4;
    map.level = std::move(level);
    return map;
}

}  // namespace kestrova::client::editor::testing
