#pragma once
// Entry points into the rules that the step calls but does not own: the
// respawn spot search and a miner's starting stats (core/arena), the
// battle-royale zone, the gold and the paint rules (core/modes). Declared
// here so that the step does not reach up into the folders built on it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// A free cell for the slot to come back on, chosen with draws from the
// match's generator; none when no cell is free.
std::optional<GridCell> respawn_spot(Game& game, std::uint8_t slot);
// Battle royale: zone events, radar and gas damage.
void royale_zone_and_gas(Game& game);
// Puts aside on this thread the room of a battle royale's first radar
// ping, so that the running match takes nothing from the heap for it.
void size_radar_room(const Game& game);

// The bombs, fire range and speed a miner starts with.
struct StartingStats {
    std::uint8_t bombs = 1;
    std::uint8_t fire = 2;
    std::uint8_t speed = 0;
    friend bool operator==(const StartingStats&, const StartingStats&) = default;
};
StartingStats starting_stats(const Game& game);

// Gold rush (core/modes/gold_rules).
bool is_deposit_cell(std::int32_t col, std::int32_t row);
// A cell a dropped nugget may land on: inside the grid, floor or a pile the
// drops made (below 9 nuggets, nothing else in the tile), no bomb, nobody
// alive standing there.
bool gold_drop_ok(const Game& game, std::int32_t col, std::int32_t row);
// Adds nuggets to a cell (a pile holds at most 9) and reports the drop; a
// cell outside the grid only gets the event.
void drop_gold(Game& game, std::int32_t col, std::int32_t row, std::uint8_t amount, std::int32_t from_x,
               std::int32_t from_y);
// Stuns a miner: drops its held bomb, 90 steps of stun, and in gold rush one
// carried nugget spills onto a free neighbouring cell.
void stun_player(Game& game, std::uint8_t slot);

// Paint (core/modes/paint_rules).
// Colours the cell under a miner whose roller runs (paint mode only).
void paint_cell(Game& game, std::uint8_t slot);
// Applies the colour pending on a cell whose flame just died (paint mode);
// in the campaign, reveals an alternate exit hidden under the cell.
void paint_pending_cell(Game& game, std::size_t index);

}  // namespace kestrova::core
