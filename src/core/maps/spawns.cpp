/*
 * Turns map grids into lists of start cells and playable windows. spawn_group fixes the shape of a
 * team's start, team_fits tests that shape against the tiles, and the battle-royale scans run
 * team_fits over a world's odd cells. farthest_points then suits thinning such a list to a few
 * distant cells. The layout functions stand apart: one flood-fills from the starts and scores
 * windows, the other lists the arena's vein cells. Nothing is kept between calls except the
 * generator state passed in by the caller.
 */
#include "core/maps/spawns.hpp"

#include <algorithm>
#include <limits>

#include "core/game/rng.hpp"

namespace kestrova::core {

// The second list contains the whole first list, so clearing it also clears each member's cell. On
// a 15 x 13 map, (13, 1) with a team of four steps left and down: members (13, 1), (12, 1), (13,
// 2), (11, 1), with (10, 1) kept clear as well. The exact middle column, 7, also steps left. Sizes
// above two share the four-member shape.
SpawnGroup spawn_group(std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y, std::uint32_t team_size) {
    const std::int32_t sx = x < w / 2 ? 1 : -1;
    const std::int32_t sy = y < h / 2 ? 1 : -1;
    const GridCell c0{x, y}, c1{x + sx, y}, c2{x, y + sy}, c3{x + 2 * sx, y}, c4{x + 3 * sx, y};
    if (team_size <= 1) return {{c0}, {c0, c1, c2}};
    if (team_size == 2) return {{c0, c1}, {c0, c1, c2, c3}};
    return {{c0, c1, c2, c3}, {c0, c1, c2, c3, c4}};
}

bool team_fits(std::span<const Tile> tiles, std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y) {
    for (const GridCell c : spawn_group(w, h, x, y, 4).clear) {
        if (c.col < 0 || c.row < 0 || c.col >= w || c.row >= h) return false;
        // The bounds test has to come first, because a negative column or row would turn into a
        // huge index here.
        const std::size_t i = static_cast<std::size_t>(c.col) + static_cast<std::size_t>(c.row) * w;
        // Only walls refuse a squad; crates pass. A span shorter than the grid counts as not
        // fitting instead of being read past its end.
        if (i >= tiles.size() || tiles[i].kind == TileKind::Wall) return false;
    }
    return true;
}

namespace {

std::vector<GridCell> scan_br_cells(std::span<const Tile> tiles, std::int32_t side, std::span<const CellRect> rooms) {
    std::vector<GridCell> out;
    for (std::int32_t y = 1; y < side - 1; y += 2)
        for (std::int32_t x = 1; x < side - 1; x += 2) {
            const bool in_room = std::any_of(rooms.begin(), rooms.end(), [&](const CellRect& r) {
                // Both ends are inclusive: a room at x = 4 with w = 3 covers columns 4 to 6.
                return r.x <= x && x <= r.x + r.w - 1 && r.y <= y && y <= r.y + r.h - 1;
            });
            if (!in_room && team_fits(tiles, side, side, x, y)) out.push_back({x, y});
        }
    return out;
}

}  // namespace

std::vector<GridCell> br_spawn_cells(std::span<const Tile> tiles, std::int32_t side, std::span<const CellRect> rooms) {
    return scan_br_cells(tiles, side, rooms);
}

std::vector<GridCell> br_spawn_cells_any(std::span<const Tile> tiles, std::int32_t side) {
    return scan_br_cells(tiles, side, {});
}

// Greedy choice: after a random first cell, each pick is the candidate whose closest taken cell is
// farthest away. With columns 1, 3 and 9 on one row and 1 taken first, the squared distances are
// 0, 4 and 64, so 9 follows, then 3. Once all candidates are taken every distance is 0 and further
// picks repeat cells, so the result has n entries unless there are no candidates.
std::vector<GridCell> farthest_points(std::uint64_t& rng, std::span<const GridCell> candidates, std::size_t n) {
    std::vector<GridCell> out;
    if (candidates.empty()) return out;
    std::vector<std::uint64_t> nearest(candidates.size(), std::numeric_limits<std::uint64_t>::max());
    std::vector<std::size_t> best;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pick = 0;
        if (k == 0) {
            pick = static_cast<std::size_t>(draw_below(rng, candidates.size()));
        } else {
            const std::uint64_t top = *std::max_element(nearest.begin(), nearest.end());
            best.clear();
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (nearest[i] == top) best.push_back(i);
            // Ties are settled by the generator, not by list order. The order and bounds of these
            // draws decide the outcome for a given seed.
            pick = best[static_cast<std::size_t>(draw_below(rng, best.size()))];
        }
        const GridCell taken = candidates[pick];
        out.push_back(taken);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const std::int64_t dx = std::int64_t{candidates[i].col} - taken.col;
            const std::int64_t dy = std::int64_t{candidates[i].row} - taken.row;
            const auto d = static_cast<std::uint64_t>(dx * dx + dy * dy);
            // Squared distances order cells as true distances do and stay in integers. A taken
            // cell drops to 0 here, so it is picked again only when nothing better is left.
            nearest[i] = std::min(nearest[i], d);
        }
    }
    return out;
}

