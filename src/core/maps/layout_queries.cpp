/*
 * Answers questions about map cells, mostly by scanning the layout in force for one cell kind and,
 * where play can change the answer, looking up the same cell in the live tiles or flames. Queries
 * that take a game fetch the layout through trick_grid on each call, so no result is kept between
 * calls. The local helpers turn the header's coordinate walk into GridCell visits or a list.
 */
#include "core/maps/layout_queries.hpp"

#include <algorithm>

#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

template <typename Visit>
void each_cell_of(const MapLayout& layout, CellKind kind, Visit&& visit) {
    for_each_cell_of(layout, kind, [&](std::int32_t c, std::int32_t r) { visit(GridCell{c, r}); });
}

std::optional<GridCell> first_cell_of(const MapLayout& layout, CellKind kind) {
    // A width of zero would divide by zero below. Index 17 in a layout 15 wide gives column 2, row
    // 1.
    if (layout.width <= 0) return std::nullopt;
    const auto width = static_cast<std::size_t>(layout.width);
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (layout.cells[i].kind == kind)
            return GridCell{static_cast<std::int32_t>(i % width), static_cast<std::int32_t>(i / width)};
    return std::nullopt;
}

std::vector<GridCell> cells_of(const MapLayout& layout, CellKind kind) {
    std::vector<GridCell> out;
    each_cell_of(layout, kind, [&](GridCell c) { out.push_back(c); });
    return out;
}

}  // namespace

std::uint32_t targets_left(const Game& game) {
    std::uint32_t n = 0;
    each_cell_of(trick_grid(game), CellKind::Target, [&](GridCell c) {
        // The cell comes from the layout but indexes the live grid, so its bounds are checked
        // before the tile is read.
        if (in_grid(game, c.col, c.row) && game.tiles[cell_index(game, c.col, c.row)].kind == TileKind::Crate) ++n;
    });
    return n;
}

std::optional<GridCell> first_exit_cell(const Game& game) { return first_cell_of(trick_grid(game), CellKind::Exit); }

std::optional<GridCell> first_cart_cell(const Game& game) {
    if (game.mode != Mode::Campaign) return std::nullopt;
    return first_cell_of(trick_grid(game), CellKind::Cart);
}

std::vector<GridCell> cart_side_cells(const Game& game) {
    std::vector<GridCell> out;
    each_cell_of(trick_grid(game), CellKind::Cart, [&](GridCell cart) {
        for (const Dir d : kAllDirs) {
            const GridCell n{cart.col + dir_dx(d), cart.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row) || !floor_like(game.tiles[cell_index(game, n.col, n.row)].kind)) continue;
            // Carts at columns 3 and 5 of one row both reach column 4, which must be listed once.
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        }
    });
    return out;
}

std::vector<GridCell> vent_cells(const MapLayout& layout) { return cells_of(layout, CellKind::Vent); }
std::vector<GridCell> prop_cells(const MapLayout& layout) { return cells_of(layout, CellKind::Prop); }

std::vector<GridCell> open_neighbours(const MapLayout& layout, std::int32_t column, std::int32_t row) {
    std::vector<GridCell> out;
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        OpenInRowWalk walk = open_in_row(column, row, dy, -1, 1);
        while (const auto cell = next_open_in_row(layout, walk)) out.push_back(*cell);
    }
    return out;
}

bool crystal_fire_above(const Game& game, std::uint16_t n) {
    bool found = false;
    each_cell_of(trick_grid(game), CellKind::Crystal, [&](GridCell c) {
        // The comparison is strict: a timer of 3 counts for n = 2 but not for n = 3. The walk
        // cannot stop early, so found only skips later lookups.
        if (!found && in_grid(game, c.col, c.row) && game.flames[cell_index(game, c.col, c.row)].timer > n) found = true;
    });
    return found;
}

}  // namespace kestrova::core
