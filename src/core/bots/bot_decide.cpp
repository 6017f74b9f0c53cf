#include "core/bots/bot_decide.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/check.hpp"
#include "core/bots/bomb_score.hpp"
#include "core/game/speed.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/modes/br_zone.hpp"

namespace kestrova::core {

namespace {

constexpr std::array<GridCell, 4> kDeposit{{{7, 5}, {7, 7}, {6, 6}, {8, 6}}};

// Value of an item lying on the floor, and of one a dead miner scattered.
constexpr std::array<std::array<std::int16_t, 2>, kItemCount> kItemValue{{
    {240, 360}, {240, 360}, {200, 300}, {200, 300}, {200, 300}, {120, 180}, {120, 180}, {200, 300}, {0, 0},
    {320, 480}, {160, 240}, {280, 420}, {60, 88}, {140, 208}, {160, 240}, {480, 720}, {240, 360}, {480, 720},
    {0, 0},
}};

struct Ranked {
    BotCandidate c;
    std::uint32_t order = 0;  // push order: equal values keep it
    // A bomb whose value is not worked out yet: c.value is then a bound on
    // it, made from that bound and the cell's cost, which is kept with the
    // arrival for when it is worked out.
    bool pending = false;
    std::int32_t cost = 0;
    std::uint32_t arrival = 0;
};

struct DecideScratch {
    std::vector<Ranked> candidates;
    std::vector<Ranked> wander;
};
DecideScratch& decide_scratch() {
    thread_local DecideScratch scratch;
    return scratch;
}

// Whether a bomb at c could be worth anything: in the modes where only
// crates and targets count, something of the kind must lie on the cell's
// cross within range, short of a wall. A crystal could turn an arm anywhere,
// so one on the cross keeps the cell. Skipping the rest changes no answer
// and spares a blast per cell.
bool may_score(const Game& game, GridCell c, std::uint8_t range, std::span<const GridCell> targets) {
    if (game.mode != Mode::Classic && game.mode != Mode::Deathmatch && game.mode != Mode::BattleRoyale) return true;
    const std::int32_t reach = std::min<std::int32_t>(range, 64);
    if (std::find(targets.begin(), targets.end(), c) != targets.end()) return true;
    // Each arm's open cells short of a wall, then the targets looked for on
    // them: one pass over the targets rather than one per cell of the cross.
    std::array<std::int32_t, kDirCount> open{};
    for (int k = 0; k < kDirCount; ++k) {
        const Dir d = kAllDirs[k];
        std::int32_t col = c.col, row = c.row, n = 0;
        for (; n < reach; ++n) {
            col += dir_dx(d);
            row += dir_dy(d);
            const TileKind kind = tile_at(game, col, row).kind;
            if (kind == TileKind::Wall) break;
            if (kind == TileKind::Crate || kind == TileKind::Crystal) return true;
        }
        open[static_cast<std::size_t>(k)] = n;
    }
    for (const GridCell& t : targets) {
        const std::int32_t dc = t.col - c.col, dr = t.row - c.row;
        for (int k = 0; k < kDirCount; ++k) {
            const Dir d = kAllDirs[k];
            const std::int32_t along = dc * dir_dx(d) + dr * dir_dy(d);
            if (along >= 1 && along <= open[static_cast<std::size_t>(k)] && dc == along * dir_dx(d) &&
                dr == along * dir_dy(d))
                return true;
        }
    }
    return false;
}

// Which of a row's cells (at most 32) were reached, a bit a column: four
// cells a compare and a mask of their signs where the machine has one,
// rather than a compare and a shift by the column for every cell.
std::uint32_t reached_bits(const std::uint32_t* arrive, std::size_t w) {
    std::uint32_t bits = 0;
    std::size_t x = 0;
#if defined(__SSE2__)
    const __m128i never = _mm_set1_epi32(-1);
    static_assert(kNever == 0xFFFFFFFFu);
    std::uint32_t unreached = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(arrive + x));
        const auto mask = static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, never))));
        unreached |= mask << x;
    }
    bits = ~unreached & (x == 32 ? ~0u : (1u << x) - 1u);
