#pragma once
// The picture an icon set shows for an entry it has no picture of: a
// neutral framed glyph, drawn light so that the caller's tint is what the
// player sees. It is carried inside the program and loaded with the other
// pictures, under its own key of GameAssets' UI pictures.

#include <cstdint>
#include <span>

namespace kestrova::engine::ui {
struct ImageNode;
}

namespace kestrova::client::assets {

struct GameAssets;

// Its key among GameAssets::ui_images, past every icon number.
inline constexpr std::uint8_t kDefaultPicture = 255;

std::span<const std::uint8_t> embedded_default_picture();

// A white image node of the default picture; without loaded pictures, the
// renderer's default image (a blank square, as before anything is loaded).
engine::ui::ImageNode default_picture(const GameAssets& assets);

}  // namespace kestrova::client::assets
