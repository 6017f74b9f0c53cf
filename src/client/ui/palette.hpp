#pragma once
// The players' colours, which every screen, the arena and the pictures of
// the maps share: the four slot colours first, then the other four team
// colours of the battle royale (teams take the colour of their number
// modulo 8). Beside them, the sums the screens do over sRGB colours.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/render/color.hpp"

namespace kestrova::client::ui {

// sRGB components.
using Rgb = std::array<float, 3>;

inline constexpr std::array<Rgb, 8> kSlotPalette{{
    {0.84f, 0.25f, 0.25f},
    {0.24f, 0.47f, 0.86f},
    {0.27f, 0.67f, 0.31f},
    {0.66f, 0.33f, 0.78f},
    {244 / 255.0f, 142 / 255.0f, 36 / 255.0f},
    {36 / 255.0f, 188 / 255.0f, 198 / 255.0f},
    {244 / 255.0f, 128 / 255.0f, 186 / 255.0f},
    {228 / 255.0f, 230 / 255.0f, 238 / 255.0f},
}};

// Colour `index` modulo 8.
constexpr const Rgb& palette_rgb(std::size_t index) { return kSlotPalette[index & 7]; }
// A local slot's colour; slots past the fourth take the fourth's.
constexpr const Rgb& slot_rgb(std::size_t slot) { return kSlotPalette[slot < 3 ? slot : 3]; }
// The same as opaque colours.
engine::render::Color palette_colour(std::size_t index);
engine::render::Color slot_colour(std::size_t slot);
// `c` moved by `amount` (0..1) towards white or black, component by
// component in sRGB.
Rgb toward_white(Rgb c, float amount);
Rgb toward_black(Rgb c, float amount);

// The alpha that, blended in linear light as the renderer blends, darkens a
// mid-grey arena as much as `opacity` does in a blend of sRGB values (the
// look the screens' backdrops are designed with). The same number in linear
// light lets about three times as much of a bright arena and the HUD through.
float linear_light_alpha(Rgb backdrop, float opacity);

}  // namespace kestrova::client::ui