std::vector<CellRect> map_reachable_cells(const MapLayout& layout, std::span<const GridCell> starts) {
    std::vector<CellRect> out;
    const std::int32_t w = layout.width, h = layout.height;
    if (w < 15 || h < 13) return out;
    const auto size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // A layout smaller than one window, or with fewer cells than its size claims, yields no
    // windows.
    if (layout.cells.size() < size) return out;
    // Crates and the other kinds not named here count as passable.
    auto passable = [&](std::size_t i) {
        switch (layout.cells[i].kind) {
            case CellKind::Wall:
            case CellKind::Crystal:
            case CellKind::Lever:
            case CellKind::Switch:
            case CellKind::Cart: return false;
            default: return true;
        }
    };
    auto index = [w](std::int32_t c, std::int32_t r) {
        return static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
    };
    std::vector<std::uint8_t> reached(size, 0);
    std::vector<GridCell> stack;
    for (const GridCell s : starts) {
        if (s.col < 0 || s.row < 0 || s.col >= w || s.row >= h) continue;
        const std::size_t i = index(s.col, s.row);
        if (!passable(i) || reached[i]) continue;
        // Cells are marked when pushed, not when popped, so a cell enters the stack at most once
        // even with duplicate starts.
        reached[i] = 1;
        stack.push_back(s);
    }
    while (!stack.empty()) {
        const GridCell c = stack.back();
        stack.pop_back();
        const GridCell next[4] = {{c.col + 1, c.row}, {c.col - 1, c.row}, {c.col, c.row + 1}, {c.col, c.row - 1}};
        for (const GridCell n : next) {
            if (n.col < 0 || n.row < 0 || n.col >= w || n.row >= h) continue;
            const std::size_t i = index(n.col, n.row);
            if (reached[i] || !passable(i)) continue;
            reached[i] = 1;
            stack.push_back(n);
        }
    }
    // Summed-area table, (w + 1) x (h + 1).
    const auto sw = static_cast<std::size_t>(w) + 1;
    // Row 0 and column 0 stay zero, so windows touching the top or left edge need no special case.
    // Entry (r + 1, c + 1) holds the number of reached cells in rows 0 to r and columns 0 to c.
    std::vector<std::uint64_t> sum(sw * (static_cast<std::size_t>(h) + 1), 0);
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t c = 0; c < w; ++c)
            sum[(r + 1) * sw + c + 1] =
                reached[index(c, r)] + sum[r * sw + c + 1] + sum[(r + 1) * sw + c] - sum[r * sw + c];
    for (std::int32_t y = 0; y <= h - 13; ++y)
        for (std::int32_t x = 0; x <= w - 15; ++x) {
            const std::uint64_t count =
                sum[(y + 13) * sw + x + 15] - sum[y * sw + x + 15] - sum[(y + 13) * sw + x] + sum[y * sw + x];
            // A window has 195 cells, and 60 % of them is 117, hence 11700 after scaling by 100:
            // 117 reached cells pass, 116 do not.
            if (count * 100 >= 11700) out.push_back({x, y, 15, 13});
        }
    return out;
}

std::vector<GridCell> spawn_candidates(const MapLayout& layout) {
    std::vector<GridCell> out;
    for (std::int32_t y = 1; y <= 5; ++y) {
        // Each row gets its own walk, so the candidates come out grouped by row.
        FarCellWalk walk{y, 1, 6};
        while (const auto cell = next_far_cell(layout, walk, layout.spawns)) out.push_back(*cell);
    }
    return out;
}

}  // namespace kestrova::core
