/*
 * Judges and picks grid cells for three needs: whether a miner can be placed on a cell, where to
 * move what stands on a cell that closes, and which floor cells a cave-in takes. The placement
 * test combines tiles, bombs, flames, miners and blast reach without changing the game. Vacating a
 * cell edits the level state alone, while choosing cave-in cells draws from the match's random
 * state. The cave-in lists live in per-thread storage that is refilled on each call.
 */
#include "core/game/campaign_hooks.hpp"
#include "core/game/safe_cells.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/game/explosions.hpp"
#include "core/game/trick_hooks.hpp"

namespace kestrova::core {

namespace {

bool passable_tile(const Game& game, std::int32_t col, std::int32_t row) {
    return in_grid(game, col, row) && passable_for_miner(game.tiles[cell_index(game, col, row)].kind);
}

// Uses the arms the bomb would have on the grid as it stands now, whatever time is left on it. The
// bomb's own cell counts as reached before any arm is built.
bool blast_reaches(const Game& game, std::int32_t col, std::int32_t row, std::int32_t tc, std::int32_t tr,
                   std::uint8_t range, bool pierce) {
    if (col == tc && row == tr) return true;
    const BlastArms arms = blast_arms(game, col, row, range, pierce);
    for (const Arm& arm : arms) {
        for (const ArmCell& c : arm) {
            if (c.x == tc && c.y == tr) return true;
        }
    }
    return false;
}

}  // namespace

// The tile test comes first because it also proves the cell is in the grid, which the flame lookup
// below relies on.
bool spot_free(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    if (!passable_tile(game, col, row)) return false;
    if (bomb_at(game, col, row)) return false;
    if (game.mode != Mode::BattleRoyale && !trick_cell_free(game, col, row)) return false;
    if (game.flames[cell_index(game, col, row)].timer != 0) return false;
    if (mimic_asleep_on(game, col, row) || boss_body_on(game, col, row)) return false;
    // An alive miner blocks the cell even if it is the one in slot. A dead miner blocks the cell
    // already chosen for its respawn, except for slot itself, which may keep its own choice.
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (p.alive && cell_of(p.x) == col && cell_of(p.y) == row) return false;
        if (s != slot && !p.alive && p.respawn_found && p.respawn_cell == GridCell{col, row}) return false;
    }
    // At least two neighbours must be open and free of bombs, so a dead end with one way out is
    // refused.
    int ways = 0;
    for (Dir d : kAllDirs) {
        const std::int32_t c = col + dir_dx(d), r = row + dir_dy(d);
        if (passable_tile(game, c, r) && !bomb_at(game, c, r)) ++ways;
    }
    if (ways < 2) return false;
    for (const Bomb& b : game.bombs) {
        if (is_live(b.state) && blast_reaches(game, cell_of(b.x), cell_of(b.y), col, row, b.range, b.pierce)) return false;
    }
    return true;
}

// Does nothing unless the mode holds a LevelState. The cell's tile must already be impassable:
// while it is passable it is in the open list at distance 0, so miners and marks would stay put.
void vacate_cell(Game& game, std::int32_t col, std::int32_t row) {
    auto* level = mode_as<LevelState>(game);
    if (!level) return;
    std::vector<GridCell> open;
    for (std::int32_t r = 0; r < game.height; ++r) {
        for (std::int32_t c = 0; c < game.width; ++c) {
            if (passable_tile(game, c, r)) open.push_back({c, r});
        }
    }
    // Enemies on the cell are removed and counted as killed, even when no open cell exists for the
    // others.
    const auto before = level->enemies.size();
    std::erase_if(level->enemies, [&](const Enemy& e) { return cell_of(e.x) == col && cell_of(e.y) == row; });
    level->enemies_killed = static_cast<std::uint16_t>(level->enemies_killed + (before - level->enemies.size()));
    const auto nearest = [&]() -> const GridCell* {
        const GridCell* best = nullptr;
        std::int32_t best_d = 0;
        for (const GridCell& c : open) {
            const std::int32_t d = std::abs(c.col - col) + std::abs(c.row - row);
            // The strict comparison keeps the first of equally near cells in row order, so the
            // choice is the same on every run.
            if (!best || d < best_d) {
                best = &c;
                best_d = d;
            }
        }
        return best;
    };
    const GridCell* to = nearest();
    if (!to) return;
    for (StrandedMiner& m : level->miners) {
        if (m.state != 2 && cell_of(m.x) == col && cell_of(m.y) == row) {
            m.x = cell_centre(to->col);
            m.y = cell_centre(to->row);
        }
    }
    // A moved mark loses its progress, so reviving starts again at the new cell.
    for (ReviveMark& mark : level->revive_marks) {
        if (mark.armed && mark.x == col && mark.y == row) {
            mark.x = to->col;
            mark.y = to->row;
            mark.progress = 0;
        }
    }
}

