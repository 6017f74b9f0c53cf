/*
 * Works out which cells blasts, rays and planted dynamite reach, and lets enemies act on the
 * answer. Rays are walked cell by cell in ray_cells, which both the tower's aim and its shot use,
 * so what it aims along is what it fires along. For sappers, sapper_try_plant asks can_plant_here,
 * which lays the would-be blast over the grid and hands it to escape_search; that search in turn
 * avoids the cells danger_marks reports. The scratch buffers belong to the thread and are refilled
 * on each call, so nothing in them carries over from one query to the next.
 */
#include "core/campaign/enemies/enemy_hits.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/campaign/enemies/enemy_hooks.hpp"
#include "core/campaign/enemies/enemy_run.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core {

namespace {

constexpr std::uint16_t kHurtSteps = 40;
constexpr std::int32_t kSapperSight = 6;
constexpr std::uint16_t kPlantSteps = 24;
constexpr std::uint32_t kDynamiteFuse = 150;
constexpr std::uint32_t kEscapeMargin = 20;

// Crystals count as stopping here too, so ray_cells has to handle them before it asks.
bool stops_rays(TileKind k) {
    return !(k == TileKind::Floor || k == TileKind::ItemTile || k == TileKind::Gold);
}

// The crystal acts as a diagonal mirror, falling like a backslash or rising like a slash. A ray
// going Right leaves a falling one Down and a rising one Up; coming back along the way it left, it
// is turned onto the path it came by.
Dir turned_by(Dir d, bool falling) {
    switch (d) {
        case Dir::Up:
            return falling ? Dir::Left : Dir::Right;
        case Dir::Down:
            return falling ? Dir::Right : Dir::Left;
        case Dir::Left:
            return falling ? Dir::Up : Dir::Down;
        case Dir::Right:
            return falling ? Dir::Down : Dir::Up;
    }
    return d;
}

bool targetable(const Player& p) { return p.alive && p.protect_timer == 0 && touchable(p) && !p.downed(); }

}  // namespace

void hit_enemy_on_cell(Game& game, GridCell cell, std::uint8_t owner, std::uint8_t hit_kind) {
    const std::span<const EnemyDef> defs = match_enemy_defs(game);
    auto* level = mode_as<LevelState>(game);
    if (level && !defs.empty()) {
        auto& enemies = level->enemies;
        const auto mimic = std::find_if(enemies.begin(), enemies.end(), [&](const Enemy& e) {
            return e.state == code(EnemyState::Asleep) && enemy_cell(e) == cell;
        });
        if (mimic != enemies.end()) {
            // Enemy blasts leave a sleeping mimic alone, and the return also keeps the boss from
            // hearing of the strike.
            if (owner == kEnemySlot) return;
            const std::uint8_t lives = mimic->lives;
            mimic->lives = lives > 0 ? static_cast<std::uint8_t>(lives - 1) : 0;
            mimic->hurt = kHurtSteps;
            // Copied out because the erase below ends the iterator's life, while the death event
            // still needs the kind.
            const std::uint8_t kind = mimic->kind;
            if (lives <= 1) {
                enemies.erase(mimic);
                ++level->enemies_killed;
                if (owner < game.players.size()) ++game.players[owner].stats.kills;
                game.events.push_back(ev::EnemyDied{cell.col, cell.row, kind, owner});
                return;
            }
            // Waking needs the definition for its warning time; without one the mimic loses the
            // life but stays asleep.
            if (const EnemyDef* def = def_of(defs, *mimic)) {
                mimic->timer = def->aviso;
                game.events.push_back(ev::MimicWoke{cell.col, cell.row});
                mimic->state = code(EnemyState::Waking);
            }
            game.events.push_back(ev::EnemyHurt{cell.col, cell.row, kind});
            return;
        }
    }
    if (game.mode == Mode::Campaign && level && level->boss)
        campaign_boss_struck(game, cell, owner, hit_kind);
}

Ray ray_cells(const Game& game, GridCell start, Dir dir, std::int32_t range, bool may_turn) {
    Ray ray;
    // A negative range becomes 0 and gives an empty ray. The cap also ends the walk when crystals
    // send the ray round in a loop, since each turn uses up a cell.
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(range, 0, kMaxRayCells));
    GridCell c = start;
    while (ray.count < n) {
        c = {c.col + dir_dx(dir), c.row + dir_dy(dir)};
        // The blocking body's own cell is left out of the ray, as is that of a tile that stops it.
        if (boss_body_on(game, c.col, c.row) || (game.mode == Mode::Campaign && mimic_asleep_on(game, c.col, c.row)))
            break;
        const Tile t = tile_at(game, c.col, c.row);
        if (t.kind == TileKind::Crystal) {
            if (!may_turn) break;
            const Dir out = turned_by(dir, (t.data & 1) != 0);
            // The crystal's cell joins the ray with its way in and way out, and the walk goes on
            // in the new direction. An odd data value marks a falling crystal.
            ray.list[ray.count++] = {c.col, c.row, dir, out};
            dir = out;
            continue;
        }
        if (stops_rays(t.kind)) break;
        ray.list[ray.count++] = {c.col, c.row, dir, dir};
    }
    return ray;
}

