#pragma once
// Questions about a campaign level under way: how far the escape gas has
// come, how many demolition targets still stand and where an echo enemy's
// trail runs. Outside a campaign match they give the empty answer.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/game.hpp"
#include "core/maps/custom.hpp"
#include "core/maps/stage_objective.hpp"

namespace kestrova::core {

// escape_collapse(game), the gas of the stage in play, is asked by the step
// too and is declared with the campaign's hooks.
// The gas of an objective at a round step on a level of that width.
EscapeGas escape_gas(const std::optional<StageObjective>& objective, std::uint32_t round_steps, std::int32_t width);

// A switch of a switches objective is lit while its live tile is a switch
// turned on.
bool switch_lit(const Game& game, const LevelSwitch& s);

// The level's demolition targets whose crate has not been blown yet; 0
// outside a campaign level and on a layout without targets.
std::uint32_t targets_standing(const Game& game);

// One to four positions (1/256 cell) behind the player an echo follows,
// nearest first; empty for every other enemy and without campaign content.
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy);
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy, std::span<const EnemyDef> defs);

}  // namespace kestrova::core
