/*
 * Reads the reach map, the hazard map and the list of other players to pick a bot's next
 * direction, to test whether its goal still holds, and to answer when to flee, lay a bomb or set
 * off a remote one. Nearly everything here is a pure query over the match. The exceptions are a
 * hint that writes the caller's action bits and wait, and the chain search, which works in lists
 * kept for each thread. A cell's index in the reach window is also used on the hazard arrays, so
 * both maps have to cover the same window.
 */
#include "core/bots/bot_moves.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/bots/bomb_score.hpp"
#include "core/campaign/levels/campaign_queries.hpp"
#include "core/game/player_turn.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::core {

namespace {

// Kinds 0 to 3 are the dig goals, and their values are cast straight to directions further down,
// so their order has to match Dir.
bool is_dig_goal(BotGoalKind k) { return static_cast<std::uint8_t>(k) <= 3; }

std::uint8_t first_dir_at(const BotReach& reach, GridCell c) {
    return reach.window.contains(c.col, c.row) ? reach.first_dir[reach.window.index(c.col, c.row)] : kNoDir;
}

// Kept for each thread between calls so that the chain search reuses its memory; a call clears the
// lists before filling them.
struct DetonateScratch {
    std::vector<GridCell> burn;
    std::vector<GridCell> work;
    BlastCells blast;
};
DetonateScratch& detonate_scratch() {
    thread_local DetonateScratch scratch;
    return scratch;
}

// Where several live bombs share a cell, the first in list order answers.
const Bomb* first_lying_at(const Game& game, GridCell c) {
    for (const Bomb& b : game.bombs) {
        if (is_live(b.state) && cell_of(b.x) == c.col && cell_of(b.y) == c.row) return &b;
    }
    return nullptr;
}

}  // namespace

// Skips the asking slot and the dead, and stops adding once the fixed list is full. A player that
// is no bot, or a bot without a goal, keeps has_goal false, so its goal cell must not be read as a
// target.
BotOthers bot_others(const Game& game, std::uint8_t slot) {
    BotOthers out;
    for (const Player& p : game.players) {
        if (!p.alive || p.slot == slot || out.count == out.list.size()) continue;
        BotOther& o = out.list[out.count++];
        o.cell = {cell_of(p.x), cell_of(p.y)};
        o.slot = p.slot;
        o.has_goal = p.bot && has_goal(*p.bot);
        o.goal = o.has_goal ? GridCell{p.bot->goal.col, p.bot->goal.row} : GridCell{};
    }
    return out;
}

bool taken_by_other(const BotOthers& others, GridCell c) {
    return std::any_of(others.begin(), others.end(), [&](const BotOther& o) { return o.cell == c || (o.has_goal && o.goal == c); });
}
bool headed_by_other(const BotOthers& others, GridCell c) {
    return std::any_of(others.begin(), others.end(), [&](const BotOther& o) { return o.has_goal && o.goal == c; });
}
// Starts from the cap, so the result never exceeds it even when the points all lie further away.
// Subtracts in 32 bits and thus also serves points that do not fit the 16-bit lanes.
std::int32_t BotQuiet::distance_wide(GridCell c) const {
    std::int32_t best = cap_;
    const auto towards = [&](GridCell p) {
        const std::int32_t dc = c.col - p.col, dr = c.row - p.row;
        best = std::min(best, (dc < 0 ? -dc : dc) + (dr < 0 ? -dr : dr));
    };
    for (const BotOther& o : *others_) {
        towards(o.cell);
        if (o.has_goal) towards(o.goal);
    }
    return best;
}

