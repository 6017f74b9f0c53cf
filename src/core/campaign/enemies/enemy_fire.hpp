#pragma once
// What the match's fire does to a campaign enemy. The one query family member
// that changes the match: the step runs it over the level's enemies in list
// order and keeps those it answers true for.

#include <cstdint>
#include <span>
#include <vector>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// An enemy that died in the fire and leaves something behind (its
// definition's death entry), for the step to spawn.
struct EnemyDrop {
    GridCell cell;
    std::uint8_t kind = 0;  // the dead enemy's definition
    friend bool operator==(const EnemyDrop&, const EnemyDrop&) = default;
};

// The flame on the enemy's cell, when a miner's blast made it, takes a life
// (after a hit the enemy is safe for 40 steps; a hot enemy only shrugs); the
// last life kills it, counts it in `kills` and credits the flame's owner.
// Answers whether the enemy stays in the list.
bool burn_enemy(Game& game, Enemy& enemy, std::uint16_t& kills, std::span<const EnemyDef> defs,
                std::vector<EnemyDrop>& drops);

}  // namespace kestrova::core
