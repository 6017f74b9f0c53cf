#include "core/bots/bot_escape_search.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/bots/bot_step_share.hpp"
#include "core/game/speed.hpp"

namespace kestrova::core {

namespace {

// A queued cell in one word: its index in the window (10 bits), in the
// framed picture the search reads (11 bits), the first step of the path to
// it (2 bits), whether it holds a curse item, and, reading the step's
// picture in place, its column in the window (5 bits).
using PlainQueued = std::uint32_t;
constexpr int kFramedShift = 10;
constexpr int kFirstShift = 21;
constexpr PlainQueued kCursed = PlainQueued{1} << 23;
constexpr int kColumnShift = 24;
constexpr std::size_t kFramedLimit = std::size_t{1} << (kFirstShift - kFramedShift);
static_assert(kMaxWindowCells <= (1u << kFramedShift) && kEscapePaddedCells <= kFramedLimit);
static_assert(BotReach::entered_cell(~PlainQueued{0}) == (1u << kFramedShift) - 1, "the reach reads the queue's cells");
static_assert(kWindowSide <= 32, "a window's column in five bits");

// The step's framed picture (curse cells read 3) seen from the corner of a
// window's frame, and the step between its rows.
struct InPicture {
    const std::uint8_t* at = nullptr;
    std::size_t stride = 0;
};

// Where the search can read the step's framed picture in place rather than
// frame a copy of the window: the window inside the grid, every cell of it
// numbered below the queue's limit. Cells past the window's edge are then
// open in the picture, and are kept out by their column and row. A window
// as large as the grid (a small arena's) is framed: its copy is one block
// of a few hundred bytes, and a search there enters most of the window,
// where asking each neighbour's arrival costs more than closing cells.
InPicture picture_for(const Game& game, const BotWindow& w, bool over_bombs) {
    if (w.w <= 0 || w.h <= 0 || w.x0 < 0 || w.y0 < 0 || w.x0 + w.w > game.width || w.y0 + w.h > game.height)
        return {};
    if (w.w == game.width && w.h == game.height) return {};
    const auto stride = static_cast<std::size_t>(game.width) + 2;
    if (static_cast<std::size_t>(w.h) * stride + static_cast<std::size_t>(w.w) >= kFramedLimit) return {};
    const std::uint8_t* framed = shared_framed_passage(game, over_bombs);
    if (!framed) return {};
    return {framed + static_cast<std::size_t>(w.y0) * stride + static_cast<std::size_t>(w.x0), stride};
}

bool walks_over_bombs(const Game& game, std::uint8_t slot) {
    return slot < game.players.size() && game.players[slot].boots;
}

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
// Reading the step's picture in place (InPlace), nothing is closed behind
// the search: a cell is entered once its arrival is set, which the reach
// holds unset for every cell but the start when the search begins, and the
// window's edges are its column and row. It then writes only the cells it
// reaches, where framing the window would write all of them.
//
// For the whole reach it may also stop where `stop` says, at the end of the
// pop that met it: up to there it enters what the whole search enters, in the
// same order, and a cell's arrival and first step are set once for good
// when it is entered. Keeping off curse items, it is left to go on later as
// when taken up again, with every cell entered kept. Taken up again, it may
// stop so too.
template <bool WantOut, bool Again, bool AllowCurse, bool InPlace>
bool plain_search(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                  const BotHazards& hazards, bool count_start, BotReach& out, const PlainStop& stop,
                  const InPicture& picture) {
    constexpr bool stoppable = !WantOut;
    static_assert(!Again || !AllowCurse, "taken up again only keeping off curse items");
    // A way out leaves its reach's arrivals as they were, so it cannot tell
    // an entered cell by them.
    static_assert(!InPlace || !WantOut, "read in place only for the whole reach");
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
        out.in_picture = InPlace;
        out.entered_count = 0;
        if (!w.contains(col, row)) return false;
        out.arrive[w.index(col, row)] = 0;
        out.set_start = static_cast<std::uint16_t>(w.index(col, row));
        if (WantOut && count_start && hazards.danger_from[w.index(col, row)] == kNever &&
            hazards.caged[w.index(col, row)] != 1)
            return true;
    }
    const std::size_t start = w.index(col, row);
    const std::uint32_t v = std::max<std::uint32_t>(speed, 1);
    const std::uint32_t m = steps_per_cell(v);