#endif
    for (; x < w; ++x) bits |= std::uint32_t{arrive[x] != kNever} << x;
    return bits;
}

// Quotients by one divisor through its reciprocal, for loops that divide by
// the same number again and again: n / d is (n r) >> 32 with
// r = floor((2^32 - 1) / d) + 1, exactly while n d < 2^32 (checked; past it,
// a division).
class Divisor {
  public:
    explicit Divisor(std::uint32_t d) : d_(d), inverse_(std::uint64_t{0xFFFFFFFFu / d} + 1) {}
    std::uint32_t divide(std::uint32_t n) const {
        if (n < (1u << 16) && d_ < (1u << 16)) return static_cast<std::uint32_t>((std::uint64_t{n} * inverse_) >> 32);
        return n / d_;
    }

  private:
    std::uint32_t d_;
    std::uint64_t inverse_;
};

// The same bits from the cells the plain search noted it set, where they
// are all it set (the rest of the window holds no arrival) and few beside
// the window: a few cells looked at instead of every arrival read, and the
// rows holding any between first_row and end_row. False when the reach does
// not say so.
bool listed_reach_bits(const BotReach& reach, std::array<std::uint32_t, kWindowSide>& bits, std::int32_t& first_row,
                       std::int32_t& end_row) {
    const std::size_t n = reach.window.size();
    if (n == 0 || reach.suspended || reach.clean_cells < n || std::size_t{reach.entered_count} * 4 > n) return false;
    const auto w = static_cast<std::size_t>(reach.window.w);
    const Divisor by_width(static_cast<std::uint32_t>(w));
    std::size_t first = kWindowSide, last = 0;
    const auto mark = [&](std::size_t i) {
        if (i >= n || reach.arrive[i] == kNever) return;
        const std::size_t y = by_width.divide(static_cast<std::uint32_t>(i));
        bits[y] |= std::uint32_t{1} << (i - y * w);
        first = std::min(first, y);
        last = std::max(last, y);
    };
    mark(reach.set_start);
    for (std::size_t e = 0; e < reach.entered_count; ++e) mark(BotReach::entered_cell(reach.entered[e]));
    first_row = static_cast<std::int32_t>(first);
    end_row = first <= last ? static_cast<std::int32_t>(last) + 1 : first_row;
    return true;
}

// Higher values first, equal values in push order: no two entries tie.
bool ranks_after(const Ranked& a, const Ranked& b) {
    return a.c.value != b.c.value ? a.c.value < b.c.value : a.order > b.order;
}

// The entries best first, taken one at a time from a heap: a choice is
// usually made among the first few, so the rest are never put in order.
class RankedQueue {
  public:
    explicit RankedQueue(std::vector<Ranked>& v) : v_(v), left_(v.size()) {
        std::make_heap(v_.begin(), v_.end(), ranks_after);
    }
    Ranked* next() {
        if (left_ == 0) return nullptr;
        std::pop_heap(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(left_), ranks_after);
        return &v_[--left_];
    }
    // The entry next() just gave, back among the rest (its value changed).
    void put_back() {
        ++left_;
        std::push_heap(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(left_), ranks_after);
    }

  private:
    std::vector<Ranked>& v_;
    std::size_t left_;
};

std::uint16_t timer_from(std::uint32_t a) { return static_cast<std::uint16_t>(a < 600 ? a + 60 : 660); }

bool dropped_here(const Game& game, GridCell c) {
    return std::any_of(game.drops.begin(), game.drops.end(), [&](const Drop& d) { return d.col == c.col && d.row == c.row; });
}

std::uint32_t zone_weight(const BotZone& z) {
    switch (z.state) {
        case BotZoneState::Hurry: return 90;
        case BotZoneState::Calm: return 30;
        case BotZoneState::NoZone: return 0;
    }
    return 0;
}
std::int32_t zone_dist(const BotZone& z, GridCell c) {
    return z.state == BotZoneState::NoZone ? 0 : rect_distance(z.rect, c.col, c.row);
}

bool same_team(const Player& a, const Player& b) { return a.team == b.team; }

