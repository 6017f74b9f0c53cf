#pragma once
// The kinds that do not simply walk: the toad's leaps and splash, the
// mimic's waking, the echo's replay of a miner's past steps, the nests'
// spawning and the stowaways' cart rides and jumps.

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// One way a toad may leap: two cells on, over an obstacle or open ground.
struct FrogLanding {
    Dir dir = Dir::Up;
    GridCell cell;
    bool over_obstacle = false;
    friend bool operator==(const FrogLanding&, const FrogLanding&) = default;
};
struct FrogLandings {
    std::array<FrogLanding, kDirCount> list{};
    std::size_t count = 0;
    const FrogLanding* begin() const { return list.data(); }
    const FrogLanding* end() const { return list.data() + count; }
};
// In the order up, down, left, right.
FrogLandings frog_landings(const Game& game, GridCell from, const EnemyDef& def);

// A roaming toad whose timer ended picks its leap and crouches.
void toad_choose_leap(Game& game, Enemy& enemy, const EnemyDef& def);
// A leaping toad in flight; when its time is out it lands, and in water it
// splashes the miners and bombs around.
void toad_leaping(Game& game, Enemy& enemy, const EnemyDef& def, bool timer_ends);

// A sleeping mimic wakes when a standing miner comes within its reach.
void mimic_wake_check(Game& game, Enemy& enemy, const EnemyDef& def);

// The miner an echo follows: the one it follows while alive, else the living
// one nearest it (the lower slot on ties).
std::optional<std::uint8_t> echo_leader(std::span<const Player> players, const Enemy& enemy);
// A waiting echo appears where its leader stood `atraso` steps ago, unless a
// miner is right there.
void echo_wait(Game& game, Enemy& enemy, const EnemyDef& def);
// An appeared echo stands where its leader stood `atraso` steps ago.
void echo_follow(Game& game, Enemy& enemy, const EnemyDef& def);

// A stowaway on its cart, and its warning before it jumps off at a miner.
void stowaway_ride(Game& game, Enemy& enemy, const EnemyDef& def, bool timer_ends);
void stowaway_jump_warning(Game& game, Enemy& enemy, const EnemyDef& def, bool timer_ends);

}  // namespace kestrova::core
