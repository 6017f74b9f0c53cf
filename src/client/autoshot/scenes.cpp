/*
 * Rearranges a running match by writing straight into its state: players are moved or downed,
 * tiles swapped and bombs added. The two scenes shown once guard themselves, one by moving
 * items_view from 0 to 1, the other by filling the match's shown players. The moment scenes keep
 * no memory and run again on each call, so each works out from the match itself whether there is
 * something to do. The plan's moment code picks the helper, and a false result means that nothing
 * was written.
 */
#include "client/autoshot/scenes.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/campaign/levels/floor_queries.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/tricks/trick_common.hpp"
#include "core/tricks/vent_queries.hpp"

namespace kestrova::client::autoshot {

namespace {

using core::GridCell;

// Moves only the position; timers and any other state of the player stay as they were.
void centre_on(core::Player& p, GridCell cell) {
    p.x = core::cell_centre(cell.col);
    p.y = core::cell_centre(cell.row);
}

GridCell cell_of(const core::Player& p) { return {core::cell_of(p.x), core::cell_of(p.y)}; }

bool floor_at(const core::Game& game, GridCell c) {
    // The grid test comes first, so that tile_at is not asked about a cell outside the map, which
    // neighbours and offsets near the edge can be.
    return core::in_grid(game, c.col, c.row) && core::tile_at(game, c.col, c.row).kind == core::TileKind::Floor;
}

bool free_floor(const core::Game& game, GridCell c) {
    return floor_at(game, c) && core::bomb_at(game, c.col, c.row) == nullptr;
}

// The id is the caller's to choose, as no counter of the game is used here. Fields not set keep
// their defaults.
core::Bomb scene_bomb(std::uint32_t id, GridCell cell, std::uint16_t fuse, std::uint8_t owner) {
    core::Bomb b;
    b.state = core::bomb_state::Lying{};
    b.id = id;
    b.x = core::cell_centre(cell.col);
    b.y = core::cell_centre(cell.row);
    b.fuse = fuse;
    b.owner = owner;
    b.range = 3;
    return b;
}

// Downed by the flame of slot 2; a miner already downed keeps its cause and
// bleed-out timer.
void down(core::Player& p, std::uint16_t rescue) {
    if (!p.downed()) {
        p.downed_cause = core::DeathCause{core::DeathCauseKind::Flame, 2};
        p.bleed_timer = 600;
    }
    // These two are written on every call, even for a miner already down, so the rescue count and
    // the protection are put back to the same values for as long as the scene is being arranged.
    p.rescue_steps = rescue;
    p.protect_timer = 600;
}

// Relies on downing_mode having checked that there is a second player.
void arrange_rescue(core::Game& game) {
    core::Player& first = game.players[0];
    core::Player& second = game.players[1];
    if (!second.alive) return;
    std::optional<GridCell> at;
    // A mate already down stays in its cell. Player 0 ends up standing over that cell, so picking
    // a neighbour of player 0 again would push the pair along the map on later calls.
    if (second.downed()) {
        at = cell_of(second);
    } else {
        const GridCell c = cell_of(first);
        // Right, left, below, above: the first free floor cell wins.
        for (const GridCell n : {GridCell{c.col + 1, c.row}, GridCell{c.col - 1, c.row}, GridCell{c.col, c.row + 1},
                                 GridCell{c.col, c.row - 1}})
            if (free_floor(game, n)) {
                at = n;
                break;
            }
    }
    if (!at) return;
    centre_on(second, *at);
    down(second, 72);
    // Over the teammate, three quarters across its cell.
    first.x = at->col * core::kCellUnits + 192;
    first.y = core::cell_centre(at->row);
}

// The floor cells within 3 of the target, column by column from the left,
// each column from the top, nearest (by the greater axis) first.
std::vector<GridCell> away_candidates(const core::Game& game, GridCell target) {
    std::vector<GridCell> cells;
    for (std::int32_t dc = -3; dc <= 3; ++dc)
        for (std::int32_t dr = -3; dr <= 3; ++dr) {
            const GridCell c{target.col + dc, target.row + dr};
            if (floor_at(game, c)) cells.push_back(c);
        }
    const auto distance = [&](GridCell c) { return std::max(std::abs(c.col - target.col), std::abs(c.row - target.row)); };
    // The stable sort keeps the scan order between cells equally far away, so the same map gives
    // the same choice. If the target is a wall and all its neighbours are floor, the upper left
    // one comes first.
    std::stable_sort(cells.begin(), cells.end(), [&](GridCell a, GridCell b) { return distance(a) < distance(b); });
    return cells;
}

// Sends the teammates of player 0 to spots well away from it, towards the side of the map with
// more room.
void arrange_away(core::Game& game) {
    const GridCell home = cell_of(game.players[0]);
    const std::int32_t sx = home.col < game.width / 2 ? 1 : -1;
    const std::int32_t sy = home.row < game.height / 2 ? 1 : -1;
    // One offset for each of slots 1 to 3, which is why the loop stops at 3. From home cell (1, 1)
    // in the upper left part, the targets are (13, 3), (4, 9) and (13, 9).
    const std::array<GridCell, 3> offsets{GridCell{12 * sx, 2 * sy}, GridCell{3 * sx, 8 * sy}, GridCell{12 * sx, 8 * sy}};
    for (std::size_t slot = 1; slot <= 3 && slot < game.players.size(); ++slot) {
        core::Player& mate = game.players[slot];
        if (mate.team != game.players[0].team) continue;
        const GridCell target{home.col + offsets[slot - 1].col, home.row + offsets[slot - 1].row};
        const GridCell now = cell_of(mate);
        // A mate within 3 cells on both axes is left to walk about. The candidates reach just as
        // far, so one placed by an earlier call is not pulled back while it stays near.
        if (std::abs(now.col - target.col) < 4 && std::abs(now.row - target.row) < 4) continue;
        const std::vector<GridCell> cells = away_candidates(game, target);
        if (!cells.empty()) centre_on(mate, cells.front());
    }
}

bool downing_mode(const Autoshot& plan, const core::Game& game) {
    // The scene may start 120 steps before the wanted tick: a tick of 400 opens it at step 280.
    // Below 120 it is 0, as the unsigned subtraction would wrap round to a huge number.
    const std::uint64_t from = plan.tick >= 120 ? plan.tick - 120 : 0;
    return game.round_steps >= from &&
           (game.mode == core::Mode::BattleRoyale || game.mode == core::Mode::Campaign) &&
           game.rules.team_size >= 2 && game.players.size() > 1;
}

// Puts player 0 on the first vent whose countdown is below 4, passing over vents with a bomb on
// them.
bool arrange_launch(core::Game& game) {
    bool moved = false;
    core::for_each_cell_of(core::trick_grid(game), core::CellKind::Vent, [&](std::int32_t c, std::int32_t r) {
        // The visitor has no way to end the walk, so the flag makes it skip the cells after the
        // first hit.
        if (moved) return;
        const std::optional<std::uint32_t> n = core::vent_countdown(game, c, r);
        if (!n || *n >= 4 || core::bomb_at(game, c, r)) return;
        centre_on(game.players[0], {c, r});
        moved = true;
    });
    return moved;
}

// The first pair standing ready: empty, not resting, not jammed.
bool arrange_cage(core::Game& game) {
    const auto* cages = core::trick_state_as<core::trick_state::Gaiolas>(game);
    if (!cages) return false;
    for (const core::CagePair& pair : cages->cages) {
        const bool ready = std::holds_alternative<core::cage_rider::Empty>(pair.rider) && pair.closing == 0 &&
                           pair.travel == 0 && pair.cooldown == 0 && !pair.jammed;
        if (!ready) continue;
        // The first ready pair decides: if its end is blocked by a bomb or the step is no multiple
        // of 240, the scene waits instead of trying the next pair. Between those steps the player
        // is not put back.
        if (core::bomb_at(game, pair.end_a.col, pair.end_a.row) || game.round_steps % 240 != 0) return false;
        centre_on(game.players[0], pair.end_a);
        return true;
    }
    return false;
}

// Serves only the moment named "recua", in a level with a boss; any live bomb puts it off, so that
// a second one is not added beside it.
bool arrange_recua(const Autoshot& plan, core::Game& game) {
    if (plan.moment_name != "recua") return false;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level || !level->boss) return false;
    if (std::any_of(game.bombs.begin(), game.bombs.end(), [](const core::Bomb& b) { return core::is_live(b.state); }))
        return false;
    // A slammed hand of the well (its clock is the boss's counter 0 or 1)
    // with time to spare: the bomb beside it drives it back into its cage.
    const core::BossState& boss = *level->boss;
    for (std::size_t i = 0; i < 2 && i < boss.markers.size(); ++i) {
        const core::BossMarker& part = boss.markers[i];
        if (part.tag != 2 || boss.counters[i] <= 60) continue;
        // Marker positions are in units, not cells, hence cell_of. A hand in cell (8, 5) gets its
        // bomb at (6, 4), and if that is no floor the other hand is not tried.
        const GridCell at{core::cell_of(part.col) - 2, core::cell_of(part.row) - 1};
        if (!floor_at(game, at)) return false;
        // A fuse of 1 is the shortest that still counts down.
        game.bombs.push_back(scene_bomb(kRecuaBombId, at, 1, 0));
        return true;
    }
    return false;
}

}  // namespace

