#pragma once
// Colours as the renderer takes them: linear RGBA. Colours written in sRGB
// (as designers and most tables give them) are converted on construction.

#include <cstdint>

#include "engine/gpu/types.hpp"

namespace kestrova::engine::render {

using Color = gpu::Color;

float srgb_to_linear(float c);
float linear_to_srgb(float c);

// sRGB components 0..1; alpha is never encoded. Values above 1 stay above 1.
Color srgb(float r, float g, float b, float a = 1.0f);
// sRGB bytes, as in (22, 28, 46).
Color srgb_u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
inline Color linear(float r, float g, float b, float a = 1.0f) { return Color{r, g, b, a}; }

}  // namespace kestrova::engine::render
