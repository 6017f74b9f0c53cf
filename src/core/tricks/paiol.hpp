#pragma once
// Powder barrels: fire that reaches a barrel lights it, and 20 steps later it
// goes off like a bomb of range 3, so a row of barrels goes off in a ripple.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint8_t kBarrelRange = 3;

// The barrel on the cell becomes floor and leaves a lit barrel bomb owned by
// the blast's owner.
void light_barrel(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner);

}  // namespace kestrova::core
