/*
 * Turns palette entries into opaque render colours and does the arithmetic for shades and
 * see-through backdrops on sRGB channel values.
 */
#include "client/ui/palette.hpp"

#include <algorithm>

namespace kestrova::client::ui {

engine::render::Color palette_colour(std::size_t index) {
    const Rgb& c = palette_rgb(index);
    return engine::render::srgb(c[0], c[1], c[2], 1);
}

engine::render::Color slot_colour(std::size_t slot) {
    const Rgb& c = slot_rgb(slot);
    return engine::render::srgb(c[0], c[1], c[2], 1);
}

Rgb toward_white(Rgb c, float amount) {
    // Moves each channel by a share of its distance to 1, so 0.2 at amount 0.5 becomes 0.6.
    for (float& v : c) v += (1 - v) * amount;
    return c;
}

Rgb toward_black(Rgb c, float amount) {
    for (float& v : c) v *= 1 - amount;
    return c;
}

// Finds the alpha that, blended in linear light over mid grey, looks like `opacity` blended on
// sRGB values. Each channel solves under + alpha * (lin(c) - under) = wanted, and the three
// results are averaged. A black backdrop at 0.5 wants lin(0.25), about 0.051, over 0.214, which
// gives about 0.76.
float linear_light_alpha(Rgb backdrop, float opacity) {
    constexpr float kMidGrey = 0.5f;
    const auto lin = [](float c) { return engine::render::srgb_to_linear(c); };
    const float under = lin(kMidGrey);
    float alpha = 0;
    for (const float c : backdrop) {
        const float wanted = lin(opacity * c + (1 - opacity) * kMidGrey);
        alpha += (under - wanted) / (under - lin(c));
    }
    return std::clamp(alpha / 3, 0.0f, 1.0f);
}

}  // namespace kestrova::client::ui
