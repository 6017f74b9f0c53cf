/*
 * Finds the cells a campaign level's goals still depend on, and the cells a walk from the first
 * start through those goals to the exits would cover. The goals are read from the live tiles, the
 * level state and the layout. The corridor then goes greedily from each goal to the nearest one
 * left, and branches from the last to the exits. The result is a sorted set of cells, not a path
 * in walking order, and the game is only read.
 */
#include "core/campaign/levels/level_reachability.hpp"

#include <algorithm>
#include <deque>

#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"

namespace kestrova::core {

namespace {

// Crates and doors are not listed, so walks pass through them as if already opened.
bool blocking(TileKind kind) {
    return kind == TileKind::Wall || kind == TileKind::Cart || kind == TileKind::Crystal ||
           kind == TileKind::Lever || kind == TileKind::Switch;
}

// A sum of exactly 1 leaves out both the cell itself and its diagonals.
bool adjacent(GridCell a, GridCell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1; }

// A walk reaches a target by standing on it, or beside it when the target
// cannot be stood on (a blocking tile, or outside the grid).
bool satisfies(const Game& game, GridCell cell, GridCell target) {
    // The grid test comes first because a target outside has no tile to look up. A cart at (5, 3)
    // is reached from (4, 3) but not from (4, 2).
    const bool inside = in_grid(game, target.col, target.row);
    const bool blocked = !inside || blocking(game.tiles[cell_index(game, target.col, target.row)].kind);
    return blocked ? adjacent(cell, target) : cell == target;
}

// Breadth first from `from` over the cells that do not block; stops at the
// first cell taken that `done` accepts and appends the path to it (both ends)
// to `route`. Answers the cell, or none when the walk ran out.
template <typename Done>
std::optional<GridCell> walk_to(const Game& game, GridCell from, std::vector<GridCell>& route, Done&& done) {
    const std::size_t size = game.tiles.size();
    // Holds the index of the cell each one was reached from, which serves both as the seen mark
    // and as the way back.
    std::vector<std::int32_t> parent(size, -2);  // -2 unseen, -1 the start
    std::deque<GridCell> queue;
    const bool start_inside = in_grid(game, from.col, from.row);
    if (start_inside) parent[cell_index(game, from.col, from.row)] = -1;
    // The start is queued without a test, so a walk may begin on a blocking tile or even outside
    // the grid. From outside, its neighbours get -1 as parent and the path begins with the first
    // cell inside.
    queue.push_back(from);
    while (!queue.empty()) {
        const GridCell c = queue.front();
        queue.pop_front();
        // Asked when a cell is taken from the queue, so the start itself can be accepted, giving a
        // path of one cell. If no cell is accepted, `route` is left untouched.
        if (done(c)) {
            std::vector<GridCell> path;
            GridCell at = c;
            path.push_back(at);
            while (in_grid(game, at.col, at.row)) {
                const std::int32_t p = parent[cell_index(game, at.col, at.row)];
                if (p < 0) break;
                // Undoes the row-major index: with a width of 15, parent 47 is column 2, row 3.
                at = {p % game.width, p / game.width};
                path.push_back(at);
            }
            route.insert(route.end(), path.rbegin(), path.rend());
            return c;
        }
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row)) continue;
            const std::size_t i = cell_index(game, n.col, n.row);
            if (parent[i] != -2 || blocking(game.tiles[i].kind)) continue;
            parent[i] =
                in_grid(game, c.col, c.row) ? static_cast<std::int32_t>(cell_index(game, c.col, c.row)) : -1;
            queue.push_back(n);
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<GridCell> objective_cells(const Game& game) {
    std::vector<GridCell> out;
    const auto* level = mode_as<LevelState>(game);
    if (game.mode != Mode::Campaign || !level) return out;
    constexpr auto kKey = static_cast<std::uint8_t>(Item::Key);
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c) {
            const Tile t = game.tiles[cell_index(game, c, r)];
            // A key counts inside a crate, lying free or burning. In a crate the item is in the
            // low byte of `count`, so the rest is masked off.
            const bool key =
                (t.kind == TileKind::Crate && t.data == kCrateItem && (t.count & 0xFF) == kKey) ||
                (t.kind == TileKind::ItemTile && t.data == kKey) ||
                (t.kind == TileKind::BurningItem && t.data == kKey);
            if (key) out.push_back({c, r});
        }
    // Switches are listed whether or not they have been struck.
    for (const LevelSwitch& s : level->switches) out.push_back({s.column, s.row});
    for (const StrandedMiner& m : level->miners)
        if (m.state == 0) out.push_back({cell_of(m.x), cell_of(m.y)});
    const Stage* stage = current_level(*level);
    if (stage && std::holds_alternative<stage_objective::Demolicao>(stage->objective))
        for_each_cell_of(trick_grid(game), CellKind::Target, [&](std::int32_t c, std::int32_t r) {
            // A target is done with once no crate stands on its cell, though the layout goes on
            // marking it.
            if (tile_at(game, c, r).kind == TileKind::Crate) out.push_back({c, r});
        });
    if (const auto* gold = stage ? std::get_if<stage_objective::Ouro>(&stage->objective) : nullptr) {
        for (std::int32_t r = 0; r < game.height; ++r)
            for (std::int32_t c = 0; c < game.width; ++c)
                if (game.tiles[cell_index(game, c, r)].kind == TileKind::Gold) out.push_back({c, r});
        // Carts matter only while gold is still owed; the piles above are listed even after that.
        if (level->gold_delivered < gold->meta)
            for_each_cell_of(trick_grid(game), CellKind::Cart, [&](std::int32_t c, std::int32_t r) {
                out.push_back({c, r});
            });
    }
    return out;
}

std::vector<GridCell> final_stretch_corridor(const Game& game) {
    std::vector<GridCell> route;
    if (game.spawns.empty()) return route;
    GridCell p = game.spawns.front();
    route.push_back(p);
    std::vector<GridCell> targets = objective_cells(game);
    std::vector<GridCell> special;
    for (const GridCell t : targets) {
        const TileKind kind = tile_at(game, t.col, t.row).kind;
        // Carts and switches block, so the walks stop beside them and never take in their cells.
        // They are kept here to be added to the route at the end, even if no walk reaches them.
        if (in_grid(game, t.col, t.row) && (kind == TileKind::Cart || kind == TileKind::Switch))
            special.push_back(t);
    }
    // Each round goes to the nearest goal left, which need not give the shortest tour. The cell
    // found satisfies at least one target, so the list shrinks every time and the loop ends.
    while (!targets.empty()) {
        const auto reached = walk_to(game, p, route, [&](GridCell c) {
            return std::any_of(targets.begin(), targets.end(),
                               [&](GridCell t) { return satisfies(game, c, t); });
        });
        // Nothing left can be reached; the goals met so far stay in the route.
        if (!reached) break;
        p = *reached;
        // One cell can settle several goals, such as two carts on either side of it.
        std::erase_if(targets, [&](GridCell t) { return satisfies(game, p, t); });
    }
    if (game.mode != Mode::BattleRoyale) {
        const auto* level = mode_as<LevelState>(game);
        const bool alt = game.mode == Mode::Campaign && level && level->alt_revealed;
        const MapLayout& layout = trick_grid(game);
        for (std::int32_t r = 0; r < layout.height; ++r)
            for (std::int32_t c = 0; c < layout.width; ++c) {
                const CellKind kind = layout.cells[static_cast<std::size_t>(c + r * layout.width)].kind;
                if (kind != CellKind::Exit && kind != CellKind::AltExit) continue;
                const TrickCell t = trick_cell(game, c, r);
                // An exit whose low bit of `first` is set counts only in a campaign level that has
                // revealed it.
                if (t.tag != TrickTag::Exit || ((t.first & 1) != 0 && !alt)) continue;
                // Every exit is walked to from the same `p`, so the paths fan out from the last
                // goal. One that cannot be reached adds nothing.
                const GridCell exit{c, r};
                (void)walk_to(game, p, route, [&](GridCell at) { return at == exit; });
            }
    }
    route.insert(route.end(), special.begin(), special.end());
    // Walks share their end cells and may cross, and std::unique drops only neighbouring repeats,
    // so equal cells must first be brought together.
    std::sort(route.begin(), route.end(),
              [](GridCell a, GridCell b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
    route.erase(std::unique(route.begin(), route.end()), route.end());
    return route;
}

}  // namespace kestrova::core