std::int32_t BotQuiet::distance(GridCell c) const {
#if defined(__SSE2__)
    if (count_ == 0) return cap_;
    // Inside the narrow range two coordinates differ by at most 8191 + 8192 = 16383, so both parts
    // add up to 32766 at most and still fit a signed 16-bit lane. Anything wider would wrap and
    // give a false minimum.
    if (wide_ || c.col < -kNarrow || c.col >= kNarrow || c.row < -kNarrow || c.row >= kNarrow) return distance_wide(c);
    // Eight points a block: each part's size as the larger of it and its
    // negation, and the least sum kept lane by lane, then across the lanes.
    const __m128i qc = _mm_set1_epi16(static_cast<std::int16_t>(c.col));
    const __m128i qr = _mm_set1_epi16(static_cast<std::int16_t>(c.row));
    const __m128i zero = _mm_setzero_si128();
    __m128i best = _mm_set1_epi16(0x7FFF);
    // The aligned loads need b to be a multiple of eight and the columns to be 16-byte aligned.
    // Whole blocks are read, which is why the constructor pads the last one.
    for (std::size_t b = 0; b < count_; b += kBlock) {
        const __m128i dc = _mm_sub_epi16(qc, _mm_load_si128(reinterpret_cast<const __m128i*>(col_.data() + b)));
        const __m128i dr = _mm_sub_epi16(qr, _mm_load_si128(reinterpret_cast<const __m128i*>(row_.data() + b)));
        const __m128i sum = _mm_add_epi16(_mm_max_epi16(dc, _mm_sub_epi16(zero, dc)),
                                          _mm_max_epi16(dr, _mm_sub_epi16(zero, dr)));
        best = _mm_min_epi16(best, sum);
    }
    // Folds the eight lanes into lane 0: swapping the 64-bit halves, then the 32-bit neighbours,
    // then the low 16-bit pair, and keeping the minimum after each swap.
    best = _mm_min_epi16(best, _mm_shuffle_epi32(best, 0x4E));
    best = _mm_min_epi16(best, _mm_shuffle_epi32(best, 0xB1));
    best = _mm_min_epi16(best, _mm_shufflelo_epi16(best, 0xB1));
    const auto nearest = static_cast<std::int16_t>(_mm_cvtsi128_si32(best) & 0xFFFF);
    return std::min<std::int32_t>(cap_, nearest);
#else
    return distance_wide(c);
#endif
}

// Collects cells and goals, then pads: three others of whom two have goals give 5 points and 3
// copies of the first. One other without a goal is enough to lower the cap to 99. Padding with a
// truncated copy of a wide point does no harm, since wide_ stays set once set and the columns are
// then not used.
BotQuiet::BotQuiet(const BotOthers& others) : others_(&others) {
    for (const BotOther& o : others) {
        add(o.cell);
        if (o.has_goal) add(o.goal);
        else cap_ = 99;
    }
    if (count_ == 0) {
        cap_ = 99;
        return;
    }
    while (count_ % kBlock != 0) add({col_[0], row_[0]});
}

// Clears only the marks of this window's cells; those beyond hold old values and must not be read.
// The picture keeps a pointer to the list for cells outside the window, so the list has to outlive
// it.
void picture_others(const BotOthers& others, const BotWindow& window, BotOthersPicture& out) {
    out.window = window;
    out.others = &others;
    std::fill_n(out.marks.begin(), window.size(), std::uint8_t{0});
    for (const BotOther& o : others) {
        if (window.contains(o.cell.col, o.cell.row)) out.marks[window.index(o.cell.col, o.cell.row)] |= 1;
        if (o.has_goal && window.contains(o.goal.col, o.goal.row)) out.marks[window.index(o.goal.col, o.goal.row)] |= 2;
    }
}

bool taken_by_other(const BotOthersPicture& picture, GridCell c) {
    if (!picture.window.contains(c.col, c.row)) return taken_by_other(*picture.others, c);
    return picture.marks[picture.window.index(c.col, c.row)] != 0;
}

bool headed_by_other(const BotOthersPicture& picture, GridCell c) {
    if (!picture.window.contains(c.col, c.row)) return headed_by_other(*picture.others, c);
    return (picture.marks[picture.window.index(c.col, c.row)] & 2) != 0;
}

// The slot breaks ties in one direction only: with slots 1 and 2 both three cells away, slot 2 is
// told the other is closer and slot 1 is not, so the two do not both give way.
bool other_closer(const BotOthers& others, GridCell own, std::uint8_t slot, GridCell c) {
    const std::int32_t mine = manhattan(own, c);
    return std::any_of(others.begin(), others.end(), [&](const BotOther& o) {
        const std::int32_t d = manhattan(o.cell, c);
        return d < mine || (d == mine && o.slot < slot);
    });
}

