/*
 * Works out where the editor's regions lie and keeps the camera's view and lighting neutral behind
 * them. current_frame collects canvas, window, scale and touch state, frame_for turns them into a
 * Frame by arithmetic alone, and layout_editor_frame stores the result. The three functions that
 * write to the world compare first and write only on a difference, so that change detection stays
 * quiet on idle frames.
 */
#include "client/editor/view/layout.hpp"

#include <algorithm>
#include <cmath>

#include "client/camera/camera.hpp"
#include "client/records/match.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::editor::view {

namespace {

// Swaps crossed corners, which arise when the canvas is too small for its strips.
LayoutRect ordered(float x0, float y0, float x1, float y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

Frame frame_for(const FrameInputs& in) {
    Frame f;
    const float w = in.width, h = in.height;
    f.width = w;
    f.height = h;
    f.origin = in.origin;
    f.ui_scale = std::max(in.ui_scale, 0.01f);
    // Centres the scaled layout in the window: 1000 pixels wide at scale 2 and width 480 leaves
    // (1000 - 960) / 2 = 20 on each side. A layout larger than the window gets 0.
    f.offset = {std::max((in.window.x - f.ui_scale * w) / 2, 0.0f), std::max((in.window.y - f.ui_scale * h) / 2, 0.0f)};
    f.touch = in.touch;
    // A touch button is at least 44 logical window pixels.
    const float button = in.touch ? std::max(std::ceil(44 / std::max(in.ui_scale, 0.2f)), 24.0f) : 26.0f;
    // Buttons sit 2 units apart. For touch at scale 1.5 the button is ceil(29.3) = 30 and the
    // pitch 32, which also raises the header to 32.
    const float pitch = button + 2;
    const float top = in.touch ? std::max(pitch, 28.0f) : 28.0f;
    f.button_size = button;
    f.header_height = top;
    // Tall canvases stack map, tools and palette; a square one takes the side-by-side branch.
    if (h > w) {
        // For 270 x 480 with 26-unit buttons, 9 fit in a row, so 12 slots need 2 rows. The map
        // ends at 480 - 149 = 331, the tools at 393, and the palette gets the last 87 units, three
        // rows. The map keeps at least 40 units of height.
        const float per_row = std::max(std::floor((w - 4) / pitch), 1.0f);
        const float rows = per_row > 12 ? 1 : std::ceil(12 / per_row);
        const float y1 = std::max(h - (3 * pitch + 3 + (rows * pitch + 3) + 3), top + 40);
        f.canvas_rect = ordered(0, top, w, y1);
        f.tool_rect = ordered(0, y1, w, y1 + rows * pitch + 6);
        f.palette_rect = ordered(0, y1 + rows * pitch + 6, w, h);
        f.tool_columns = static_cast<std::uint64_t>(per_row);
        f.palette_columns = static_cast<std::uint64_t>(per_row);
        f.narrow = true;
    } else {
        // At 480 x 270, 8 buttons fit in a column, so 19 slots need 3 columns and 3 * 28 + 6 = 90
        // units, which gives the default rectangles of Frame.
        const float per_column = std::max(std::floor((h - top - 4) / pitch), 1.0f);
        const float columns = per_column > 19 ? 1 : std::ceil(19 / per_column);
        const float tools = columns * pitch + 6;
        const float palette_columns = in.touch ? 2 : 3;
        const float palette = palette_columns * pitch + 6;
        f.tool_rect = ordered(0, top, tools, h);
        f.palette_rect = ordered(w - palette, top, w, h);
        f.canvas_rect = ordered(tools, top, w - palette, h);
        f.tool_columns = static_cast<std::uint64_t>(columns);
        f.palette_columns = static_cast<std::uint64_t>(palette_columns);
        f.narrow = false;
    }
    return f;
}

// Any resource that is absent leaves the default of FrameInputs in place.
Frame current_frame(const engine::World& world) {
    FrameInputs in;
    if (const auto* canvas = world.get_resource<camera::Canvas>()) {
        in.width = static_cast<float>(canvas->size[0]);
        in.height = static_cast<float>(canvas->size[1]);
        in.origin = {canvas->origin[0], canvas->origin[1]};
    }
    if (const auto* ui = world.get_resource<engine::ui::UiScale>()) in.ui_scale = ui->scale;
    if (const auto* window = world.get_resource<engine::Window>()) in.window = {window->width(), window->height()};
    // The touch layout's buttons, and its forms in the panels and the hub,
    // also come with a tall window whatever the device.
    in.touch = ui::touch_layout();
    return frame_for(in);
}

void layout_editor_frame(engine::World& world) {
    const Frame& now = world.resource<Frame>();
    const Frame next = current_frame(world);
    // Comparing these fields is enough because frame_for derives the others from them; a new input
    // there needs a comparison here.
    if (now.width == next.width && now.height == next.height && now.origin == next.origin &&
        now.ui_scale == next.ui_scale && now.offset == next.offset && now.touch == next.touch)
        return;
    *world.resource_mut<Frame>() = next;
}

void centre_world_view(engine::World& world) {
    // During a match the scroll is left alone.
    if (world.has_resource<session::Match>()) return;
    auto view = world.get_resource_mut<camera::View>();
    if (!view) return;
    constexpr std::array<float, 2> home{0, 0};
    if (view.get().scroll == home && view.get().scroll_raw == home) return;
    view->scroll = home;
    view->scroll_raw = home;
}

void reset_editor_lighting(engine::World& world) {
    auto lighting = world.get_resource_mut<camera::Lighting>();
    if (!lighting) return;
    const camera::Lighting& now = lighting.get();
    camera::Lighting next;  // every field neutral but the vignette
    next.vignette = 0;
    // Copied only so that the comparison ignores the lights, which are left as they are.
    next.lights = now.lights;
    if (now == next) return;
    // Assigned one by one to spare the lights. A field added to Lighting belongs here too, or the
    // comparison could fail on every frame.
    lighting->flash = next.flash;
    lighting->ambient = next.ambient;
    lighting->outside = next.outside;
    lighting->vignette = next.vignette;
    lighting->saturation = next.saturation;
    lighting->light_steps = next.light_steps;
    lighting->haze = next.haze;
}

}  // namespace kestrova::client::editor::view
