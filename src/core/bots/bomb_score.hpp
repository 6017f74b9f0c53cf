#pragma once
// What a bomb laid on a cell would be worth to a computer player, and the
// mode's bar a bomb at the bot's own cell must reach.

#include <array>
#include <cstdint>
#include <span>

#include "core/game/game.hpp"

namespace kestrova::core {

struct BombValue {
    std::int32_t value = 0;   // 0: worthless
    std::int32_t crates = 0;  // crates (and on plain campaign levels barrels and props) reached
    friend bool operator==(const BombValue&, const BombValue&) = default;
};

// arrival: steps before the bot could stand on the cell (0 for its own).
BombValue bomb_score(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row, std::uint8_t range,
                     bool pierce, std::span<const GridCell> targets, std::uint32_t arrival);

// No bound is cheaply known (see bomb_value_bound).
inline constexpr std::int32_t kNoBombBound = -1;

// A value bomb_score never exceeds at the cell, whatever the arrival and
// slot, found by walking the blast's cross without working the blast out:
// most cells a bot looks at are worth less than what it would choose, and a
// blast not worked out is one less the step's share has to hold.
// kNoBombBound where the value counts more than crates and hits (gold
// rush, paint, the campaign), a crystal may turn an arm, or props may fall.
std::int32_t bomb_value_bound(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t range, bool pierce,
                              std::span<const GridCell> targets);

// The bound asked at many cells of one choice: what does not depend on the
// cell worked out once, and the targets' columns and rows kept as 16-bit
// lanes, four targets a block, so that each cell tests four at a time. The
// game and the targets outlive it.
struct BombBounds {
    static constexpr std::size_t kPacked = 32;
    const Tile* tiles = nullptr;
    std::int32_t width = 0, height = 0;
    std::uint8_t range = 0;
    bool pierce = false;
    bool known = false;   // else kNoBombBound at every cell
    bool packed = false;  // else the targets are read one by one
    std::uint8_t blocks = 0;
    std::span<const GridCell> targets;
    alignas(16) std::array<std::int16_t, 2 * kPacked> lanes;
};
void prepare_bomb_bounds(const Game& game, std::uint8_t range, bool pierce, std::span<const GridCell> targets,
                         BombBounds& out);
// bomb_value_bound(game, col, row, range, pierce, targets), for the game, range,
// pierce and targets the bounds were prepared with.
std::int32_t bomb_value_bound(const BombBounds& bounds, std::int32_t col, std::int32_t row);

std::uint32_t bot_bomb_threshold(const Game& game);

// Seconds left of the round's time limit, rounded up; 0 without a limit.
std::uint32_t seconds_left(const Game& game);

}  // namespace kestrova::core
