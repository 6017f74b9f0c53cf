#include "client/camera/view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/log.hpp"
#include "client/app/app_state.hpp"
#include "client/camera/background.hpp"
#include "client/camera/camera.hpp"
#include "client/input/input.hpp"
#include "client/session/match.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;
namespace gpu = engine::gpu;
using engine::With;

namespace {

std::uint32_t round_u(float v) { return static_cast<std::uint32_t>(std::max(0.0f, std::round(v))); }
float quarter(float v) { return std::round(4.0f * v) / 4.0f; }

}  // namespace

bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

bool in_game(const engine::World& world) {
    const auto* state = world.get_resource<engine::State<AppState>>();
    return state && state->get() == AppState::InGame;
}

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

CanvasFit fit_canvas_to(const WindowShape& window, bool touch, bool in_game, const View& view,
                        WorldRenderScale scale) {
    const float pw = static_cast<float>(window.physical_width);
    const float ph = static_cast<float>(window.physical_height);
    const float m = std::min(std::max(pw / ph, 0.35f), touch ? 3.2f : 2.4f);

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

    fit.render_scale = std::min(render_scale_factor(scale), 4096.0f / std::max({cw, ch, 1.0f}));
    fit.scene = {std::clamp(round_u(fit.render_scale * cw), 64u, 4096u),
                 std::clamp(round_u(fit.render_scale * ch), 64u, 4096u)};

    const float lw = pw / window.scale_factor;
    const float lh = ph / window.scale_factor;
    const float r = cw / ch;
    fit.quad = r < lw / lh ? std::array<float, 2>{lh * r, lh} : std::array<float, 2>{lw, lw / r};
    fit.ui_scale = fit.quad[1] / ch;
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
    p.origin = {quarter(x0 - cw / 2.0f), quarter(top)};
    p.shake_level = shake.level;
    if (shake.level > 0) {
        const float T = 38.0f * clock.elapsed;
        const float A = 4.0f * shake.level * shake.level * shake.strength;
        p.origin[0] += quarter(A * (std::sin(T) + 0.5f * std::cos(2.3f * T)));
        p.origin[1] += quarter(A * (std::cos(1.3f * T) + 0.5f * std::sin(2.9f * T)));
        p.shake_level = std::max(0.0f, shake.level - 1.6f * clock.dt);
    }
    p.camera = {p.origin[0] + cw / 2.0f, p.origin[1] - ch / 2.0f};
    return p;
}

void reset_view(engine::World& world) { world.set_resource_if_neq<View>(View{}); }

void fit_view_cells(engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* window = world.get_resource<engine::Window>();
    if (!match || !window) return;
    const core::Game& game = match->game;
    if (game.mode != core::Mode::BattleRoyale && !(game.mode == core::Mode::Campaign && game.width > 15)) return;
    const float w = window->width();
    const float h = window->height();
    const auto cells = view_cells(w / std::max(h, 1.0f), touch_input(world), game.width, game.height);
    const View& view = world.resource<View>();
    if (view.cols != cells[0] || view.rows != cells[1]) {
        auto v = world.resource_mut<View>();
        v->cols = cells[0];
        v->rows = cells[1];
    }
}

