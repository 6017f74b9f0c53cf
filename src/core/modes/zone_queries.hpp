#pragma once
// The battle-royale zone plan's periodic ticks (radar sweeps), as the
// minimap's timers read them.

#include <cstdint>
#include <optional>
#include <span>

#include "core/game/br_state.hpp"

namespace kestrova::core {

// The first tick after step t: a stage ticks at start + p, start + 2p, ...
// before its shrink end (p = its period, 0 counting as 1); stages are asked
// in list order, from the first whose shrink end is after t.
std::optional<std::uint32_t> next_scheduled(std::span<const ZoneStage> stages, std::uint32_t t);

}  // namespace kestrova::core
