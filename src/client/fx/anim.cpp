/*
 * Computes effect poses as pure functions of time or progress, with no stored state.
 */
#include "client/fx/anim.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::client::fx {

std::array<float, 3> star_place(std::uint64_t index, float t, std::int32_t px, std::int32_t py) {
    // The stars stand a third of a turn apart; on the upper half of the ellipse they get the lower
    // z.
    const float theta = static_cast<float>(index) * 2.0f * std::numbers::pi_v<float> / 3.0f + 7.0f * t;
    const float s = std::sin(theta);
    return {std::round(static_cast<float>(px) / 16.0f + 7.0f * std::cos(theta)),
            std::round(14.0f - static_cast<float>(py) / 16.0f + 2.5f * s), s > 0 ? 10.0f : 25.8f};
}

CalloutLook callout_look(float p, std::array<float, 2> pos, float tilt) {
    p = std::clamp(p, 0.0f, 1.0f);
    CalloutLook look;
    if (p < 0.22f) {
        // At p = 0, v is -1 and the bracket is 0, so the scale starts at 0.2; it overshoots 1
        // before settling there at p = 0.22.
        const float v = p / 0.22f - 1;
        look.scale = 0.2f + 0.8f * (1 + 3.7225282f * v * v * v + 2.7225282f * v * v);
    }
    look.alpha = p <= 0.65f ? 1.0f : 1 - (p - 0.65f) / 0.35f;
    look.x = pos[0];
    look.y = pos[1] + 10 * (1 - (1 - p) * (1 - p));
    look.rotation = tilt * (1 - 0.4f * p);
    return look;
}

}  // namespace kestrova::client::fx
