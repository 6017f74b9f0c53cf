#pragma once
// The walking brains' own rules: the charger's sighting, the steam cloud's
// stop, the sapper's dynamite and flight, the cogwheel's wall following, the
// spider's drop, the brakeman's rails and chase, the ghost's absence, the
// eel's bite and the hound's hunt. The state machine around them is in
// enemy_brains.cpp; each rule here is one cell-centre decision or one timed
// change. A decision returns whether the enemy keeps moving this step.

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// A charger whose timer is out looks along its four lines; true when it saw a
// player and started its warning.
bool charger_scan(Game& game, Enemy& enemy, const EnemyDef& def);

// A steam cloud whose timer is out may stop over open ground to scald; true
// when it stopped.
bool cloud_stop_roll(Game& game, Enemy& enemy, std::uint32_t pausa, std::uint16_t aviso);

// The end of a sapper's planting: the dynamite and the flight, or back to
// roaming when the cell no longer allows it.
void sapper_plant(Game& game, Enemy& enemy, const EnemyDef& def);
// A fleeing sapper on a centre: out of every blast it waits, else it heads for
// the nearest safe cell however far.
bool sapper_flee(Game& game, Enemy& enemy, const EnemyDef& def);

// The cogwheel keeps a wall on its right.
bool cogwheel_decide(Game& game, Enemy& enemy, const EnemyDef& def);

// A hidden spider whose time is out picks a player and a floor cell near it,
// never right beside anyone, for its shadow; else it waits 30 steps more.
void spider_place_shadow(Game& game, Enemy& enemy, const EnemyDef& def);
// A landed spider walks straight on and picks a side at random at a wall.
bool spider_decide(Game& game, Enemy& enemy, const EnemyDef& def);

// A roaming brakeman: a player in reach makes it whistle; else it keeps to
// the rails, turning back at random on stations, or heads for the nearest.
bool brakeman_decide(Game& game, Enemy& enemy, const EnemyDef& def);
// A chasing brakeman heads for the nearest standing player.
bool brakeman_chase(Game& game, Enemy& enemy, const EnemyDef& def);

// A ghost's timed changes: gone when its roaming time ends, back when its
// absence ends unless a player is beside it.
void ghost_vanish(Game& game, Enemy& enemy, const EnemyDef& def);
void ghost_return(Game& game, Enemy& enemy, const EnemyDef& def);

// A submerged eel on a centre: with its timer out it surfaces at a player
// beside it, else swims on.
bool eel_hunt(Game& game, Enemy& enemy, const EnemyDef& def);

// A roaming hound on a centre: keeps its prey unless another is clearly
// nearer, growls at each change of prey, and searches past sleeping mimics
// and bombs when no player is reached.
bool hound_decide(Game& game, Enemy& enemy, const EnemyDef& def);

}  // namespace kestrova::core
