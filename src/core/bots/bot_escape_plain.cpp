#include "core/bots/bot_escape_search.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/game/speed.hpp"

namespace kestrova::core {

namespace {

// A queued cell in one word: its index in the window (10 bits), in the
// framed window (11 bits), the first step of the path to it (2 bits) and
// whether it holds a curse item.
using PlainQueued = std::uint32_t;
constexpr int kFramedShift = 10;
constexpr int kFirstShift = 21;
constexpr PlainQueued kCursed = PlainQueued{1} << 23;
static_assert(kMaxWindowCells <= (1u << kFramedShift) && kEscapePaddedCells <= (1u << (kFirstShift - kFramedShift)));

// In the framed window a curse cell reads 3 rather than 2, so that every
// open cell has its lowest bit set and a neighbour's bit is a mask away.
constexpr std::uint8_t kCurseBit = 2;

// Sets n words to v in blocks the compiler stores a vector at a time.
void fill_words(std::uint32_t* to, std::size_t n, std::uint32_t v) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (std::size_t k = 0; k < 8; ++k) to[i + k] = v;
    }
    for (; i < n; ++i) to[i] = v;
}

// Whether every curse-free cell in [from, to) has a neighbour, not entered
// through a curse item, reached at the same step by the same first step as
// cell q.
bool queued_from_others(const BotWindow& w, const BotReach& out, const PlainQueued* from, const PlainQueued* to,
                        std::size_t q) {
    const auto clean = [&](std::size_t p) {
        if (out.arrive[p] != out.arrive[q] || out.first_dir[p] != out.first_dir[q]) return false;
        return std::find(out.curse_entered.begin(), out.curse_entered.begin() + out.curse_count, p) ==
               out.curse_entered.begin() + out.curse_count;
    };
    const auto width = static_cast<std::size_t>(w.w);
    for (; from != to; ++from) {
        if (*from & kCursed) continue;
        const std::size_t x = *from & ((1u << kFramedShift) - 1);
        const std::size_t c = x % width;
        const bool led = (x >= width && clean(x - width)) || (x + width < w.size() && clean(x + width)) ||
                         (c > 0 && clean(x - 1)) || (c + 1 < width && clean(x + 1));
        if (!led) return false;
    }
    return true;
}

