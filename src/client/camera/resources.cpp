/*
 * Two pure lookups: the window a match opens with, where a campaign arena of 15 columns or fewer
 * keeps View's default 15 by 13 whatever its height, and the scene pixels per canvas pixel.
 */
#include "client/camera/resources.hpp"

#include "engine/app/app.hpp"

namespace kestrova::client::camera {

View view_for_match(core::Mode mode, std::int32_t width, std::int32_t height) {
    View v;
    if (mode == core::Mode::BattleRoyale) {
        v.cols = 30;
        v.rows = 15;
        v.masked = true;
    } else if (mode == core::Mode::Campaign && width > 15) {
        v.cols = width;
        v.rows = height;
    }
    return v;
}

float render_scale_factor(WorldRenderScale scale) {
    switch (scale) {
        case WorldRenderScale::Full: return 4.0f;
        case WorldRenderScale::Medium: return 8.0f / 3.0f;
        case WorldRenderScale::Low: return 2.0f;
    }
    return 4.0f;
}

}  // namespace kestrova::client::camera
