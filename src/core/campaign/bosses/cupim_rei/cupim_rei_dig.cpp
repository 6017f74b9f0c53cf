// The termite king under the floor: where it digs to and how fast, when it
// turns away from a ceiling about to fall, and when it comes up. No random
// draws: the burrow follows from the record and the arena alone.
#include <algorithm>
#include <cstdlib>

#include "core/campaign/bosses/cupim_rei/cupim_rei_brain.hpp"
#include "core/game/player_turn.hpp"
#include "core/tricks/trick_common.hpp"

namespace kestrova::core::cupim_rei {

namespace {

// At 256 units a cell this is the centre of cell 2, so a 3 x 3 body there covers cells 1 to 3 and
// leaves the border cell 0 free.
constexpr std::int32_t kEdgeKeep = 640;        // two and a half cells
constexpr std::uint16_t kDigCueEvery = 84;
constexpr std::uint16_t kMealGiveUp = 900;     // burrowed steps before a meal out of reach is dropped
constexpr std::int32_t kFleeNear = 2;
constexpr std::int32_t kFleeCells = 4;

// Widening the first operand makes each subtraction 64-bit, so coordinates far apart cannot
// overflow it.
std::int64_t manhattan(Position a, Position b) {
    return std::abs(std::int64_t{a.x} - b.x) + std::abs(std::int64_t{a.y} - b.y);
}

bool living(const Player& p) { return p.alive && !p.downed(); }

void cue_dig(Game& game, GridCell at) { game.events.push_back(ev::BossCue{BossKind::CupimRei, kCueDig, at.col, at.row}); }

// The centre farthest from every miner (the nearest of them counts), the
// nearest to the boss among equals: where it keeps away from them for a
// while. A centre whose 3 x 3 holds a prop is passed over.
Position roam_goal(const Game& game, const BossState& boss) {
    std::optional<Position> best;
    std::int64_t best_far = 0, best_near = 0;
    const Position at{boss.x, boss.y};
    for (std::int32_t r = 2; r <= game.height - 3; ++r)
        for (std::int32_t c = 2; c <= game.width - 3; ++c) {
            bool prop = false;
            for (std::int32_t pr = r - 1; pr <= r + 1 && !prop; ++pr)
                for (std::int32_t pc = c - 1; pc <= c + 1; ++pc)
                    if (game.tiles[cell_index(game, pc, pr)].kind == TileKind::Prop) prop = true;
            if (prop) continue;
            const Position centre = centre_point({c, r});
            // With no living miner `far` stays 0 for every centre, and the choice falls to the one
            // nearest the boss. dig_step asks again on each shy step, so the goal shifts as the
            // miners move.
            std::int64_t far = 0;
            bool any = false;
            for (const Player& p : game.players) {
                if (!living(p)) continue;
                const std::int64_t d = manhattan(centre, {p.x, p.y});
                far = any ? std::min(far, d) : d;
                any = true;
            }
            const std::int64_t near = manhattan(at, centre);
            if (!best || far > best_far || (far == best_far && near < best_near)) {
                best = centre;
                best_far = far;
                best_near = near;
            }
        }
    // Reached when the arena is under five cells in either direction or each 3 x 3 holds a prop;
    // dig_toward then holds this point to the bounds.
    return best.value_or(Position{kEdgeKeep, kEdgeKeep});
}

// Comes up under the nearest miner a move can strike once it is close
// enough, unless a ceiling is about to fall near it.
bool ambush(Game& game, BossState& boss, const move::Bote& bote) {
    // Tested from the cell the boss has just dug to, so a fleeing step that carries it clear of
    // the cracked prop can still end in a bulge.
    if (flee_point(game, boss_cell(boss))) return false;
    // The hunt also follows miners in their grace steps, but a bulge needs one that can be struck.
    // Reach is counted in whole cells, diagonals included, so an `alcance` of 1 takes in all eight
    // neighbours. When start_bulge refuses, the hunt goes on.
    const std::optional<std::uint8_t> slot = closest_player(game, {boss.x, boss.y}, true);
    if (!slot) return false;
    const Player& p = game.players[*slot];
    if (chebyshev({cell_of(p.x), cell_of(p.y)}, boss_cell(boss)) > bote.alcance) return false;
    return start_bulge(game, boss, bote.aviso, false);
}

void dig(BossState& boss, Position goal, std::int32_t velocidade, const DigBounds& bounds) {
    const Position to = dig_toward({boss.x, boss.y}, goal, dig_speed(velocidade), bounds);
    boss.x = to.x;
    boss.y = to.y;
}

}  // namespace

DigBounds dig_bounds(const Game& game) {
    // An arena too small for the margins keeps the body on its middle.
    const auto span = [](std::int32_t size, std::int32_t& lo, std::int32_t& hi) {
        // A size of 13 gives 640 to 2688, the centres of cells 2 and 10. A size of 4 gives a `hi`
        // of 384, below `lo`, so both become 512. `lo` must not exceed `hi`, because std::clamp in
        // dig_toward is undefined for a reversed range.
        lo = kEdgeKeep;
        hi = size * kCellUnits - kEdgeKeep;
        if (hi < lo) lo = hi = size * kCellUnits / 2;
    };
    DigBounds b;
    span(game.width, b.x0, b.x1);
    span(game.height, b.y0, b.y1);
    return b;
}

Position dig_toward(Position from, Position target, std::int32_t speed, const DigBounds& bounds) {
    const std::int64_t tx = std::clamp(target.x, bounds.x0, bounds.x1), ty = std::clamp(target.y, bounds.y0, bounds.y1);
    const std::int64_t dx = tx - from.x, dy = ty - from.y;
    const auto step = [&](std::int64_t d) { return static_cast<std::int32_t>(d < 0 ? -std::min<std::int64_t>(speed, -d) : std::min<std::int64_t>(speed, d)); };
    // The axis is chosen afresh each step: 12 units across and 8 down at speed 4 go across,
    // across, down, across, down. The last step on an axis is cut to what is left, so the target
    // is met exactly and the position then comes back unchanged.
    if (dx != 0 && std::abs(dx) >= std::abs(dy)) return {from.x + step(dx), from.y};
    if (dy != 0) return {from.x, from.y + step(dy)};
    return from;
}

std::optional<std::uint8_t> closest_player(const Game& game, Position at, bool only_hittable) {
    std::optional<std::uint8_t> best;
    std::int64_t best_d = 0;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        if (!living(p) || (only_hittable && (p.protect_timer != 0 || !touchable(p)))) continue;
        const std::int64_t d = manhattan(at, {p.x, p.y});
        if (!best || d < best_d) {
            best = static_cast<std::uint8_t>(s);
            best_d = d;
        }
    }
    return best;
}

