#pragma once
// A match on a campaign stage, made as the campaign's match makers make one
// for a fresh run (on normal difficulty unless asked): what the headless
// runner, the tests and the benchmarks play.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/game/game.hpp"

namespace kestrova::core {

// Humans are clamped to 1 to 4 (0 counts as 1) and bots to the slots left;
// none when the stage is missing or failed to build. The branches a run
// took (its last_branch) give an arena with modules the tricks of their
// regions, as the campaign's match maker gives them; none leaves the boss's
// own route.
std::optional<Game> trial_stage_match(std::uint16_t stage_index, std::uint8_t humans, std::uint8_t bots,
                                      std::uint64_t seed, Difficulty difficulty = Difficulty::Normal,
                                      const std::map<std::string, std::string>& last_branch = {});

}  // namespace kestrova::core
