// The keys of a key level are its goal, not ordinary items: a blast never
// burns one, a termite eats no crate that holds one, and a tile change that
// would take one off its cell (the rubble of a collapse, a wall of sudden
// death) moves it instead, so no key level is ever left with fewer keys than
// it needs to open its exit.
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/game/campaign_hooks.hpp"
#include "core/game/events.hpp"
#include "core/game/player.hpp"

namespace kestrova::core {

namespace {

bool free_floor(const Game& game, std::size_t i) {
    const auto w = static_cast<std::size_t>(game.width);
    return game.tiles[i].kind == TileKind::Floor &&
           !bomb_at(game, static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w));
}

// The cells the party can walk to from where its living miners stand (from
// the start cells while none stands), through floor, items and gold.
std::vector<bool> party_reach(const Game& game) {
    std::vector<bool> reached(game.tiles.size(), false);
    std::vector<GridCell> queue;
    const auto visit = [&](GridCell c) {
        if (!in_grid(game, c.col, c.row) || reached[cell_index(game, c.col, c.row)]) return;
        reached[cell_index(game, c.col, c.row)] = true;
        queue.push_back(c);
    };
    for (const Player& p : game.players)
        if (p.alive) visit({cell_of(p.x), cell_of(p.y)});
    if (queue.empty())
        for (const GridCell s : game.spawns) visit(s);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const GridCell c = queue[next];
        for (const GridCell n : {GridCell{c.col, c.row - 1}, GridCell{c.col, c.row + 1}, GridCell{c.col - 1, c.row},
                                 GridCell{c.col + 1, c.row}})
            if (in_grid(game, n.col, n.row) && passable_for_miner(game.tiles[cell_index(game, n.col, n.row)].kind))
                visit(n);
    }
    return reached;
}

// The nearest cell to `from` (column and row differences added) that passes
// `ok`, the first met row by row, each from the left, among equals: the
// order the level's gold is dropped in.
std::optional<std::size_t> nearest(const Game& game, GridCell from, const auto& ok) {
    std::optional<std::size_t> best;
    std::int64_t best_distance = 0;
    for (std::size_t i = 0; i < game.tiles.size(); ++i) {
        if (!ok(i)) continue;
        const auto w = static_cast<std::int64_t>(game.width);
        const std::int64_t d = std::abs(static_cast<std::int64_t>(i) % w - from.col) +
                               std::abs(static_cast<std::int64_t>(i) / w - from.row);
        if (!best || d < best_distance) best = i, best_distance = d;
    }
    return best;
}

}  // namespace

void campaign_key_displaced(Game& game, GridCell from) {
    if (game.mode != Mode::Campaign || game.tiles.empty()) return;
    const std::vector<bool> reached = party_reach(game);
    std::optional<std::size_t> to = nearest(game, from, [&](std::size_t i) { return reached[i] && free_floor(game, i); });
    // Walled in, the party still finds it once it blasts its way out.
    if (!to) to = nearest(game, from, [&](std::size_t i) { return free_floor(game, i); });
    if (to) {
        game.tiles[*to] = item_tile(Item::Key);
        // Seen flying clear of what fell on it, as a dead miner's items fly.
        const auto w = static_cast<std::size_t>(game.width);
        mark_row_written(game.written, static_cast<std::int32_t>(*to / w));
        game.events.push_back(ev::ItemDropped{static_cast<std::int32_t>(*to % w), static_cast<std::int32_t>(*to / w),
                                              from.col, from.row, Item::Key});
        return;
    }
    // No floor left anywhere: the rubble over the cell keeps it.
    if (in_grid(game, from.col, from.row)) {
        Tile& t = game.tiles[cell_index(game, from.col, from.row)];
        mark_row_written(game.written, from.row);
        if (t.kind == TileKind::Crate && t.data == kCrateEmpty) t = crate_with_item(Item::Key);
    }
}

}  // namespace kestrova::core
