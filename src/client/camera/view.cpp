/*
 * Turns the window's shape, the visible cells and the shake into a canvas size, a scene size and a
 * camera place. Apart from two checks of the world's state these are pure functions, so the caller
 * stores the results, including the decayed punch and shake. fit_canvas_to comes first,
 * scene_at_window may then lower its scene, and place_view works from the canvas size it chose.
 */
#include "client/camera/view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/log.hpp"
#include "client/camera/background.hpp"
#include "client/camera/camera.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;
using engine::With;

namespace {

// Negative values become 0 first, because converting a negative float to an unsigned integer is
// undefined.
std::uint32_t round_u(float v) { return static_cast<std::uint32_t>(std::max(0.0f, std::round(v))); }
float snap_quarter(float v) { return std::round(4.0f * v) / 4.0f; }

}  // namespace

bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

bool in_game(const engine::World& world) {
    const auto* state = world.get_resource<engine::State<AppState>>();
    return state && state->get() == AppState::InGame;
}

// The wanted cells are capped by the arena: an aspect of 1.78 asks for 30 by 15, and an arena 21
// wide and 15 high gets 21 by 15.
std::array<std::int32_t, 2> view_cells(float aspect, bool touch, std::int32_t arena_width,
                                       std::int32_t arena_height) {
    std::array<std::int32_t, 2> cells;
    if (touch)
        cells = aspect < 1.0f ? std::array<std::int32_t, 2>{15, 17} : std::array<std::int32_t, 2>{19, 13};
    else if (aspect >= 1.45f)
        cells = {30, 15};
    else if (aspect >= 0.85f)
        cells = {23, 19};
    else
        cells = {19, 23};
    return {std::min(cells[0], arena_width), std::min(cells[1], arena_height)};
}

// Both physical sides must be above zero. A 1920 by 1080 window in a match of 15 by 13 cells
// without touch or mask takes a box of 480 by 270; at full scale the scene is 1920 by 1080 and, at
// a scale factor of 1, the interface scale is 4.
CanvasFit fit_canvas_to(const WindowShape& window, bool touch, bool in_game, const View& view,
                        WorldRenderScale scale) {
    const float pw = static_cast<float>(window.physical_width);
    const float ph = static_cast<float>(window.physical_height);
    const float m = std::min(std::max(pw / ph, 0.35f), touch ? 3.2f : 2.4f);

    // A cell is 16 units. The extra 24 above the rows appears again in place_view, so the two must
    // change together.
    const float W = static_cast<float>(view.cols) * 16.0f;
    const float H = static_cast<float>(view.rows) * 16.0f + 24.0f;
    float bw = 0;
    float bh = 0;
    if (touch && in_game) {
        if (m < 1) bw = W + 8, bh = H + 58 + 132;
        else bw = W + 192, bh = H + 4;
    } else if (touch) {
        if (m >= 1) bw = 430, bh = 240;
        else bw = 270, bh = 380;
    } else if (in_game && view.masked) {
        bw = W, bh = H;
    } else if (in_game) {
        if (m >= 1.45f) bw = std::max(W + 228, 480.0f), bh = 270;
        else bw = W + 24, bh = H + 72;
    } else {
        bw = m >= 1.45f ? 480.0f : 460.0f;
        bh = 270;
    }

    CanvasFit fit;
    // The box's side that the window's shape leaves tight is kept; the other
    // grows with the window, so the arena is never stretched.
    if (m >= bw / bh)
        fit.canvas = {round_u(bh * m), round_u(bh)};
    else
        fit.canvas = {round_u(bw), round_u(bw / m)};
    const float cw = static_cast<float>(fit.canvas[0]);
    const float ch = static_cast<float>(fit.canvas[1]);

    // Lowers the factor so the longer side stays within 4096: a canvas 1200 wide gets about 3.41
    // instead of 4.
    fit.render_scale = std::min(render_scale_factor(scale), 4096.0f / std::max({cw, ch, 1.0f}));
    fit.scene = {std::clamp(round_u(fit.render_scale * cw), 64u, 4096u),
                 std::clamp(round_u(fit.render_scale * ch), 64u, 4096u)};

    const float lw = pw / window.scale_factor;
    const float lh = ph / window.scale_factor;
    const float r = cw / ch;
    // The largest quad of the canvas's shape that fits the window, in logical units.
    fit.quad = r < lw / lh ? std::array<float, 2>{lh * r, lh} : std::array<float, 2>{lw, lw / r};
    fit.ui_scale = fit.quad[1] / ch;
    return fit;
}

