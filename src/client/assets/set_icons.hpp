#pragma once
// The pictograms of the editor's icon set that the menus outside the editor
// show. They are the editor's own drawings (client/editor/icons), loaded
// under their icon numbers among GameAssets' UI pictures.

#include <array>
#include <cstdint>

namespace kestrova::client::assets {

inline constexpr std::uint8_t kCaptionTabIcon = 24;
inline constexpr std::uint8_t kPlayIcon = 25;
inline constexpr std::uint8_t kPlusIcon = 27;
inline constexpr std::uint8_t kReloadIcon = 30;
// The icons some menu shows; the others are the editor's alone.
inline constexpr std::array<std::uint8_t, 12> kMenuIcons{0, 17, 24, kPlayIcon, kPlusIcon, kReloadIcon,
                                                         31, 32, 34, 35, 36, 38};

}  // namespace kestrova::client::assets
