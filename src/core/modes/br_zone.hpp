#pragma once
// The battle-royale zone plan at play: the queries the step, the bots and the
// displays ask of it every step. All integer arithmetic on step numbers. The
// plan itself is made with the world, in core/maps/zone_plan.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/game/br_state.hpp"

namespace kestrova::core {

// Sudden death waits this long after the final zone is reached.
inline constexpr std::uint32_t kFinalZoneHoldSteps = 3000;
// Breath lost per step outside the zone once every stage is over.
inline constexpr std::uint16_t kFinalGasDamage = 40;

CellRect br_zone_at(const BrState& state, std::uint32_t t);
std::optional<CellRect> br_next_zone(const BrState& state, std::uint32_t t);

enum class ZonePhaseKind : std::uint8_t { Waiting, Shrinking, Final };
struct ZonePhase {
    ZonePhaseKind phase = ZonePhaseKind::Waiting;
    std::uint32_t until = 0;  // the step at which the phase ends
    friend bool operator==(const ZonePhase&, const ZonePhase&) = default;
};
ZonePhase zone_phase(const BrState& state, std::uint32_t t);

bool zone_plan_over(const BrState& state, std::uint32_t t);
std::uint32_t zone_plan_end(const BrState& state);

}  // namespace kestrova::core
