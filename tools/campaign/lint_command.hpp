#pragma once
// `lint`: both passes of the level checker over campaign stages, for the
// people who write the campaign's levels.

#include <string>
#include <vector>

namespace kestrova::tools::campaign {

// The stages named, or every stage of the campaign when `ids` is empty.
// One line per finding; 1 when anything was printed or a stage is missing.
int lint_command(const std::vector<std::string>& ids);

}  // namespace kestrova::tools::campaign
