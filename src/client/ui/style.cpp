/*
 * Makes colours from sRGB inputs and blends them in sRGB.
 */
#include "client/ui/style.hpp"

namespace kestrova::client::ui {

using engine::render::linear_to_srgb;
using engine::render::srgb_to_linear;

Color mix_srgb(Color a, Color b, float t) {
    const auto blend = [t](float x, float y) {
        // Components are held linear, so they are converted for the blend and back; alpha is
        // blended directly. `t` is not clamped.
        const float sx = linear_to_srgb(x), sy = linear_to_srgb(y);
        return srgb_to_linear(sx + (sy - sx) * t);
    };
    return Color{blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), a.a + (b.a - a.a) * t};
}

Color hex(std::uint32_t rgb, float alpha) {
    // 0xFF8000 splits into 255, 128 and 0.
    return engine::render::srgb(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f,
                                (rgb & 0xff) / 255.0f, alpha);
}

}  // namespace kestrova::client::ui
