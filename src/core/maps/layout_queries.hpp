#pragma once
// Questions about the cells of a match's map: its targets, exits, carts,
// vents, props and crystals. They read the layout in force and the live grid
// only, allocate nothing but their result and may be asked at any time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/game/game.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

// Target cells of the layout whose live tile is still a crate.
std::uint32_t targets_left(const Game& game);
// The first Exit cell of the layout, row-major.
std::optional<GridCell> first_exit_cell(const Game& game);
// The first Cart cell of a campaign level's layout; none in other modes.
std::optional<GridCell> first_cart_cell(const Game& game);
// The floor-like cells beside the carts (up, down, left, right), each once.
std::vector<GridCell> cart_side_cells(const Game& game);

// The Vent and Prop cells of a layout, row-major.
std::vector<GridCell> vent_cells(const MapLayout& layout);
std::vector<GridCell> prop_cells(const MapLayout& layout);
// The cells of the 3 x 3 square around (column, row), the centre included,
// that lie in the layout and are not Wall; row by row from the top.
std::vector<GridCell> open_neighbours(const MapLayout& layout, std::int32_t column, std::int32_t row);

// Whether a Crystal cell of the layout burns with more than n steps of fire left.
bool crystal_fire_above(const Game& game, std::uint16_t n);

// Calls visit(column, row) for every cell of the kind in the layout, row-major.
template <typename Visit>
void for_each_cell_of(const MapLayout& layout, CellKind kind, Visit&& visit) {
    if (layout.width <= 0) return;
    const auto width = static_cast<std::size_t>(layout.width);
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (layout.cells[i].kind == kind)
            visit(static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width));
}

// Floor, a lying item or a gold pile.
constexpr bool floor_like(TileKind kind) { return passable_for_miner(kind); }

}  // namespace kestrova::core
