#pragma once
// Gold piles, spills and the gold-rush queries.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::core {

// The four cells next to the arena centre where gold is banked.
inline constexpr GridCell kDepositCells[4] = {{7, 5}, {7, 7}, {6, 6}, {8, 6}};
bool is_deposit_cell(std::int32_t col, std::int32_t row);

// Adds nuggets to a cell (a pile holds at most 9) and reports the drop; a
// cell outside the grid only gets the event.
void drop_gold(Game& game, std::int32_t col, std::int32_t row, std::uint8_t amount, std::int32_t from_x,
               std::int32_t from_y);
bool gold_drop_ok(const Game& game, std::int32_t col, std::int32_t row);
// Stuns a miner: drops its held bomb, 90 steps of stun, and in gold rush one
// carried nugget spills onto a free neighbouring cell.
void stun_player(Game& game, std::uint8_t slot);

std::int32_t gold_total(const Game& game);
std::vector<GridCell> gold_spots(const Game& game);
std::optional<std::uint32_t> cave_in_in(const Game& game);

}  // namespace kestrova::core
