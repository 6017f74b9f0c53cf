#pragma once
// The enemies' shares of the campaign hooks before the bombs move and after
// the blasts, which the level's hooks call in the order of the step.

#include "core/game/game.hpp"

namespace kestrova::core {

// Stranded enemies after the time limit, then the grease and the miners it
// slows.
void enemies_before_bombs(Game& game, LevelState& level);
// Enemies in flames, the miners they touch, the offspring of splitting
// deaths, the kills and splits told, then the touched miners hurt.
void enemies_after_blasts(Game& game, LevelState& level);

// A blast or a player's action struck the boss at the cell; the boss
// framework answers it.
void campaign_boss_struck(Game& game, GridCell cell, std::uint8_t owner, std::uint8_t hit_kind);

}  // namespace kestrova::core
