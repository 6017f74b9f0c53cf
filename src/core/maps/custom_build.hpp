#pragma once
// The playable build of a player-made map: the checks of what the map's own
// fields allow, then its cells, trick cells, spawns, start points, ids and,
// for a challenge map, its stage.

#include <cstdint>
#include <vector>

#include "base/result.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/problems.hpp"
#include "core/maps/registry.hpp"

namespace kestrova::core {

// The built map, or the problems of the first checking stage that found any.
Result<MapDef, std::vector<MapProblem>> check_custom_legend(const CustomMap& map);

// The tricks the layout's cells hold, ascending, each once (galeria never).
std::vector<std::uint8_t> tricks_used(const MapLayout& layout);
std::vector<std::uint8_t> tricks_used(const MapDef& map);

inline constexpr std::size_t kMaxGlyphProblems = 32;

}  // namespace kestrova::core
