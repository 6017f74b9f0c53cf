#pragma once
// Which cells a boss's body and the well-hand boss's hands cover, and where
// a miner may lay a bomb against them.

#include <cstdint>
#include <optional>
#include <span>

#include "core/game/boss_state.hpp"
#include "core/game/dir.hpp"
#include "core/game/grid.hpp"

namespace kestrova::core {

// Whether the body rectangle of the boss covers the cell. Bosses whose body
// is not a plain rectangle answer for themselves in the boss framework.
bool boss_covers_cell(const BossState& boss, std::int32_t column, std::int32_t row);

// A hand of the well-hand boss.
struct BossHand {
    std::int32_t x = 0;  // 1/256 cell
    std::int32_t y = 0;
    std::uint8_t state = 0;  // 2 = lowered
    friend bool operator==(const BossHand&, const BossHand&) = default;
};
inline constexpr std::uint8_t kHandLowered = 2;
// A lowered hand among the first two covers the 2 x 2 cells below and right
// of ((x - 256) >> 8, (y - 256) >> 8).
bool hand_covers_cell(std::span<const BossHand> hands, std::int32_t column, std::int32_t row);

// A place to lay a bomb from: the bomb cell, the way in and the cell to stand on.
struct PointCandidate {
    GridCell cell;
    Dir dir = Dir::Up;
    GridCell stand;
    friend bool operator==(const PointCandidate&, const PointCandidate&) = default;
};
// The candidate nearest (a, b) by Manhattan distance of its first cell, the
// earlier on a tie, among those whose two cells are neither under a lowered
// hand nor taken.
std::optional<PointCandidate> nearest_free_point(std::span<const PointCandidate> candidates,
                                                 std::span<const GridCell> taken,
                                                 std::span<const BossHand> hands, std::int32_t a,
                                                 std::int32_t b);

}  // namespace kestrova::core
