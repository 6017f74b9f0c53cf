// What the train tells the rest of the match: the cells it warns of, the
// hazards and goals of the bots, what a bomb on the rails or at the open
// boiler is worth to them, and where the locomotive takes a bomb lying on
// its rails. Only the forecasts move the train, and only on a copy.
#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/boss_moves.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/maps/layout_in_force.hpp"

namespace kestrova::core::mfh {

namespace {

// The wait before the run counts against this limit too: a run 400 steps away is followed for only
// 20 steps of movement.
constexpr std::int32_t kSimulatedSteps = 420;
constexpr std::int32_t kHazardMargin = 6;
constexpr std::int32_t kSteamHazardTail = 4;
constexpr std::uint16_t kSteamDefault = 30;
constexpr std::uint16_t kBoilerWorthTicks = 166;
constexpr std::int32_t kBoilerBonus = 240;
constexpr std::int32_t kRailBombBonus = 260;
// Half lengths and half width of the pieces' boxes in 1/256 cell, so 512 is two cells either way
// from the centre.
constexpr std::int32_t kHeadHalf = 512;
constexpr std::int32_t kCarHalf = 384;
constexpr std::int32_t kHalfWidth = 256;
// Fuse steps a bomb must still have at the moment the locomotive reaches it; with fewer left it is
// not taken.
constexpr std::uint16_t kShortestSwallowFuse = 25;
constexpr std::uint32_t kLongestFollow = 600;

// Entry 0 is the locomotive and a sixth entry is a riding bomb whose tag is its owner, so both
// ends of the range are checked before the tag is read as life.
bool car_alive(const BossState& boss, std::size_t e) {
    return e >= 1 && e < kTrainPieces && e < boss.markers.size() && boss.markers[e].tag != 0;
}
bool any_car(const BossState& boss) {
    for (std::size_t e = 1; e < kTrainPieces; ++e)
        if (car_alive(boss, e)) return true;
    return false;
}
bool bomb_riding(const BossState& boss) { return boss.markers.size() > kTrainPieces; }

// The stage's first steam move, in a campaign match with the boss's
// definition at hand.
const move::Vapor* stage_steam(const Game& game, const BossState& boss) {
    // Null outside the campaign, without a definition, or when the stage has no steam move.
    // Callers must handle it: the warning then shows nothing, while the bots' hazards fall back to
    // 30 steps.
    const BossSpec* def = game.mode == Mode::Campaign ? current_boss_def(game) : nullptr;
    return def ? first_cycle_move<move::Vapor>(*def, boss.stage) : nullptr;
}

// Steps until the train moves off, when a run is planned or under way.
std::optional<std::int64_t> steps_to_departure(const BossState& boss) {
    // A wait of 0 means the train is already running, while no value means that no run can be
    // foreseen; callers must keep the two apart.
    const std::int64_t ticks = boss.phase.ticks, warning = boss.counters[kTrainDepartureWarning];
    switch (boss.phase.kind) {
        case BossPhaseKind::Dock:
            if (warning == 0) return std::nullopt;
            // The rest of the stop, the steam and the whistle all come before the wheels turn: 20
            // ticks left, a whistle of 60 and steam of 30 make 110 steps.
            return ticks + warning + boss.counters[kTrainSteamBefore];
        case BossPhaseKind::Whistle: return ticks;
        case BossPhaseKind::Run: return 0;
        case BossPhaseKind::Vent: return ticks + warning;
        default: return std::nullopt;
    }
}

// The box follows the facing: two cells either way along the track and one across it. The
// differences are taken in 64 bits so that they cannot overflow.
bool in_head_box(const BossState& head, std::int32_t x, std::int32_t y) {
    const std::int64_t dx = std::llabs(std::int64_t{x} - head.x), dy = std::llabs(std::int64_t{y} - head.y);
    return dir_is_vertical(head.facing) ? dx <= 256 && dy < 512 : dx <= 512 && dy < 256;
}

}  // namespace

}  // namespace kestrova::core::mfh

