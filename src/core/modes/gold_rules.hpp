#pragma once
// Gold piles, spills and the gold-rush queries.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"
#include "core/game/mode_hooks.hpp"  // is_deposit_cell, drop_gold, stun_player

namespace kestrova::core {

// The four cells next to the arena centre where gold is banked.
inline constexpr GridCell kDepositCells[4] = {{7, 5}, {7, 7}, {6, 6}, {8, 6}};

std::int32_t gold_total(const Game& game);
std::vector<GridCell> gold_spots(const Game& game);
std::optional<std::uint32_t> cave_in_in(const Game& game);

}  // namespace kestrova::core
