#include "core/game/mode_hooks.hpp"

namespace kestrova::core {

std::optional<GridCell> respawn_spot(Game&, std::uint8_t) { return std::nullopt; }
void royale_zone_and_gas(Game&) {}
void drive_bots(Game&) {}

}  // namespace kestrova::core
