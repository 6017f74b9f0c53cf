#pragma once
// The look every screen shares: the palette, the text shadows, and the
// pictures of panels, rows and buttons.

#include <cstdint>

#include "client/sprites/sprite_table.hpp"
#include "engine/render/color.hpp"
#include "engine/text/text.hpp"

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

// The soft drop under every text, and the deeper one of titles and figures
// drawn over busy pictures.
inline engine::text::TextShadow standard_shadow() { return {colors::kShadow, {0, kShadowOffsetY}}; }
inline engine::text::TextShadow strong_shadow() {
    return {engine::render::srgb(0.04f, 0.03f, 0.09f, 0.95f), {0, 1.4f}};
}

// Blends each sRGB component and alpha `t` of the way from `a` to `b`.
Color mix_srgb(Color a, Color b, float t);
// The colour with its alpha replaced.
inline Color with_alpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}
// 0xRRGGBB, sRGB.
Color hex(std::uint32_t rgb, float alpha = 1);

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

}  // namespace kestrova::client::ui
