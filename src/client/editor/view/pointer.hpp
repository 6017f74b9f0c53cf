#pragma once
// The mouse over the editor's map: the cell under the pointer is hovered,
// and the wheel zooms about the pointer, keeping the map point under it.

#include <optional>

#include "client/editor/doc.hpp"
#include "client/editor/view/frame.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::view {

inline constexpr float kMinZoom = 2.0f;
inline constexpr float kMaxZoom = 64.0f;

// A point in logical window pixels in the layout's units.
Vec2 layout_point(const Frame& frame, Vec2 window);

// The cell under a layout point, whether or not it is in the map.
Cell cell_under(const EditorDoc& doc, const LayoutRect& view_rect, Vec2 p);

// Hover and wheel for this frame; `cursor` is none outside the window.
void pointer_input(EditorDoc& doc, const LayoutRect& view_rect, std::optional<Vec2> cursor, float wheel_lines);

// System: the window's pointer and this frame's wheel over the open document.
void editor_pointer(engine::World& world);

}  // namespace kestrova::client::editor::view
