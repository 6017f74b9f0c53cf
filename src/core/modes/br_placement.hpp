#pragma once
// The final place of a slot's team in a battle royale: teams still standing
// share first place; the others rank by the step their last member fell.

#include <cstdint>

#include "core/game/br_state.hpp"

namespace kestrova::core {

std::uint8_t br_placement(const BrState& state, std::uint8_t slot);

}  // namespace kestrova::core
