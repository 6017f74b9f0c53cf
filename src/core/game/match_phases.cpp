/*
 * Runs the clock-driven parts of a match and answers pause, quit and score requests. Sudden death
 * walks a clockwise inward spiral over a rectangle chosen by mode and keeps its place in
 * game.wall_drops; the two look-ahead functions start from that same place without moving it.
 * Respawning counts down the timers of dead miners, reserves a cell ahead of time and rebuilds the
 * miner through fresh_start. The gold-rush stage banks nuggets on deposit cells, then picks
 * cave-in cells a second ahead and drops gold on them. What happens is reported by appending to
 * game.events.
 */
#include "core/game/match_phases.hpp"

#include <algorithm>

#include "base/check.hpp"
#include "core/game/campaign_hooks.hpp"
#include "core/game/deaths.hpp"
#include "core/game/mode_hooks.hpp"
#include "core/game/safe_cells.hpp"

namespace kestrova::core {

namespace {

// Walks the clockwise inward spiral of a rectangle; stops when fn returns
// false. Returns the number of cells visited.
template <typename Fn>
std::size_t walk_spiral(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height, Fn&& fn) {
    // The cell at which fn returns false is counted too. Each corner belongs to one side, so no
    // cell comes twice: a 3 x 3 rectangle gives its eight rim cells from the top left, then the
    // centre.
    std::size_t visited = 0;
    const auto visit = [&](std::int32_t c, std::int32_t r) {
        ++visited;
        return fn(GridCell{c, r});
    };
    std::int32_t left = col, top = row, right = col + width - 1, bottom = row + height - 1;
    while (left <= right && top <= bottom) {
        for (std::int32_t c = left; c <= right; ++c)
            if (!visit(c, top)) return visited;
        for (std::int32_t r = top + 1; r <= bottom; ++r)
            if (!visit(right, r)) return visited;
        // A ring one row high was already walked by the top side and would be walked again
        // backwards without this test.
        if (bottom > top)
            for (std::int32_t c = right - 1; c >= left; --c)
                if (!visit(c, bottom)) return visited;
        // The same for a ring one column wide, which the top and right sides have covered.
        if (right > left)
            for (std::int32_t r = bottom - 1; r > top; --r)
                if (!visit(left, r)) return visited;
        ++left;
        ++top;
        --right;
        --bottom;
    }
    return visited;
}

// The rectangle must stay the same while walls fall, because wall_drops is an offset into its
// spiral. Battle royale closes the last zone of its list, the campaign leaves out the outer ring
// of the grid, and the other modes use the inside of a 15 x 13 arena.
CellRect wall_rect(const Game& game) {
    if (const auto* br = mode_as<BrState>(game)) return br->zones.empty() ? kFinalWindow : br->zones.back();
    if (game.mode == Mode::Campaign) return {1, 1, game.width - 2, game.height - 2};
    return {1, 1, 13, 11};
}

// False outside the grid and on cells that are walls already. A level that lists flood_starts also
// keeps those cells open.
bool wall_may_fall(const Game& game, GridCell c) {
    if (!in_grid(game, c.col, c.row) || game.tiles[cell_index(game, c.col, c.row)].kind == TileKind::Wall) return false;
    if (const auto* level = mode_as<LevelState>(game); level && !level->flood_starts.empty()) {
        return std::find(level->flood_starts.begin(), level->flood_starts.end(), c) == level->flood_starts.end();
    }
    return true;
}

bool mode_respawns(Mode m) {
    return m == Mode::Deathmatch || m == Mode::GoldRush || m == Mode::Paint || m == Mode::Campaign;
}

// Leans on the order of PhaseKind: the comparison admits Countdown to RoundEnding, and TimeUp,
// which lies between them, is taken out by name. A phase inserted before RoundEnding becomes
// pausable.
bool pausable(const Phase& phase) {
    return static_cast<int>(phase.kind) <= static_cast<int>(PhaseKind::RoundEnding) && phase.kind != PhaseKind::TimeUp;
}

}  // namespace

StartingStats base_stats(const Game& game) { return starting_stats(game); }

// The clock runs at 60 steps a second, so a 120 second round starts sudden death at step 7200.
// Battle royale takes its step from the zone state instead.
std::uint32_t sudden_death_start(const Game& game) {
    if (const auto* br = mode_as<BrState>(game)) return br_sudden_death_step(*br);
    return static_cast<std::uint32_t>(game.rules.time_secs) * 60;
}

// Does not look at the phase, so it can be true during RoundEnding, when sudden_death drops no
// more walls.
bool sudden_death_on(const Game& game) {
    const bool mode = game.mode == Mode::Classic || game.mode == Mode::BattleRoyale || game.mode == Mode::Campaign;
    return mode && game.rules.sudden_death && game.round_steps >= sudden_death_start(game);
}

std::vector<GridCell> spiral_cells(std::int32_t col, std::int32_t row, std::int32_t width, std::int32_t height) {
    std::vector<GridCell> out;
    walk_spiral(col, row, width, height, [&](GridCell c) {
        out.push_back(c);
        return true;
    });
    return out;
}

// Previews up to n landing cells without touching the match. The first wall_drops cells of the
// spiral are used up, whether or not a wall fell on them; fewer than n come back when the spiral
// runs out.
std::vector<GridCell> next_wall_cells(const Game& game, std::size_t n) {
    std::vector<GridCell> out;
    // The walk tests the size after adding a cell, so n = 0 would otherwise return one.
    if (n == 0) return out;
    const CellRect rect = wall_rect(game);
    std::size_t i = 0;
    walk_spiral(rect.x, rect.y, rect.w, rect.h, [&](GridCell c) {
        if (i++ < game.wall_drops) return true;
        if (wall_may_fall(game, c)) out.push_back(c);
        return out.size() < n;
    });
    return out;
}

std::size_t next_wall_cells_into(const Game& game, std::span<GridCell> out) {
    std::size_t count = 0;
    // An empty span has no room for the first write, which comes before the size test below.
    if (out.empty()) return count;
    const CellRect rect = wall_rect(game);
    std::size_t i = 0;
    walk_spiral(rect.x, rect.y, rect.w, rect.h, [&](GridCell c) {
        if (i++ < game.wall_drops) return true;
        if (wall_may_fall(game, c)) out[count++] = c;
        return count < out.size();
    });
    return count;
}

// Refuses a second pause, so paused_by keeps the slot that paused first.
bool pause(Game& game, std::uint8_t slot) {
    if (!pausable(game.phase) || game.paused || slot >= game.players.size()) return false;
    game.paused = true;
    game.paused_by = slot;
    game.events.push_back(ev::Paused{slot});
    return true;
}

// The slot in the result means something when was_paused is true; otherwise it is whatever
// paused_by last held.
ResumeResult resume(Game& game) {
    const ResumeResult r{game.paused, game.paused_by};
    game.paused = false;
    if (r.was_paused) game.events.push_back(ev::Resumed{r.slot});
    return r;
}

void player_quit(Game& game, std::uint8_t slot) {
    if (!pausable(game.phase) || slot >= game.players.size() || !game.players[slot].alive) return;
    kill_player(game, slot, DeathCauseKind::Quit, slot);
}

std::uint32_t slot_score(const Game& game, std::uint8_t slot) {
    // Signed counters can fall below zero; -2 reads as 0 instead of wrapping to a huge unsigned
    // score.
    const auto clamp = [](std::int32_t v) { return v < 0 ? 0u : static_cast<std::uint32_t>(v); };
    switch (game.mode) {
        case Mode::Classic: return slot < game.players.size() ? game.players[slot].wins : 0;
        case Mode::Deathmatch:
            // The mode states hold four counters, so a slot from 4 up scores 0 instead of reading
            // past the array.
            if (const auto* dm = mode_as<DeathmatchState>(game); dm && slot < 4) return clamp(dm->counters[slot]);
            return 0;
        case Mode::GoldRush:
            if (const auto* g = mode_as<GoldRushState>(game); g && slot < 4) return clamp(g->banked[slot]);
            return 0;
        case Mode::Paint:
            if (const auto* p = mode_as<PaintState>(game); p && slot < 4) return p->counts[slot];
            return 0;
        case Mode::BattleRoyale:
        case Mode::Campaign: return slot < game.players.size() ? game.players[slot].stats.kills : 0;
    }
    return 0;
}

// Resets the miner for play on the given cell but leaves team, stats and wins alone. The caller
// answers for the cell being free.
void fresh_start(Game& game, std::uint8_t slot, GridCell cell) {
    KESTROVA_CHECK(slot < game.players.size(), "player slot out of range");
    const StartingStats base = base_stats(game);
    Player& p = game.players[slot];
    p.digging = p.holding = p.respawn_found = false;
    p.respawn_cell = {};  // a cell is kept only while it is found (the online state carries no other)
    p.glove_state = kGloveIdle;
    p.body = body::OnFoot{};
    p.last_move_dir.reset();
    p.last_move_step = 0;
    // The presence of bot is what marks a bot, so a person must not be given a memory here.
    if (p.bot) p.bot = BotMemory{};
    p.x = cell_centre(cell.col);
    p.y = cell_centre(cell.row);
    p.death_cause.reset();
    p.downed_cause.reset();
    p.dead_steps = p.dig_progress = p.curse_timer = p.stun_timer = p.respawn_timer = p.roller_timer = 0;
    p.health = kFullHealth;
    p.safe_steps = 0;
    p.alive = true;
    p.moved = false;
    p.kick = p.glove = p.remote = p.pierce = p.powder = p.pickaxe = p.helmet = p.canary = p.boots = false;
    p.facing = Dir::Down;
    p.last_pressed.reset();
    p.curse.reset();
    p.bombs = base.bombs;
    p.fire = base.fire;
    p.speed = base.speed;
    // With prev_input at 0, a key that is still held counts as a fresh press at the next turn.
    p.input = p.prev_input = 0;
    // Two seconds of protection at 60 steps a second.
    p.protect_timer = 120;
}

// The stage floor must come after the fresh start, which clears power-ups and would undo what was
// given before it.
void respawn_player(Game& game, std::uint8_t slot, GridCell cell) {
    fresh_start(game, slot, cell);
    game.events.push_back(ev::PlayerRespawned{slot});
    apply_stage_floor(game, slot);
}

void battle_royale_zone(Game& game) {
    royale_zone_and_gas(game);
    if (game.rules.team_size > 1) update_downed(game);
}

void sudden_death(Game& game) {
    if (game.mode == Mode::Deathmatch || game.mode == Mode::GoldRush || game.mode == Mode::Paint) return;
    if (!game.rules.sudden_death || game.phase.kind == PhaseKind::RoundEnding) return;
    const std::uint32_t start = sudden_death_start(game);
    if (game.round_steps < start) return;
    // An exact match announces sudden death once; the campaign's set-up also runs before its first
    // wall.
    if (game.round_steps == start) {
        game.events.push_back(ev::SuddenDeathStarted{});
        if (game.mode == Mode::Campaign) campaign_sudden_death_setup(game);
    }
    // One wall every 10 steps, beginning on the start step itself: 7200, 7210, 7220.
    if ((game.round_steps - start) % 10 != 0) return;
    const CellRect rect = wall_rect(game);
    std::optional<GridCell> target;
    std::size_t i = 0;
    // Cells where no wall may fall use up their place too. With wall_drops 5, cells 5 and 6 walls
    // and cell 7 free, the counter goes 6, 7, 8 and the wall lands on cell 7. Counter and i rise
    // together, so the skip test stays false after the first new cell.
    walk_spiral(rect.x, rect.y, rect.w, rect.h, [&](GridCell c) {
        if (i++ < game.wall_drops) return true;
        ++game.wall_drops;
        if (wall_may_fall(game, c)) target = c;
        return !target;
    });
    if (!target) return;
    const auto [col, row] = *target;
    const std::size_t index = cell_index(game, col, row);
    // Read before set_tile overwrites the tile that holds the key.
    const bool key = holds_key(game.tiles[index]);
    set_tile(game, col, row, wall_tile());
    vacate_cell(game, col, row);
    game.flames[index] = Flame{};
    // Live bombs on the cell are removed without being set off here.
    std::erase_if(game.bombs, [&](const Bomb& b) { return is_live(b.state) && cell_of(b.x) == col && cell_of(b.y) == row; });
    game.events.push_back(ev::WallDropped{col, row});
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (p.alive && cell_of(p.x) == col && cell_of(p.y) == row)
            kill_player(game, static_cast<std::uint8_t>(s), DeathCauseKind::Wall, static_cast<std::uint8_t>(s));
    }
    // A key of the level is its goal: the wall moves it, never covers it.
    if (key) campaign_key_displaced(game, {col, row});
}

