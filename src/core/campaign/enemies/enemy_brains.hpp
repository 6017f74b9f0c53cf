#pragma once
// What an enemy does in its state: the timed transitions of every step, the
// decision on a cell centre and the roaming decision the walking kinds share.
// The run-time calls these once per enemy and step.

#include <cstddef>
#include <cstdint>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// Whether the enemy keeps moving from the cell centre it stands on; may turn
// it, change its state and timer, and push events.
bool decide_enemy_move(Game& game, Enemy& enemy, const EnemyDef& def);

// The moving between centres with a budget of `speed` units.
void move_enemy(Game& game, Enemy& enemy, const EnemyDef& def, std::int32_t speed);

// The state handling of the enemy at `index` for one step; `timer_ends`
// when its timer stood at 0 or 1 before this step's count-down.
void enemy_state_step(Game& game, std::size_t index, const EnemyDef& def, bool timer_ends);

// The nests' spawning pass, after all enemies have stepped (with the other
// kinds that do not walk, in ramais_fundo.cpp).
void step_nests(Game& game);

}  // namespace kestrova::core
