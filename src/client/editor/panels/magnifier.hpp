#pragma once
// The magnifier: while a finger paints on the map, a small box above it
// shows the 5 x 5 cells around the touched one, one flat colour a cell, the
// middle one outlined, since the finger hides what it paints.

#include <array>
#include <cstdint>

#include "client/editor/doc.hpp"
#include "client/editor/view/frame.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::editor::panels {

// Components: the box, and the picture inside it.
struct Magnifier {};
struct MagnifierCell {};

// Resource: the picture's image, one per visit of the editor.
struct MagnifierImage {
    engine::render::ImageId image;
};

inline constexpr float kMagnifierSide = 54.0f;

// The cell under the finger, and the box's top-left corner for it.
Cell magnified_cell(const EditorDoc& doc, const view::Frame& frame, view::Vec2 finger);
view::Vec2 magnifier_corner(const view::Frame& frame, view::Vec2 finger);
// The 5 x 5 sRGB pixels around a cell, rows top to bottom; outside the map a dark fill.
std::array<std::uint8_t, 100> magnifier_pixels(const EditorDoc& doc, Cell centre);

// Systems: the image and the hidden box on entering the editor; each frame
// the box placed, repainted and shown while a finger paints, else hidden.
void spawn_magnifier(engine::World& world);
void update_magnifier(engine::World& world);

}  // namespace kestrova::client::editor::panels