// The breadth-first search of the cell-by-cell making, as it runs where
// every step between cells takes m steps and no cage carries, with a
// queued cell's first step and curse mark riding in the queue, which is
// kept in the reach as the order the cells were entered in.
//
// Taken up again (`again`) on a reach it made allowing curse items, it
// goes on as the search keeping off them from the point where they first
// made a difference: up to there that search enters the same cells but the
// curse cells, at the same steps by the same first steps, in an order that
// differs at most within cells of one first step as many steps from the
// start, which no later cell's arrival or first step depends on.
//
// Made apart for keeping off curse items (AllowCurse false), which no curse
// cell is entered by, so that nothing is asked about curse cells entered.
//
// For the whole reach it may also stop where `stop` says, at the end of the
// pop that met it: up to there it enters what the whole search enters, in the
// same order, and a cell's arrival and first step are set once for good
// when it is entered. Keeping off curse items, it is left to go on later as
// when taken up again, with every cell entered kept. Taken up again, it may
// stop so too.
template <bool WantOut, bool Again, bool AllowCurse>
bool plain_search(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                  const BotHazards& hazards, bool count_start, BotReach& out, const PlainStop& stop = {}) {
    constexpr bool stoppable = !WantOut;
    static_assert(!Again || !AllowCurse, "taken up again only keeping off curse items");
    constexpr bool again = Again;
    constexpr bool allow_curse = AllowCurse;
    const BotWindow& w = hazards.window;
    const std::size_t n = w.size();
    const std::int32_t col = cell_of(pos.x), row = cell_of(pos.y);
    // The queue is the search's own while it runs, as writes to it through
    // the reach could be writes to the reach's arrivals for all the
    // compiler knows.
    std::array<PlainQueued, kMaxWindowCells> queue;
    if constexpr (!again) {
        out.window = w;
        // A way out is only a yes or no: its reach is scratch that no one
        // reads, so only the cells it enters are written. A reach this
        // search made before holds little but what it unset: only the cells
        // it noted are unset again, when they are few beside the window
        // (else the stores of whole blocks are quicker).
        if constexpr (!WantOut) {
            if (out.clean_cells >= n && std::size_t{out.entered_count} * 8 <= n) {
                for (std::size_t e = 0; e < out.entered_count; ++e) {
                    const std::size_t qi = out.entered[e] & ((1u << kFramedShift) - 1);
                    out.arrive[qi] = kNever;
                    out.first_dir[qi] = kNoDir;
                }
                out.arrive[out.set_start] = kNever;
            } else {
                fill_words(out.arrive.data(), n, kNever);
                std::memset(out.first_dir.data(), kNoDir, n);
                std::memset(out.via_cage.data(), 0, n);
                out.clean_cells = static_cast<std::uint16_t>(n);
            }
        } else {
            out.clean_cells = 0;
        }
        out.soonest_safe = kNever;
        out.curse_count = 0;
        out.curse_led = true;
        out.resumable = false;
        out.suspended = false;
        out.curse_allowed = AllowCurse;
        out.entered_count = 0;
        if (!w.contains(col, row)) return false;
        out.arrive[w.index(col, row)] = 0;
        out.set_start = static_cast<std::uint16_t>(w.index(col, row));
        if (WantOut && count_start && hazards.danger_from[w.index(col, row)] == kNever &&
            hazards.caged[w.index(col, row)] != 1)
            return true;
    }
    const std::size_t start = w.index(col, row);
    const bool over_bombs = slot < game.players.size() && game.players[slot].boots;
    const std::uint32_t v = std::max<std::uint32_t>(speed, 1);
    const std::uint32_t m = steps_per_cell(v);

    const std::int32_t pw = w.w + 2;
    EscapeWindow open;
    frame_escape_window(game, w, over_bombs, open, true);
    const std::size_t start_p = static_cast<std::size_t>((row - w.y0 + 1) * pw + (col - w.x0 + 1));
    open[start_p] = 0;

    std::size_t head = 0, tail = 0;
    std::uint32_t soonest = kNever;
    std::size_t soonest_at = 0;
    bool curse_led = WantOut;
    // Whether the point where the search keeping off curse items takes up
    // is set, and whether more curse cells were entered than are listed.
    bool resume_set = false;
    bool overflowed = false;
    const auto finish = [&](bool result) {
        out.suspended = false;
        out.soonest_safe = soonest;
        out.soonest_safe_at = static_cast<std::uint16_t>(soonest_at);
        out.curse_led = curse_led;
        out.entered_count = static_cast<std::uint16_t>(tail);
        out.resumable = !WantOut && allow_curse && resume_set;
        // Kept whole for the reach: the cells to unset when searched again.
        if (!WantOut) std::memcpy(out.entered.data(), queue.data(), tail * sizeof(PlainQueued));
        return result;
    };
    // Up, Down, Left, Right: the step in the window's and the framed
    // window's numbering.
    const std::array<std::ptrdiff_t, kDirCount> step_i{-w.w, w.w, -1, 1};
    const std::array<std::ptrdiff_t, kDirCount> step_p{-pw, pw, -1, 1};
    // Enters cell (j, jp) at a by the first step `first` unless that is in
    // fire; true when the search has its answer.
    const auto enter = [&](std::size_t j, std::size_t jp, std::uint8_t o, std::uint32_t a, std::uint8_t first) {
        const std::uint32_t from = hazards.danger_from[j];
        if (from != kNever && !entered_safely(hazards, j, a, m)) return false;
        out.arrive[j] = a;
        out.first_dir[j] = first;
        open[jp] = 0;
        // a is never 0 off the start cell.
        if (a < soonest && from == kNever && hazards.caged[j] == 0) soonest = a, soonest_at = j;
        if (allow_curse && (o & kCurseBit)) {
            if (out.curse_count < kMaxCurseEntries) out.curse_entered[out.curse_count++] = static_cast<std::uint16_t>(j);
            else curse_led = overflowed = true;
        }
        if (WantOut && from == kNever && hazards.caged[j] != 1) return true;
        const PlainQueued cursed = allow_curse && (o & kCurseBit) ? kCursed : 0;
        queue[tail++] = static_cast<PlainQueued>(j) | static_cast<PlainQueued>(jp) << kFramedShift |
                        static_cast<PlainQueued>(first) << kFirstShift | cursed;
        return false;
    };

    if constexpr (again) {
        // Back to where curse items first made a difference: the cells
        // entered since and the curse cells out of the reach, the others
        // closed again and the soonest safe arrival among them.
        const std::size_t keep = out.resume_tail;
        std::memcpy(queue.data(), out.entered.data(), keep * sizeof(PlainQueued));
        for (std::size_t e = 0; e < out.entered_count; ++e) {
            const PlainQueued q = out.entered[e];
            const std::size_t qi = q & ((1u << kFramedShift) - 1);
            if (e >= keep || (q & kCursed)) {
                out.arrive[qi] = kNever;
                out.first_dir[qi] = kNoDir;
            } else {
                open[(q >> kFramedShift) & ((1u << (kFirstShift - kFramedShift)) - 1)] = 0;
                const std::uint32_t a = out.arrive[qi];
                if (a < soonest && hazards.danger_from[qi] == kNever && hazards.caged[qi] == 0) soonest = a, soonest_at = qi;
            }
        }
        head = out.resume_head;
        tail = keep;
        out.curse_count = 0;
        curse_led = false;
        resume_set = true;
    } else {
        out.met_curse = false;
        // The start cell: each open neighbour is its own first step, reached
        // from the walker's offset off the cell's centre.
        const std::array<std::uint32_t, kDirCount> start_a = first_cell_steps(pos, v);
        for (std::size_t k = 0; k < kDirCount; ++k) {
            const std::size_t jp = start_p + static_cast<std::size_t>(step_p[k]);
            const std::uint8_t o = open[jp];
            if (o == 0) continue;
            if (o & kCurseBit) {
                out.met_curse = true;
                if (!allow_curse) continue;
            }
            if (enter(start + static_cast<std::size_t>(step_i[k]), jp, o, start_a[k],
                      static_cast<std::uint8_t>(kAllDirs[k])))
                return finish(true);
        }
    }

    // Stops once the cell asked for is entered, between two pops.
    const auto suspend = [&] {
        std::memcpy(out.entered.data(), queue.data(), tail * sizeof(PlainQueued));
        out.entered_count = static_cast<std::uint16_t>(tail);
        out.resume_head = static_cast<std::uint16_t>(head);
        out.resume_tail = static_cast<std::uint16_t>(tail);
        out.soonest_safe = soonest;
        out.soonest_safe_at = static_cast<std::uint16_t>(soonest_at);
        // Allowing curse items, what keeping off them would differ by is not
        // known yet: that reach is searched afresh.
        out.curse_led = allow_curse;
        out.resumable = false;
        out.suspended = true;
        return false;
    };
    const bool stops = stop.cell != kNoStop || stop.safe_below != 0;
    while (head < tail) {
        if constexpr (stoppable) {
            if (stops && (stop.cell == kNoStop || out.arrive[stop.cell] != kNever) &&
                (stop.safe_below == 0 || soonest < stop.safe_below))
                return suspend();
        }
        const PlainQueued q = queue[head++];
        // Taken up again, the cells before the point still hold curse cells.
        if (again && (q & kCursed)) continue;
        const std::size_t qi = q & ((1u << kFramedShift) - 1);
        const std::size_t qp = (q >> kFramedShift) & ((1u << (kFirstShift - kFramedShift)) - 1);
        const auto first = static_cast<std::uint8_t>((q >> kFirstShift) & 3u);
        // No sum comes near the top of the type: a window's cells are
        // fewer than a thousand, each at most 256 steps.
        const std::uint32_t a = out.arrive[qi] + m;
        const std::size_t tail_before = tail;
        // The open neighbours as bits, Up first: one branch a direction
        // taken rather than one a direction looked at; nothing but this
        // cell's own steps closes one meanwhile. The row's three cells
        // (left, this, right) come in one read.
        std::uint32_t across;
        std::memcpy(&across, open.data() + qp - 1, sizeof across);
        unsigned neighbours = (open[qp - static_cast<std::size_t>(pw)] & 1u) |
                              (open[qp + static_cast<std::size_t>(pw)] & 1u) << 1 | (across & 1u) << 2 |
                              (across >> 13 & 8u);
        for (; neighbours != 0; neighbours &= neighbours - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(neighbours));
            const std::size_t jp = qp + static_cast<std::size_t>(step_p[k]);
            const std::uint8_t o = open[jp];
            if (o & kCurseBit) {
                out.met_curse = true;
                if (!allow_curse) continue;
            }
            if (enter(qi + static_cast<std::size_t>(step_i[k]), jp, o, a, first)) return finish(true);
        }
        // A cell entered through a curse item that queued others leaves
        // the reach as a search keeping off curse items makes it when each
        // of those it queued has a curse-free neighbour reached at the same
        // step by the same first step, which queues it there instead; the
        // first that does not is where that search would take up from, this
        // cell looked at again. So is the first whose curse cells no longer
        // fit the list, which that question reads.
        if (!WantOut && allow_curse && !resume_set && (overflowed || ((q & kCursed) && tail != tail_before &&
                                           !queued_from_others(w, out, queue.data() + tail_before,
                                                               queue.data() + tail, qi)))) {
            curse_led = true;
            resume_set = true;
            out.resume_head = static_cast<std::uint16_t>(head - 1);
            out.resume_tail = static_cast<std::uint16_t>(tail_before);
        }
    }
    return finish(false);
}

}  // namespace

