#pragma once
// Which cells of its window a computer player can reach, how soon, without
// standing in fire on the way, and which first step leads there; and the
// small questions built on it.

#include <array>
#include <cstdint>
#include <optional>

#include "core/bots/bot_hazards.hpp"

namespace kestrova::core {

inline constexpr std::size_t kMaxCurseEntries = 16;

// Per window cell (numbered as in BotHazards): the arrival step (0 at the
// start, kNever unreached), the first step's Dir (255 none) and whether the
// path rides a cage.
struct BotReach {
    // Filled for the window's cells by bot_escape_path; left unset beyond.
    std::array<std::uint32_t, kMaxWindowCells> arrive;
    std::array<std::uint8_t, kMaxWindowCells> first_dir;
    std::array<std::uint8_t, kMaxWindowCells> via_cage;
    BotWindow window;
    bool met_curse = false;  // the search came to a cell holding a Curse item
    // The soonest arrival at a cell moved to that is out of every blast and
    // no cage cell (kNever none); whole only after bot_escape_path.
    std::uint32_t soonest_safe = kNever;
    std::uint16_t soonest_safe_at = 0;  // a cell reached then, when there is one
    // What the same search keeping off curse items would differ by, for
    // bot_keep_off_curses: the cells entered through a curse item, and
    // whether any cell was first reached from one (or the search cannot tell).
    std::array<std::uint16_t, kMaxCurseEntries> curse_entered;
    std::uint8_t curse_count = 0;
    bool curse_led = true;
    // Where the plain search can take up keeping off curse items when
    // trimming will not do (resumable): the cells in the order it entered
    // them (its own numbering) and the point of that order where curse
    // items first made a difference.
    std::array<std::uint32_t, kMaxWindowCells> entered;
    std::uint16_t entered_count = 0;
    std::uint16_t resume_head = 0;
    std::uint16_t resume_tail = 0;
    bool resumable = false;
    // The search stopped where bot_escape_path_until was asked to let it:
    // only the cells entered before are as the whole search gives them, and
    // the soonest safe arrival is the least among them, until bot_finish_reach.
    bool suspended = false;
    bool curse_allowed = false;  // the search allowed curse items
    // The plain search read the step's picture in place, so the cells in
    // `entered` are numbered in that picture, not in a framed copy.
    bool in_picture = false;
    // The plain search's own note of what it left set: the first clean_cells
    // cells hold no arrival, first step or cage ride but the cell at
    // set_start and those in entered[0, entered_count), so that a search
    // made again into the same reach unsets only those (0: nothing known).
    std::uint16_t clean_cells = 0;
    std::uint16_t set_start = 0;

    // The window cell an entry of `entered` stands for.
    static constexpr std::size_t entered_cell(std::uint32_t entry) { return entry & 0x3FFu; }

    bool reached(std::size_t i) const { return arrive[i] != kNever; }
    std::uint32_t arrival_at(std::int32_t col, std::int32_t row) const {
        return window.contains(col, row) ? arrive[window.index(col, row)] : kNever;
    }
};

// A reach kept by this thread from one bot's visit to the next, which the
// plain search made into it last unsets only where it set it. Made when the
// thread's storage is sized for a match (size_reach_storage).
BotReach& kept_first_reach();
void size_reach_storage();

// Breadth-first search at the walker's own speed through the window.
void bot_escape_path(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                     bool allow_curse, BotReach& out);

// Where bot_escape_path_until may stop, for a caller that reads no more of
// the reach unless it asks for the rest with bot_finish_reach: once `cell`
// is entered (none: no such need) and a cell out of every blast and no cage
// cell has been reached at an arrival below `safe_below` (0: no such need).
// The cells entered by then are the whole search's.
struct ReachStop {
    std::optional<GridCell> cell;
    std::uint32_t safe_below = 0;
};
void bot_escape_path_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                           const BotHazards& hazards, bool allow_curse, const ReachStop& stop, BotReach& out);
// The reach bot_escape_path_until makes keeping off curse items, stopped as
// `stop` says, from a reach it stopped allowing them (same walker, start and
// hazards): taken up where that one stopped when it met no curse item, else
// searched afresh. It may hold more cells than a search stopped afresh.
void bot_escape_path_off_curses_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                                      const BotHazards& hazards, const ReachStop& stop, BotReach& reach);
// Completes a reach bot_escape_path_until stopped (same walker and hazards); nothing when it is whole.
void bot_finish_reach(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                      const BotHazards& hazards, BotReach& reach);

// Turns the reach bot_escape_path made with curse items allowed into the one
// it makes keeping off them (same walker, start and hazards), searching again
// only when some cell was first reached through a curse item.
void bot_keep_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                         const BotHazards& hazards, BotReach& reach);

// Whether the search would reach a cell out of every blast and no cage cell
// (the start cell counted when count_start, else only cells moved to), curse
// items allowed; stops at the first such cell, so `scratch` is left partial
// (where no cage carries and a step's time is even, only the cells entered
// hold their arrival and first step: the rest are not unset).
bool bot_way_out(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                 bool count_start, BotReach& scratch);

// A walker may step into the cell.
bool bot_passable(const Game& game, std::int32_t col, std::int32_t row, bool allow_curse, bool walks_over_bombs);
// Gold a walker may expect on the cell (a pile, or an announced cave-in cell).
std::uint32_t gold_at(const Game& game, std::int32_t col, std::int32_t row);

struct CageRide {
    GridCell far;
    std::uint32_t arrival = 0;
};
// Where a cage would carry a walker entering the cell at step t.
std::optional<CageRide> cage_transfer(const Game& game, std::int32_t col, std::int32_t row, std::uint32_t t);

// A safe reached cell nearer the target than the bot, at least min_dist from it.
std::optional<GridCell> bot_approach_cell(const BotReach& reach, const BotHazards& hazards, GridCell own,
                                          GridCell target, std::int32_t min_dist);

// A bomb planned here would leave some opponent no safe cell to reach.
bool bot_traps_opponent(const Game& game, std::uint8_t slot, std::int32_t col, std::int32_t row, std::uint8_t range,
                        bool pierce);

// The presence test of the player record: out of play players are not counted.
bool present(const Player& p);
// The cell entered at arrival a with m steps per cell is not in fire then.
// In line: the searches ask it of every cell in danger they reach.
inline bool entered_safely(const BotHazards& hazards, std::size_t i, std::uint32_t a, std::uint32_t m) {
    const std::uint64_t from = hazards.danger_from[i];
    if (from == kNever) return true;
    if (std::uint64_t{a} + m + 8 < from) return true;
    const std::uint64_t until = hazards.danger_until[i];
    return until < 0xFFFFFFF8u && a > until + 8;
}

}  // namespace kestrova::core
