#pragma once
// Reading a player-made map text. Reading checks the structure only: size,
// version, kind, theme, the rectangular layout, which keys a kind may carry,
// the objective and the actor grid against its legend. What the glyphs mean
// and the value ranges are the playable build's business.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "core/campaign/read/level_parts.hpp"
#include "core/campaign/read/objective_file.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/problems.hpp"

namespace kestrova::core {

inline constexpr std::size_t kMaxMapTextBytes = 32768;

// The text of a map, or the first thing wrong with it.
Result<CustomMap, MapProblem> read_custom_map(std::string_view text);

Result<Objective, std::string> objective_from_file(const ObjectiveFile& file);

Result<std::vector<PlacedActor>, std::string> read_actor_grid(const std::optional<std::string>& atores,
                                                              const std::optional<std::map<std::string, ActorFile>>& legenda,
                                                              std::int32_t width, std::int32_t height);

// The positions of a glyph, row by row, left to right.
std::vector<GridCell> glyph_positions(const CustomMap& map, char32_t glyph);

// A text as a quoted literal for messages: "Arena", with \" \\ and controls escaped.
std::string quoted_literal(std::string_view text);

}  // namespace kestrova::core