CanvasFit scene_at_window(CanvasFit fit, float scale_factor) {
    const float ch = static_cast<float>(std::max(fit.canvas[1], 1u));
    const float cw = static_cast<float>(fit.canvas[0]);
    // The quad keeps the canvas's proportions, so one factor serves both sides.
    const float on_window = fit.quad[1] * scale_factor / ch;
    // The scene is only ever made smaller. A 480 by 270 canvas on a 1280 by 720 window needs 2.67
    // pixels each, not 4.
    if (!(on_window < fit.render_scale)) return fit;
    fit.render_scale = on_window;
    fit.scene = {std::clamp(round_u(on_window * cw), 64u, 4096u), std::clamp(round_u(on_window * ch), 64u, 4096u)};
    return fit;
}

float decay_punch(float amount, float dt) {
    return amount > 0 ? std::max(0.0f, amount - 0.28f * dt) : amount;
}

Placement place_view(std::array<std::uint32_t, 2> canvas, const View& view, bool in_game, bool touch,
                     const Shake& shake, ShakeClock clock) {
    const float cw = static_cast<float>(canvas[0]);
    const float ch = static_cast<float>(canvas[1]);
    const float h = static_cast<float>(view.rows) * 16.0f;
    const float sx = view.scroll[0];
    const float sy = view.scroll[1];

    const float x0 = static_cast<float>(view.cols) * 8.0f + sx;
    float top;
    if (in_game) {
        // A whole number of canvas pixels, so the arena's rows fall on the grid.
        float off;
        if (touch && cw < ch) {
            // The 58 above and 132 below are the margins fit_canvas_to added for a tall touch
            // screen; what is left over is split evenly.
            const float t = view.masked ? 8.0f : 58.0f;
            off = t + std::round(std::max(0.0f, ch - 132.0f - t - (h + 24.0f)) / 2.0f);
        } else {
            off = std::round((ch - (h + 24.0f)) / 2.0f);
        }
        top = 24.0f + off - sy;
    } else {
        top = (24.0f - h) / 2.0f - sy + ch / 2.0f;
    }

    Placement p;
    p.origin = {snap_quarter(x0 - cw / 2.0f), snap_quarter(top)};
    p.shake_level = shake.level;
    if (shake.level > 0) {
        const float T = 38.0f * clock.elapsed;
        // Squaring the level makes the shake die away softly: at half level the amplitude is 1,
        // not 2.
        const float A = 4.0f * shake.level * shake.level * shake.strength;
        p.origin[0] += snap_quarter(A * (std::sin(T) + 0.5f * std::cos(2.3f * T)));
        // The offset is snapped by itself, so the sum stays on the quarter grid.
        p.origin[1] += snap_quarter(A * (std::cos(1.3f * T) + 0.5f * std::sin(2.9f * T)));
        // A full shake lasts 0.625 seconds; this frame's offset still used the level before the
        // drop.
        p.shake_level = std::max(0.0f, shake.level - 1.6f * clock.dt);
    }
    // The origin is the canvas's top left corner with y upwards, so the centre lies half a height
    // below it.
    p.camera = {p.origin[0] + cw / 2.0f, p.origin[1] - ch / 2.0f};
    return p;
}

}  // namespace kestrova::client::camera
