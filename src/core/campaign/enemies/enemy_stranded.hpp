#pragma once
// After a level's time runs out: the enemies the collapse has walled off from
// the party, or that stay out of reach for 20 s, are removed as defeated
// with nobody credited.

#include <cstdint>
#include <span>
#include <vector>

#include "core/campaign/read/enemy_def.hpp"
#include "core/game/game.hpp"

namespace kestrova::core {

// The cells still reachable from the starts, the party and the way out;
// one flag per grid cell, row-major.
struct ReachRegion {
    std::int32_t width = 0;
    std::vector<std::uint8_t> cells;
    bool contains(GridCell c) const {
        return c.col >= 0 && c.row >= 0 && c.col < width &&
               static_cast<std::size_t>(c.col + c.row * width) < cells.size() &&
               cells[static_cast<std::size_t>(c.col + c.row * width)] != 0;
    }
};

struct StrandedRemoval {
    GridCell cell;
    std::uint8_t kind = 0;
    friend bool operator==(const StrandedRemoval&, const StrandedRemoval&) = default;
};

inline constexpr std::uint16_t kStrandedLimit = 1200;

// Counts one pass for the enemy and answers whether it stays; a removed one
// is noted in `removed`.
bool track_stranded_enemy(std::vector<StrandedEnemy>& counters, bool collapse_done,
                          std::span<const EnemyDef> defs, const ReachRegion* region,
                          std::vector<StrandedRemoval>& removed, const Enemy& enemy);

// The pass over all enemies, once per step from the time limit on.
void step_stranded(Game& game);

}  // namespace kestrova::core