void fit_canvas(engine::World& world) {
    const auto* window = world.get_resource<engine::Window>();
    if (!window || window->physical_width == 0 || window->physical_height == 0) return;
    const auto world_camera = world.query<With<WorldCamera>, const render::Camera>().single();
    const auto screen_quad = world.query<With<ScreenQuad>, const render::Transform>().single();
    const auto lit_quad = world.query<With<LitQuad>, const render::Transform>().single();
    if (!world_camera || !screen_quad || !lit_quad || !world.has_resource<Canvas>()) return;

    const WindowShape shape{window->physical_width, window->physical_height, window->scale_factor};
    const auto* scale = world.get_resource<WorldRenderScale>();
    const CanvasFit fit = fit_canvas_to(shape, touch_input(world), in_game(world), world.resource<View>(),
                                        scale ? *scale : WorldRenderScale::Full);

    const Canvas& stored = world.resource<Canvas>();
    if (fit.canvas != stored.size || fit.scene != stored.scene_size) {
        auto canvas = world.resource_mut<Canvas>();
        gpu::Renderer& renderer = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
        if (fit.canvas != canvas->size) {
            canvas->size = fit.canvas;
            renderer.resize_image(canvas->light_map_image, {fit.canvas[0], fit.canvas[1]});
            auto t = *world.get<render::Transform>(*lit_quad);
            t.scale[0] = static_cast<float>(fit.canvas[0]);
            t.scale[1] = static_cast<float>(fit.canvas[1]);
            t.scale[2] = 1;
            world.set_if_neq(*lit_quad, t);
        }
        if (fit.scene != canvas->scene_size) {
            canvas->scene_size = fit.scene;
            renderer.resize_image(canvas->scene_image, {fit.scene[0], fit.scene[1]});
        }
    }

    float punch = 0;
    if (const auto* p = world.get_resource<CameraPunch>()) {
        punch = p->amount;
        if (punch > 0) {
            punch = decay_punch(punch, world.resource<engine::Time>().raw_delta.as_secs_f32());
            world.resource_mut<CameraPunch>()->amount = punch;
        }
    }

    const float zoom = 1.0f / fit.render_scale / (1.0f + punch);
    if (std::abs(world.get<render::Camera>(*world_camera)->projection.scale - zoom) > 0.00001f)
        world.get_mut<render::Camera>(*world_camera)->projection.scale = zoom;

    auto quad = *world.get<render::Transform>(*screen_quad);
    quad.scale[0] = fit.quad[0];
    quad.scale[1] = fit.quad[1];
    quad.scale[2] = 1;
    world.set_if_neq(*screen_quad, quad);

    if (const auto* ui = world.get_resource<engine::ui::UiScale>(); ui && ui->scale != fit.ui_scale) {
        world.resource_mut<engine::ui::UiScale>()->scale = fit.ui_scale;
        // Read at this moment from the process, so the switch can be set on a
        // running program's environment by a debugger.
        if (std::getenv("KELMIT_DEBUG_UI") || std::getenv("KESTROVA_DEBUG_UI"))
            log::info("ui scale {} logical {}x{} physical {}x{} sf {} canvas {}x{} world {}x{}", fit.ui_scale,
                      window->width(), window->height(), shape.physical_width, shape.physical_height,
                      shape.scale_factor, fit.canvas[0], fit.canvas[1], fit.scene[0], fit.scene[1]);
    }
}

void place_world_camera(engine::World& world) {
    const auto world_camera = world.query<With<WorldCamera>, const render::Transform>().single();
    const auto background = world.query<With<CaveBackground>, const render::Transform>().single();
    if (!world_camera || !background || !world.has_resource<Canvas>()) return;

    const auto& time = world.resource<engine::Time>();
    const ShakeClock clock{time.raw_elapsed.as_secs_f32(), time.raw_delta.as_secs_f32()};
    const Shake shake = world.has_resource<Shake>() ? world.resource<Shake>() : Shake{};
    const auto size = world.resource<Canvas>().size;
    const Placement p = place_view(size, world.resource<View>(), in_game(world), touch_input(world), shake, clock);

    if (shake.level > 0) world.resource_mut<Shake>()->level = p.shake_level;
    if (world.resource<Canvas>().origin != p.origin) world.resource_mut<Canvas>()->origin = p.origin;

    auto t = *world.get<render::Transform>(*world_camera);
    t.translation[0] = p.camera[0];
    t.translation[1] = p.camera[1];
    world.set_if_neq(*world_camera, t);

    place_cave_background(world, *background, size, p.origin);
}

}  // namespace kestrova::client::camera