std::optional<Position> flee_point(const Game& game, GridCell cell) {
    const auto* props = trick_state_as<trick_state::Escorada>(game);
    if (!props) return std::nullopt;
    const CrackedProp* near = nullptr;
    std::int32_t near_d = 0;
    for (const CrackedProp& p : props->props_hit) {
        const std::int32_t d = chebyshev(cell, {p.column, p.row});
        if (d <= kFleeNear && (!near || d < near_d)) {
            near = &p;
            near_d = d;
        }
    }
    if (!near) return std::nullopt;
    const std::int32_t dx = cell.col - near->column, dy = cell.row - near->row;
    // A prop at (5, 5) with the boss at (6, 5) gives (10, 5); standing on the prop's own cell is a
    // tie and goes right. The goal may lie beyond the walls, as dig_toward holds it to the bounds.
    if (std::abs(dx) >= std::abs(dy)) return centre_point({cell.col + (dx < 0 ? -kFleeCells : kFleeCells), cell.row});
    return centre_point({cell.col, cell.row + (dy < 0 ? -kFleeCells : kFleeCells)});
}

void dig_step(Game& game, BossState& boss, const BossSpec& def) {
    boss.hidden = true;
    // Stops at 65535 instead of wrapping to 0, which would make a long burrow look new to the meal
    // limit below.
    if (boss.counters[kBurrowed] < 65535) ++boss.counters[kBurrowed];
    if (boss.counters[kDigCue] > 0) --boss.counters[kDigCue];
    const Position before{boss.x, boss.y};
    const DigBounds bounds = dig_bounds(game);

    if (boss.counters[kMode] == kToMeal) {
        const move::Comer* comer = first_comer(boss, def);
        const bool lost = !comer || boss.markers.empty() || !boss.spot || boss.counters[kBurrowed] > kMealGiveUp;
        // The front marker is read only once the list is known to hold one. The prop must also
        // still stand: if it is gone before the boss arrives, the meal is dropped for the next
        // move.
        const GridCell prop = lost ? GridCell{} : GridCell{boss.markers.front().col, boss.markers.front().row};
        if (lost || !in_grid(game, prop.col, prop.row) ||
            game.tiles[cell_index(game, prop.col, prop.row)].kind != TileKind::Prop)
            return next_dig_move(game, boss, def);
        const Position meal = centre_point(*boss.spot);
        dig(boss, flee_point(game, boss_cell(boss)).value_or(meal), comer->velocidade, bounds);
        // Exact equality can be asked for because the last underground step is shortened to fit.
        // If start_bulge refuses, the boss tries again on later steps until kMealGiveUp ends the
        // meal.
        if (Position{boss.x, boss.y} == meal && start_bulge(game, boss, comer->aviso, true)) return;
    } else {
        const move::Bote* bote = first_bote(boss, def);
        if (!bote) return next_dig_move(game, boss, def);
        // Read before the countdown, so the step that takes the counter from 1 to 0 still roams
        // and hunting starts on the one after. Fleeing steps use up the shy time too; steps toward
        // a meal do not.
        const std::uint16_t shy = boss.counters[kShy];
        if (shy > 0) --boss.counters[kShy];
        if (const std::optional<Position> away = flee_point(game, boss_cell(boss))) {
            dig(boss, *away, bote->velocidade, bounds);
            if (shy == 0 && boss.counters[kBulgeWait] == 0 && ambush(game, boss, *bote)) return;
        } else if (shy != 0) {
            dig(boss, roam_goal(game, boss), bote->velocidade, bounds);
        } else if (const std::optional<std::uint8_t> slot = closest_player(game, before, false)) {
            const Player& p = game.players[*slot];
            dig(boss, {p.x, p.y}, bote->velocidade, bounds);
            if (boss.counters[kBulgeWait] == 0 && ambush(game, boss, *bote)) return;
        }
    }

    // Standing still keeps the old heading and sounds nothing, though the wait for the next cue
    // has already counted down above.
    if (Position{boss.x, boss.y} == before) return;
    if (boss.counters[kDigCue] == 0) {
        boss.counters[kDigCue] = kDigCueEvery;
        cue_dig(game, boss_cell(boss));
    }
    const std::int64_t mx = std::int64_t{boss.x} - before.x, my = std::int64_t{boss.y} - before.y;
    if (std::abs(mx) < std::abs(my)) boss.heading = my > 0 ? Dir::Down : Dir::Up;
    else boss.heading = mx < 0 ? Dir::Left : Dir::Right;
}

}  // namespace kestrova::core::cupim_rei
