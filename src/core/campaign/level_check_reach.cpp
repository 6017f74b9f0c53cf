/*
 * The reachability pass has an empty body, so the list of findings stays unchanged.
 */
#include "core/campaign/level_check.hpp"

#include "core/campaign/stage.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

void check_level_reachability(const Stage&, const Game*, std::vector<CheckFinding>&) {}

}  // namespace kestrova::core