std::uint8_t centring_dir(Position pos, std::uint32_t speed) {
    const auto d = centre_dir(pos.x, pos.y, static_cast<std::int32_t>(std::max<std::uint32_t>(speed, 1)));
    return d ? static_cast<std::uint8_t>(*d) : kNoDir;
}

// Within one step's travel counts as centred, since a walker could otherwise step back and forth
// over the exact middle. At speed 12 an offset of 12 on either axis passes and 13 does not; a
// speed of 0 is treated as 1.
bool centred(Position pos, std::uint32_t speed) {
    const std::int32_t ox = std::abs(lane_offset(pos.x)), oy = std::abs(lane_offset(pos.y));
    return static_cast<std::uint32_t>(std::max(ox, oy)) <= std::max<std::uint32_t>(speed, 1);
}

std::uint8_t bot_path_dir(GridCell own, Position pos, std::uint32_t speed, const BotReach& reach, GridCell cell) {
    if (cell == own) return centring_dir(pos, speed);
    return first_dir_at(reach, cell);
}

// Unlike bot_path_dir, gives no direction on the bot's own cell, even off centre.
std::uint8_t bot_dir_from_map(GridCell own, const BotReach& reach, GridCell cell) {
    if (cell == own) return kNoDir;
    return first_dir_at(reach, cell);
}

std::uint8_t bot_dir_toward(GridCell own, Position pos, std::uint32_t speed, const BotReach& reach, const BotGoal& goal) {
    const GridCell cell{goal.col, goal.row};
    // A dig goal is the cell to stand on plus a side to push at. The bot must first line up across
    // the digging direction: for DigUp an x offset of 64 lets it push up, while 65 sends it
    // sideways towards the middle of the lane.
    if (is_dig_goal(goal.kind) && cell == own) {
        const bool vertical = goal.kind == BotGoalKind::DigUp || goal.kind == BotGoalKind::DigDown;
        const std::int32_t dx = lane_offset(pos.x), dy = lane_offset(pos.y);
        if (std::abs(vertical ? dx : dy) < 65) return static_cast<std::uint8_t>(goal.kind);
        if (vertical) return static_cast<std::uint8_t>((pos.x & 255) <= 128 ? Dir::Right : Dir::Left);
        return static_cast<std::uint8_t>(dy <= 0 ? Dir::Down : Dir::Up);
    }
    if (cell != own) return first_dir_at(reach, cell);
    return centring_dir(pos, speed);
}

std::uint8_t bot_hint_dir(const BotReach& reach, const BotHazards& hazards, GridCell own, Position pos,
                          std::uint32_t speed, bool may_bomb, std::uint8_t& action_bits, std::uint8_t& wait,
                          std::uint8_t bomb_cooldown, const std::optional<BotHint>& hint) {
    if (!hint) return kRefusedDir;
    if (hint->tag == 0) {
        const GridCell c = hint->cell;
        if (!hazards.window.contains(c.col, c.row) || !reach.window.contains(c.col, c.row)) return kRefusedDir;
        // One index serves both maps, which is right only while the reach and hazard windows are
        // the same.
        const std::size_t i = reach.window.index(c.col, c.row);
        const std::uint32_t a = reach.arrive[i];
        if (a == kNever) return kRefusedDir;
        const std::uint32_t from = hazards.danger_from[i];
        // Refuses a cell whose danger starts up to 48 steps after arrival or ended less than 9
        // steps before it. With danger from 100 to 130, arrivals 52 to 138 are refused, while 51
        // and 139 pass. The 64-bit sum and sat_add keep late times, kForever among them, from
        // wrapping to small ones.
        if (from != kNever && std::uint64_t{a} + 48 >= from && sat_add(hazards.danger_until[i], 8) >= a) return kRefusedDir;
        return c == own ? centring_dir(pos, speed) : reach.first_dir[i];
    }
    if (hint->tag == 1) {
        // The bomb hint stands the bot still whether or not it may bomb; only the action bit and
        // the new wait depend on may_bomb.
        if (may_bomb) {
            action_bits |= input::kAction;
            wait = bomb_cooldown;
        }
        return kNoDir;
    }
    return hint->dir;
}

