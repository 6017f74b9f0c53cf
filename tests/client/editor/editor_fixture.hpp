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

}  // namespace kestrova::client::editor::testing
