/*
 * Yields one forecast per call: the walk's index moves down the bomb list, bombs that do not count
 * or lie too far off are skipped, and the next one has its time, final cell and blast worked out.
 * A flying bomb is followed to its landing; for others the match's trick, then its second one, may
 * move the cell. The blast comes last because it depends on the cell so found. The match is only
 * read, so the walk is the sole state carried between calls.
 */
#include "core/bots/blast_forecast.hpp"

#include <algorithm>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_tricks.hpp"
#include "core/game/bombs.hpp"
#include "core/game/explosions.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/termal.hpp"

namespace kestrova::core {

namespace {

// Caps how far belts and trolleys are replayed, not the forecast time: a fuse of 900 is replayed
// for 600 steps yet still reports 900.
constexpr std::uint32_t kHorizon = 600;
constexpr std::int32_t kNearMargin = 16;

// The asking slot's own bombs count at any age; the minimum age holds back only those of other
// slots.
bool counts(const Bomb& b, const BlastForecastWalk& walk) {
    const BombState& s = b.state;
    const bool state_ok = is_live(s) || std::holds_alternative<bomb_state::Boarded>(s) ||
                          (walk.flying_count && std::holds_alternative<bomb_state::Flying>(s));
    if (!state_ok) return false;
    return b.owner == walk.slot || b.age >= walk.min_bomb_age;
}

std::uint32_t bomb_time(const Bomb& b, const BlastForecastWalk& walk) {
    if (!b.remote) return b.fuse;
    if (b.owner == walk.judged_slot) return (walk.firing_old && b.age > 359) ? 0 : 120;
    // The owner is tested first because shifting a 32-bit mask by 32 or more is undefined.
    if (b.owner < 32 && ((walk.remote_mask >> b.owner) & 1u)) return 120;
    return 12;
}

// A bomb of range 3 has a reach of 3 + 16 = 19, so it is passed by from distance 20 on. One on a
// trick cell is kept however far away, since it may be moved.
bool passes_by(const Game& game, const Bomb& b, const CellRect& near) {
    if (!std::holds_alternative<bomb_state::Lying>(b.state)) return false;
    const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
    // The distance first, the cheaper question: a near bomb needs no look at its cell.
    if (rect_distance(near, c, r) <= std::min<std::int32_t>(b.range, 64) + kNearMargin) return false;
    return trick_cell(game, c, r).tag == TrickTag::None;
}

bool far_away(const Game& game, const Bomb& b, const BlastForecastWalk& walk) {
    return walk.near && passes_by(game, b, *walk.near);
}

// The vent under a lying bomb flings it before its fuse ends.
bool vent_rule(const Game& game, const Bomb& b, GridCell& cell, std::uint32_t& eta) {
    if (!std::holds_alternative<bomb_state::Lying>(b.state) || game.mode == Mode::BattleRoyale) return false;
    if (!in_grid(game, cell.col, cell.row) || tile_at(game, cell.col, cell.row).kind == TileKind::Wall) return false;
    const TrickCell tc = trick_cell(game, cell.col, cell.row);
    if (tc.tag != TrickTag::Vent || tc.second > 3) return false;
    // An eruption no earlier than the blast changes nothing. Otherwise the flight is added to the
    // fuse: with 100 steps left, an eruption in 40 and a flight of 30, the result is 130.
    if (steps_to_eruption(game, tc.first) >= eta) return false;
    const FlightLanding land = flight_landing(game, cell.col, cell.row, static_cast<Dir>(tc.second), 4, 0, 0);
    cell = {land.col, land.row};
    eta += land.steps;
    return true;
}

// Cell and time are written only when the result is true, so after false the caller can try the
// second trick on unchanged values.
bool trick_rule(const Game& game, Trick trick, const Bomb& b, std::uint32_t horizon, GridCell& cell,
                std::uint32_t& eta) {
    switch (trick) {
        case Trick::Termal: return vent_rule(game, b, cell, eta);
        case Trick::Britagem: {
            const auto at = belt_replay(game, b, horizon);
            if (!at || *at == cell) return false;
            cell = *at;
            return true;
        }
        case Trick::Ramal: {
            std::optional<GridCell> at;
            if (is_live(b.state) && !b.remote && !b.barrel) at = locomotive_follow(game, b, eta);
            if (!at) at = trolley_replay(game, b, horizon);
            if (!at || *at == cell) return false;
            cell = *at;
            return true;
        }
        default: return false;
    }
}

}  // namespace

bool next_blast_forecast(const Game& game, BlastForecastWalk& walk, BlastForecast& out) {
    while (walk.next < game.bombs.size()) {
        // Advanced before the bomb is judged, so that skipped bombs are not met again and the next
        // call resumes after this one.
        const std::size_t index = walk.next++;
        const Bomb& b = game.bombs[index];
        if (!counts(b, walk) || far_away(game, b, walk)) continue;
        std::uint32_t eta = bomb_time(b, walk);
        const std::uint32_t horizon = std::min(eta, kHorizon);
        GridCell cell{cell_of(b.x), cell_of(b.y)};
        if (const auto* fly = std::get_if<bomb_state::Flying>(&b.state)) {
            if (walk.follow_flying) {
                const FlightLanding land =
                    flight_landing(game, cell.col, cell.row, fly->dir, fly->hops_left, fly->cells_flown, fly->progress);
                cell = {land.col, land.row};
                eta = sat_add(eta, land.steps);
            }
        } else if (!trick_rule(game, game.trick, b, horizon, cell, eta) && game.second_trick &&
                   *game.second_trick != game.trick) {
            trick_rule(game, *game.second_trick, b, horizon, cell, eta);
        }
        // With a cap of 5, another slot's bomb of range 8 is forecast with 5, while the judged
        // slot's keeps 8.
        const std::uint8_t range = b.owner == walk.judged_slot ? b.range : std::min(b.range, walk.range_cap);
        blast_cells_into(game, cell.col, cell.row, range, b.pierce, out.blast);
        out.cell = cell;
        out.eta = eta;
        out.fuse = b.remote ? kNever : eta;
        out.flame = b.powder ? kPowderFlameSteps : kFlameSteps;
        out.bomb = index;
        out.remote = b.remote;
        return true;
    }
    return false;
}

ForecastPassBy forecast_pass_by(const Game& game, const Bomb& b) {
    ForecastPassBy p;
    p.cell = {cell_of(b.x), cell_of(b.y)};
    p.reach = std::min<std::int32_t>(b.range, 64) + kNearMargin;
    p.may = std::holds_alternative<bomb_state::Lying>(b.state) && trick_cell(game, p.cell.col, p.cell.row).tag == TrickTag::None;
    return p;
}

bool blast_reaches_lever(const Game& game, const Bomb& bomb) {
    const BlastArms arms = blast_arms(game, cell_of(bomb.x), cell_of(bomb.y), bomb.range, bomb.pierce);
    for (const Arm& arm : arms) {
        for (const ArmCell& c : arm) {
            if (c.effect == ArmEffect::TileHit && in_grid(game, c.x, c.y) &&
                tile_at(game, c.x, c.y).kind == TileKind::Lever)
                return true;
        }
    }
    return false;
}

}  // namespace kestrova::core
