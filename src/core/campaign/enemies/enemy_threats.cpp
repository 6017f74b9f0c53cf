/*
 * Collects the cells that computer players should treat as threatened. enemy_threat_cells goes
 * through the level's enemies, skips those that cannot hurt at the moment, and writes each one's
 * own cell, followed for roaming walkers by the cell path_end predicts. It only reads the match.
 */
#include "core/campaign/enemies/enemy_threats.hpp"

#include "core/campaign/enemies/enemy_run.hpp"

namespace kestrova::core {

namespace {

constexpr std::int64_t kLookAhead = 150;

bool open_ground(const Game& game, GridCell c) {
    return in_grid(game, c.col, c.row) && passable_for_miner(game.tiles[cell_index(game, c.col, c.row)].kind);
}

// Straight on while it can, round single bends, stopping at a junction or a
// dead end.
GridCell path_end(const Game& game, const Enemy& e, const EnemyDef& def, std::int64_t cells) {
    GridCell c = enemy_cell(e);
    Dir d = e.dir;
    const auto enters = [&](GridCell from, Dir way) {
        return enemy_can_enter(game, def.dinamite_segura, def.cerebro, from.col + dir_dx(way),
                               from.row + dir_dy(way));
    };
    for (std::int64_t k = 0; k < cells; ++k) {
        // Side openings are ignored while ahead is free. When it is blocked, the sides are counted
        // without the way back: exactly one is followed, while none or two end the path here. With
        // 3 cells to go, a wall after the first and only the left open, the end lies one ahead and
        // two to the left.
        if (!enters(c, d)) {
            int ways = 0;
            Dir turn = d;
            for (const Dir o : kAllDirs) {
                if (o == d || o == dir_reverse(d) || !enters(c, o)) continue;
                ++ways;
                turn = o;
            }
            if (ways != 1) break;
            d = turn;
        }
        c = {c.col + dir_dx(d), c.row + dir_dy(d)};
    }
    return c;
}

}  // namespace

std::size_t enemy_threat_cells(const Game& game, std::span<GridCell> out) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    const auto* level = mode_as<LevelState>(game);
    if (!level) return 0;
    std::size_t n = 0;
    const auto add = [&](GridCell c) {
        // Once the buffer is full, further cells are dropped, so enemies early in the list take
        // precedence.
        if (n < out.size()) out[n++] = c;
    };
    for (const Enemy& e : level->enemies) {
        const EnemyDef* def = def_of(defs, e);
        // One just hit shrugs blasts off for a while.
        if (!def || e.hurt != 0 || !harmful_state(e.state)) continue;
        const GridCell here = enemy_cell(e);
        // An enemy above a cell no miner can walk on is left out altogether.
        if (!open_ground(game, here)) continue;
        add(here);
        const bool walker = def->cerebro == EnemyBrain::Vagueia || def->cerebro == EnemyBrain::Investe ||
                            def->cerebro == EnemyBrain::Patrulha;
        if (e.state != code(EnemyState::Roaming) || !walker) continue;
        const std::int32_t speed =
            e.lives < def->vida && def->velocidade_ferido ? *def->velocidade_ferido : def->velocidade;
        // Whole cells covered in 150 steps at 1/256 cell per unit: speed 8 gives 1200 / 256, so 4.
        // Speed 1 gives 0 and no prediction.
        const std::int64_t cells = std::int64_t{speed} * kLookAhead / 256;
        if (cells < 1) continue;
        const GridCell end = path_end(game, e, *def, cells);
        // A walker that cannot leave its cell would otherwise be listed twice.
        if (end != here) add(end);
    }
    return n;
}

}  // namespace kestrova::core
