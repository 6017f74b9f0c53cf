// Where the train runs next: every route to a station it can take, split by
// whether it crosses to the other circuit, shuffled, and the first whose
// sweep every player can leave in time.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "core/campaign/bosses/boss_audit.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/game/rng.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core::mfr {

namespace {

// The limit is on the path, which includes the locomotive's cell, so a route itself is one cell
// shorter.
constexpr std::size_t kLongestPath = 17;  // the locomotive's cell and 16 route cells
constexpr std::size_t kShortestRoute = 3;
constexpr std::int32_t kEmptyTailCells = 6;

Dir step_dir(GridCell from, GridCell to) {
    return rail_step_dir(std::int64_t{to.col} - from.col, std::int64_t{to.row} - from.row);
}

// A plain bend has two links and does not count, so turning there never makes a route a change of
// circuit.
bool junction(const MapLayout& layout, GridCell c) { return std::popcount(rail_links(layout, c.col, c.row)) >= 3; }

// The last living car and how many cars live up to it.
struct TrainTail {
    std::int32_t rank = 0;
    std::int32_t lag = 0;
};
// Rank counts living cars, not indices, since destroyed cars leave no gap: with cars 1 and 3 alive
// the rank is 2 and the lag is that of car 3.
TrainTail train_tail(const BossState& boss) {
    TrainTail t;
    for (std::size_t e = 1; e < kTrainPieces && e < boss.markers.size(); ++e)
        if (boss.markers[e].tag != 0) {
            ++t.rank;
            t.lag = boss.markers[e].timer;
        }
    return t;
}

// How many trail cells from the newest the cars still stand on.
std::int32_t tail_length(const BossState& boss) {
    const TrainTail t = train_tail(boss);
    if (t.rank == 0) return kEmptyTailCells;
    // Three cells a rank, the lag in units of 16, and four cells plus two more for the last car's
    // offset, its half length and some margin. Two cars without lag give 2560 / 256 + 2 = 12.
    return (16 * t.lag + 768 * t.rank + 1024) / 256 + 2;
}

// A route cell the train would reach before its own tail has left it.
bool runs_into_tail(const BossState& boss, std::span<const GridCell> route) {
    const std::int32_t length = tail_length(boss);
    const std::size_t kept = std::min<std::size_t>(boss.trail.size(), static_cast<std::size_t>(std::max(length, 0)));
    for (std::size_t n = 0; n < route.size(); ++n) {
        const auto end = boss.trail.begin() + static_cast<std::ptrdiff_t>(kept);
        // The search runs from the newest cell, so a cell passed twice is judged by its latest
        // passing, the one the tail leaves last.
        const auto at = std::find(boss.trail.begin(), end, route[n]);
        if (at == end) continue;
        const auto k = static_cast<std::int64_t>(at - boss.trail.begin());
        // On reaching route cell n the locomotive has gone n + 1 cells, which pushes trail cell k
        // back to n + k + 1. With a length of 12, n = 4 and k = 6 give 11 and the route is
        // refused; k = 8 gives 13 and the tail has gone.
        if (static_cast<std::int64_t>(n) + k + 1 <= length) return true;
    }
    return false;
}

bool track_tile(TileKind k) { return k == TileKind::Floor || k == TileKind::ItemTile; }

}  // namespace

}  // namespace kestrova::core::mfr