// Waits for the Playing phase and then runs once.
bool items_scene(Autoshot& plan, core::Game& game) {
    if (plan.items_view != 0 || game.phase.kind != core::PhaseKind::Playing) return false;
    // An item crate keeps its item in the low byte of its count, which is carried over to the open
    // item tile: a count of 0x0105 gives item 5.
    for (core::Tile& t : game.tiles)
        if (t.kind == core::TileKind::Crate && t.data == core::kCrateItem)
            t = core::Tile{core::TileKind::ItemTile, static_cast<std::uint8_t>(t.count & 0xFF), 0};
    for (core::Player& p : game.players) {
        p.kick = p.pickaxe = p.helmet = p.canary = p.boots = true;
        // A miner holds one of remote, pierce and black powder at most.
        p.powder = !p.remote && !p.pierce;
        p.bombs = 3;
        p.fire = 3;
    }
    if (!game.players.empty()) {
        const GridCell c = cell_of(game.players[0]);
        for (const GridCell n : {GridCell{c.col + 2, c.row}, GridCell{c.col, c.row + 2}, GridCell{c.col - 2, c.row},
                                 GridCell{c.col, c.row - 2}}) {
            // Only walls and the map's edge rule a cell out; a crate there is cleared to floor to
            // make room for the bomb. With no usable cell two steps away, the scene goes without
            // one.
            if (!core::in_grid(game, n.col, n.row) || core::tile_at(game, n.col, n.row).kind == core::TileKind::Wall)
                continue;
            core::set_tile(game, n.col, n.row, core::floor_tile());
            game.bombs.push_back(scene_bomb(kItemsBombId, n, core::kBombFuse, 1));
            break;
        }
    }
    // The caller compares this value before and after to mark the plan itself as changed.
    plan.items_view = 1;
    return true;
}

