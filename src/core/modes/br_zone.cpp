/*
 * Answers what the zone looks like at a given step, computed afresh from the stored plan, so
 * nothing advances between calls. current_stage picks the stage, and stage i moves the zone from
 * rectangle i to rectangle i + 1. When no stage is left, the queries fall back to the final zone,
 * its gas and the sudden-death step.
 */
#include "core/modes/br_zone.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/check.hpp"

namespace kestrova::core {

namespace {

// The stage in force at t: the first whose shrink has not ended.
std::optional<std::size_t> current_stage(const BrState& state, std::uint32_t t) {
    // The first match is the right one only while stages are stored in order of shrink_end.
    for (std::size_t i = 0; i < state.stages.size(); ++i)
        if (t < state.stages[i].shrink_end) return i;
    return std::nullopt;
}

// Rounded up, so that an edge leaves its cell one step after the shrink
// starts and is home no later than the shrink's end.
std::int32_t edge_move(std::int32_t delta, std::uint64_t p, std::uint64_t span) {
    if (delta == 0) return 0;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(std::abs(std::int64_t{delta}));
    // Six cells over 1200 steps: p = 0 gives 0, p = 1 to 200 give 1, p = 201 gives 2, and 6 is
    // reached at p = 1001. Working on the magnitude makes both directions round alike.
    const std::uint64_t moved = (magnitude * p + span - 1) / span;
    return delta < 0 ? -static_cast<std::int32_t>(moved) : static_cast<std::int32_t>(moved);
}

}  // namespace

CellRect br_zone_at(const BrState& state, std::uint32_t t) {
    const auto i = current_stage(state, t);
    if (!i) return state.zones.empty() ? kFinalWindow : state.zones.back();
    KESTROVA_CHECK(*i + 1 < state.zones.size(), "zone stage without its following rectangle");
    const ZoneStage& s = state.stages[*i];
    const CellRect a = state.zones[*i];
    if (t < s.shrink_start) return a;
    const CellRect b = state.zones[*i + 1];
    const std::uint64_t p = t - s.shrink_start;
    const std::uint64_t span = std::max<std::uint32_t>(s.shrink_end - s.shrink_start, 1);
    // The four edges move independently, and the size follows from them. Halfway from {0, 0, 41,
    // 41} to {10, 6, 21, 21}, the edges have moved 5, 3, -5 and -7, giving {5, 3, 31, 31}.
    const std::int32_t left = edge_move(b.x - a.x, p, span);
    const std::int32_t top = edge_move(b.y - a.y, p, span);
    const std::int32_t right = edge_move((b.x + b.w) - (a.x + a.w), p, span);
    const std::int32_t bottom = edge_move((b.y + b.h) - (a.y + a.h), p, span);
    return {a.x + left, a.y + top, a.w - left + right, a.h - top + bottom};
}

std::optional<CellRect> br_next_zone(const BrState& state, std::uint32_t t) {
    const auto i = current_stage(state, t);
    // There is no next zone to show before the reveal step or after the last shrink.
    if (!i || t < state.stages[*i].reveal) return std::nullopt;
    KESTROVA_CHECK(*i + 1 < state.zones.size(), "zone stage without its following rectangle");
    return state.zones[*i + 1];
}

// The step returned beside the kind is the one at which that phase ends.
ZonePhase zone_phase(const BrState& state, std::uint32_t t) {
    if (const auto i = current_stage(state, t)) {
        const ZoneStage& s = state.stages[*i];
        if (t < s.shrink_start) return {ZonePhaseKind::Waiting, s.shrink_start};
        return {ZonePhaseKind::Shrinking, s.shrink_end};
    }
    return {ZonePhaseKind::Final, br_sudden_death_step(state)};
}

// The end step itself already counts as over, matching the strict comparison in current_stage. An
// empty plan is over from step 0.
bool zone_plan_over(const BrState& state, std::uint32_t t) { return t >= zone_plan_end(state); }

std::uint32_t zone_plan_end(const BrState& state) {
    return state.stages.empty() ? 0 : state.stages.back().shrink_end;
}

std::uint32_t br_sudden_death_step(const BrState& state) { return zone_plan_end(state) + kFinalZoneHoldSteps; }

std::uint16_t br_gas_damage(const BrState& state, std::uint32_t t) {
    // A stage's damage holds for its whole length, the wait before the shrink included.
    const auto i = current_stage(state, t);
    return i ? state.stages[*i].gas_damage : kFinalGasDamage;
}

}  // namespace kestrova::core
