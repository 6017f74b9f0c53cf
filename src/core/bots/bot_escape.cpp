#include "core/game/campaign_hooks.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_escape_search.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_step_share.hpp"
#include "core/bots/bot_tricks.hpp"
#include "core/campaign/bosses/boss_audit.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/speed.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/gaiolas.hpp"

namespace kestrova::core {

namespace {

std::uint32_t ceil_div(std::uint32_t a, std::uint32_t b) { return (a + b - 1) / b; }

const trick_state::Gaiolas* cages_state(const Game& game) {
    if (const auto* g = std::get_if<trick_state::Gaiolas>(&game.trick_state)) return g;
    if (game.second_trick) return std::get_if<trick_state::Gaiolas>(&game.second_trick_state);
    return nullptr;
}

// Steps to cross the current cell toward d by the tricks under it.
std::uint32_t cell_time(const Game& game, std::uint8_t slot, GridCell cur, Dir d, std::uint32_t m) {
    const auto changed_by = [&](Trick trick) -> std::optional<std::uint32_t> {
        if (trick == Trick::Alagada && game.mode != Mode::BattleRoyale) {
            const std::uint32_t v = std::max<std::uint32_t>(player_speed(game, slot, cur.col, cur.row), 1);
            const std::uint32_t t = ceil_div(256, v);
            if (t != m) return t;
        }
        if (trick == Trick::Britagem) {
            const std::uint32_t t = cell_transit_steps(game, cur.col, cur.row, d, m);
            if (t != m) return t;
        }
        return std::nullopt;
    };
    const auto arena = changed_by(game.trick);
    std::optional<std::uint32_t> module;
    if (game.second_trick && *game.second_trick != game.trick) module = changed_by(*game.second_trick);
    std::uint32_t t = m;
    if (arena && module) t = std::max(*arena, *module);
    else if (arena) t = *arena;
    else if (module) t = *module;
    if (game.mode == Mode::Campaign && slowing_cell(game, cur.col, cur.row)) t += t / 2;
    return t;
}

}  // namespace

bool present(const Player& p) { return touchable(p); }

namespace {

std::unique_ptr<BotReach>& kept_reach_slot() {
    thread_local std::unique_ptr<BotReach> kept;
    return kept;
}

}  // namespace

BotReach& kept_first_reach() {
    std::unique_ptr<BotReach>& kept = kept_reach_slot();
    if (!kept) kept = std::make_unique<BotReach>();
    return *kept;
}

void size_reach_storage() { kept_first_reach(); }

bool bot_passable(const Game& game, std::int32_t col, std::int32_t row, bool allow_curse, bool walks_over_bombs) {
    if (!in_grid(game, col, row)) return false;
    if (!walks_over_bombs && bomb_at(game, col, row)) return false;
    if (game.mode == Mode::Campaign && (live_boss_covers(game, col, row) || mimic_asleep_on(game, col, row))) return false;
    const Tile t = game.tiles[cell_index(game, col, row)];
    switch (t.kind) {
        case TileKind::Floor:
        case TileKind::Gold: return true;
        case TileKind::ItemTile: return allow_curse || static_cast<Item>(t.data) != Item::Curse;
        default: return false;
    }
}

std::uint32_t gold_at(const Game& game, std::int32_t col, std::int32_t row) {
    if (!in_grid(game, col, row)) return 0;
    const Tile t = game.tiles[cell_index(game, col, row)];
    if (t.kind == TileKind::Gold) return t.data;
    if (t.kind != TileKind::Floor) return 0;
    const auto* gold = mode_as<GoldRushState>(game);
    if (!gold) return 0;
    return std::find(gold->spots.begin(), gold->spots.end(), GridCell{col, row}) != gold->spots.end() ? 1 : 0;
}

std::optional<CageRide> cage_transfer(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t t) {
    if (game.mode == Mode::BattleRoyale || !in_grid(game, col, row) || !has_trick(game, Trick::Gaiolas)) return std::nullopt;
    if (trick_cell(game, col, row).tag != TrickTag::Cage || bosses_drive_cages(game)) return std::nullopt;
    const trick_state::Gaiolas* g = cages_state(game);
    if (!g) return std::nullopt;
    const GridCell here{col, row};
    for (const CagePair& pair : g->cages) {
        if (pair.end_a != here && pair.end_b != here) continue;
        const GridCell far = pair.end_a == here ? pair.end_b : pair.end_a;
        // An empty pair opens when its rest is over; a ride under way first
        // has to end and the pair to rest.
        const std::uint32_t open = std::holds_alternative<cage_rider::Empty>(pair.rider)
                                       ? pair.cooldown
                                       : std::uint32_t{pair.closing} + pair.travel + 120;
        if (std::uint64_t{t} + 20 < open || pair.jammed) return std::nullopt;
        return CageRide{far, std::max(open, t) + 60};
    }
    return std::nullopt;
}

namespace {

// A window row's bytes; a row of up to 32, as every bot window's is, by
// two overlapping blocks instead of a call.
void copy_row(const std::uint8_t* from, std::size_t n, std::uint8_t* to) {
    if (n >= 16) {
        std::memcpy(to, from, 16);
        if (n <= 32) {
            std::memcpy(to + n - 16, from + n - 16, 16);
            return;
        }
        std::memcpy(to + 16, from + 16, n - 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

// The same with each curse cell's 2 read as 3 (or, `back`, its 3 read as
// 2), sixteen bytes at a time.
using CellBlock = std::uint8_t __attribute__((vector_size(16)));
void copy_marked(const std::uint8_t* from, std::size_t n, std::uint8_t* to, bool back = false) {
    const auto block = [&](std::size_t i) {
        CellBlock x;
        std::memcpy(&x, from + i, sizeof x);
        if (back) x ^= (x >> 1) & 1;
        else x |= x >> 1;
        std::memcpy(to + i, &x, sizeof x);
    };
    if (n < 16) {
        for (std::size_t i = 0; i < n; ++i)
            to[i] = static_cast<std::uint8_t>(back ? from[i] ^ ((from[i] >> 1) & 1) : from[i] | from[i] >> 1);
        return;
    }
    for (std::size_t i = 0; i + 16 < n; i += 16) block(i);
    block(n - 16);
}

}  // namespace

void frame_escape_window(const Game& game, const BotWindow& w, bool over_bombs, EscapeWindow& open,
                         bool curse_reads_three) {
    const std::int32_t pw = w.w + 2;
    // A window as large as the grid (every window of a small arena) is the step's framed picture as it stands.
    if (w.x0 == 0 && w.y0 == 0 && w.w == game.width && w.h == game.height) {
        if (const std::uint8_t* framed = shared_framed_passage(game, over_bombs)) {
            const auto n = static_cast<std::size_t>(pw * (w.h + 2));
            // The step's picture reads a curse cell 3 already.
            if (curse_reads_three) std::memcpy(open.data(), framed, n);
            else copy_marked(framed, n, open.data(), true);
            return;
        }
    }
    // A window inside the grid (every window of a large world) is a part of
    // that picture, which reads a curse cell as the plain search does: its
    // rows copied as they are, inside a frame of its own.
    if (curse_reads_three && w.x0 >= 0 && w.y0 >= 0 && w.x0 + w.w <= game.width && w.y0 + w.h <= game.height &&
        w.w > 0 && w.h > 0) {
        if (const std::uint8_t* framed = shared_framed_passage(game, over_bombs)) {
            const auto grid_step = static_cast<std::size_t>(game.width + 2);
            const auto n = static_cast<std::size_t>(w.w);
            const std::uint8_t* from = framed + static_cast<std::size_t>(w.y0 + 1) * grid_step + static_cast<std::size_t>(w.x0 + 1);
            std::uint8_t* row = open.data();
            std::fill_n(row, pw, std::uint8_t{0});
            row += pw;
            for (std::int32_t r = 0; r < w.h; ++r, from += grid_step, row += pw) {
                row[0] = 0;
                copy_row(from, n, row + 1);
                row[n + 1] = 0;
            }
            std::fill_n(row, pw, std::uint8_t{0});
            return;
        }
    }
    std::fill_n(open.begin(), static_cast<std::size_t>(pw * (w.h + 2)), std::uint8_t{0});
    // The part of the window's columns inside the grid.
    const std::int32_t c0 = std::max(w.x0, 0), c1 = std::min(w.x0 + w.w, game.width);
    // The step's picture with the bombs already closed spares a walk over the bomb list per search.
    const std::uint8_t* grid = over_bombs ? shared_passage(game) : shared_passage_without_bombs(game);
    // And the part of its rows.
    const std::int32_t r0 = std::max(w.y0, 0), r1 = std::min(w.y0 + w.h, game.height);
    if (c0 < c1 && r0 < r1) {
        const auto n = static_cast<std::size_t>(c1 - c0);
        std::uint8_t* row = open.data() + (r0 - w.y0 + 1) * pw + 1 + (c0 - w.x0);
        if (grid) {
            // Rows of the grid and of the framed window, one after the other.
            const std::uint8_t* from = grid + cell_index(game, c0, r0);
            const auto grid_step = static_cast<std::size_t>(game.width);
            for (std::int32_t gr = r0; gr < r1; ++gr, from += grid_step, row += pw) {
                if (curse_reads_three) copy_marked(from, n, row);
                else copy_row(from, n, row);
            }
        } else {
            for (std::int32_t gr = r0; gr < r1; ++gr, row += pw) {
                for (std::int32_t c = c0; c < c1; ++c) {
                    const std::uint8_t v = tile_passage(game, c, gr);
                    row[c - c0] = curse_reads_three ? static_cast<std::uint8_t>(v | v >> 1) : v;
                }
            }
        }
    }
    if (over_bombs || grid) return;
    for (const Bomb& b : game.bombs) {
        const std::int32_t c = cell_of(b.x), r = cell_of(b.y);
        if (is_live(b.state) && w.contains(c, r)) open[static_cast<std::size_t>((r - w.y0 + 1) * pw + (c - w.x0 + 1))] = 0;
    }
}

namespace {

constexpr std::size_t kMaxPaddedCells = kEscapePaddedCells;

// Above every framed window index.
constexpr std::uint16_t kCurseMark = 0x8000;
static_assert(kMaxPaddedCells < kCurseMark);

// The breadth-first search behind bot_escape_path; with a way-out goal it
// stops at the first reached cell that is out of every blast and no cage
// cell, and returns whether there was one (the reach is then partial).
// Made once per kind of match (cages or not, ground that changes a step's
// time or not); escape_plain serves the matches with neither.
template <bool Cages, bool PlainTime>
bool escape_search_as(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                      bool allow_curse, EscapeGoal goal, BotReach& out) {
    const BotWindow& w = hazards.window;
    out.window = w;
    const std::size_t n = w.size();
    out.clean_cells = 0;
    std::fill_n(out.arrive.begin(), n, kNever);
    std::fill_n(out.first_dir.begin(), n, kNoDir);
    std::fill_n(out.via_cage.begin(), n, std::uint8_t{0});
    out.soonest_safe = kNever;
    out.curse_count = 0;
    out.curse_led = true;
    out.resumable = false;
    out.suspended = false;
    out.curse_allowed = allow_curse;
    const std::int32_t col = cell_of(pos.x), row = cell_of(pos.y);
    if (!w.contains(col, row)) return false;
    const bool want_out = goal != EscapeGoal::Everything;
    const auto way_out = [&](std::size_t j) {
        return want_out && hazards.danger_from[j] == kNever && hazards.caged[j] != 1;
    };
    const bool over_bombs = slot < game.players.size() && game.players[slot].boots;
    const std::uint32_t v = std::max<std::uint32_t>(speed, 1);
    const std::uint32_t m = steps_per_cell(v);

    // The window with a closed frame around it, so that a step never asks
    // whether it left the window: what each cell lets this walker do (0
    // closed or already reached, 1 open, 2 open only with curse items
    // allowed), numbered (row + 1) x (w + 2) + (col + 1) from the window's
    // corner. A window cell's index in both numberings moves by the same
    // step, so a queued cell carries both.
    const std::int32_t pw = w.w + 2;
    EscapeWindow open;
    frame_escape_window(game, w, over_bombs, open);
    const auto padded = [&](std::int32_t c, std::int32_t r) {
        return static_cast<std::size_t>((r - w.y0 + 1) * pw + (c - w.x0 + 1));
    };

    // Only cage rides and uneven ground ask for a queued cell's column and
    // row, so they are worked out from its index then, not carried along.
    struct Queued {
        std::uint16_t i;  // in the window
        std::uint16_t p;  // in the framed window, and kCurseMark when entered through a curse item
    };
    std::array<Queued, kMaxWindowCells> queue;
    std::size_t head = 0, tail = 0;
    const std::size_t start = w.index(col, row);
    out.arrive[start] = 0;
    if (goal == EscapeGoal::WayOutFromStart && way_out(start)) return true;
    const std::size_t start_p = padded(col, row);
    open[start_p] = 0;
    queue[tail++] = {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(start_p)};
    const std::int32_t dx = pos.x - cell_centre(col), dy = pos.y - cell_centre(row);
    out.met_curse = false;
    constexpr bool cages = Cages;
    constexpr bool plain_time = PlainTime;
    std::uint32_t soonest = kNever;
    std::size_t soonest_at = 0;  // a cell reached at `soonest`
    // What a search keeping off curse items would differ by (see
    // bot_keep_off_curses); with cages a ride could also reach a cell first
    // entered through a curse item, so that search is then made afresh.
    bool curse_led = cages || want_out;
    bool found = false;
    const auto try_ride = [&](GridCell cell, std::uint32_t t, std::uint8_t first) {
        const auto ride = cage_transfer(game, cell.col, cell.row, t);
        if (!ride) return false;
        if (w.contains(ride->far.col, ride->far.row)) {
            const std::size_t j = w.index(ride->far.col, ride->far.row);
            if (out.arrive[j] == kNever && entered_safely(hazards, j, ride->arrival, m)) {
                out.arrive[j] = ride->arrival;
                if (ride->arrival != 0 && ride->arrival < soonest && hazards.safe(j)) soonest = ride->arrival, soonest_at = j;
                out.first_dir[j] = first;
                out.via_cage[j] = 1;
                if (way_out(j)) found = true;
                const std::size_t jp = padded(ride->far.col, ride->far.row);
                open[jp] = 0;
                queue[tail++] = {static_cast<std::uint16_t>(j), static_cast<std::uint16_t>(jp)};
            }
        }
        return true;
    };
    const auto finish = [&](bool result) {
        out.soonest_safe = soonest;
        out.soonest_safe_at = static_cast<std::uint16_t>(soonest_at);
        out.curse_led = curse_led;
        return result;
    };

    if (cages && static_cast<std::uint32_t>(std::max(std::abs(dx), std::abs(dy))) > v) {
        const Dir back = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? Dir::Left : Dir::Right) : (dy > 0 ? Dir::Up : Dir::Down);
        try_ride({col, row}, 0, static_cast<std::uint8_t>(back));
        if (found) return finish(true);
    }

    // Up, Down, Left, Right: the step in the window's and the framed
    // window's numbering.
    const std::array<std::ptrdiff_t, kDirCount> step_i{-w.w, w.w, -1, 1};
    const std::array<std::ptrdiff_t, kDirCount> step_p{-pw, pw, -1, 1};
    // A step from the start cell counts from the walker's offset off the
    // cell's centre and sets the path's first direction.
    const std::array<std::uint32_t, kDirCount> start_a = first_cell_steps(pos, v);
    // One queued cell looked at; true when the search has its answer. Made
    // apart for the start cell, which is the first popped, so that the
    // other cells' steps do not ask whether they leave the start.
    const auto pop = [&](auto start_kind) {
        constexpr bool from_start = decltype(start_kind)::value;
        const Queued q = queue[head++];
        // A cell entered through its curse item carries the mark in its framed index.
        const bool q_curse = (q.p & kCurseMark) != 0;
        const std::size_t qp = q.p & ~kCurseMark;
        const std::uint32_t base = out.arrive[q.i];
        const std::uint8_t first_q = out.first_dir[q.i];
        const std::uint8_t cage = out.via_cage[q.i];
        const std::uint32_t plain_a = sat_add(base, m);
        const std::size_t tail_before = tail;
        // The open neighbours as bits, Up first: one branch a direction
        // taken rather than one a direction looked at. A cage ride may close
        // a later neighbour, so each is looked at again when its turn comes.
        unsigned neighbours = (open[qp - static_cast<std::size_t>(pw)] != 0 ? 1u : 0u) |
                              (open[qp + static_cast<std::size_t>(pw)] != 0 ? 2u : 0u) |
                              (open[qp - 1] != 0 ? 4u : 0u) | (open[qp + 1] != 0 ? 8u : 0u);
        for (; neighbours != 0; neighbours &= neighbours - 1) {
            const int k = std::countr_zero(neighbours);
            const auto ks = static_cast<std::size_t>(k);
            const std::size_t jp = qp + static_cast<std::size_t>(step_p[ks]);
            const std::uint8_t o = open[jp];
            // Without cages nothing but this step closes a neighbour, so the bit still holds.
            if (cages && o == 0) continue;
            if (o == 2) {
                out.met_curse = true;
                if (!allow_curse) continue;
            }
            std::uint32_t a = plain_a;
            if (from_start) a = start_a[ks];
            else if (!plain_time) a = sat_add(base, cell_time(game, slot, w.cell(q.i), kAllDirs[k], m));
            const std::size_t j = q.i + static_cast<std::size_t>(step_i[ks]);
            const std::uint32_t from = hazards.danger_from[j];
            if (from != kNever && !entered_safely(hazards, j, a, m)) continue;
            const std::uint8_t first = from_start ? static_cast<std::uint8_t>(kAllDirs[k]) : first_q;
            out.arrive[j] = a;
            if (from == kNever && hazards.caged[j] == 0 && a != 0 && a < soonest) soonest = a, soonest_at = j;
            std::uint16_t mark = 0;
            if (o == 2) {
                if (out.curse_count < kMaxCurseEntries) out.curse_entered[out.curse_count++] = static_cast<std::uint16_t>(j);
                else curse_led = true;
                mark = kCurseMark;
            }
            open[jp] = 0;
            out.first_dir[j] = first;
            out.via_cage[j] = cage;
            if (want_out && from == kNever && hazards.caged[j] != 1) return true;
            if (!cages || !try_ride(w.cell(j), a, first))
                queue[tail++] = {static_cast<std::uint16_t>(j), static_cast<std::uint16_t>(jp | mark)};
            if (cages && found) return true;
        }
        // Without cages every cell entered is queued, so a cell entered
        // through a curse item led somewhere when the queue grew.
        if (q_curse && tail != tail_before) curse_led = true;
        return false;
    };
    if (pop(std::true_type{})) return finish(true);
    while (head < tail) {
        if (pop(std::false_type{})) return finish(true);
    }
    return finish(false);
}

}  // namespace

std::array<std::uint32_t, 4> first_cell_steps(Position pos, std::uint32_t v) {
    const std::int32_t dx = pos.x - cell_centre(cell_of(pos.x)), dy = pos.y - cell_centre(cell_of(pos.y));
    std::array<std::uint32_t, 4> steps{};
    for (int k = 0; k < kDirCount; ++k) {
        const Dir d = kAllDirs[k];
        const std::int32_t along = dir_is_vertical(d) ? dy * dir_sign(d) : dx * dir_sign(d);
        const std::int32_t across = dir_is_vertical(d) ? dx : dy;
        const auto dist = static_cast<std::uint32_t>(std::max(128 - along, 1) + std::abs(across));
        steps[static_cast<std::size_t>(k)] = std::max<std::uint32_t>(ceil_div(dist, v), 1);
    }
    return steps;
}

bool escape_cell_by_cell(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                         const BotHazards& hazards, bool allow_curse, EscapeGoal goal, BotReach& out) {
    const bool cages = game.mode != Mode::BattleRoyale && has_trick(game, Trick::Gaiolas);
    if (cages) {
        return escape_is_plain(game) ? escape_search_as<true, true>(game, slot, pos, speed, hazards, allow_curse, goal, out)
                                     : escape_search_as<true, false>(game, slot, pos, speed, hazards, allow_curse, goal, out);
    }
    return escape_search_as<false, false>(game, slot, pos, speed, hazards, allow_curse, goal, out);
}

bool escape_is_plain(const Game& game) {
    return !has_trick(game, Trick::Alagada) && !has_trick(game, Trick::Britagem) && game.mode != Mode::Campaign;
}

namespace {

bool escape_search(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                   bool allow_curse, EscapeGoal goal, BotReach& out) {
    const bool cages = game.mode != Mode::BattleRoyale && has_trick(game, Trick::Gaiolas);
    if (!cages && escape_is_plain(game)) return escape_plain(game, slot, pos, speed, hazards, allow_curse, goal, out);
    return escape_cell_by_cell(game, slot, pos, speed, hazards, allow_curse, goal, out);
}

}  // namespace

void bot_escape_path(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                     bool allow_curse, BotReach& out) {
    escape_search(game, slot, pos, speed, hazards, allow_curse, EscapeGoal::Everything, out);
}

void bot_escape_path_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                           const BotHazards& hazards, bool allow_curse, const ReachStop& stop,
                           BotReach& out) {
    const bool cages = game.mode != Mode::BattleRoyale && has_trick(game, Trick::Gaiolas);
    const BotWindow& w = hazards.window;
    // A cell it never enters (outside the window) would leave it to its end anyway.
    if (cages || !escape_is_plain(game) || (stop.cell && !w.contains(stop.cell->col, stop.cell->row))) {
        bot_escape_path(game, slot, pos, speed, hazards, allow_curse, out);
        return;
    }
    const PlainStop plain{stop.cell ? w.index(stop.cell->col, stop.cell->row) : kNoStop, stop.safe_below};
    escape_plain_until(game, slot, pos, speed, hazards, allow_curse, plain, out);
}

void bot_escape_path_off_curses_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                                      const BotHazards& hazards, const ReachStop& stop, BotReach& reach) {
    // Only the plain search stops early, and it looks at a curse item's cell
    // before it could first differ from the search keeping off them.
    if (!reach.suspended || !reach.curse_allowed || reach.met_curse) {
        bot_escape_path_until(game, slot, pos, speed, hazards, false, stop, reach);
        return;
    }
    const BotWindow& w = hazards.window;
    // A cell it never enters leaves it to its end.
    const bool inside = stop.cell && w.contains(stop.cell->col, stop.cell->row);
    const PlainStop plain{inside ? w.index(stop.cell->col, stop.cell->row) : kNoStop, inside ? stop.safe_below : 0};
    escape_plain_on_off_curses(game, slot, pos, speed, hazards, plain, reach);
}

void bot_finish_reach(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                      const BotHazards& hazards, BotReach& reach) {
    if (!reach.suspended) return;
    // Allowing curse items, the search keeps no list to take up again: it is made afresh.
    if (reach.curse_allowed)
        bot_escape_path(game, slot, pos, speed, hazards, true, reach);
    else
        escape_plain_off_curses(game, slot, pos, speed, hazards, reach);
}

void bot_keep_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                         const BotHazards& hazards, BotReach& reach) {
    if (reach.curse_led) {
        if (reach.resumable) escape_plain_off_curses(game, slot, pos, speed, hazards, reach);
        else bot_escape_path(game, slot, pos, speed, hazards, false, reach);
        return;
    }
    // Nothing was first reached from a cell entered through a curse item, so
    // keeping off them leaves every other cell reached as it was, by the same
    // path at the same step.
    bool soonest_kept = reach.soonest_safe != kNever;
    for (std::size_t k = 0; k < reach.curse_count; ++k) {
        const std::size_t i = reach.curse_entered[k];
        reach.arrive[i] = kNever;
        reach.first_dir[i] = kNoDir;
        reach.via_cage[i] = 0;
        soonest_kept &= i != reach.soonest_safe_at;
    }
    reach.curse_count = 0;
    reach.curse_allowed = false;
    // The soonest safe arrival stays when the cell it was first found at is kept.
    if (soonest_kept) return;
    reach.soonest_safe = kNever;
    for (std::size_t i = 0; i < reach.window.size(); ++i) {
        const std::uint32_t a = reach.arrive[i];
        if (a != 0 && a < reach.soonest_safe && hazards.safe(i)) {
            reach.soonest_safe = a;
            reach.soonest_safe_at = static_cast<std::uint16_t>(i);
        }
    }
}

