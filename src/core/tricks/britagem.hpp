#pragma once
// Belts and levers: belts carry miners and bombs along at 8 units a step;
// fire on a lever reverses every belt of the map, at most once a second.

#include <cstddef>
#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::int32_t kBeltSpeed = 8;
inline constexpr std::uint16_t kLeverCooldown = 60;
inline constexpr std::uint8_t kNoBelt = 255;

// The direction (a Dir value) a belt carries things at the cell, or 255: no
// belt there, a wall over it, or battle royale.
std::uint8_t trick_cell_code(const Game& game, std::int32_t col, std::int32_t row, bool reversed);
// Whether the belts run backwards (false without a belt trick).
bool belts_reversed(const Game& game);

// A miner on a belt is carried, unless it is stepping off sideways.
void belt_push(Game& game, std::uint8_t slot);
// A lying bomb on a belt starts moving with it.
void belt_take_bomb(Game& game, std::size_t bomb);
// First pass: the lever's cooldown, and lying bombs left on belts start moving.
void belts_first_pass(Game& game);
// Bomb movement of a conveyed bomb.
void convey_bomb(Game& game, std::size_t bomb);
// A blast on a lever.
void pull_lever(Game& game, std::int32_t col, std::int32_t row);

}  // namespace kestrova::core
