#pragma once
// The editor's map under the mouse, the fingers and a gamepad's cursor: each
// device's state between frames, and the rules that turn one frame of a
// device into presses, drags and releases of the tools, panning and zooming.
// The devices are read elsewhere (input.cpp); these take plain values.

#include <cstdint>
#include <optional>
#include <span>

#include "client/editor/doc.hpp"
#include "client/editor/view/brushes.hpp"
#include "client/editor/view/frame.hpp"

namespace kestrova::client::editor {
struct EditorTools;
}

namespace kestrova::client::editor::view {

// Resource: the three devices' pending gestures, independent of each other.
struct Pointer {
    // Touch: 0 idle, 1 undecided, 2 painting, 3 pinching, 4 panning, 5 waiting until every finger is up.
    std::uint32_t touch_mode = 0;
    float touch_value = 0;  // the start time while undecided, the finger distance while pinching
    std::uint64_t finger = 0;
    std::uint64_t second_finger = 0;
    Vec2 touch_point;  // the start while undecided, the last position while panning
    Vec2 midpoint;
    // Gamepad cursor.
    float next_repeat = 0;
    std::int32_t last_dir_x = 0;
    std::int32_t last_dir_y = 0;
    float remainder_x = 0;
    float remainder_y = 0;
    bool pad_painting = false;
    // Mouse: 0 idle, 1 painting, 2 panning.
    std::uint32_t mouse_mode = 0;
    Vec2 anchor;
    // The map took input in the previous frame. A press in the frame the map
    // comes back (a button opened the document, a sheet closed) belongs to the
    // button that did it, never to the map under it.
    bool map_live = false;
};


struct MouseState {
    std::optional<Vec2> cursor;  // none outside the window
    float wheel = 0;             // lines
    bool left = false, right = false, middle = false;
    bool left_pressed = false, right_pressed = false, middle_pressed = false;
    bool space = false, alt = false;
};

// Phase 0 touched down this frame, 1 still down, 2 lifted this frame.
struct TouchPoint {
    std::uint64_t id = 0;
    Vec2 position;
    std::uint8_t phase = 0;
};

struct PadState {
    std::int32_t dir_x = 0, dir_y = 0;  // right - left, down - up
    Vec2 left_stick, right_stick;       // y upwards
    float left_trigger = 0, right_trigger = 0;
    bool south = false, south_pressed = false;
    bool east = false, east_pressed = false;
    bool west_pressed = false, north_pressed = false;
    bool left_bumper = false, right_bumper = false;
};

// A point in logical window pixels in the layout's units.
Vec2 layout_point(const Frame& frame, Vec2 window);

// The cell under a layout point, whether or not it is in the map.
Cell cell_under(const EditorDoc& doc, const LayoutRect& view_rect, Vec2 p);
// Over the map's rectangle and not over the floating panel, edges included.
bool over_map(const EditorDoc& doc, const LayoutRect& view_rect, Vec2 p);

// The map's devices in a frame where the map was not live in the last one:
// the mouse's presses of this frame are dropped and the fingers down wait
// until they are all lifted (the pad's presses are dropped by the caller).
void drop_fresh_presses(Pointer& pointer, MouseState& mouse);

void pointer_input(Pointer& pointer, const MouseState& mouse, EditorDoc& doc, const LayoutRect& view_rect);

// The fingers of this frame; returns where the magnifier shows (a finger
// painting), none when it hides. `ui_scale` turns 6 window pixels into the
// layout's units.
std::optional<Vec2> touch_input(Pointer& pointer, std::span<const TouchPoint> touches, float now, float ui_scale,
                                EditorDoc& doc, const LayoutRect& view_rect);

// North walks the tools in the tool bar's order, those `added` after them too.
void pad_cursor_input(Pointer& pointer, const PadState& pad, float now, float dt, EditorDoc& doc,
                      const LayoutRect& view_rect, const EditorTools* added = nullptr);

}  // namespace kestrova::client::editor::view
