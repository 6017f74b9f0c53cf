#pragma once
// The lantern colour of each mine theme, by theme + 1 (taken in 8 bits: 255,
// no theme, is row 0). A match's corner lanterns and the campaign's wall lamps
// and map plates light a theme alike, so both read this one table.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova::client {

inline constexpr std::array<std::array<float, 3>, 10> kThemeLights{{
    {1.0f, 0.72f, 0.38f},
    {1.0f, 0.67f, 0.27f},
    {0.35f, 0.78f, 0.94f},
    {1.0f, 0.75f, 0.24f},
    {1.0f, 0.71f, 0.35f},
    {1.0f, 0.31f, 0.27f},
    {0.75f, 0.88f, 1.0f},
    {1.0f, 0.47f, 0.16f},
    {0.43f, 1.0f, 0.71f},
    {1.0f, 0.86f, 0.35f},
}};

inline std::size_t theme_light_row(std::uint8_t theme) { return static_cast<std::uint8_t>(theme + 1); }

}  // namespace kestrova::client