bool bot_goal_valid(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotReach& reach,
                    const BotHazards& hazards, const BotZone& zone, const BotGoal& goal) {
    const GridCell own{cell_of(pos.x), cell_of(pos.y)};
    const GridCell cell{goal.col, goal.row};
    // On the goal's own cell, digging and rescuing go on until the timer runs out, because the
    // work is done standing there. Other goals end as soon as the bot is centred, and off centre
    // they last long enough to finish the walk in.
    if (cell == own) {
        if (is_dig_goal(goal.kind) || goal.kind == BotGoalKind::Rescue) {
            if (goal.timer == 0) return false;
        } else if (centred(pos, speed) || goal.timer == 0) {
            return false;
        }
    } else if (goal.timer == 0) {
        return false;
    }
    if (goal.kind == BotGoalKind::Flee) return false;
    // Drops a goal outside the zone unless it brings the bot nearer to it, so a bot caught far
    // outside can still head back in stages.
    if (zone.state != BotZoneState::NoZone && !rect_contains(zone.rect, cell.col, cell.row) &&
        zone_no_closer(cell, own, zone.rect))
        return false;
    if (!reach.window.contains(cell.col, cell.row)) return false;
    const std::size_t i = reach.window.index(cell.col, cell.row);
    if (reach.arrive[i] == kNever) return false;
    // A cell that is ever dangerous, or caged, ends the goal, with one exception: laying a bomb
    // against a living campaign boss. There the danger must miss the arrival and the cell must
    // still have a positive boss value.
    if (!hazards.safe(i)) {
        const bool boss_fight = game.mode == Mode::Campaign && live_boss(game);
        if (goal.kind != BotGoalKind::LayBomb || !boss_fight) return false;
        if (danger_at_arrival(hazards, i, reach.arrive[i])) return false;
        if (boss_hazard_value(game, cell.col, cell.row, reach.arrive[i]) <= 0) return false;
    }
    if ((goal.kind == BotGoalKind::Wander || goal.kind == BotGoalKind::Hunt) && reach.via_cage[i]) return false;
    const Player& me = game.players[slot];
    const Tile t = tile_at(game, cell.col, cell.row);
    const auto* gold = mode_as<GoldRushState>(game);
    // Outside gold rush, and for slots past 3, the load counts as 0, which makes Bank invalid. The
    // slot test also keeps the bag index within 0 to 3.
    const std::uint32_t carried = gold && slot < 4 ? gold->bag[slot] : 0;
    switch (goal.kind) {
        case BotGoalKind::TakeItem: return t.kind == TileKind::ItemTile && static_cast<Item>(t.data) != Item::Curse;
        case BotGoalKind::TakeGold: return carried < 10 && gold_at(game, cell.col, cell.row) > 0;
        case BotGoalKind::Bank: return carried > 0;
        case BotGoalKind::DigUp:
        case BotGoalKind::DigDown:
        case BotGoalKind::DigLeft:
        case BotGoalKind::DigRight: {
            const Dir d = static_cast<Dir>(goal.kind);
            return me.pickaxe && tile_at(game, cell.col + dir_dx(d), cell.row + dir_dy(d)).kind == TileKind::Crate;
        }
        case BotGoalKind::Rescue: {
            for (const Player& p : game.players) {
                if (p.slot != slot && p.alive && p.team == me.team && p.downed() && GridCell{cell_of(p.x), cell_of(p.y)} == cell)
                    return true;
            }
            // With no downed teammate on the cell, one of the game's rescue points there still
            // keeps the goal alive.
            const auto points = rescue_points(game);
            return std::find(points.begin(), points.end(), std::optional<GridCell>{cell}) != points.end();
        }
        default: return true;
    }
}

bool bot_stand_ok(GridCell own, const BotReach& reach, const BotHazards& hazards, const BotOthers& others, GridCell cell) {
    if (cell == own) return true;
    return bot_cell_safe(reach, hazards, cell) && !taken_by_other(others, cell);
}

bool bot_cell_safe(const BotReach& reach, const BotHazards& hazards, GridCell cell) {
    if (!reach.window.contains(cell.col, cell.row)) return false;
    const std::size_t i = reach.window.index(cell.col, cell.row);
    return reach.arrive[i] != kNever && hazards.safe(i);
}

