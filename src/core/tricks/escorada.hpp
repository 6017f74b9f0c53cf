#pragma once
// Props hold up the ceiling. A blast cracks a prop; 66 steps later the
// ceiling comes down on the 3 x 3 cells around it: miners there are crushed,
// bombs there go off and the open floor turns into rubble crates. In the
// long-running modes the prop stands again later.

#include <cstdint>

#include "core/game/game.hpp"

namespace kestrova::core {

inline constexpr std::uint16_t kPropCrackSteps = 66;
inline constexpr std::uint32_t kPropRebuildSteps = 2700;
inline constexpr std::uint32_t kBossPropRebuildSteps = 1800;  // in a boss fight that rebuilds them

// A blast reaches a prop: cracked once, credited to the first blast.
void crack_prop(Game& game, std::int32_t col, std::int32_t row, std::uint8_t owner);
// First pass: crack timers, rubble upkeep and props rebuilt.
void props_first_pass(Game& game);
// Second pass: cracked props whose time ran out collapse.
void props_collapse(Game& game);

}  // namespace kestrova::core
