#pragma once
// Questions about the trick states of a round: what a cage end shows and
// which bombs the water has wetted.

#include <cstdint>
#include <span>

#include "core/game/game.hpp"

namespace kestrova::core {

enum class CageCode : std::int8_t {
    None = -1,     // no cage pair ends on the cell
    Ready = 0,     // empty and ready
    Closing = 1,   // a ride leaves from this cell; value = closing steps left
    Away = 2,      // a ride is under way and the car is not standing ready here
    Resting = 3,   // empty after an arrival; value = cooldown steps left
    Jammed = 4,
};

struct CageState {
    CageCode code = CageCode::None;
    std::uint16_t value = 0;
    friend bool operator==(const CageState&, const CageState&) = default;
};

// What the first pair (in list order) with an end on the cell shows there.
CageState cage_state_at(std::span<const CagePair> cages, std::int32_t column, std::int32_t row);

// Whether the flood trick (the first trick's state, else the second's) has
// wetted the bomb.
bool bomb_wetted(const Game& game, std::uint32_t bomb_id);

}  // namespace kestrova::core
