/*
 * Turns the frame's lighting, view and fade into the values the two materials upload, plus a bloom
 * strength. The results of arena_rect and fade_amount are meant as inputs of lit_params_for, and
 * the fade goes into screen_params_for as well. World y runs up and canvas y down; the origin
 * links the two.
 */
#include "client/camera/lighting.hpp"

#include <algorithm>

#include "client/camera/camera.hpp"
#include "client/camera/view.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::camera {

namespace render = engine::render;
using engine::With;
using settings::EffectsLevel;

float bloom_target(EffectsLevel effects, bool touch) {
    if (touch) return 0.0f;
    switch (effects) {
        case EffectsLevel::Minimal: return 0.0f;
        case EffectsLevel::Low: return 0.07f;
        case EffectsLevel::High: return 0.12f;
    }
    return 0.0f;
}

float fade_amount(EffectsLevel effects, const Fade& fade) {
    if (effects == EffectsLevel::Minimal) return 0.0f;
    // At 0.1 s the result is 0.75. The clamp holds 0 once the fade is over, and 1 if the clock
    // still lags the start.
    return std::clamp(1.0f - (fade.now - fade.started) / 0.4f, 0.0f, 1.0f);
}

ScreenParams screen_params_for(const Lighting& lighting, std::array<std::uint32_t, 2> canvas,
                               std::array<std::uint32_t, 2> window, float fade) {
    ScreenParams p;
    p.sizes = {static_cast<float>(canvas[0]), static_cast<float>(canvas[1]), static_cast<float>(window[0]),
               static_cast<float>(window[1])};
    p.fx = {lighting.vignette, lighting.saturation, lighting.haze, fade};
    p.flash = lighting.flash;
    p.glow_tint = {1.0f, 0.78f, 0.48f, 1.0f};
    return p;
}

// Scroll y runs down, so it is added to the origin where a light's y is subtracted from it. A view
// of 15 by 11 cells at scroll 0 with origin (-120, 47) gives left 120, top 43, right 360, bottom
// 223.
Vec4 arena_rect(const View* match_view, std::array<std::uint32_t, 2> canvas, std::array<float, 2> origin) {
    const float cw = static_cast<float>(canvas[0]);
    const float ch = static_cast<float>(canvas[1]);
    if (!match_view) return {0, 0, cw, ch};
    const float sx = match_view->scroll[0];
    const float sy = match_view->scroll[1];
    const float w = 16.0f * static_cast<float>(match_view->cols);
    const float h = 16.0f * static_cast<float>(match_view->rows);
    const float x1 = sx - origin[0];
    const float x2 = sx + w - origin[0];
    // Raised by 4 pixels so the walls' top faces are lit like the arena.
    const float y1 = origin[1] + sy - 4.0f;
    const float y2 = origin[1] + sy + h;
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

LitParams lit_params_for(const Lighting& lighting, std::array<std::uint32_t, 2> canvas,
                         std::array<float, 2> origin, const Vec4& arena, float fade) {
    const float cw = static_cast<float>(canvas[0]);
    const float ch = static_cast<float>(canvas[1]);
    LitParams p;
    p.canvas = {cw, ch, 0, 0};
    p.ambient = {lighting.ambient[0], lighting.ambient[1], lighting.ambient[2], lighting.outside};
    p.arena = arena;
    std::size_t n = 0;
    for (const Light& light : lighting.lights) {
        if (n == kMaxLights) break;
        const float px = light.x - origin[0];
        const float py = origin[1] - light.y;
        const float r = light.radius;
        // On a canvas 480 wide, a light of radius 40 at canvas x -30 stays and one at -50 goes. A
        // skipped light takes no slot, so the slots in use have no gaps.
        if (px - r > cw || py - r > ch || px + r < 0 || py + r < 0) continue;
        p.lights[n] = {px, py, r, light.intensity};
        p.colors[n] = {light.color[0], light.color[1], light.color[2], light.flatten};
        ++n;
    }
    // light_tiles reads the count from here. Slots past it keep their zeros, so equal frames give
    // equal blocks and set_lit_params can skip the upload.
    p.effects = {lighting.vignette, static_cast<float>(n), lighting.light_steps, lighting.saturation};
    p.flash = lighting.flash;
    p.extra = {lighting.haze, fade, 0, 0};
    return p;
}

}  // namespace kestrova::client::camera