// Outside the play area the teammate must outlast the walk plus 180 steps of gas. Arrival in 20
// steps with a damage of 2 makes 400, so health has to be above 400. The sum saturates and the
// product is 64-bit, so a huge arrival cannot wrap into a small cost.
bool rescue_in_time(const Game& game, const BotReach& reach, const Player& teammate, std::uint32_t gas_damage) {
    const std::int32_t c = cell_of(teammate.x), r = cell_of(teammate.y);
    if (!outside_play_area(game, c, r)) return true;
    const std::uint32_t a = bot_arrive_at(reach, {c, r});
    return std::uint64_t{sat_add(a, 180)} * gas_damage < teammate.health;
}

// Equal distance counts as no closer: with both cells 3 away the answer is true. A cell inside the
// zone always gives false.
bool zone_no_closer(GridCell a, GridCell b, const CellRect& zone) {
    return !rect_contains(zone, a.col, a.row) && rect_distance(zone, a.col, a.row) >= rect_distance(zone, b.col, b.row);
}

// A narrower margin than the hint's: danger counts from 32 steps after arrival back to 8 steps
// before it. A caged cell without danger gives false here, so callers that care about cages must
// ask safe as well.
bool danger_at_arrival(const BotHazards& hazards, std::size_t i, std::uint32_t a) {
    const std::uint32_t from = hazards.danger_from[i];
    if (from == kNever) return false;
    return from <= std::uint64_t{a} + 32 && sat_add(hazards.danger_until[i], 8) >= a;
}

std::uint32_t bot_arrive_at(const BotReach& reach, GridCell cell) { return reach.arrival_at(cell.col, cell.row); }

// Takes the cheapest safe cell, and only without one the cell whose danger starts latest, ties
// going to the earlier arrival. A safe cell another player holds or heads for costs three cells
// more: at 16 steps a cell, an arrival of 20 becomes 68 and loses to a free cell at 60.
std::optional<GridCell> bot_flee_cell(const BotReach& reach, const BotHazards& hazards, const BotOthers& others,
                                      std::uint32_t spc) {
    std::optional<std::size_t> safe, fallback;
    std::uint32_t safe_cost = 0;
    const auto late = [&](std::size_t i) { return hazards.danger_from[i] == kNever ? kNever : hazards.danger_from[i]; };
    for (std::size_t i = 0; i < reach.window.size(); ++i) {
        const std::uint32_t a = reach.arrive[i];
        if (a == kNever) continue;
        if (hazards.safe(i)) {
            const std::uint32_t cost = taken_by_other(others, reach.window.cell(i)) ? sat_add(a, 3 * spc) : a;
            // A cost of 0 is the cell the bot already stands on, which is no place to flee to.
            if (cost == 0) continue;
            if (!safe || cost < safe_cost) safe = i, safe_cost = cost;
        } else if (!fallback || late(i) > late(*fallback) ||
                   (late(i) == late(*fallback) && a < reach.arrive[*fallback])) {
            fallback = i;
        }
    }
    if (safe) return reach.window.cell(*safe);
    if (fallback) return reach.window.cell(*fallback);
    return std::nullopt;
}

