#pragma once
// Entry points into the game-mode rules that are built apart from the step:
// the respawn spot search and the battle-royale zone. Until they
// arrive these keep their place in the step's order.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// A free cell for the slot to come back on, chosen with draws from the
// match's generator; none when no cell is free.
std::optional<GridCell> respawn_spot(Game& game, std::uint8_t slot);
// Battle royale: zone events, radar and gas damage.
void royale_zone_and_gas(Game& game);

}  // namespace kestrova::core