namespace {

struct CaveInRoom {
    std::vector<GridCell> miners;
    std::vector<GridCell> near;
    std::vector<GridCell> far;
};

// The reference is to one object per thread, so the next cave-in choice on that thread overwrites
// its lists.
CaveInRoom& cave_in_room() {
    thread_local CaveInRoom room;
    return room;
}

}  // namespace

// Reserves the largest sizes the lists can need, one entry per player or tile, so later choices
// need not grow them. It serves the calling thread's storage only.
void size_cave_in_storage(const Game& game) {
    CaveInRoom& room = cave_in_room();
    room.miners.reserve(game.players.size());
    room.near.reserve(game.tiles.size());
    room.far.reserve(game.tiles.size());
}

std::vector<GridCell> cave_in_cells(Game& game, std::size_t n) {
    std::vector<GridCell> out;
    cave_in_cells_into(game, n, out);
    return out;
}

void cave_in_cells_into(Game& game, std::size_t n, std::vector<GridCell>& out) {
    CaveInRoom& room = cave_in_room();
    std::vector<GridCell>& miners = room.miners;
    miners.clear();
    for (const Player& p : game.players) {
        if (p.alive) miners.push_back({cell_of(p.x), cell_of(p.y)});
    }
    std::vector<GridCell>& near = room.near;
    std::vector<GridCell>& far = room.far;
    near.clear();
    far.clear();
    // Candidates come from the first 13 rows and 15 columns; the grid test drops those a smaller
    // grid lacks.
    for (std::int32_t r = 0; r <= 12; ++r) {
        for (std::int32_t c = 0; c <= 14; ++c) {
            if (!in_grid(game, c, r) || game.tiles[cell_index(game, c, r)].kind != TileKind::Floor) continue;
            if (bomb_at(game, c, r)) continue;
            const GridCell here{c, r};
            if (std::find(miners.begin(), miners.end(), here) != miners.end()) continue;
            // Stays -1 when no miner is alive, which puts every candidate in far. Otherwise near
            // means 1 or 2 steps from a miner: with one at (3,3), cell (4,4) is near and (5,4) is
            // far.
            std::int32_t best = -1;
            for (const GridCell& m : miners) {
                const std::int32_t d = std::abs(m.col - c) + std::abs(m.row - r);
                if (best < 0 || d < best) best = d;
            }
            (best >= 0 && best < 3 ? near : far).push_back(here);
        }
    }
    // Both lists are shuffled, far first, even if near goes unused. Skipping or swapping a shuffle
    // would change the draws and so every later random result of the match.
    shuffle(std::span<GridCell>(far), game.rng);
    shuffle(std::span<GridCell>(near), game.rng);
    out.clear();
    if (far.size() >= 3) {
        out.assign(far.begin(), far.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, 3)));
        return;
    }
    // With fewer than three far cells, near ones fill the gap: for n = 3, two far cells are
    // followed by one near. The result is shorter than n when both run out.
    for (const GridCell& c : far) {
        if (out.size() < n) out.push_back(c);
    }
    for (const GridCell& c : near) {
        if (out.size() < n) out.push_back(c);
    }
}

}  // namespace kestrova::core
