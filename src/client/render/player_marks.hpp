#pragma once
// Marks on the player figures: a ring in the player colour under miners in a
// catalogue outfit, the roller icon while the power-up lasts, the gold bag a
// gold-rush miner carries, and the winner's worn celebration.

#include <array>
#include <cstdint>
#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "core/game/dir.hpp"

namespace kestrova::core {
struct Game;
struct Player;
}  // namespace kestrova::core

namespace kestrova::client::render {

inline constexpr float kRingAlpha = 0.85f;
inline constexpr std::uint16_t kRollerBlinkSteps = 120;

// Whether the ring shows under a player who wears an outfit: alive, standing,
// on foot or in a cage that still shows them, and placed.
bool ring_shown(const core::Player& p);

// Whether the roller icon shows this frame; it blinks in the last 120 steps.
bool roller_icon_shown(const core::Player& p);

// The gold a slot carries in a gold-rush match (slots 0..3), else 0.
std::uint8_t carried_gold(const core::Game& game, std::uint32_t slot);
bool bag_shown(const core::Player& p, std::uint8_t carried);
sprites::SpriteId bag_sprite(std::uint8_t carried);
// sRGB tint of the bag: a glint on the big bag every other 8 steps.
std::array<float, 3> bag_tint(std::uint8_t carried, std::uint32_t steps);
// Offset of the bag from the figure's base by facing: x, y and depth.
std::array<float, 3> bag_offset(core::Dir facing);

bool celebration_body_shown(const core::Player& p);
// The frame of a celebration with index k within its kind and catalogue row.
sprites::SpriteId celebration_sprite(std::uint32_t k, std::uint32_t row, float now);


}  // namespace kestrova::client::render
