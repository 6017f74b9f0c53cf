// When sudden death starts, a campaign level keeps its way out: the crates
// on it that the party could not blast and escape are opened in place, and
// the falling walls spare the way from then on.
#include <algorithm>
#include <deque>

#include "core/campaign/levels/level_reachability.hpp"
#include "core/campaign/stages/level_party.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/match_phases.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/britagem.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint8_t kEscapeRounds = 4;

struct Way {
    const Game& game;
    std::vector<std::uint8_t> on;  // per cell: 1 on the way out
    bool reversed = false;

    bool in(GridCell c) const {
        return in_grid(game, c.col, c.row) && on[cell_index(game, c.col, c.row)] != 0;
    }
    // A cell of the way a miner walks freely: floor-like and no belt under it.
    bool walkable(GridCell c) const {
        return in(c) && passable_for_miner(game.tiles[cell_index(game, c.col, c.row)].kind) &&
               trick_cell_code(game, c.col, c.row, reversed) == kNoBelt;
    }
};

std::uint8_t assumed_range(const Game& game, const LevelState& level) {
    std::uint8_t range = base_stats(game).fire;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!in_party(level, p, s)) continue;
        range = std::max<std::uint8_t>(range, p.curse == Curse::ShortFire ? 1 : p.fire);
    }
    return range;
}

// The open area: flooded from the standing miners' cells and the start
// cells, on over the walkable cells of the way.
std::vector<std::uint8_t> open_area(const Game& game, const Way& way) {
    std::vector<std::uint8_t> area(game.tiles.size(), 0);
    std::deque<GridCell> queue;
    const auto seed = [&](GridCell c) {
        if (!in_grid(game, c.col, c.row) || area[cell_index(game, c.col, c.row)]) return;
        area[cell_index(game, c.col, c.row)] = 1;
        queue.push_back(c);
    };
    for (const Player& p : game.players)
        if (p.alive) seed({cell_of(p.x), cell_of(p.y)});
    for (const GridCell s : game.spawns) seed(s);
    while (!queue.empty()) {
        const GridCell c = queue.front();
        queue.pop_front();
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (way.walkable(n)) seed(n);
        }
    }
    return area;
}

// Whether a miner who lays a bomb of the assumed range on `from` walks out
// of its blast along the way within four rounds.
bool escapes(const Game& game, const Way& way, GridCell from, std::uint8_t range) {
    const BlastCells blast = blast_cells(game, from.col, from.row, range, false);
    std::vector<GridCell> seen{from};
    std::vector<GridCell> round{from};
    for (std::uint8_t r = 0; r <= kEscapeRounds; ++r) {
        std::vector<GridCell> next;
        for (const GridCell c : round) {
            if (!blast.contains(c.col, c.row)) return true;
            if (r == kEscapeRounds) continue;
            for (const Dir d : kAllDirs) {
                const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
                if (!way.walkable(n) || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                next.push_back(n);
            }
        }
        round = std::move(next);
    }
    return false;
}

Tile opened(Tile crate) {
    switch (crate.data) {
        case kCrateEmpty:
            return floor_tile();
        case kCrateItem:
            return item_tile(static_cast<Item>(crate.count & 0xFF));
        default:
            return gold_tile(static_cast<std::uint8_t>(crate.count & 0xFF));
    }
}

}  // namespace

void campaign_sudden_death_setup(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    std::vector<GridCell> way_out = final_stretch_corridor(game);
    Way way{game, std::vector<std::uint8_t>(game.tiles.size(), 0), belts_reversed(game)};
    for (const GridCell c : way_out)
        if (in_grid(game, c.col, c.row)) way.on[cell_index(game, c.col, c.row)] = 1;
    const std::uint8_t range = assumed_range(game, *level);
    const std::vector<std::uint8_t> area = open_area(game, way);
    const MapLayout& layout = trick_grid(game);

    std::vector<GridCell> to_open;
    for (const GridCell c : way_out) {
        if (!in_grid(game, c.col, c.row) ||
            game.tiles[cell_index(game, c.col, c.row)].kind != TileKind::Crate)
            continue;
        const std::optional<Cell> cell = layout_cell(layout, c.col, c.row);
        if (cell && cell->kind == CellKind::AltExit) continue;
        const bool spared = std::any_of(std::begin(kAllDirs), std::end(kAllDirs), [&](Dir d) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            return way.walkable(n) && area[cell_index(game, n.col, n.row)] && escapes(game, way, n, range);
        });
        if (!spared) to_open.push_back(c);
    }
    level->flood_starts = std::move(way_out);
    for (const GridCell c : to_open) {
        Tile& t = game.tiles[cell_index(game, c.col, c.row)];
        mark_row_written(game.written, c.row);
        if (t.kind == TileKind::Crate) t = opened(t);
    }
}

}  // namespace kestrova::core
