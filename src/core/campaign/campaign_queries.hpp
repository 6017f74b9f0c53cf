#pragma once
// Questions about a campaign level under way: how far the escape gas has
// come and where an echo enemy's trail runs. Outside a campaign match they
// give the empty answer.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/campaign/enemy_def.hpp"
#include "core/game/game.hpp"
#include "core/campaign/stage_objective.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::core {

// side: 0 the gas comes from the left, 1 from the right, 2 no escape objective.
struct EscapeGas {
    std::uint8_t side = 2;
    std::uint32_t columns = 0;  // gassed so far
    friend bool operator==(const EscapeGas&, const EscapeGas&) = default;
};
inline constexpr std::uint8_t kNoEscape = 2;

// The gas of the escape objective of the stage in play.
EscapeGas escape_collapse(const Game& game);
// The gas of an objective at a round step on a level of that width.
EscapeGas escape_gas(const std::optional<StageObjective>& objective, std::uint32_t round_steps, std::int32_t width);

// One to four positions (1/256 cell) behind the player an echo follows,
// nearest first; empty for every other enemy and without campaign content.
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy);
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy, std::span<const EnemyDef> defs);

}  // namespace kestrova::core
