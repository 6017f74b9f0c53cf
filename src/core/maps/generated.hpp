#pragma once
// Starting points for new player-made maps: a blank map, a classic arena of
// any size, a copy of a built-in arena, and a battle-royale world.

#include <cstdint>

#include "core/game/trick.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::core {

// A walled rectangle of Random cells; challenge maps get a default level part.
CustomMap blank_layout(MapKind kind, std::int32_t width, std::int32_t height);

// The blank map with pillars on even cells and, except for battle royale,
// the four spawns in the corners with the cells beside them kept free.
CustomMap classic_layout(MapKind kind, std::int32_t width, std::int32_t height);

// The built-in arena of a trick as a player-made arena map.
CustomMap sample_custom_map(Trick trick);

// A generated battle-royale world of the nearest battle-royale side.
CustomMap br_world_layout(std::int32_t side, std::uint64_t seed);

// The battle-royale player count of the side nearest to `side`, the smaller
// on a tie: 31 -> 8, 45 -> 16, 55 -> 24, 63 -> 32.
std::uint8_t br_players_for_side(std::int32_t side);

}  // namespace kestrova::core
