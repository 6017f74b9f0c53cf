#pragma once
// The battle-royale zone plan of a round: the nested zone rectangles and
// their step schedule. Made with the world at the round's start; only the
// nesting of a registered map's zones draws from the match generator.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/br_state.hpp"

namespace kestrova::core {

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
