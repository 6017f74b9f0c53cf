#pragma once
// The proof of a player-made map's challenge: a fair run (one person alone,
// normal difficulty, three lives, empty kits, no friendly fire) recorded on
// that very map, whose headless replay wins the level within a step budget
// the level itself sets.

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/result.hpp"
#include "core/game/map_id.hpp"
#include "core/maps/problems.hpp"

namespace kestrova::core {

struct Stage;

// Steps a winning run may take: the time limit with every clock the level
// can hand out, the longer of a walk over the inner cells and the escape's
// collapse, and half a minute of margin.
std::uint32_t challenge_budget(const Stage& stage);

// Asked every 1000 replayed steps; true ends the check as too slow.
using ChallengeStop = std::function<bool()>;

// Nothing when the text proves the map; else the first failure, of kind
// FitaInvalida, SemFitaDeVitoria or TesteDemorado, without a cell.
Result<void, MapProblem> check_challenge(std::string_view text, const MapId& expected,
                                         const ChallengeStop& should_stop);

}  // namespace kestrova::core
