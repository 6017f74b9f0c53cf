#pragma once
// The editor's division of the canvas into a header strip, the map area, the
// tool bar and the glyph palette: landscape with the bars beside the map,
// portrait (narrow) with them below it; larger buttons in the touch layout.

#include "client/editor/view/frame.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::view {

struct FrameInputs {
    float width = 480, height = 270;  // canvas, layout units
    Vec2 origin{-240, 135};           // world position of its top-left corner
    float ui_scale = 2.0f;            // the UI's scale factor
    Vec2 window{960, 540};            // the window's logical size
    bool touch = false;               // the touch layout
};

Frame frame_for(const FrameInputs& in);
// The frame of the canvas as it is now, as the system below writes it; a
// document opened before the editor's first frame is fitted to it.
Frame current_frame(const engine::World& world);

// System: the frame of this canvas, written only when its inputs changed.
void layout_editor_frame(engine::World& world);

// System: outside a match the world view sits at the grid's origin, so the
// editor's sprites are placed from the canvas alone; written only when moved.
void centre_world_view(engine::World& world);

// System: neutral world lighting (no flash, vignette, haze or steps) while
// the editor runs; the lights themselves are left alone.
void reset_editor_lighting(engine::World& world);

}  // namespace kestrova::client::editor::view
