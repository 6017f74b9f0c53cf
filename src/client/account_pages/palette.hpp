/*
 * Gives the account pages one shared set of text colours and icon numbers, so that widgets drawn
 * by different sources match.
 */
#pragma once
// The colours and icon keys the account pages share.

#include <cstdint>

#include "engine/render/color.hpp"

namespace kestrova::client::account_pages {

// Past seasons use it for the dash of a board without a result.
inline engine::render::Color grey_blue() { return engine::render::srgb(0.478f, 0.525f, 0.620f); }
inline engine::render::Color note_grey() { return engine::render::srgb(0.659f, 0.714f, 0.824f); }
inline engine::render::Color warm_white() { return engine::render::srgb(0.98f, 0.90f, 0.82f); }
// The resting colour of a mode's name, which turns plain white when focused.
inline engine::render::Color light() { return engine::render::srgb(0.925f, 0.949f, 0.988f); }
inline engine::render::Color red() { return engine::render::srgb(1.0f, 0.48f, 0.42f); }
inline engine::render::Color pale_red() { return engine::render::srgb(1.0f, 0.62f, 0.6f); }
inline engine::render::Color green() { return engine::render::srgb(0.32f, 0.88f, 0.52f); }

// Keys of the icon set.
inline constexpr std::uint8_t kWarningIcon = 24, kAddIcon = 27, kReloadIcon = 30, kTickIcon = 31, kCancelIcon = 32,
                              kPencilIcon = 34;

}  // namespace kestrova::client::account_pages