    // What each cell lets the walker do, and the step between its rows.
    EscapeWindow open;
    const std::uint8_t* passage = open.data();
    std::size_t pw = static_cast<std::size_t>(w.w) + 2;
    if constexpr (InPlace) {
        passage = picture.at;
        pw = picture.stride;
    } else {
        frame_escape_window(game, w, walks_over_bombs(game, slot), open, true);
    }
    const std::size_t start_p = static_cast<std::size_t>(row - w.y0 + 1) * pw + static_cast<std::size_t>(col - w.x0 + 1);
    if constexpr (!InPlace) open[start_p] = 0;
    // Which of the neighbours of cell i in column x (Up, Down, Left, Right, a
    // bit each) lie inside the window and are not entered yet, read in place
    // (where nothing closed an entered cell): each one's arrival read, or for
    // one past the window's edge that of cell i, entered, so that no branch
    // is taken on either. Nothing but entering one of them sets another's.
    const std::size_t width = static_cast<std::size_t>(w.w);
    const std::size_t last_column = width - 1;
    const auto unentered_inside = [&](std::size_t i, std::size_t x) {
        const std::size_t up = i >= width ? i - width : i;
        const std::size_t down = i + width < n ? i + width : i;
        const std::size_t left = x != 0 ? i - 1 : i;
        const std::size_t right = x != last_column ? i + 1 : i;
        return static_cast<unsigned>(out.arrive[up] == kNever) | static_cast<unsigned>(out.arrive[down] == kNever) << 1 |
               static_cast<unsigned>(out.arrive[left] == kNever) << 2 |
               static_cast<unsigned>(out.arrive[right] == kNever) << 3;
    };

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
    const std::array<std::ptrdiff_t, kDirCount> step_p{-static_cast<std::ptrdiff_t>(pw), static_cast<std::ptrdiff_t>(pw),
                                                       -1, 1};
    const std::array<std::ptrdiff_t, kDirCount> step_x{0, 0, -1, 1};
    // Enters cell (j, jp), in column jx, at a by the first step `first`
    // unless that is in fire; true when the search has its answer.
    const auto enter = [&](std::size_t j, std::size_t jp, std::size_t jx, std::uint8_t o, std::uint32_t a,
                           std::uint8_t first) {
        const std::uint32_t from = hazards.danger_from[j];
        if (from != kNever && !entered_safely(hazards, j, a, m)) return false;
        out.arrive[j] = a;
        out.first_dir[j] = first;
        if constexpr (!InPlace) open[jp] = 0;
        // a is never 0 off the start cell.
        if (a < soonest && from == kNever && hazards.caged[j] == 0) soonest = a, soonest_at = j;
        if (allow_curse && (o & kCurseBit)) {
            if (out.curse_count < kMaxCurseEntries) out.curse_entered[out.curse_count++] = static_cast<std::uint16_t>(j);
            else curse_led = overflowed = true;
        }
        if (WantOut && from == kNever && hazards.caged[j] != 1) return true;
        const PlainQueued cursed = allow_curse && (o & kCurseBit) ? kCursed : 0;
        const PlainQueued column = InPlace ? static_cast<PlainQueued>(jx) << kColumnShift : 0;
        queue[tail++] = static_cast<PlainQueued>(j) | static_cast<PlainQueued>(jp) << kFramedShift |
                        static_cast<PlainQueued>(first) << kFirstShift | cursed | column;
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
                if constexpr (!InPlace) open[(q >> kFramedShift) & ((1u << (kFirstShift - kFramedShift)) - 1)] = 0;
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
        const auto start_x = static_cast<std::size_t>(col - w.x0);
        const unsigned start_inside = InPlace ? unentered_inside(start, start_x) : 0xFu;
        for (std::size_t k = 0; k < kDirCount; ++k) {
            const std::size_t jp = start_p + static_cast<std::size_t>(step_p[k]);
            const std::uint8_t o = passage[jp];
            if (o == 0 || !(start_inside >> k & 1u)) continue;
            if (o & kCurseBit) {
                out.met_curse = true;
                if (!allow_curse) continue;
            }
            if (enter(start + static_cast<std::size_t>(step_i[k]), jp, start_x + static_cast<std::size_t>(step_x[k]), o,
                      start_a[k], static_cast<std::uint8_t>(kAllDirs[k])))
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
        std::memcpy(&across, passage + qp - 1, sizeof across);
        unsigned neighbours = (passage[qp - pw] & 1u) | (passage[qp + pw] & 1u) << 1 | (across & 1u) << 2 |
                              (across >> 13 & 8u);
        const std::size_t qx = q >> kColumnShift;
        if constexpr (InPlace) neighbours &= unentered_inside(qi, qx);
        for (; neighbours != 0; neighbours &= neighbours - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(neighbours));
            const std::size_t j = qi + static_cast<std::size_t>(step_i[k]);
            const std::size_t jp = qp + static_cast<std::size_t>(step_p[k]);
            const std::uint8_t o = passage[jp];
            if (o & kCurseBit) {
                out.met_curse = true;
                if (!allow_curse) continue;
            }
            if (enter(j, jp, qx + static_cast<std::size_t>(step_x[k]), o, a, first)) return finish(true);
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

// The search reading the step's picture in place where it can. A reach
// taken up again is read as it was made: made in a framed copy, the queue's
// cells are numbered in that copy; made in the picture when the picture is
// no longer there (no share lives), the reach is searched afresh.
template <bool WantOut, bool Again, bool AllowCurse>
bool plain_search_at(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                     bool count_start, BotReach& out, const PlainStop& stop = {}) {
    if constexpr (!WantOut) {
        const InPicture picture = picture_for(game, hazards.window, walks_over_bombs(game, slot));
        if (picture.at && (!Again || out.in_picture))
            return plain_search<WantOut, Again, AllowCurse, true>(game, slot, pos, speed, hazards, count_start, out, stop,
                                                                  picture);
        if (Again && out.in_picture)
            return plain_search<false, false, false, false>(game, slot, pos, speed, hazards, count_start, out, stop, {});
    }
    return plain_search<WantOut, Again, AllowCurse, false>(game, slot, pos, speed, hazards, count_start, out, stop, {});
}

}  // namespace

bool escape_plain(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                  bool allow_curse, EscapeGoal goal, BotReach& out) {
    const bool from_start = goal == EscapeGoal::WayOutFromStart;
    if (goal == EscapeGoal::Everything) {
        return allow_curse ? plain_search_at<false, false, true>(game, slot, pos, speed, hazards, false, out)
                           : plain_search_at<false, false, false>(game, slot, pos, speed, hazards, false, out);
    }
    return allow_curse ? plain_search_at<true, false, true>(game, slot, pos, speed, hazards, from_start, out)
                       : plain_search_at<true, false, false>(game, slot, pos, speed, hazards, from_start, out);
}

void escape_plain_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                             const BotHazards& hazards, BotReach& reach) {
    reach.curse_allowed = false;
    plain_search_at<false, true, false>(game, slot, pos, speed, hazards, false, reach);
}

void escape_plain_on_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                                const BotHazards& hazards, const PlainStop& stop, BotReach& reach) {
    // Stopped before any curse item was looked at, the search allowing them
    // has entered what the one keeping off them enters, in the same order:
    // the point to take up from is where it stopped.
    reach.curse_allowed = false;
    plain_search_at<false, true, false>(game, slot, pos, speed, hazards, false, reach, stop);
}

void escape_plain_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                        const BotHazards& hazards, bool allow_curse, const PlainStop& stop, BotReach& out) {
    if (allow_curse)
        plain_search_at<false, false, true>(game, slot, pos, speed, hazards, false, out, stop);
    else
        plain_search_at<false, false, false>(game, slot, pos, speed, hazards, false, out, stop);
}

}  // namespace kestrova::core
