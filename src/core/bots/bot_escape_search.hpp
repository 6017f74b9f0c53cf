#pragma once
// The two makings of the escape search behind bot_escape_path and
// bot_way_out. Cell by cell, asking each step's time and for cage rides,
// serves every kind of match; the plain one serves the matches in which a
// step between cells always takes the same time and no cage carries a
// walker, visiting the same cells in the same order with less work a cell.

#include <array>
#include <cstdint>

#include "core/bots/bot_escape.hpp"

namespace kestrova::core {

// What a search is for: the whole reach, or only whether a safe cell (the
// start cell counted or not) can be reached, which may stop at the first.
enum class EscapeGoal : std::uint8_t { Everything, WayOut, WayOutFromStart };

// With a way-out goal both return whether there was a way out (the reach
// is then partial); they return false for the whole reach.
bool escape_cell_by_cell(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                         const BotHazards& hazards, bool allow_curse, EscapeGoal goal, BotReach& out);
// Only where no cage carries a walker and escape_is_plain holds.
bool escape_plain(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed, const BotHazards& hazards,
                  bool allow_curse, EscapeGoal goal, BotReach& out);

// Turns a reach escape_plain made allowing curse items, that says it is
// resumable, into the one it makes keeping off them (same walker, start
// and hazards), searching on from where curse items first made a
// difference.
void escape_plain_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                             const BotHazards& hazards, BotReach& reach);

// Where the plain search for the whole reach may stop: once window cell
// `cell` is entered (kNoStop: no such need) and a cell out of every blast
// and no cage cell has been entered at an arrival below `safe_below` (0: no
// such need).
inline constexpr std::size_t kNoStop = kMaxWindowCells;
struct PlainStop {
    std::size_t cell = kNoStop;
    std::uint32_t safe_below = 0;
};
// The plain search for the whole reach, stopped where `stop` says
// (reach.suspended set; otherwise the search ran to its end);
// escape_plain_off_curses takes one keeping off curse items up again to the end.
void escape_plain_until(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                        const BotHazards& hazards, bool allow_curse, const PlainStop& stop, BotReach& out);

// Takes a reach escape_plain_until stopped allowing curse items, before it
// looked at any, up again as the search keeping off them (same walker,
// start and hazards), stopped where `stop` says.
void escape_plain_on_off_curses(const Game& game, std::uint8_t slot, Position pos, std::uint32_t speed,
                                const BotHazards& hazards, const PlainStop& stop, BotReach& reach);

// No ground in the match changes the time of a step between cells.
bool escape_is_plain(const Game& game);

// A window of at most kMaxWindowCells cells, whatever its shape, with a
// frame of one cell round it, numbered (row + 1) x (w + 2) + (col + 1) from
// the window's corner: what each cell lets a walker do (0 closed, 1 open, 2
// open only with curse items allowed).
inline constexpr std::size_t kEscapePaddedCells = kMaxWindowCells + 2 * (kMaxWindowCells + 1) + 4;
using EscapeWindow = std::array<std::uint8_t, kEscapePaddedCells>;
// The window's passage for one walker, framed by closed cells; the cells a
// bomb lies on are closed unless the walker walks over bombs. With
// curse_reads_three a curse cell reads 3, so that every open cell's lowest
// bit is set.
void frame_escape_window(const Game& game, const BotWindow& w, bool over_bombs, EscapeWindow& open,
                         bool curse_reads_three = false);

// The steps from a walker's offset off its cell's centre to the next cell
// up, down, left and right, at speed v (at least 1 each).
std::array<std::uint32_t, 4> first_cell_steps(Position pos, std::uint32_t v);

}  // namespace kestrova::core
