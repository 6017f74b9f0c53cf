#pragma once
// The campaign's step counters (switch timers, glows, enemy cooldowns, a boss's
// invulnerability) all run down by one a step and rest at zero.

#include <cstdint>

namespace kestrova::core {

inline void tick_down(std::uint16_t& steps) {
    if (steps > 0) --steps;
}

}  // namespace kestrova::core