session::ShownOnline shown_online_players(const Autoshot& plan) {
    session::ShownOnline shown;
    shown.names = {"Pepita", "Faisca", "Marreta", "Lampiao"};
    shown.ranks = {session::Rank{1240}, session::Rank{980}, session::Rank{1515}, session::Rank{610}};
    shown.looks[0].skin = "caramelo";
    shown.looks[0].celebration = "comemoracao_coracoes";
    shown.looks[1].celebration = "comemoracao_estrelas";
    shown.looks[2].skin = "saci";
    shown.looks[2].celebration = "comemoracao_pepitas";
    shown.looks[3].celebration = "comemoracao_fogos";
    // At most one of the two flags is set, as both test the same number.
    shown.seat_capture = plan.online_view == 0;
    shown.ranked_capture = plan.online_view == 1;
    return shown;
}

bool online_view_scene(const Autoshot& plan, session::Match& match) {
    // The shown players written below make this test fail from then on, which is what limits the
    // scene to once; a match that is really online is left alone.
    if (plan.online_view == 2 || match.shown || match.online) return false;
    match.shown = shown_online_players(plan);
    return true;
}

bool arrange_moment_scene(const Autoshot& plan, core::Game& game) {
    // The empty test must come before player 0 is read.
    if (plan.moment == kNoMoment || game.phase.kind != core::PhaseKind::Playing || game.players.empty()) return false;
    const core::Player& first = game.players[0];
    if (!first.alive || !first.on_foot()) return false;
    // The bare numbers are positions in the moment table of plan.cpp. Moments without a case need
    // no arranging and write nothing.
    switch (plan.moment) {
        case 6: return arrange_launch(game);
        case 9: return arrange_cage(game);
        case 11:
            if (!downing_mode(plan, game)) return false;
            down(game.players[0], 0);
            return true;
        case 12:
            if (!downing_mode(plan, game)) return false;
            arrange_rescue(game);
            return true;
        case 13:
            if (!downing_mode(plan, game)) return false;
            arrange_away(game);
            return true;
        case kMomentAt: {
            // For "at:5,3" the search is around column 5, row 3. If it finds no cell the player
            // stays where it is; otherwise it is put there again on each call.
            const std::optional<GridCell> at = core::ring_free_floor(game, 0, 8, {plan.moment_num, plan.moment_y});
            if (!at) return false;
            centre_on(game.players[0], *at);
            return true;
        }
        case kMomentBoss: return arrange_recua(plan, game);
        default: return false;
    }
}

}  // namespace kestrova::client::autoshot
