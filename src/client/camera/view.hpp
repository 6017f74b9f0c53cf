#pragma once
// Which piece of the world is seen and at what size. The world is drawn on a
// small canvas (one world unit = one canvas pixel, 16 to a cell), scaled up
// to the window; these functions choose the canvas from the window's shape
// and place the world camera over the view box (the arena window plus a band
// of 24 units above it).

#include <array>
#include <cstdint>

#include "client/camera/resources.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::camera {

// The visible window in cells for battle royale and wide campaign levels, by
// the window's logical aspect and the layout, never more than the arena has.
std::array<std::int32_t, 2> view_cells(float aspect, bool touch, std::int32_t arena_width, std::int32_t arena_height);

// What fitting the canvas to a window gives.
struct CanvasFit {
    std::array<std::uint32_t, 2> canvas{480, 270};
    std::array<std::uint32_t, 2> scene{1920, 1080};
    float render_scale = 4.0f;             // scene pixels per canvas pixel, after the 4096 cap
    std::array<float, 2> quad{1440, 810};  // the screen quad, in logical window pixels
    float ui_scale = 3.0f;                 // UI units per canvas pixel
    friend bool operator==(const CanvasFit&, const CanvasFit&) = default;
};

struct WindowShape {
    std::uint32_t physical_width = 0;
    std::uint32_t physical_height = 0;
    float scale_factor = 1.0f;
};

// The canvas for a window that is not minimised (both sides above 0).
CanvasFit fit_canvas_to(const WindowShape& window, bool touch, bool in_game, const View& view,
                        WorldRenderScale scale);
// The software path's scene: as many pixels as the screen quad covers on the
// window (its logical size times the scale factor), never more than `fit`
// gives; the render scale follows.
CanvasFit scene_at_window(CanvasFit fit, float scale_factor);

// The punch after a frame of `dt` real seconds.
float decay_punch(float amount, float dt);

// Where the world camera goes this frame.
struct Placement {
    std::array<float, 2> origin{0, 0};  // the view's top-left corner in world units (y up), after shake
    std::array<float, 2> camera{0, 0};  // the world camera's translation
    float shake_level = 0;              // after this frame's decay
    friend bool operator==(const Placement&, const Placement&) = default;
};

struct ShakeClock {
    float elapsed = 0;  // real seconds since start-up
    float dt = 0;       // real seconds of this frame
};

Placement place_view(std::array<std::uint32_t, 2> canvas, const View& view, bool in_game, bool touch,
                     const Shake& shake, ShakeClock clock);

// The layout and state the camera's systems read each frame.
bool touch_input(const engine::World& world);
bool in_game(const engine::World& world);


}  // namespace kestrova::client::camera
