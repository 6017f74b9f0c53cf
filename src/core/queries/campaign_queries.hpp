#pragma once
// Questions about a campaign level under way: how far the escape gas has
// come, where an echo enemy's trail runs, which cells the boss's body and the
// well-hand boss's hands cover. Outside a campaign match they give the empty
// answer.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/campaign/enemy_def.hpp"
#include "core/game/game.hpp"
#include "core/maps/custom.hpp"

namespace kestrova::core {

// side: 0 the gas comes from the left, 1 from the right, 2 no escape objective.
struct EscapeGas {
    std::uint8_t side = 2;
    std::uint32_t columns = 0;  // gassed so far
    friend bool operator==(const EscapeGas&, const EscapeGas&) = default;
};
inline constexpr std::uint8_t kNoEscape = 2;

// The gas of the escape objective of the stage in play.
EscapeGas escape_collapse(const Game& game);
// The gas of an objective at a round step on a level of that width.
EscapeGas escape_gas(const std::optional<Objective>& objective, std::uint32_t round_steps, std::int32_t width);

// One to four positions (1/256 cell) behind the player an echo follows,
// nearest first; empty for every other enemy and without campaign content.
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy);
std::vector<Position> echo_trail(const Game& game, const Enemy& enemy, std::span<const EnemyDef> defs);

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
                                                 std::span<const GridCell> taken, std::span<const BossHand> hands,
                                                 std::int32_t a, std::int32_t b);

}  // namespace kestrova::core
