#pragma once
#include <string>
#include <vector>

#include "core/campaign/moves/move_def.hpp"

namespace kestrova::tools::campaign {
// Appends "path.key = value" for the move's kind and each of its keys.
void print_move(const core::MoveDef& move, const std::string& path, std::vector<std::string>& out);
}  // namespace kestrova::tools::campaign