namespace kestrova::core {


// Searches depth first. The path must already hold the locomotive's cell, and it is handed back as
// it came; routes are appended.
void collect_routes(const Game& game, const BossState& boss, std::vector<GridCell>& path, Dir incoming,
                    std::vector<std::vector<GridCell>>& routes) {
    const MapLayout& layout = trick_grid(game);
    const GridCell at = path.back();
    const std::uint8_t links = game.mode == Mode::BattleRoyale ? 0 : rail_links(layout, at.col, at.row);
    // The order of directions fixes the order of the routes, and so what the seeded shuffle in
    // plan_route makes of them.
    for (const Dir d : kAllDirs) {
        if (!(links & rail_link_bit(d)) || d == dir_reverse(incoming)) continue;
        const GridCell next{at.col + dir_dx(d), at.row + dir_dy(d)};
        if (rail_links(layout, next.col, next.row) == 0) continue;
        if (std::find(path.begin(), path.end(), next) != path.end()) continue;
        if (!in_grid(game, next.col, next.row) || !mfr::track_tile(game.tiles[cell_index(game, next.col, next.row)].kind))
            continue;
        path.push_back(next);
        // A station ends the branch whether or not its route is kept, so a station too near also
        // closes the rail behind it.
        if (rail_station(layout, next.col, next.row)) {
            const std::span<const GridCell> route(path.begin() + 1, path.end());
            if (route.size() >= mfr::kShortestRoute && !mfr::runs_into_tail(boss, route)) routes.emplace_back(route.begin(), route.end());
        } else if (path.size() < mfr::kLongestPath) {
            collect_routes(game, boss, path, d, routes);
        }
        path.pop_back();
    }
}

std::size_t route_junction_turns(const Game& game, std::int32_t col, std::int32_t row, std::span<const GridCell> route,
                                 std::span<GridCell> out) {
    std::size_t n = 0;
    if (route.size() < 2 || game.mode == Mode::BattleRoyale) return n;
    const MapLayout& layout = trick_grid(game);
    GridCell before{col, row};
    // Stops one short of the end because a turn needs a cell after it; this is also what leaves
    // out the station.
    for (std::size_t i = 0; i + 1 < route.size() && n < out.size(); ++i) {
        // A turn is a change between the way in and the way out: from 4, 5 to 5, 5 and on to 5, 6
        // is right, then down.
        if (mfr::junction(layout, route[i]) && mfr::step_dir(before, route[i]) != mfr::step_dir(route[i], route[i + 1]))
            out[n++] = route[i];
        before = route[i];
    }
    return n;
}

std::vector<GridCell> route_junction_turns(const Game& game, std::int32_t col, std::int32_t row,
                                           std::span<const GridCell> route) {
    // Each route cell is listed at most once, so the route's length is always room enough.
    std::vector<GridCell> out(route.size());
    out.resize(route_junction_turns(game, col, row, route, out));
    return out;
}

std::vector<GridCell> route_sweep_cells(const Game& game, const BossState& boss, std::span<const GridCell> route) {
    const MapLayout& layout = trick_grid(game);
    const GridCell engine{cell_of(boss.x), cell_of(boss.y)};
    std::vector<GridCell> base(route.begin(), route.end());
    if (!route.empty() && game.mode != Mode::BattleRoyale) {
        const GridCell last = route.back();
        const GridCell before = route.size() >= 2 ? route[route.size() - 2] : engine;
        const Dir d = mfr::step_dir(before, last);
        // The locomotive stops centred on the last cell with its front two cells further, past
        // that cell's own 3 x 3 block; the block round the next rail cell covers the rest.
        const GridCell beyond{last.col + dir_dx(d), last.row + dir_dy(d)};
        if (rail_links(layout, beyond.col, beyond.row) != 0) base.push_back(beyond);
    }
    base.push_back(engine);
    // The tail: the trail cells the cars still stand on.
    const mfr::TrainTail tail = mfr::train_tail(boss);
    // In 1/256 cell from the locomotive's centre back along the trail: two cars without lag give
    // 2304, nine cells.
    const std::int64_t reach = tail.rank == 0 ? 768 : 16 * tail.lag + 768 * tail.rank + 768;
    std::int64_t walked = 0;
    std::int32_t px = boss.x, py = boss.y;
    for (const GridCell c : boss.trail) {
        const std::int32_t cx = cell_centre(c.col), cy = cell_centre(c.row);
        walked += std::llabs(std::int64_t{cx} - px) + std::llabs(std::int64_t{cy} - py);
        if (walked > reach) break;
        base.push_back(c);
        px = cx, py = cy;
    }
    // Each listed once, then widened to its block; cells off the grid go,
    // since none of them would be kept.
    std::vector<std::uint8_t> listed(game.tiles.size(), 0);
    std::vector<GridCell> cells;
    const auto add = [&](GridCell c) {
        // The grid test must come before the index is worked out.
        if (!in_grid(game, c.col, c.row)) return;
        std::uint8_t& seen = listed[cell_index(game, c.col, c.row)];
        if (seen) return;
        seen = 1;
        cells.push_back(c);
    };
    for (const GridCell c : base) add(c);
    // Fixed before widening, since add appends to the same list; without it the neighbours would
    // be widened in turn and the sweep would spread over the grid.
    const std::size_t centres = cells.size();
    for (std::size_t i = 0; i < centres; ++i) {
        // A copy, not a reference: add may reallocate the vector.
        const GridCell c = cells[i];
        for (const GridCell o : {GridCell{-1, -1}, GridCell{0, -1}, GridCell{1, -1}, GridCell{-1, 0}, GridCell{1, 0},
                                 GridCell{-1, 1}, GridCell{0, 1}, GridCell{1, 1}})
            add({c.col + o.col, c.row + o.row});
    }
    // Filtered last, so that a base cell where no miner can stand still widens to its neighbours.
    std::erase_if(cells, [&](GridCell c) { return !passable_for_miner(game.tiles[cell_index(game, c.col, c.row)].kind); });
    return cells;
}

bool route_is_fair(const Game& game, const BossState& boss, std::span<const GridCell> route, std::uint16_t warning) {
    return audit_attack(game, boss, route_sweep_cells(game, boss, route), warning).empty();
}

std::optional<std::vector<GridCell>> plan_route(Game& game, const BossState& boss, std::uint16_t warning,
                                                bool troca) {
    if (boss.x != cell_centre(cell_of(boss.x)) || boss.y != cell_centre(cell_of(boss.y))) return std::nullopt;
    const GridCell engine{cell_of(boss.x), cell_of(boss.y)};
    std::vector<GridCell> path{engine};
    std::vector<std::vector<GridCell>> routes;
    // The facing serves as the incoming direction, so no route starts by backing into the cars.
    collect_routes(game, boss, path, boss.facing, routes);
    std::vector<std::vector<GridCell>> preferred, others;
    for (std::vector<GridCell>& r : routes) {
        const bool turns = !route_junction_turns(game, engine.col, engine.row, r).empty();
        (turns == troca ? preferred : others).push_back(std::move(r));
    }
    // Both groups are shuffled before any route is judged, so the draws from the match's generator
    // do not depend on which route proves fair.
    shuffle(std::span(preferred), game.rng);
    shuffle(std::span(others), game.rng);
    for (auto* group : {&preferred, &others})
        for (std::vector<GridCell>& r : *group)
            if (route_is_fair(game, boss, r, warning)) return std::move(r);
    return std::nullopt;
}

}  // namespace kestrova::core
