#pragma once
// Which cells a boss's body and the well-hand boss's hands cover, and where
// a miner may lay a bomb against them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/game/boss_state.hpp"
#include "core/game/dir.hpp"
#include "core/game/grid.hpp"

namespace kestrova::core {

// The columns and rows under the body rectangle, bounds included: the
// centre plus and minus half the size, floored to cells. Empty when a bound
// is below the other.
struct BodyRect {
    std::int64_t col0 = 0, col1 = -1, row0 = 0, row1 = -1;
    bool contains(std::int64_t col, std::int64_t row) const {
        return col >= col0 && col <= col1 && row >= row0 && row <= row1;
    }
};
BodyRect body_rect(const BossState& boss);

// Whether the body rectangle of the boss covers the cell. Bosses whose body
// is not a plain rectangle answer for themselves (the brain's `covers`):
// every rule that keeps out of the body asks the brain, not this.
bool boss_covers_cell(const BossState& boss, std::int32_t column, std::int32_t row);
// The same while the boss is in the arena: a hidden boss covers nothing.
// The answer of the bosses that leave the arena for a while.
bool shown_body_covers(const BossState& boss, std::int32_t column, std::int32_t row);

// The cells of the body rectangle row by row from the top, each row from the
// left; not clipped to the grid.
std::vector<GridCell> body_cells(const BossState& boss);
// The edge of the body rectangle opposite the facing: its bottom row for a
// boss facing up, its top row facing down, its right column facing left,
// its left column facing right; left to right or top to bottom.
std::vector<GridCell> rear_edge_cells(const BossState& boss);

// The pose name of a phase, as the boss's pictures and the capture tooling
// name it ("investida", "atordoada", ...).
std::string_view pose_name(const BossPhase& phase);

// The hands of the bosses that grab (the well's and the final boss's) are
// markers of their record: position in 1/256 cell in `col` and `row`, state
// in `tag`. A slammed hand among the first two covers the 2 x 2 cells below
// and right of ((x - 256) >> 8, (y - 256) >> 8).
inline constexpr std::uint8_t kHandSlammed = 2;
bool hand_covers_cell(std::span<const BossMarker> hands, std::int32_t column, std::int32_t row);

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
                                                 std::span<const BossMarker> hands, std::int32_t a,
                                                 std::int32_t b);

}  // namespace kestrova::core
