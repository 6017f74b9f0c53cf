/*
 * Removes enemies that can no longer be fought once the level's time is up. step_stranded runs
 * each step: on some steps it floods the grid from the party's side, then passes each enemy to
 * track_stranded_enemy, which keeps a counter per enemy id and decides whether it stays. Removed
 * enemies are added to the kill count and announced as died under kEnemySlot.
 */
#include "core/campaign/enemies/enemy_stranded.hpp"

#include <algorithm>

#include "core/campaign/enemies/enemy_run.hpp"
#include "core/game/match_phases.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint32_t kRegionEvery = 30;

// Breadth-first flood in which only walls stop the spread; crates count as passable. Starting
// cells are marked without looking at their tile.
ReachRegion flood_region(const Game& game, const LevelState& level) {
    ReachRegion region{game.width, std::vector<std::uint8_t>(game.tiles.size(), 0)};
    std::vector<GridCell> queue;
    queue.reserve(game.tiles.size());
    const auto seed = [&](GridCell c) {
        if (!in_grid(game, c.col, c.row)) return;
        std::uint8_t& in = region.cells[cell_index(game, c.col, c.row)];
        // Spawns, players and flood starts may share a cell. Marking on entry queues a cell once,
        // so the queue never outgrows its reserve.
        if (in) return;
        in = 1;
        queue.push_back(c);
    };
    for (const GridCell c : game.spawns) seed(c);
    for (const StandingPlayer& p : standing_players(game.players)) seed(p.cell);
    for (const GridCell c : level.flood_starts) seed(c);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const GridCell c = queue[head];
        for (const Dir d : kAllDirs) {
            const GridCell n{c.col + dir_dx(d), c.row + dir_dy(d)};
            if (!in_grid(game, n.col, n.row)) continue;
            const std::size_t i = cell_index(game, n.col, n.row);
            if (region.cells[i] || game.tiles[i].kind == TileKind::Wall) continue;
            region.cells[i] = 1;
            queue.push_back(n);
        }
    }
    return region;
}

}  // namespace

bool track_stranded_enemy(std::vector<StrandedEnemy>& counters, bool collapse_done,
                          std::span<const EnemyDef> defs, const ReachRegion* region,
                          std::vector<StrandedRemoval>& removed, const Enemy& enemy) {
    auto entry = std::find_if(counters.begin(), counters.end(),
                              [&](const StrandedEnemy& s) { return s.id == enemy.id; });
    if (entry == counters.end()) {
        counters.push_back({enemy.id, 0});
        // The push may have invalidated the iterator, so it is taken afresh.
        entry = counters.end() - 1;
    }
    const EnemyDef* def = def_of(defs, enemy);
    // Once the collapse is over, a swimmer counts as out of reach in whatever state it is, so
    // surfacing no longer resets its counter.
    const bool swimmer = collapse_done && def && def->cerebro == EnemyBrain::Nada;
    if (out_of_reach(enemy.state) || swimmer) {
        // Stops at the top of the 16-bit range instead of wrapping to 0.
        if (entry->counter < 65535) ++entry->counter;
    } else {
        // Only an unbroken stretch counts: a single step within reach starts the count over.
        entry->counter = 0;
    }
    const GridCell cell = enemy_cell(enemy);
    // Being cut off removes the enemy at once, but is judged only when a region was flooded. The
    // counter is judged on every pass and removes at the 1200th in a row.
    if ((region && !region->contains(cell)) || entry->counter >= kStrandedLimit) {
        removed.push_back({cell, enemy.kind});
        return false;
    }
    return true;
}

void step_stranded(Game& game) {
    auto* level = mode_as<LevelState>(game);
    if (game.mode != Mode::Campaign || !level || !game.rules.sudden_death || level->enemies.empty()) return;
    // The round runs at 60 steps a second: with time_secs 120, the first pass comes at step 7200.
    if (game.round_steps < std::uint32_t{game.rules.time_secs} * 60) return;
    std::optional<ReachRegion> region;
    if (game.round_steps % kRegionEvery == 0) region = flood_region(game, *level);
    std::array<GridCell, 1> next{};
    // Only the count matters here: no next wall cell means the collapse is finished.
    const bool collapse_done = next_wall_cells_into(game, next) == 0;
    // Counters of enemies that have died in the meantime go first, so the list does not collect
    // dead ids.
    std::erase_if(level->stranded, [&](const StrandedEnemy& s) {
        return std::none_of(level->enemies.begin(), level->enemies.end(),
                            [&](const Enemy& e) { return e.id == s.id; });
    });
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    std::vector<StrandedRemoval> removed;
    // The predicate also counts and records removals, which works because it is applied exactly
    // once to each enemy.
    std::erase_if(level->enemies, [&](const Enemy& e) {
        return !track_stranded_enemy(level->stranded, collapse_done, defs, region ? &*region : nullptr,
                                     removed, e);
    });
    level->enemies_killed = static_cast<std::uint16_t>(level->enemies_killed + removed.size());
    for (const StrandedRemoval& r : removed)
        game.events.push_back(ev::EnemyDied{r.cell.col, r.cell.row, r.kind, kEnemySlot});
}

}  // namespace kestrova::core
