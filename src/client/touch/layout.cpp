/*
 * Computes where the arena and the touch controls lie, as plain arithmetic on the arguments with
 * no state kept. arena_rect places the playfield in the window, and touch_layout hangs the small
 * buttons on that rectangle or on the screen edge and the large ones on the bottom corners.
 * Results are in UI pixels.
 */
#include <algorithm>
#include <cmath>

#include "client/camera/resources.hpp"
#include "client/touch/touch.hpp"

namespace kestrova::client::touch {

ArenaRect arena_rect(float width, float height, const camera::View& view) {
    const float aw = 16.0f * static_cast<float>(view.cols);
    const float ah = 16.0f * static_cast<float>(view.rows) + 24.0f;
    float top = 0;
    if (width >= height) {
        top = std::round((height - ah) / 2.0f);
    } else {
        // Portrait keeps room above for the HUD and below for the controls.
        const float m = view.masked ? 8.0f : 58.0f;
        // Half the free height goes above: height 800 with 13 rows, unmasked, leaves 800 - 132 -
        // 58 - 232 = 378, so top is 189 + 58 = 247.
        top = std::round(std::max(height - 132.0f - m - ah, 0.0f) / 2.0f) + m;
    }
    const float left = std::round((width - aw) / 2.0f);
    return {std::min(left, left + aw), std::min(top, top + ah), std::max(left, left + aw),
            std::max(top, top + ah)};
}

TouchLayout touch_layout(float width, float height, ArenaRect arena, float ui_scale, bool masked) {
    // Lengths times u keep their logical size: at UI scale 2, 48 * u is 24 UI pixels, which is 48
    // logical ones.
    const float u = 1.0f / std::max(ui_scale, 0.01f);
    TouchLayout l;
    const float r = 20.0f * u;
    l.small_radius = r;
    float ax = 0, ay = 0;
    if (masked) {
        ax = width - 14.0f * u - r;
        ay = height > width ? std::max(arena.y0 - r - 2.0f, r) : 14.0f * u + r;
    } else {
        ax = arena.x1 - r;
        ay = std::max(arena.y0 + 10.0f, r);
    }
    // Wide enough that the enlarged hit circles of neighbours just miss.
    l.spacing = std::max(48.0f * u, 1.3f * 40.0f * u + 1.0f);
    const float e = l.spacing;
    l.pause = {ax, ay};
    l.emote_wheel = {ax - e, ay};
    for (int k = 0; k < 4; ++k)
        l.emote_slots[static_cast<std::size_t>(k)] = {ax - e, ay + static_cast<float>(k + 1) * e};
    l.stick_radius = 64.0f * u;
    l.knob_radius = 30.0f * u;
    l.stick_home = {14.0f * u + l.stick_radius, height - 14.0f * u - l.stick_radius};
    l.bomb_radius = 48.0f * u;
    l.bomb = {width - 14.0f * u - l.bomb_radius, height - 14.0f * u - l.bomb_radius};
    l.detonate_radius = 36.0f * u;
    const float gap = l.bomb_radius + l.detonate_radius + 8.0f * u;
    // (0.78, 0.62) is close to a unit vector, so the centres lie about gap apart and the circles
    // about 8 * u.
    l.detonate = {l.bomb[0] - 0.78f * gap, l.bomb[1] - 0.62f * gap};
    l.royale_radius = 28.0f * u;
    l.royale = {l.bomb[0],
                std::min(l.detonate[1] - l.detonate_radius - 8.0f * u - l.royale_radius, l.bomb[1])};
    l.floor = height > width ? arena.y1 - 4.0f : 0.0f;
    l.split = width / 2.0f;
    return l;
}

}  // namespace kestrova::client::touch
