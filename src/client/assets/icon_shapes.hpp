#pragma once
// The editor's 45 pictograms as signed distance shapes, and their drawing
// into a white 48 x 48 picture whose alpha is the shape's coverage. No
// picture file holds them; every screen that shows one of them (the editor,
// its hub and the menus) draws it from here, so they are one picture.

#include <cstdint>

#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::editor::icons {

// Icon numbers are stored by callers, so they never change.
using EditorIcon = std::uint8_t;
inline constexpr std::uint8_t kIconCount = 45;
inline constexpr std::uint32_t kIconSide = 48;

// Signed distance at (x, y) of the picture space (-1..1 on both axes, y
// down): negative inside. `icon` is below kIconCount.
float icon_distance(EditorIcon icon, float x, float y);
// The five-pointed star centred at (0, 0.06) with its first point up.
float star_distance(float x, float y, float outer, float inner);

// The 48 x 48 sRGB RGBA picture: white where covered, alpha the coverage,
// (0, 0, 0, 0) where not.
engine::render::Pixels draw_icon(EditorIcon icon);

}  // namespace kestrova::client::editor::icons