const Player* nearest_teammate(const Game& game, std::uint8_t slot, GridCell own) {
    const Player& me = game.players[slot];
    const Player* best = nullptr;
    std::int32_t best_d = 0;
    for (const Player& p : game.players) {
        if (p.slot == slot || !p.alive || p.downed() || !same_team(p, me)) continue;
        const std::int32_t d = manhattan(own, {cell_of(p.x), cell_of(p.y)});
        if (!best || d < best_d) best = &p, best_d = d;
    }
    return best;
}

std::uint8_t carried_gold(const Game& game, std::uint8_t slot) {
    const auto* gold = mode_as<GoldRushState>(game);
    return gold && slot < 4 ? gold->bag[slot] : 0;
}

std::optional<BotGoal> gold_banking(const Game& game, std::uint8_t slot, GridCell own, const BotChoice& ch,
                                    const BotOthers& others) {
    if (game.mode != Mode::GoldRush || slot >= 4) return std::nullopt;
    const std::uint8_t c = carried_gold(game, slot);
    if (c == 0) return std::nullopt;
    const bool near = std::any_of(ch.targets.begin(), ch.targets.end(), [&](GridCell t) { return manhattan(t, own) <= 4; });
    const bool late = game.phase.kind == PhaseKind::Overtime || seconds_left(game) < 20;
    const bool on_deposit = std::find(kDeposit.begin(), kDeposit.end(), own) != kDeposit.end();
    if (!(c > 4 || on_deposit || late || (c >= 3 && near))) return std::nullopt;
    std::optional<GridCell> best;
    std::uint32_t best_a = 0;
    for (const GridCell& d : kDeposit) {
        if (!bot_stand_ok(own, *ch.reach, *ch.hazards, others, d)) continue;
        const std::uint32_t a = d == own ? 0 : bot_arrive_at(*ch.reach, d);
        if (!best || a < best_a) best = d, best_a = a;
    }
    if (!best) return std::nullopt;
    return BotGoal{best->col, best->row, timer_from(best_a), BotGoalKind::Bank};
}