void respawns(Game& game) {
    if (!mode_respawns(game.mode)) return;
    std::erase_if(game.drops, [&](const Drop& d) { return d.until <= game.round_steps; });
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const auto slot = static_cast<std::uint8_t>(s);
        Player& p = game.players[s];
        // A dead miner whose timer is 0 is not waiting to come back.
        if (p.alive || p.respawn_timer == 0) continue;
        const std::uint16_t before = p.respawn_timer--;
        // The search starts when 60 steps are left. If it fails, the timer goes from 60 to 90 and
        // the next try comes 30 steps later. Each search draws from the match's generator, so
        // moving or repeating it changes later draws.
        if (before < 62 && p.respawn_timer != 0 && !p.respawn_found) {
            if (const auto spot = respawn_spot(game, slot)) {
                game.players[s].respawn_found = true;
                game.players[s].respawn_cell = *spot;
            } else {
                game.players[s].respawn_timer = static_cast<std::uint16_t>(game.players[s].respawn_timer + 30);
            }
        }
        Player& q = game.players[s];
        if (q.respawn_timer != 0) continue;
        // The reserved cell may have been taken since it was found, so it is tested again; failing
        // that, a new search is made at once.
        if (q.respawn_found && spot_free(game, slot, q.respawn_cell.col, q.respawn_cell.row)) {
            respawn_player(game, slot, q.respawn_cell);
        } else if (const auto spot = respawn_spot(game, slot)) {
            respawn_player(game, slot, *spot);
        } else {
            game.players[s].respawn_found = false;
            game.players[s].respawn_cell = {};
            game.players[s].respawn_timer = 30;
        }
    }
}

