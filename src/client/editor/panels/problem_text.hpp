#pragma once
// The message of one finding of the map checks in the player's language,
// with its cell when it has one.

#include <cstdint>
#include <string>

#include "core/maps/problems.hpp"

namespace kestrova::client::editor::panels {

// Language 0 Portuguese, 1 English, any other Spanish. A finding of the
// Other kind is told by its own text in every language.
std::string problem_text(std::uint8_t lang, const core::MapProblem& problem);

}  // namespace kestrova::client::editor::panels
