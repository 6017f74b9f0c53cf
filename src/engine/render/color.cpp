/*
 * Converts colours between sRGB and linear one channel at a time, by the standard curve: a
 * straight line near zero, a power above it. Alpha is carried over unconverted, only scaled from a
 * byte.
 */
#include "engine/render/color.hpp"

#include <cmath>

namespace kestrova::engine::render {

float srgb_to_linear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float linear_to_srgb(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

Color srgb(float r, float g, float b, float a) {
    return Color{srgb_to_linear(r), srgb_to_linear(g), srgb_to_linear(b), a};
}

Color srgb_u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return srgb(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
}

}  // namespace kestrova::engine::render