// Follows the chain from the slot's live remote bomb with the lowest id and decides from all the
// cells that would burn. The order of the tests matters: the bot's own cell burning forbids it,
// then a target in the fire allows it at any age, and only then do the waiting rules apply.
bool bot_should_detonate(const Game& game, std::uint8_t slot, std::span<const GridCell> targets) {
    const Bomb* oldest = nullptr;
    for (const Bomb& b : game.bombs) {
        if (b.owner == slot && b.remote && is_live(b.state) && (!oldest || b.id < oldest->id)) oldest = &b;
    }
    if (!oldest || slot >= game.players.size()) return false;
    DetonateScratch& s = detonate_scratch();
    s.burn.clear();
    s.work.clear();
    const GridCell bomb_cell{cell_of(oldest->x), cell_of(oldest->y)};
    s.work.push_back(bomb_cell);
    // Indexed because the body appends to the list: each newly burning cell with a live bomb joins
    // the work, and growth could invalidate iterators or references. The check against work keeps
    // bombs that reach each other from looping.
    for (std::size_t k = 0; k < s.work.size(); ++k) {
        const GridCell c = s.work[k];
        const Bomb* b = first_lying_at(game, c);
        if (!b) continue;
        for (const GridCell& x : blast_cells_view(game, c.col, c.row, b->range, b->pierce, s.blast)) {
            if (std::find(s.burn.begin(), s.burn.end(), x) != s.burn.end()) continue;
            s.burn.push_back(x);
            if (x != c && first_lying_at(game, x) && std::find(s.work.begin(), s.work.end(), x) == s.work.end())
                s.work.push_back(x);
        }
    }
    const Player& me = game.players[slot];
    const auto burns = [&](GridCell c) { return std::find(s.burn.begin(), s.burn.end(), c) != s.burn.end(); };
    if (burns({cell_of(me.x), cell_of(me.y)})) return false;
    for (const GridCell& t : targets) {
        if (burns(t)) return true;
    }
    // A target within 4 cells but not yet in the fire is worth waiting for until the bomb is 300
    // steps old.
    for (const GridCell& t : targets) {
        if (manhattan(t, bomb_cell) <= 4 && oldest->age < 300) return false;
    }
    const bool crate = std::any_of(s.burn.begin(), s.burn.end(), [&](GridCell c) { return tile_at(game, c.col, c.row).kind == TileKind::Crate; });
    const bool all_out = own_live_bombs(game.bombs, me) >= me.bombs;
    // Without a target in the fire, a bomb younger than 40 steps is kept. After that a burning
    // crate or having no bomb left to lay is reason enough, and from 300 steps on no reason is
    // needed.
    if (oldest->age < 40) return false;
    return oldest->age >= 300 || crate || all_out;
}

bool bot_waiting_remote(const Game& game, std::uint8_t slot) {
    if (game.mode != Mode::Campaign) return false;
    return std::any_of(game.bombs.begin(), game.bombs.end(), [&](const Bomb& b) {
        return b.owner == slot && b.remote && is_live(b.state) && b.age > 599;
    });
}

bool bot_bomb_roll(const Game& game, std::uint8_t slot, GridCell cell, std::span<const GridCell> targets,
                   std::uint8_t chance) {
    if (chance == 0 || outside_play_area(game, cell.col, cell.row) || slot >= game.players.size()) return false;
    const bool near = std::any_of(targets.begin(), targets.end(), [&](GridCell t) { return manhattan(t, cell) <= 6; });
    // Far from every target the chance falls to a ninth, rounded down: 45 becomes 5, and 8 or less
    // becomes 0 and never bombs.
    const std::uint32_t p = near ? chance : chance / 9u;
    if (p == 0) return false;
    const bool boots = game.players[slot].boots;
    bool way = false;
    // At least one neighbouring cell must be passable, or the bot would wall itself in with its
    // own bomb.
    for (Dir d : kAllDirs) way = way || bot_passable(game, cell.col + dir_dx(d), cell.row + dir_dy(d), false, boots);
    if (!way) return false;
    const auto c = static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.col));
    const auto r = static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.row));
    // The roll depends only on cell, slot and round time, so it repeats exactly for the same
    // match. Dividing the steps by 12 holds one result for 12 steps; asking again within them does
    // not give a second chance.
    const std::uint64_t h = bot_mix((c * 65536u) ^ r ^ ((std::uint64_t{slot} << 32) | (game.round_steps / 12u)));
    return h % 100u < p;
}

bool outside_play_area(const Game& game, std::int32_t col, std::int32_t row) {
    if (const auto* br = mode_as<BrState>(game)) {
        if (!rect_contains(br_zone_at(*br, game.round_steps), col, row)) return true;
    }
    // The gas takes whole columns from one side: at width 30 with 4 columns, side 0 covers columns
    // 0 to 3 and side 1 covers 26 to 29.
    const EscapeGas gas = escape_collapse(game);
    if (gas.side == 0) return col < static_cast<std::int64_t>(gas.columns);
    if (gas.side == 1) return col >= static_cast<std::int64_t>(game.width) - gas.columns;
    return false;
}

// Neither list holds a cell twice, so one place per tile is enough for cells of the grid. The
// lists belong to the calling thread, so each thread that runs bots has to make this call itself.
void size_move_storage(const Game& game) {
    DetonateScratch& s = detonate_scratch();
    s.burn.reserve(game.tiles.size());
    s.work.reserve(game.tiles.size());
}

}  // namespace kestrova::core