bool escape_plain(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                  bool allow_curse, EscapeGoal goal, BotReach& out) {
    const bool from_start = goal == EscapeGoal::WayOutFromStart;
    if (goal == EscapeGoal::Everything) {
        return allow_curse ? plain_search<false, false, true>(game, slot, pos, speed, hazards, false, out)
                           : plain_search<false, false, false>(game, slot, pos, speed, hazards, false, out);
    }
    return allow_curse ? plain_search<true, false, true>(game, slot, pos, speed, hazards, from_start, out)
                       : plain_search<true, false, false>(game, slot, pos, speed, hazards, from_start, out);
}

void escape_plain_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                             const BotHazards& hazards, BotReach& reach) {
    reach.curse_allowed = false;
    plain_search<false, true, false>(game, slot, pos, speed, hazards, false, reach);
}

void escape_plain_on_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                                const BotHazards& hazards, const PlainStop& stop, BotReach& reach) {
    // Stopped before any curse item was looked at, the search allowing them
    // has entered what the one keeping off them enters, in the same order:
    // the point to take up from is where it stopped.
    reach.curse_allowed = false;
    plain_search<false, true, false>(game, slot, pos, speed, hazards, false, reach, stop);
}

void escape_plain_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                        const BotHazards& hazards, bool allow_curse, const PlainStop& stop, BotReach& out) {
    if (allow_curse)
        plain_search<false, false, true>(game, slot, pos, speed, hazards, false, out, stop);
    else
        plain_search<false, false, false>(game, slot, pos, speed, hazards, false, out, stop);
}

}  // namespace kestrova::core