namespace kestrova::core {

// Hazards are appended, never cleared, and their steps count from now. A cell gets one window from
// its first covering to its last, even if it is free in between: covered at step 40 by the
// locomotive and last at 90 by a car, it is barred from 34 to 96.
void train_sweep_hazards(std::int32_t width, std::int32_t height, const BossState& boss, std::uint32_t delay,
                         std::vector<BossHazard>& out) {
    // The table below is sized by width times height, so sizes that are zero or negative must
    // leave before the casts to an unsigned type.
    if (width <= 0 || height <= 0) return;
    BossState copy = boss;
    if (copy.markers.size() > kTrainPieces) copy.markers.resize(kTrainPieces);
    const std::int32_t speed = std::max<std::int32_t>(copy.counters[kTrainSpeed], 1);
    // Cells in the order first covered, each with its first and last step.
    struct Seen {
        GridCell cell;
        std::int32_t first, last;
    };
    std::vector<Seen> seen;
    // Maps each cell to its index in seen, or -1 while uncovered, which spares a search per cell
    // and step. The indices must fit in 16 bits.
    std::vector<std::int16_t> at(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
    const auto record = [&](std::int32_t i) {
        const TrainPlacements placed = train_car_positions(copy);
        for (std::size_t p = 0; p < kTrainPieces; ++p) {
            const TrainPlacement& pl = placed[p];
            if (pl.facing == kNoPiece) continue;
            const std::int32_t along = p == 0 ? mfh::kHeadHalf : mfh::kCarHalf;
            const bool vertical = dir_is_vertical(static_cast<Dir>(pl.facing));
            const std::int32_t hw = vertical ? mfh::kHalfWidth : along, hh = vertical ? along : mfh::kHalfWidth;
            // The unit taken off each side keeps out cells that the box merely touches. A
            // locomotive facing right at x = y = 1408, the middle of cell 5, 5, gives columns 897
            // >> 8 = 3 to 1919 >> 8 = 7 and rows 4 to 6. The shift rounds down, so a piece over
            // the left or top edge yields negative cells, which the loops clip.
            const std::int32_t c0 = (pl.x - hw + 1) >> 8, c1 = (pl.x + hw - 1) >> 8;
            const std::int32_t r0 = (pl.y - hh + 1) >> 8, r1 = (pl.y + hh - 1) >> 8;
            for (std::int32_t r = std::max(r0, 0); r <= std::min(r1, height - 1); ++r)
                for (std::int32_t c = std::max(c0, 0); c <= std::min(c1, width - 1); ++c) {
                    std::int16_t& k = at[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * width];
                    if (k >= 0) {
                        seen[static_cast<std::size_t>(k)].last = i;
                    } else {
                        k = static_cast<std::int16_t>(seen.size());
                        seen.push_back({{c, r}, i, i});
                    }
                }
        }
    };
    // Until the delay is over the train stands still: the cells it covers
    // then are covered from the first step to the last of the wait.
    const auto still = static_cast<std::int32_t>(std::min<std::uint32_t>(delay, mfh::kSimulatedSteps));
    std::int32_t i = 1;
    if (still >= 1) {
        // One record is enough for the whole wait because nothing moves; the loop after it
        // stretches each window to the end of the wait.
        record(1);
        for (Seen& s : seen) s.last = still;
        i = still + 1;
    }
    for (; i <= mfh::kSimulatedSteps; ++i) {
        // The route is tested before each step, so the arrival itself is still recorded and
        // nothing after it is. update_train is not called here, so the loop does not itself lower
        // the cars' lags.
        if (copy.cells.empty()) break;
        advance_locomotive(copy, speed);
        record(i);
    }
    for (const Seen& s : seen)
        out.push_back({s.cell.col, s.cell.row, std::max(0, s.first - mfh::kHazardMargin), s.last + mfh::kHazardMargin});
}

std::optional<WarningCells> train_warning(const Game& game, const BossState& boss) {
    switch (boss.phase.kind) {
        case BossPhaseKind::Whistle:
            return WarningCells{route_sweep_cells(game, boss, boss.cells), boss.phase.ticks, boss.phase.total};
        // Nothing left of a total of 1: the countdown is over, but the cells stay marked while the
        // train runs.
        case BossPhaseKind::Run: return WarningCells{route_sweep_cells(game, boss, boss.cells), 0, 1};
        case BossPhaseKind::Vent: {
            const move::Vapor* steam = mfh::stage_steam(game, boss);
            // The phase's ticks cover the warning and then the steam itself. With duracao 30 and
            // 80 ticks left, 50 steps of warning remain; at 30 the steam is let off and the
            // warning ends.
            if (!steam || steam->duracao >= boss.phase.ticks) return std::nullopt;
            return WarningCells{locomotive_side_cells(game, boss),
                                static_cast<std::uint16_t>(boss.phase.ticks - steam->duracao), steam->aviso};
        }
        default: return std::nullopt;
    }
}

void train_bot_hazards(const Game& game, const BossState& boss, std::vector<BossHazard>& out) {
    switch (boss.phase.kind) {
        case BossPhaseKind::Whistle: return train_sweep_hazards(game.width, game.height, boss, boss.phase.ticks, out);
        case BossPhaseKind::Run: return train_sweep_hazards(game.width, game.height, boss, 0, out);
        case BossPhaseKind::Vent: {
            const move::Vapor* steam = mfh::stage_steam(game, boss);
            // The steam blows during the last release steps of the phase. With 80 ticks left and a
            // release of 30 the window is 50 to 84; once it blows, the start is held at 0.
            const std::int32_t release = steam ? steam->duracao : mfh::kSteamDefault;
            const std::int32_t ticks = boss.phase.ticks;
            for (const GridCell c : locomotive_side_cells(game, boss))
                out.push_back({c.col, c.row, std::max(0, ticks - release), ticks + mfh::kSteamHazardTail});
            return;
        }
        default: return;
    }
}

bool boiler_worth_aiming(const BossState& boss) {
    return boss.phase.kind == BossPhaseKind::Boiler && !mfh::any_car(boss) && boss.phase.ticks >= mfh::kBoilerWorthTicks;
}

std::int32_t boiler_blast_bonus(const Game& game, const BossState& boss, std::span<const GridCell> cells) {
    if (!boiler_worth_aiming(boss) || boss.invulnerable != 0) return 0;
    for (const GridCell c : locomotive_cells(game.width, game.height, boss))
        if (std::find(cells.begin(), cells.end(), c) != cells.end()) return mfh::kBoilerBonus;
    return 0;
}

std::int32_t rail_bomb_value(const BossState& boss, std::int32_t col, std::int32_t row, std::uint32_t steps) {
    // The speed test also protects the division below.
    if (mfh::bomb_riding(boss) || !mfh::any_car(boss) || boss.cells.empty() || boss.counters[kTrainSpeed] == 0)
        return 0;
    const auto g = mfh::steps_to_departure(boss);
    if (!g) return 0;
    const auto on_route = std::find(boss.cells.begin(), boss.cells.end(), GridCell{col, row});
    if (on_route == boss.cells.end()) return 0;
    const std::int64_t i = on_route - boss.cells.begin();
    const GridCell first = boss.cells.front();
    // Distance until the locomotive's front, not its centre, reaches the cell: the way to the
    // first route cell, 256 for each cell after it, less the front half. One cell before the route
    // and with i = 4 that is 256 + 1024 - 512 = 768, or 48 steps at speed 16.
    const std::int64_t d = std::llabs(std::int64_t{cell_centre(first.col)} - boss.x) +
                           std::llabs(std::int64_t{cell_centre(first.row)} - boss.y) + 256 * i - mfh::kHeadHalf;
    // Counted from now, like steps: with 40 steps to departure and the 48 above, the front arrives
    // at step 88.
    const std::int64_t m = *g + std::max<std::int64_t>(0, d) / boss.counters[kTrainSpeed];
    const std::int64_t t = steps;
    if (t >= m || m - t < 30 || m - t > 125) return 0;
    const std::int32_t value = m > boss.invulnerable ? mfh::kRailBombBonus : 0;
    // Steps before the whistle begins. While it whistles or runs this is 0, so only the 98 steps
    // of distance can still give the cell a value.
    const std::int64_t calm = std::max<std::int64_t>(0, *g - boss.counters[kTrainDepartureWarning]);
    return t < calm || m - t >= 98 ? value : 0;
}

void train_exits(const Game& game, const BossState& boss, std::vector<GridCell>& exits) {
    const BossPhaseKind k = boss.phase.kind;
    const bool speed = boss.counters[kTrainSpeed] != 0;
    const bool coming = ((k == BossPhaseKind::Whistle || k == BossPhaseKind::Run || k == BossPhaseKind::Vent) && speed) ||
                        (k == BossPhaseKind::Dock && speed && boss.counters[kTrainDepartureWarning] != 0);
    if (!coming || boss.cells.empty() || mfh::bomb_riding(boss)) return;
    if (mfh::any_car(boss)) {
        // With cars left, a goal is given only during the stop or the steam; once the whistle
        // sounds the bots are no longer sent onto the rails.
        if ((k == BossPhaseKind::Dock || k == BossPhaseKind::Vent) && boss.cells.size() >= 3) exits.push_back(boss.cells[2]);
        return;
    }
    const GridCell e = boss.cells.back();
    // A route of one cell has no cell before its end, so the direction of arrival is taken from
    // the locomotive's cell.
    const GridCell p = boss.cells.size() >= 2 ? boss.cells[boss.cells.size() - 2] : GridCell{cell_of(boss.x), cell_of(boss.y)};
    const bool vertical = std::abs(e.col - p.col) < std::abs(e.row - p.row);
    // The goals lie across the line of arrival. Arriving at 10, 5 from 9, 5 tries 10, 3 first and
    // then 10, 7; the first free one is the only one given.
    const GridCell candidates[2] = {vertical ? GridCell{e.col - 2, e.row} : GridCell{e.col, e.row - 2},
                                    vertical ? GridCell{e.col + 2, e.row} : GridCell{e.col, e.row + 2}};
    for (const GridCell c : candidates) {
        if (!in_grid(game, c.col, c.row)) continue;
        const TileKind t = game.tiles[cell_index(game, c.col, c.row)].kind;
        if (t == TileKind::Floor || t == TileKind::ItemTile) {
            exits.push_back(c);
            return;
        }
    }
}

std::optional<GridCell> train_takes_bomb(const Game& game, const BossState& boss, const Bomb& bomb,
                                         std::uint32_t eta) {
    if (game.mode == Mode::BattleRoyale || !is_live(bomb.state) || bomb.remote || bomb.barrel) return std::nullopt;
    const GridCell cell{cell_of(bomb.x), cell_of(bomb.y)};
    if (!in_grid(game, cell.col, cell.row) || rail_links(trick_grid(game), cell.col, cell.row) == 0) return std::nullopt;
    if (!mfh::any_car(boss) || mfh::bomb_riding(boss) || boss.cells.empty()) return std::nullopt;
    const auto g = mfh::steps_to_departure(boss);
    // A train that leaves when the bomb goes off, or later, cannot reach it in time.
    if (!g || *g >= eta) return std::nullopt;
    BossState copy = boss;
    const std::int32_t speed = std::max<std::int32_t>(copy.counters[kTrainSpeed], 1);
    const std::uint32_t end = std::min(eta, mfh::kLongestFollow);
    // The train takes the bomb as the running train does: in the box round
    // the locomotive, with fuse enough left and the train out of its
    // protection.
    for (std::uint32_t k = static_cast<std::uint32_t>(*g) + 1; k < end; ++k) {
        const bool arrived = advance_locomotive(copy, speed);
        const bool protected_then = boss.invulnerable >= k;
        if (!protected_then && eta - k >= mfh::kShortestSwallowFuse && mfh::in_head_box(copy, bomb.x, bomb.y)) {
            const TrainPlacements placed = train_car_positions(copy);
            // The living car with the lowest index carries the bomb, and its cell is the one at
            // the step of the swallowing, not at the explosion.
            for (std::size_t e = 1; e < kTrainPieces; ++e)
                if (placed[e].facing != kNoPiece) return GridCell{cell_of(placed[e].x), cell_of(placed[e].y)};
            return std::nullopt;
        }
        // Tested after the box, so a bomb reached on the very step of arrival is still taken.
        if (arrived) break;
    }
    return std::nullopt;
}

}  // namespace kestrova::core
