#pragma once
// The pictograms of the editor's icon set that the menus outside the editor
// show. No picture file holds them: each is a signed distance shape that the
// program samples into a white picture on a transparent ground, so that the
// caller's tint is its colour. They are loaded under their icon numbers
// among GameAssets' UI pictures.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/gpu_stores.hpp"

namespace kestrova::client::assets {

inline constexpr std::uint8_t kPlayIcon = 25;
inline constexpr std::uint8_t kPlusIcon = 27;
inline constexpr std::uint8_t kReloadIcon = 30;
// The ones drawn so far; every other number shows the default picture.
inline constexpr std::array<std::uint8_t, 3> kDrawnSetIcons{kPlayIcon, kPlusIcon, kReloadIcon};

inline constexpr std::uint32_t kSetIconSide = 48;

// Signed distance of `icon` at (x, y) of the picture space (-1..1 on both
// axes, y down); none for an icon not drawn yet.
std::optional<float> set_icon_distance(std::uint8_t icon, float x, float y);

// The 48 x 48 RGBA picture of `icon`; none for an icon not drawn yet.
std::optional<engine::render::Pixels> draw_set_icon(std::uint8_t icon);

}  // namespace kestrova::client::assets
