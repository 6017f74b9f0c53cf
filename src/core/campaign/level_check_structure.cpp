/*
 * Both functions have empty bodies, so a caller's list of findings comes back exactly as it was
 * passed.
 */
#include "core/campaign/level_check.hpp"

#include "core/campaign/stage.hpp"

namespace kestrova::core {

void check_level_structure(const Stage&, std::vector<CheckFinding>&) {}

void report_foreign_element(const MapLayout&, std::vector<CheckFinding>&, CellKind, std::uint32_t,
                            std::string_view, bool) {}

}  // namespace kestrova::core