Ray tower_ray_cells(const Game& game, const Enemy& enemy) {
    const EnemyDef* def = def_of(match_enemy_defs(game), enemy);
    if (!def || def->cerebro != EnemyBrain::Torre) return {};
    return ray_cells(game, enemy_cell(enemy), enemy.dir, def->alcance, !def->reto);
}

void tower_aim(Game& game, Enemy& enemy, const EnemyDef& def) {
    if (enemy.timer != 0) return;
    const GridCell here = enemy_cell(enemy);
    std::optional<Dir> best;
    std::size_t best_at = 0;
    for (const Dir d : kAllDirs) {
        const Ray ray = ray_cells(game, here, d, def.alcance, !def.reto);
        // Once a target is found, later directions are searched only for strictly nearer ones.
        // With a target at index 3, the next ray is checked at indices 0 to 2, so on a tie the
        // direction earlier in kAllDirs wins.
        for (std::size_t k = 0; k < ray.count && (!best || k < best_at); ++k) {
            const bool target = std::any_of(game.players.begin(), game.players.end(), [&](const Player& p) {
                return targetable(p) && cell_of(p.x) == ray.list[k].col && cell_of(p.y) == ray.list[k].row;
            });
            if (target) {
                best = d, best_at = k;
                break;
            }
        }
    }
    if (!best) return;
    enemy.dir = *best;
    enemy.state = code(EnemyState::Aiming);
    enemy.timer = def.aviso;
    game.events.push_back(ev::RayAiming{here.col, here.row});
}

std::vector<GridCell> danger_cells(const Game& game) {
    std::vector<GridCell> out;
    BlastCells blast;
    for (const Bomb& b : game.bombs) {
        if (!is_live(b.state)) continue;
        const std::int32_t col = cell_of(b.x), row = cell_of(b.y);
        if (!in_grid(game, col, row)) continue;
        blast_cells_into(game, col, row, b.range, b.pierce, blast);
        out.insert(out.end(), blast.begin(), blast.end());
    }
    for (std::int32_t r = 0; r < game.height; ++r)
        for (std::int32_t c = 0; c < game.width; ++c)
            if (game.flames[cell_index(game, c, r)].timer != 0) out.push_back({c, r});
    return out;
}

const std::vector<std::uint8_t>& danger_marks(const Game& game) {
    // The caller gets a reference to this buffer, so a second call on the same thread overwrites
    // marks still being read; copy them if they must last.
    thread_local std::vector<std::uint8_t> marks;
    thread_local BlastCells blast;
    marks.assign(game.tiles.size(), 0);
    for (const Bomb& b : game.bombs) {
        if (!is_live(b.state)) continue;
        const std::int32_t col = cell_of(b.x), row = cell_of(b.y);
        if (!in_grid(game, col, row)) continue;
        blast_cells_into(game, col, row, b.range, b.pierce, blast);
        for (const GridCell c : blast)
            if (in_grid(game, c.col, c.row)) marks[cell_index(game, c.col, c.row)] = 1;
    }
    for (std::size_t i = 0; i < game.flames.size() && i < marks.size(); ++i)
        if (game.flames[i].timer != 0) marks[i] = 1;
    return marks;
}

bool sapper_try_plant(Game& game, Enemy& enemy, const EnemyDef& def) {
    const GridCell here = enemy_cell(enemy);
    bool near = false;
    for (const StandingPlayer& p : standing_players(game.players))
        if (std::abs(p.cell.col - here.col) + std::abs(p.cell.row - here.row) <= kSapperSight) {
            near = true;
            break;
        }
    // The draw is taken only when nobody is near, so reordering this test would shift the random
    // sequence for everything after it. def.pausa is a percentage: at 30, draws of 0 to 29 go on
    // to plant.
    if (!near && next_random(game) % 100 >= def.pausa) return false;
    if (!can_plant_here(game, here, def)) return false;
    enemy.state = code(EnemyState::Planting);
    enemy.timer = kPlantSteps;
    return true;
}

