#pragma once
// How the editor divides its canvas: a header strip, the map area, the tool
// bar and the glyph palette, in layout units with y down. The initial value
// is the default 480 x 270 landscape layout; the screen layout replaces it.

#include <cstdint>

#include "client/editor/doc.hpp"

namespace kestrova::client::editor::view {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Resource.
struct Frame {
    float width = 480.0f;
    float height = 270.0f;
    Vec2 origin{-240.0f, 135.0f};
    Vec2 offset;
    LayoutRect tool_rect{0, 28, 90, 270};
    LayoutRect palette_rect{390, 28, 480, 270};
    std::uint64_t tool_columns = 3;
    std::uint64_t palette_columns = 3;
    LayoutRect canvas_rect{90, 28, 390, 270};
    float header_height = 28.0f;
    float button_size = 26.0f;
    bool narrow = false;
    float ui_scale = 2.0f;
    bool touch = false;  // the touch layout
    friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace kestrova::client::editor::view
