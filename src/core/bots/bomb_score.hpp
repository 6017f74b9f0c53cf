#pragma once
// What a bomb laid on a cell would be worth to a computer player, and the
// mode's bar a bomb at the bot's own cell must reach.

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

std::uint32_t bot_bomb_threshold(const Game& game);

// Seconds left of the round's time limit, rounded up; 0 without a limit.
std::uint32_t seconds_left(const Game& game);

}  // namespace kestrova::core