std::optional<BotGoal> team_duties(const Game& game, std::uint8_t slot, GridCell own, const BotChoice& ch) {
    const bool team_mode = game.mode == Mode::BattleRoyale || game.mode == Mode::Campaign;
    if (!team_mode || game.rules.team_size < 2) return std::nullopt;
    const BotReach& R = *ch.reach;
    const BotHazards& H = *ch.hazards;
    std::optional<GridCell> best;
    std::uint32_t best_a = 0;
    for (const auto& point : rescue_points(game)) {
        if (!point || !bot_cell_safe(R, H, *point)) continue;
        const std::uint32_t a = bot_arrive_at(R, *point);
        if (!best || a < best_a) best = *point, best_a = a;
    }
    if (best) return BotGoal{best->col, best->row, static_cast<std::uint16_t>(best_a < 600 ? best_a + 300 : 900), BotGoalKind::Rescue};

    const Player& me = game.players[slot];
    const auto* br = mode_as<BrState>(game);
    const std::uint32_t gas = br ? br_gas_damage(*br, game.round_steps) : 0;
    for (const Player& p : game.players) {
        if (p.slot == slot || !p.alive || !same_team(p, me) || !p.downed()) continue;
        const GridCell c{cell_of(p.x), cell_of(p.y)};
        if (!bot_cell_safe(R, H, c) || !rescue_in_time(game, R, p, gas)) continue;
        if (ch.zone.state == BotZoneState::Hurry && !rect_contains(ch.zone.rect, c.col, c.row)) continue;
        const std::uint32_t a = bot_arrive_at(R, c);
        if (!best || a < best_a) best = c, best_a = a;
    }
    if (best) return BotGoal{best->col, best->row, timer_from(best_a), BotGoalKind::Rescue};

    if (const Player* mate = nearest_teammate(game, slot, own)) {
        const GridCell mc{cell_of(mate->x), cell_of(mate->y)};
        if (manhattan(own, mc) >= 10) {
            if (const auto cell = bot_approach_cell(R, H, own, mc, 3)) {
                if (ch.zone.state == BotZoneState::NoZone || rect_contains(ch.zone.rect, cell->col, cell->row) ||
                    !zone_no_closer(*cell, own, ch.zone.rect)) {
                    const std::uint32_t a = bot_arrive_at(R, *cell);
                    const std::uint32_t t = std::max(std::min<std::uint32_t>(a, 600), ch.spc) + 60;
                    return BotGoal{cell->col, cell->row, static_cast<std::uint16_t>(std::min<std::uint32_t>(t, 65535)), BotGoalKind::Follow};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<BotGoal> exits(const Game& game, std::uint8_t slot, GridCell own, const BotReach& R) {
    if (game.mode != Mode::Campaign) return std::nullopt;
    std::array<GridCell, 16> cells{};
    const std::size_t n = open_exits(game, slot, cells);
    std::optional<GridCell> best;
    std::uint32_t best_a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (cells[i] == own) return BotGoal{own.col, own.row, 30, BotGoalKind::ToExit};
        const std::uint32_t a = bot_arrive_at(R, cells[i]);
        if (a == kNever) continue;
        if (!best || a < best_a) best = cells[i], best_a = a;
    }
    if (best) return BotGoal{best->col, best->row, timer_from(best_a), BotGoalKind::ToExit};
    return std::nullopt;
}

}  // namespace

std::uint32_t paint_gain(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row) {
    const auto* paint = mode_as<PaintState>(game);
    if (!paint) return 0;
    std::uint32_t n = 0;
    for (std::int32_t r = row - 1; r <= row + 1; ++r) {
        for (std::int32_t c = col - 1; c <= col + 1; ++c) {
            if (!in_grid(game, c, r) || c < 0 || r < 0 || c >= 15 || r >= 13) continue;
            const TileKind k = tile_at(game, c, r).kind;
            if (k != TileKind::Floor && k != TileKind::ItemTile) continue;
            const PaintCell& pc = paint->cells[static_cast<std::size_t>(c + 15 * r)];
            if (!pc.painted || pc.colour != slot) ++n;
        }
    }
    return n;
}

BotGoal bot_decide(const Game& game, std::uint8_t slot, const BotChoice& ch) {
    const Player& me = game.players[slot];
    const GridCell own{cell_of(me.x), cell_of(me.y)};
    const BotReach& R = *ch.reach;
    const BotHazards& H = *ch.hazards;
    const BotOthers others = bot_others(game, slot);
    const bool campaign = game.mode == Mode::Campaign;

    if (auto g = gold_banking(game, slot, own, ch, others)) return *g;
    if (auto g = team_duties(game, slot, own, ch)) return *g;
    if (auto g = exits(game, slot, own, R)) return *g;

    DecideScratch& s = decide_scratch();
    s.candidates.clear();
    // Many of the cells looked at ask for a bomb's bound with the same range
    // and targets.
    BombBounds bounds;
    if (ch.may_bomb) prepare_bomb_bounds(game, ch.range, ch.pierce, ch.targets, bounds);
    std::uint32_t order = 0;
    const auto push = [&](GridCell c, std::int32_t value, BotGoalKind kind) {
        s.candidates.push_back({{c.col, c.row, value, kind}, order++});
    };
    const std::int32_t zd0 = zone_dist(ch.zone, own);
    const std::int32_t lim = std::max(1, zd0);
    const auto weight = static_cast<std::int32_t>(zone_weight(ch.zone));
    const std::uint8_t carried = carried_gold(game, slot);
    const bool boss_fight = campaign && live_boss(game);
    const std::int32_t spc = static_cast<std::int32_t>(std::max<std::uint32_t>(ch.spc, 1));
    const Divisor by_spc(static_cast<std::uint32_t>(spc));
    const std::uint32_t paint_bar = seconds_left(game) < 16 ? 12 : 20;

    // Asked of each cell looked at below, and made at the first that asks.
    BotOthersPicture picture_store;
    bool pictured = false;
    const auto picture = [&]() -> const BotOthersPicture& {
        if (!pictured) {
            picture_others(others, R.window, picture_store);
            pictured = true;
        }
        return picture_store;
    };
    // Row by row, so a cell's place needs no division; a copy of the window,
    // which the pushes below cannot change.
    const BotWindow win = R.window;
    KESTROVA_CHECK(win.w <= 32 && win.h <= kWindowSide, "bot window wider than a row's bits");
    // Which cells of each row were reached, a bit a column: the walks below
    // visit only those, in the same order, instead of a branch on each
    // cell's arrival that the reach's ragged shape makes hard to foresee.
    std::array<std::uint32_t, kWindowSide> reached{};
    std::int32_t first_row = 0, end_row = win.h;
    if (!listed_reach_bits(R, reached, first_row, end_row)) {
        for (std::int32_t y = 0; y < win.h; ++y) {
            const std::size_t row_at = static_cast<std::size_t>(y) * static_cast<std::size_t>(win.w);
            reached[static_cast<std::size_t>(y)] = reached_bits(R.arrive.data() + row_at, static_cast<std::size_t>(win.w));
        }
    }
    for (std::int32_t y = first_row; y < end_row; ++y) {
        const std::size_t row_at = static_cast<std::size_t>(y) * static_cast<std::size_t>(win.w);
        for (std::uint32_t bits = reached[static_cast<std::size_t>(y)]; bits != 0; bits &= bits - 1) {
            const auto x = static_cast<std::int32_t>(std::countr_zero(bits));
            const std::size_t i = row_at + static_cast<std::size_t>(x);
            const std::uint32_t a = R.arrive[i];
            const GridCell c{win.x0 + x, win.y0 + y};
            const std::int32_t cells = static_cast<std::int32_t>(by_spc.divide(a));
            if (H.danger_from[i] == kNever && H.caged[i] != 1) {
                const std::int32_t zd = zone_dist(ch.zone, c);
                if (zd >= lim) continue;
                if (zd0 > 0 && zd < zd0) push(c, 120 - zd * weight - 3 * cells, BotGoalKind::ToZone);
                // Only a cell that becomes a candidate needs its cost: made at the first.
                std::int32_t cost_value = 0;
                bool costed = false;
                const auto cost = [&] {
                    if (!costed) {
                        const std::uint64_t h =
                            bot_mix((((std::uint64_t{slot} << 40) + game.round_steps)) ^
                                    (static_cast<std::uint64_t>(static_cast<std::int64_t>(i)) * 0x9E3779B9ull));
                        cost_value = zd * weight + 6 * cells + (R.via_cage[i] ? 60 : 0) -
                                     static_cast<std::int32_t>(h % 7);
                        costed = true;
                    }
                    return cost_value;
                };
                const Tile t = tile_at(game, c.col, c.row);
                const bool mine = c == own;
                if (t.kind == TileKind::ItemTile && static_cast<Item>(t.data) != Item::Curse && !mine &&
                    !headed_by_other(picture(), c) && !other_closer(others, own, slot, c) && t.data < kItemCount) {
                    push(c, kItemValue[t.data][dropped_here(game, c) ? 1 : 0] - cost(), BotGoalKind::TakeItem);
                }
                if (game.mode == Mode::GoldRush && carried < 10 && !mine && !headed_by_other(picture(), c) &&
                    !other_closer(others, own, slot, c)) {
                    const std::uint32_t amount = gold_at(game, c.col, c.row);
                    if (amount > 0)
                        push(c, static_cast<std::int32_t>(std::min<std::uint32_t>(amount, 10u - carried)) * 180 - cost(), BotGoalKind::TakeGold);
                }
                if (ch.may_bomb && !taken_by_other(picture(), c)) {
                    // Where a bound is known the value is worked out only
                    // once the bound reaches the best of what is left
                    // (below); a bound of nothing is a cell may_score turns
                    // away or one worth nothing.
                    const std::int32_t bound = bomb_value_bound(bounds, c.col, c.row);
                    if (bound > 0) {
                        s.candidates.push_back({{c.col, c.row, 4 * bound - cost(), BotGoalKind::LayBomb}, order++, true, cost(), a});
                    } else if (bound == kNoBombBound && may_score(game, c, ch.range, ch.targets)) {
                        const BombValue v = bomb_score(game, slot, c.col, c.row, ch.range, ch.pierce, ch.targets, a);
                        if (v.value > 0 && (game.mode != Mode::Paint || v.crates > 0 || static_cast<std::uint32_t>(v.value) >= paint_bar))
                            push(c, 4 * v.value - cost(), BotGoalKind::LayBomb);
                    }
                }
                if (game.mode == Mode::Paint && cells <= 8 && !mine && !headed_by_other(picture(), c) && me.roller_timer != 0) {
                    const std::uint32_t n = paint_gain(game, slot, c.col, c.row);
                    if (n > 0) push(c, 40 * static_cast<std::int32_t>(n) - cost(), BotGoalKind::PaintAround);
                }
                if (me.pickaxe && !taken_by_other(picture(), c)) {
                    for (Dir d : kAllDirs) {
                        if (tile_at(game, c.col + dir_dx(d), c.row + dir_dy(d)).kind != TileKind::Crate) continue;
                        push(c, 32 - (45 / spc) * 6 - cost(), static_cast<BotGoalKind>(d));
                        break;
                    }
                }
            } else if (boss_fight && ch.may_bomb) {
                if (taken_by_other(picture(), c) || danger_at_arrival(H, i, a)) continue;
                const BombValue v = bomb_score(game, slot, c.col, c.row, ch.range, ch.pierce, ch.targets, a);
                if (v.value > 0 && trick_cell(game, c.col, c.row).tag == TrickTag::Rail)
                    push(c, 4 * v.value - 6 * cells, BotGoalKind::LayBomb);
            }
        }
    }

    const std::size_t bomb_looks = campaign ? 32 : 8;
    std::size_t looked = 0;
    // A bound is never below the value it bounds, so a bomb worked out
    // when its bound comes first and put back at its value leaves the
    // entries coming first in the order they would with every value known:
    // one whose bound is past all that is left is taken as it is.
    RankedQueue ranked(s.candidates);
    while (Ranked* r = ranked.next()) {
        BotCandidate& c = r->c;
        const GridCell cell{c.col, c.row};
        if (c.kind == BotGoalKind::LayBomb) {
            if (looked >= bomb_looks) continue;
            if (r->pending) {
                const BombValue v = bomb_score(game, slot, c.col, c.row, ch.range, ch.pierce, ch.targets, r->arrival);
                if (v.value <= 0) continue;
                const std::int32_t value = 4 * v.value - r->cost;
                r->pending = false;
                if (value != c.value) {
                    c.value = value;
                    ranked.put_back();
                    continue;
                }
            }
            ++looked;
            const Position centre{cell_centre(c.col), cell_centre(c.row)};
            if (!bot_plan(game, slot, centre, player_speed(game, slot, c.col, c.row), ch.range, ch.pierce, R.window))
                continue;
        }
        const std::uint32_t a = bot_arrive_at(R, cell);
        const std::uint32_t base = static_cast<std::uint8_t>(c.kind) <= 3 ? 105 : 60;
        return BotGoal{c.col, c.row, static_cast<std::uint16_t>(base + std::min<std::uint32_t>(a, 600)), c.kind};
    }

    const bool hunts = campaign || me.bot_level == BotLevel::Normal || me.bot_level == BotLevel::Hard;
    if (!ch.targets.empty() && ch.may_bomb && carried <= 4 && hunts) {
        std::optional<GridCell> best;
        std::uint32_t best_cost = 0;
        for (const GridCell& t : ch.targets) {
            for (Dir d : kAllDirs) {
                const GridCell c{t.col + dir_dx(d), t.row + dir_dy(d)};
                if (c == own || !R.window.contains(c.col, c.row)) continue;
                const std::size_t i = R.window.index(c.col, c.row);
                if (R.arrive[i] == kNever || !H.safe(i) || headed_by_other(others, c)) continue;
                if (ch.zone.state != BotZoneState::NoZone && !rect_contains(ch.zone.rect, c.col, c.row)) continue;
                const std::uint32_t cost = R.arrive[i] + (R.via_cage[i] ? 10 * ch.spc : 0);
                if (!best || cost < best_cost) best = c, best_cost = cost;
            }
        }
        if (best) return BotGoal{best->col, best->row, 90, BotGoalKind::Hunt};
    }

    s.wander.clear();
    order = 0;
    // Made at the first cell that asks it: most visits that come here reach none.
    std::optional<BotQuiet> quiet;
    for (std::int32_t y = first_row; y < end_row; ++y) {
        const std::size_t row_at = static_cast<std::size_t>(y) * static_cast<std::size_t>(win.w);
        for (std::uint32_t bits = reached[static_cast<std::size_t>(y)]; bits != 0; bits &= bits - 1) {
            const auto x = static_cast<std::int32_t>(std::countr_zero(bits));
            const std::size_t i = row_at + static_cast<std::size_t>(x);
            const std::uint32_t a = R.arrive[i];
            if (a < 2 * ch.spc || !H.safe(i) || R.via_cage[i] == 1) continue;
            const GridCell c{win.x0 + x, win.y0 + y};
            if (ch.zone.state != BotZoneState::NoZone && !rect_contains(ch.zone.rect, c.col, c.row)) continue;
            if (!quiet) quiet.emplace(others);
            const std::int32_t quiet_cells = quiet->distance(c);
            const std::int32_t paint = game.mode == Mode::Paint ? 2 * static_cast<std::int32_t>(paint_gain(game, slot, c.col, c.row)) : 0;
            s.wander.push_back({{c.col, c.row, quiet_cells + paint, BotGoalKind::Wander}, order++});
        }
    }
    if (s.wander.empty()) return BotGoal{};
    const std::size_t kept = std::min<std::size_t>(s.wander.size(), 4);
    // Only the best four are chosen from.
    std::partial_sort(s.wander.begin(), s.wander.begin() + static_cast<std::ptrdiff_t>(kept), s.wander.end(),
                      [](const Ranked& a, const Ranked& b) { return ranks_after(b, a); });
    const std::uint64_t h = bot_mix(0x3D2F74128Bull ^ (std::uint64_t{game.round_steps} | (std::uint64_t{slot} << 40)));
    const BotCandidate& w = s.wander[(h % 7) % kept].c;
    return BotGoal{w.col, w.row, 120, BotGoalKind::Wander};
}

BotGoal bot_teammate(const Game& game, std::uint8_t slot, const BotReach& reach, const BotHazards& hazards,
                     const BotZone& zone) {
    const Player& me = game.players[slot];
    const GridCell own{cell_of(me.x), cell_of(me.y)};
    if (const Player* mate = nearest_teammate(game, slot, own)) {
        const GridCell mc{cell_of(mate->x), cell_of(mate->y)};
        if (manhattan(own, mc) < 4) return BotGoal{own.col, own.row, 1, BotGoalKind::Follow};
        if (const auto c = bot_approach_cell(reach, hazards, own, mc, 0)) return BotGoal{c->col, c->row, 30, BotGoalKind::Follow};
    }
    if (zone.state != BotZoneState::NoZone) {
        const std::int32_t d = rect_distance(zone.rect, own.col, own.row);
        if (d >= 1) {
            std::optional<std::size_t> best;
            for (std::size_t i = 0; i < reach.window.size(); ++i) {
                if (reach.arrive[i] == 0 || reach.arrive[i] == kNever || !hazards.safe(i)) continue;
                if (!best) {
                    best = i;
                    continue;
                }
                const GridCell c = reach.window.cell(i), b = reach.window.cell(*best);
                const std::int32_t zc = rect_distance(zone.rect, c.col, c.row), zb = rect_distance(zone.rect, b.col, b.row);
                if (zc < zb || (zc == zb && reach.arrive[i] < reach.arrive[*best])) best = i;
            }
            if (best) {
                const GridCell c = reach.window.cell(*best);
                if (rect_distance(zone.rect, c.col, c.row) < d) return BotGoal{c.col, c.row, 30, BotGoalKind::ToZone};
            }
        }
    }
    return BotGoal{};
}

void size_decide_storage() {
    // A window cell pushes a few candidates (the zone, a bomb, an item or
    // gold, a dig) and one idle walk at most.
    DecideScratch& s = decide_scratch();
    s.candidates.reserve(4 * kMaxWindowCells);
    s.wander.reserve(kMaxWindowCells);
}

}  // namespace kestrova::core
