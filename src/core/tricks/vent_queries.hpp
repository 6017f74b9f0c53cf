#pragma once
// The hot springs' clock as the rest of the program reads it: when each vent
// erupts next and which vents are active. Vents erupt in two alternating
// groups (the parity of column + row), half a period apart.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

struct VentTiming {
    std::uint32_t period = 480;  // steps between two eruptions of one vent
    std::uint32_t offset = 240;
    friend bool operator==(const VentTiming&, const VentTiming&) = default;
};
// The match's vent period and offset: the default unless a boss fight sets
// its own. Answered by the boss framework (campaign/bosses).
VentTiming vent_timing(const Game& game);

// Steps until the vent on the cell erupts: the period itself in the step it
// erupts. None when the cell is no uncovered vent, and in battle royale.
std::optional<std::uint32_t> vent_countdown(const Game& game, std::int32_t column, std::int32_t row);
// The soonest vent_countdown over the vents of the layout in force.
std::optional<std::uint32_t> next_vent_eruption(const Game& game);

// An active vent: uncovered, with a direction.
struct VentState {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::uint8_t dir = 0;     // the direction the vent blows
    std::uint8_t parity = 0;  // its eruption group
    friend bool operator==(const VentState&, const VentState&) = default;
};
// The active vents of the layout in force, row-major; none in battle royale.
std::vector<VentState> vent_states(const Game& game);

}  // namespace kestrova::core
