#pragma once
// Where blasts, rays and the enemies' own choices meet the live grid: a blast
// on a sleeping mimic, the rays of towers and crystals, the cells fire covers
// or will cover, a sapper's choice to plant and its way out, and what a
// termite may eat.

#include <array>
#include <cstdint>
#include <vector>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// A blast of `owner` (hit kind 0 plain, 1 barrel bomb, 2 a player's action,
// 3 singled out by the boss) strikes the cell: the first sleeping mimic there
// is hurt, woken or killed; with none the boss hears it.
void hit_enemy_on_cell(Game& game, GridCell cell, std::uint8_t owner, std::uint8_t hit_kind);

// One cell of a ray and the ways it came in and goes out (they differ on a
// crystal that turned it).
struct RayCell {
    std::int32_t col = 0;
    std::int32_t row = 0;
    Dir in = Dir::Up;
    Dir out = Dir::Up;
    friend bool operator==(const RayCell&, const RayCell&) = default;
};
inline constexpr std::size_t kMaxRayCells = 64;
struct Ray {
    std::array<RayCell, kMaxRayCells> list{};
    std::size_t count = 0;
    const RayCell* begin() const { return list.data(); }
    const RayCell* end() const { return list.data() + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
};

// From the cell (not part of the ray) in the direction, at most min(range, 64)
// cells; crystals turn it when `may_turn`, else end it.
Ray ray_cells(const Game& game, GridCell start, Dir dir, std::int32_t range, bool may_turn);
// A tower's ray from its cell in its facing; empty for any other enemy.
Ray tower_ray_cells(const Game& game, const Enemy& enemy);
// A tower whose timer is out turns to the nearest target on its four rays
// and starts aiming.
void tower_aim(Game& game, Enemy& enemy, const EnemyDef& def);

// Every cell the bombs' blasts would reach (bomb list order), then every cell
// on fire (row-major); duplicates kept.
std::vector<GridCell> danger_cells(const Game& game);
// The same cells as marks, one per live-grid cell (row-major), in a grid the
// thread keeps until its next call.
const std::vector<std::uint8_t>& danger_marks(const Game& game);

// A sapper near a player, or one whose draw says so, starts planting where it
// may.
bool sapper_try_plant(Game& game, Enemy& enemy, const EnemyDef& def);
// Whether a sapper may plant dynamite on the cell and still get away.
bool can_plant_here(const Game& game, GridCell cell, const EnemyDef& def);

struct Escape {
    bool found = false;
    std::uint32_t cells = 0;
};
// The nearest cell from `start` outside `leave` and every danger cell, over
// the cells the brain may enter; the start itself never counts.
Escape escape_search(const Game& game, GridCell start, bool keep_off_dynamite, EnemyBrain brain,
                     const std::vector<GridCell>& leave);

// A prop, or a crate holding nothing that is no exit, key or target.
bool termite_can_eat(const Game& game, GridCell cell);

}  // namespace kestrova::core