bool bot_way_out(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                 bool count_start, BotReach& scratch) {
    return escape_search(game, slot, pos, speed, hazards, true,
                         count_start ? EscapeGoal::WayOutFromStart : EscapeGoal::WayOut, scratch);
}

std::optional<GridCell> bot_approach_cell(const BotReach& reach, const BotHazards& hazards, GridCell own,
                                          GridCell target, std::int32_t min_dist) {
    std::optional<std::size_t> best;
    std::int32_t best_dist = 0;
    for (std::size_t i = 0; i < reach.window.size(); ++i) {
        if (reach.arrive[i] == 0 || reach.arrive[i] == kNever || !hazards.safe(i)) continue;
        const std::int32_t dist = manhattan(reach.window.cell(i), target);
        if (dist < min_dist) continue;
        if (!best || dist < best_dist || (dist == best_dist && reach.arrive[i] < reach.arrive[*best])) {
            best = i;
            best_dist = dist;
        }
    }
    if (!best || best_dist >= manhattan(own, target)) return std::nullopt;
    return reach.window.cell(*best);
}

bool bot_traps_opponent(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row, std::uint8_t range,
                        bool pierce) {
    if (slot >= game.players.size()) return false;
    const std::uint8_t r = planned_range(game, col, row, range);
    const BotTuning tuning = bot_tuning(BotLevel::Normal, true);
    const BotBombPlan plan{col, row, r, static_cast<std::uint8_t>(pierce ? 1 : 0)};
    const Player& me = game.players[slot];
    BotHazards hazards;
    BotReach reach;
    // Opponents that see the planned bomb alike take the hazards made for the first of them.
    std::uint8_t made_for = 0;
    BotWindow made_over;
    bool made = false;
    for (std::size_t s = 0; s < game.players.size(); ++s) {
        const Player& p = game.players[s];
        const std::int32_t pc = cell_of(p.x), pr = cell_of(p.y);
        // The distance first: it turns most players away.
        if (manhattan(pc, pr, col, row) > r + 2) continue;
        if (s == slot || !p.alive || p.protect_timer != 0 || p.team == me.team || !present(p)) continue;
        const auto ps = static_cast<std::uint8_t>(s);
        const BotWindow window = bot_window(game, pc, pr);
        if (!made || window != made_over || !planned_hazards_alike(game, made_for, ps, tuning)) {
            bot_hazards(game, ps, plan, window, tuning, hazards);
            made_for = ps;
            made_over = window;
            made = true;
        }
        if (!bot_way_out(game, ps, {p.x, p.y}, player_speed(game, ps, pc, pr), hazards, true, reach)) return true;
    }
    return false;
}

}  // namespace kestrova::core
