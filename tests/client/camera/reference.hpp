/*
 * Works out a pixel in two stages. lit_pixel sums ambient and point lights into a halved colour
 * with glow in alpha; screen_pixel doubles that colour, multiplies the scene by it, adds glow and
 * bloom, then applies saturation, vignette, flash and fade in that order. No function keeps state.
 * The remaining helpers convert between 8-bit channel values and floats.
 */
#pragma once
// The arithmetic of the camera's two shaders on the CPU, in 32-bit floats,
// step for step as the shaders do it; the GPU's pictures are checked against it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "client/camera/materials.hpp"

namespace kestrova::testing {

using kestrova::client::camera::LitParams;
using kestrova::client::camera::ScreenParams;
using Vec3 = std::array<float, 3>;
using Vec4 = std::array<float, 4>;

// The edges must differ, since their gap is the divisor; midway between them the result is 0.5.
inline float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
inline float mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// rgb = light / 2 and alpha = glow, both clamped, at a light-map point.
inline Vec4 lit_pixel(const LitParams& p, float u, float v) {
    const float px = u * p.canvas[0], py = v * p.canvas[1];
    Vec3 light{p.ambient[0], p.ambient[1], p.ambient[2]};
    float glow = 0.0f;
    const auto& a = p.arena;
    // Distance outside the arena rectangle on this axis, zero within it: with a right edge of 100,
    // px = 110 gives 10.
    const float dx = std::max(std::max(a[0] - px, px - a[2]), 0.0f);
    const float dy = std::max(std::max(a[1] - py, py - a[3]), 0.0f);
    const float dist = std::sqrt(dx * dx + dy * dy);
    if (dist > 0.0f) {
        // Past the a[3] edge the shadow's reach grows from 11 to 15.95 units; at that distance
        // contact is 1 - 0.56 / e, about 0.79.
        const float below = py >= a[3] ? 1.45f : 1.0f;
        const float contact = 1.0f - 0.56f * std::exp(-std::pow(dist / (11.0f * below), 1.35f));
        const float falloff = mix(1.0f, 0.42f, smoothstep(6.0f, 130.0f, dist));
        for (float& c : light) c *= p.ambient[3] * contact * falloff;
    }
    // Clamped at zero before the cast, because converting a negative float to unsigned is
    // undefined.
    const auto count = std::min<std::uint32_t>(std::uint32_t(std::max(p.effects[1], 0.0f)), 96u);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto& l = p.lights[i];
        const auto& c = p.colors[i];
        const float ddx = px - l[0];
        const float ddy = (py - l[1]) * c[3];
        const float t = std::sqrt(ddx * ddx + ddy * ddy) / std::max(l[2], 0.001f);
        if (t < 1.0f) {
            // Light falls with the square and glow with the cube, so halfway out they get 0.25 and
            // 0.125 of l[3].
            const float k = 1.0f - t, k2 = k * k;
            for (int j = 0; j < 3; ++j) light[j] += c[j] * (k2 * l[3]);
            glow += (c[0] * 0.333f + c[1] * 0.333f + c[2] * 0.334f) * (k2 * k * l[3]);
        }
    }
    // Halving fits light up to 2 into the 0 to 1 range; anything brighter is cut off.
    return {std::clamp(light[0] * 0.5f, 0.0f, 1.0f), std::clamp(light[1] * 0.5f, 0.0f, 1.0f),
            std::clamp(light[2] * 0.5f, 0.0f, 1.0f), std::clamp(glow, 0.0f, 1.0f)};
}

// The composed colour at a screen point, from the sampled scene and light map.
// `bloom`: what the screen material with bloom adds to the lit colour.
inline Vec3 screen_pixel(const ScreenParams& p, Vec3 base, Vec4 lm, float u, float v, Vec3 bloom = {0, 0, 0}) {
    Vec3 color;
    for (int j = 0; j < 3; ++j)
        color[j] = base[j] * (lm[j] * 2.0f) + p.glow_tint[j] * (lm[3] * p.fx[2]) + bloom[j];
    const float gray = color[0] * 0.3f + color[1] * 0.59f + color[2] * 0.11f;
    for (float& c : color) c = mix(gray, c, p.fx[1]);
    // Makes r count in screen heights, so the vignette stays round; a 16:9 corner lies at about
    // 1.02.
    const float aspect = p.sizes[0] / std::max(p.sizes[1], 1.0f);
    const float vx = (u - 0.5f) * aspect, vy = v - 0.5f;
    const float r = std::sqrt(vx * vx + vy * vy);
    const float vig = 1.0f - p.fx[0] * smoothstep(0.50f, 1.15f, r);
    for (float& c : color) c *= vig;
    for (int j = 0; j < 3; ++j) color[j] = mix(color[j], p.flash[j], p.flash[3]);
    const float fade = p.fx[3];
    if (fade > 0.0f) {
        // At fade 0.5 the edge runs from r = 0.425 to 0.575: inside it colour is halved, outside
        // it keeps 0.725.
        const float edge = smoothstep(fade * 1.15f - 0.15f, fade * 1.15f, r);
        for (float& c : color) c *= 1.0f - fade * (1.0f - edge * 0.45f);
    }
    return color;
}

inline float srgb_to_linear(std::uint8_t byte) {
    const float c = float(byte) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline int linear_to_srgb_byte(float linear) {
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return int(std::lround(s * 255.0f));
}
inline int linear_byte(float value) { return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

}  // namespace kestrova::testing