void gold_rush_stage(Game& game) {
    auto* gold = mode_as<GoldRushState>(game);
    if (!gold) return;
    for (std::size_t s = 0; s < game.players.size() && s < 4; ++s) {
        const Player& p = game.players[s];
        if (!p.alive) continue;
        const auto slot = static_cast<std::uint8_t>(s);
        if (is_deposit_cell(cell_of(p.x), cell_of(p.y)) && gold->bag[s] > 0) {
            // The old value is compared, so the eighth step in a row banks a nugget and three
            // nuggets take 24 steps.
            if (gold->bank_progress[s]++ == 7) {
                gold->bank_progress[s] = 0;
                --gold->bag[s];
                ++gold->banked[s];
                if (gold->run[s] < 255) ++gold->run[s];
                game.events.push_back(ev::GoldBanked{slot, gold->run[s]});
            }
        } else {
            // Stepping off the deposit or emptying the bag drops the partial count and closes the
            // run with its total.
            gold->bank_progress[s] = 0;
            if (gold->run[s] != 0) {
                game.events.push_back(ev::DepositDone{slot, gold->run[s]});
                gold->run[s] = 0;
            }
        }
    }
    const std::uint32_t limit = static_cast<std::uint32_t>(game.rules.time_secs) * 60;
    const std::uint32_t rush_event = game.rules.time_secs <= 30 ? 1 : limit - 1800;
    if (game.phase.kind == PhaseKind::Playing && game.round_steps == rush_event)
        game.events.push_back(ev::GoldRushStarted{});
    // The last 30 seconds are the rush. Shorter rounds are all rush, and the test keeps the
    // unsigned subtraction from wrapping.
    const std::uint32_t rush = game.rules.time_secs < 30 ? 0 : limit - 1800;
    const std::uint32_t t = game.round_steps;
    // Cells are chosen up to 60 steps ahead, and announced keeps them from being chosen again.
    // Past the time limit, outside overtime, the cave-in stays on the schedule with no cells.
    if (t + 60 >= gold->next_cave_in && !gold->announced) {
        if (gold->next_cave_in < limit || game.phase.kind == PhaseKind::Overtime) {
            cave_in_cells_into(game, gold->next_cave_in >= rush ? 3 : 2, gold->spots);
        } else {
            gold->spots.clear();
        }
        gold->announced = true;
    }
    if (t >= gold->next_cave_in) {
        for (const GridCell c : gold->spots) {
            if (!in_grid(game, c.col, c.row)) continue;
            Tile& tile = game.tiles[cell_index(game, c.col, c.row)];
            mark_row_written(game.written, c.row);
            if (tile.kind == TileKind::Floor) tile = gold_tile(1);
            else if (tile.kind == TileKind::Gold && tile.data < kGoldPileMax) ++tile.data;
            else continue;
            game.events.push_back(ev::CaveIn{c.col, c.row});
        }
        gold->spots.clear();
        gold->announced = false;
        // For a 120 second round the rush begins at 5400. A cave-in at 1200 is followed by 2400;
        // one at 4800 would give 6000, which is brought forward to 5400; from there they come
        // every 600 steps.
        if (t >= rush) {
            gold->next_cave_in = rush + ((t - rush) / 600 + 1) * 600;
        } else {
            const std::uint32_t next = (t / 1200 + 1) * 1200;
            gold->next_cave_in = next >= rush ? rush : next;
        }
    }
}

}  // namespace kestrova::core
