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
#include "core/maps/custom.hpp"
#include "core/maps/problems.hpp"

namespace kestrova::core {

inline constexpr std::size_t kMaxMapTextBytes = 32768;

// The text of a map, or the first thing wrong with it.
Result<CustomMap, MapProblem> read_custom_map(std::string_view text);

// The objective table as read from a file.
struct ObjectiveFile {
    std::string tipo;
    std::vector<std::pair<std::int32_t, std::int32_t>> voltam;
    std::uint16_t segundos = 0;
    std::vector<Wave> ondas;
    std::uint8_t meta = 0;
    std::optional<std::string> lado;
    std::uint16_t atraso = 0;
    std::uint16_t passos_por_coluna = 0;
};
Result<Objective, std::string> objective_from_file(const ObjectiveFile& file);

// One legend entry as read from a file.
struct ActorFile {
    std::string tipo;
    std::uint8_t a_partir_de = 0;
    bool so_dificil = false;
};
Result<std::vector<PlacedActor>, std::string> read_actor_grid(const std::optional<std::string>& atores,
                                                              const std::optional<std::map<std::string, ActorFile>>& legenda,
                                                              std::int32_t width, std::int32_t height);

// The positions of a glyph, row by row, left to right.
std::vector<GridCell> glyph_positions(const CustomMap& map, char32_t glyph);

// A text as a quoted literal for messages: "Arena", with \" \\ and controls escaped.
std::string quoted_literal(std::string_view text);

}  // namespace kestrova::core
