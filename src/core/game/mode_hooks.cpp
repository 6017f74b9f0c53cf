#include "core/game/mode_hooks.hpp"

#include "core/arena/random_spot.hpp"
#include "core/game/safe_cells.hpp"

namespace kestrova::core {

std::optional<GridCell> respawn_spot(Game& game, std::uint8_t slot) {
    // The campaign's own-blast escape test arrives with the campaign rules;
    // without it every free cell passes.
    return random_spot(game, slot, SpotChecks{&spot_free, nullptr});
}

}  // namespace kestrova::core
