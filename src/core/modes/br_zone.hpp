#pragma once
// The battle-royale zone plan: the nested rectangles, their step schedule and
// the queries the step, the bots and the displays ask of it every step. All
// integer arithmetic on step numbers; only the nesting of a registered map's
// zones draws from the match generator.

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

// Side lengths of the nested zone squares, the whole world first.
std::vector<std::int32_t> zone_sizes(std::int32_t side);
// The stages for `moves` moves between zone rectangles.
std::vector<ZoneStage> zone_schedule(std::size_t moves);

// The zone rectangles of a registered w x h map, whole map first: the final
// window one of `windows` (or a random one when there are none), then the
// squares of zone_sizes(w) around it inside-out.
std::vector<CellRect> registered_map_zones(std::uint64_t& rng, std::int32_t w, std::int32_t h,
                                           std::span<const CellRect> windows);

}  // namespace kestrova::core
