#pragma once
// The level checker: two passes that list what makes a level unplayable,
// unfinishable or against the content rules. They only append findings to a
// list the caller owns, in a fixed order, and never stop early; what a
// finding means (an error shown in the editor, a line of the linter) is the
// caller's business. Messages exist only in Portuguese; keys are stable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/grid.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct Game;
struct Stage;

struct CheckFinding {
    std::string message;
    std::string_view key;  // always a literal: keys are fixed identifiers
    std::optional<GridCell> cell;  // none when the finding is about the whole level
    std::uint8_t pass = 0;  // 0 structure, 1 reachability, 2 the custom-level validation's own
    friend bool operator==(const CheckFinding&, const CheckFinding&) = default;
};

// Looks at the stage record and its layout alone.
void check_level_structure(const Stage& stage, std::vector<CheckFinding>& findings);

// Cells of `kind` on a level whose objective does not use them: one finding
// "{count} {what} numa fase que não é desse objetivo" at the first of them.
void report_foreign_element(const MapLayout& layout, std::vector<CheckFinding>& findings, CellKind kind,
                            std::uint32_t count, std::string_view what, bool objective_uses_it);

// Asks whether the level can be played, from the stage and a match built
// from it (nullptr when building it failed). The stage needs a first spawn
// inside its layout.
void check_level_reachability(const Stage& stage, const Game* match, std::vector<CheckFinding>& findings);

}  // namespace kestrova::core