bool can_plant_here(const Game& game, GridCell cell, const EnemyDef& def) {
    if (!in_grid(game, cell.col, cell.row)) return false;
    const std::size_t i = cell_index(game, cell.col, cell.row);
    const TileKind kind = game.tiles[i].kind;
    if (kind != TileKind::Floor && kind != TileKind::Gold) return false;
    if (bomb_at(game, cell.col, cell.row) || game.flames[i].timer != 0) return false;
    if (!is_not_cage_cell(game, cell.col, cell.row)) return false;
    // Counts the dynamite of all enemies together, barrels aside, so two sappers share the limit
    // of two.
    const auto dynamite = std::count_if(game.bombs.begin(), game.bombs.end(),
                                        [](const Bomb& b) { return b.owner == kEnemySlot && !b.barrel; });
    if (dynamite >= 2) return false;
    thread_local BlastCells reach;
    thread_local std::vector<GridCell> blast;
    // The blast is laid out as if the dynamite already stood here, with a reach of at least 1,
    // because the bomb isn't in game.bombs yet and danger_marks can't know of it.
    blast_cells_into(game, cell.col, cell.row, std::max<std::uint8_t>(def.fogo, 1), false, reach);
    blast.assign(reach.begin(), reach.end());
    const Escape way = escape_search(game, cell, def.dinamite_segura, def.cerebro, blast);
    if (!way.found) return false;
    // At least 1, since the next line divides by it.
    const std::int64_t s = std::max<std::int64_t>(def.velocidade_ataque.value_or(def.velocidade), 1);
    // (s + 255) / s is 256 / s rounded up, the steps needed per cell. At speed 48 that is 6, so a
    // way of 21 cells costs 126 + 20 = 146 and passes, while 22 cells cost 152 and fail.
    return std::int64_t{way.cells} * ((s + 255) / s) + kEscapeMargin < kDynamiteFuse;
}

Escape escape_search(const Game& game, GridCell start, bool keep_off_dynamite, EnemyBrain brain,
                     const std::vector<GridCell>& leave) {
    const std::size_t cells = game.tiles.size();
    struct Node {
        GridCell cell;
        std::uint32_t d;
    };
    // Kept by the thread, so a warm step asks the heap for nothing.
    thread_local std::vector<std::uint8_t> marks;  // 1 to leave, 2 danger
    thread_local std::vector<std::uint8_t> seen;
    thread_local std::vector<Node> queue;
    marks.assign(cells, 0);
    seen.assign(cells, 0);
    queue.clear();
    queue.reserve(cells);
    for (const GridCell c : leave)
        if (in_grid(game, c.col, c.row)) marks[cell_index(game, c.col, c.row)] |= 1;
    const std::vector<std::uint8_t>& danger = danger_marks(game);
    for (std::size_t i = 0; i < cells; ++i)
        if (danger[i] != 0) marks[i] |= 2;
    // The start must lie in the grid; can_plant_here checks that before calling.
    seen[cell_index(game, start.col, start.row)] = 1;
    queue.push_back({start, 0});
    // Breadth first, so the first cell that qualifies is also the nearest. Each cell is queued at
    // most once, which keeps the queue within its reserved size.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Node n = queue[head];
        // Both marks must be clear to stop here, but only danger bars the way below: the sapper
        // may cross its own coming blast, not end in it.
        if (n.d > 0 && marks[cell_index(game, n.cell.col, n.cell.row)] == 0) return {true, n.d};
        for (const Dir d : kAllDirs) {
            const GridCell m{n.cell.col + dir_dx(d), n.cell.row + dir_dy(d)};
            if (!in_grid(game, m.col, m.row)) continue;
            const std::size_t j = cell_index(game, m.col, m.row);
            if (seen[j] || (marks[j] & 2) || !enemy_can_enter(game, keep_off_dynamite, brain, m.col, m.row))
                continue;
            seen[j] = 1;
            queue.push_back({m, n.d + 1});
        }
    }
    return {};
}

bool termite_can_eat(const Game& game, GridCell cell) {
    if (!in_grid(game, cell.col, cell.row)) return false;
    const Tile t = game.tiles[cell_index(game, cell.col, cell.row)];
    if (t.kind == TileKind::Prop) return true;
    if (t.kind != TileKind::Crate || t.data != kCrateEmpty) return false;
    // The crate's data only says that it holds nothing; an exit, key or target at this cell is
    // known from the layout, so it's looked up before the crate may go.
    const std::optional<Cell> layout = layout_cell(trick_grid(game), cell.col, cell.row);
    if (!layout) return true;
    return layout->kind != CellKind::AltExit && layout->kind != CellKind::Key &&
           layout->kind != CellKind::Target;
}

}  // namespace kestrova::core
