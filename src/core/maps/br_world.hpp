#pragma once
// The generated battle-royale cave world: a ring of rooms round a central
// hub joined by corridors on the pillar grid, walls and pillars thinned or
// thickened by region, crates with hidden items, a start cell per player and
// the nested zone rectangles. Everything comes from the match generator in a
// fixed order, so one seed and one player count always give one world.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/grid.hpp"
#include "core/game/rules.hpp"
#include "core/game/tile.hpp"

namespace kestrova::core {

struct BrWorld {
    std::vector<Tile> tiles;       // side x side, row-major
    std::vector<GridCell> starts;  // one per player slot, slot order
    std::vector<CellRect> rooms;   // the hub first
    std::vector<CellRect> zones;   // whole world first, the final 15 x 13 window last
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BrWorld&, const BrWorld&) = default;
};

BrWorld generate_br_world(std::uint64_t& rng, std::uint8_t players, const Rules& rules);

// The odd side whose square is nearest to 125 cells a player, 31 at least.
std::int32_t br_world_side(std::uint8_t players);

// Marks an L-shaped path from `from` to `to` (the row first or the column
// first), never on the border ring.
void carve_corridor(std::span<std::uint8_t> mask, std::int32_t side, GridCell from, GridCell to, bool row_first);

// Whether a wall may go up at (x, y) without closing a room or corridor,
// making a 2 x 2 block, leaving a dead end or cutting its neighbours apart.
bool wall_allowed(std::span<const Tile> tiles, std::int32_t side, std::span<const std::uint8_t> corridors,
                  std::span<const CellRect> rooms, std::int32_t x, std::int32_t y);

}  // namespace kestrova::core
