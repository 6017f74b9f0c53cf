#pragma once
// The look every screen shares: the palette, the text shadow, the pictures
// of panels, rows and buttons, and the touch layout's larger text.

#include "client/sprites/sprite_table.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::ui {

using engine::render::Color;

namespace colors {
inline const Color kMuted = engine::render::srgb(168 / 255.0f, 182 / 255.0f, 210 / 255.0f, 1);
inline const Color kGold = engine::render::srgb(1.0f, 212 / 255.0f, 76 / 255.0f, 1);
inline const Color kLabel = engine::render::srgb(236 / 255.0f, 242 / 255.0f, 252 / 255.0f, 1);
inline const Color kDisabled = engine::render::srgb(116 / 255.0f, 126 / 255.0f, 148 / 255.0f, 1);
inline const Color kSection = engine::render::srgb(0.95f, 0.8f, 0.45f, 1);
inline const Color kSectionRule = engine::render::srgb(1.0f, 0.84f, 0.32f, 0.3f);
// Above 1: a focused picture brightens.
inline const Color kFocusTint = engine::render::srgb(0.6f, 0.8f, 1.2f, 1);
inline const Color kWhite = engine::render::linear(1, 1, 1, 1);
inline const Color kShadow = engine::render::srgb(0.05f, 0.04f, 0.10f, 0.92f);
}  // namespace colors

// The text shadow's offset in UI pixels (y downwards).
inline constexpr float kShadowOffsetY = 1.1f;

namespace pictures {
inline constexpr sprites::SpriteId kPlaque = 136;
inline constexpr sprites::SpriteId kPanel = 137;
inline constexpr sprites::SpriteId kRow = 138;
inline constexpr sprites::SpriteId kRowFocused = 139;
inline constexpr sprites::SpriteId kBox = 140;
inline constexpr sprites::SpriteId kKeyCap = 146;
inline constexpr sprites::SpriteId kArrow = 147;
inline constexpr sprites::SpriteId kPrimary = 2465;
inline constexpr sprites::SpriteId kPrimaryFocused = 2466;
inline constexpr sprites::SpriteId kPrimaryDisabled = 2467;
inline constexpr sprites::SpriteId kChip = 2470;
}  // namespace pictures

// Frame widths, UI pixels, of the nine-slice pictures above.
inline constexpr float kPanelSlice = 6;
inline constexpr float kRowSlice = 4;
inline constexpr float kChipSlice = 3;

// The touch layout reads from further away: small sizes grow by 1.5 (at
// least 7), larger ones reach at least 12.
inline float large_text(float size) {
    if (size <= 10.5f) return size + 1.5f < 7 ? 7 : size + 1.5f;
    return size < 12 ? 12 : size;
}

}  // namespace kestrova::client::ui
