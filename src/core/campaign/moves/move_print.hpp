#pragma once
// A move as lines of dotted TOML keys, "path.tipo = ..." then one line per
// key in declared order: what the campaign tool prints of a move, and a text
// the move library reads back as the same move.

#include <string>
#include <vector>

#include "core/campaign/moves/move_def.hpp"

namespace kestrova::core {

// Appends "path.key = value" for the move's kind and each of its keys.
void print_move(const MoveDef& move, const std::string& path, std::vector<std::string>& out);

}  // namespace kestrova::core
