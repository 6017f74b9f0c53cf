#pragma once
// Where a miner may stand: the freed miners' walk test and the searches for a
// free floor cell near a point.

#include <cstdint>
#include <optional>

#include "core/game/game.hpp"

namespace kestrova::core {

// A floor-like cell in the grid without a lying bomb, without fire and, in a
// campaign level, clear of the boss's body and of enemies in their normal state.
bool miner_can_enter(const Game& game, std::int32_t column, std::int32_t row);

// Walk down one column from row `next` to row `last` (inclusive).
struct ColumnSpanWalk {
    std::int32_t column = 0;
    std::int64_t next = 0;
    std::int32_t last = 0;
};
// The next cell of the walk inside the grid with a Floor tile and no lying
// bomb; next_floor asks for the Floor tile alone.
std::optional<GridCell> next_free_floor(const Game& game, ColumnSpanWalk& walk);
std::optional<GridCell> next_floor(const Game& game, ColumnSpanWalk& walk);

// The first free floor cell (as next_free_floor) on the squares of radius
// start, start + 1, ... below end around a cell; each square column by column
// from the left, each column from the top. Radius 0 is the cell itself.
std::optional<GridCell> ring_free_floor(const Game& game, std::int32_t start, std::int32_t end, GridCell centre);

}  // namespace kestrova::core
