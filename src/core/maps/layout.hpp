#pragma once
// Map layouts: the grid of map cells every playing field is described by, the
// trick cells derived from it, the layout text reader and the small walks over
// a layout that the round set-up and the map checks use.
//
// A layout is built once and read-only afterwards; the live grid of a running
// match is made from it at each round.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "core/game/grid.hpp"

namespace kestrova::core {

// The kinds of map cell, in their fixed order; the value is the kind number.
enum class CellKind : std::uint8_t {
    Wall,
    Random,
    Free,
    Crate,
    Spawn,    // payload: spawn number 0..3
    Barrel,
    Crystal,  // payload: Slant
    Belt,     // payload: direction (Up, Down, Left, Right = 0..3)
    Lever,
    Prop,
    Rail,
    Station,
    Water,
    Vent,     // payload: direction
    Cage,     // payload: cage number 0 or 1
    Exit,
    AltExit,
    Switch,
    Door,
    Key,
    Miner,
    Target,
    Nest,
    Nugget,
    Cart,
};

inline constexpr int kCellKindCount = 25;

enum class Slant : std::uint8_t { Rising, Falling };

// One map cell. Kinds without payload keep it at 0.
struct Cell {
    CellKind kind = CellKind::Wall;
    std::uint8_t payload = 0;

    // Only the kinds whose payload tells cells apart compare it.
    friend bool operator==(const Cell& a, const Cell& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
            case CellKind::Spawn:
            case CellKind::Crystal:
            case CellKind::Belt:
            case CellKind::Vent:
            case CellKind::Cage: return a.payload == b.payload;
            default: return true;
        }
    }
};

// Wall, Crystal and Lever stop a walk over the layout.
constexpr bool is_solid(Cell c) {
    return c.kind == CellKind::Wall || c.kind == CellKind::Crystal || c.kind == CellKind::Lever;
}

enum class TrickTag : std::uint8_t { None, Belt, Rail, Water, Vent, Cage, Exit };

// The connection data of one cell for the map mechanics:
//   Belt:  first = the belt's direction, second = the side it is fed from
//   Rail:  first = link bits (1 up, 2 down, 4 left, 8 right), second = 1 for a station
//   Vent:  first = (column + row) mod 2, second = the vent's direction
//   Cage:  first = the cage number
//   Exit:  first = 0 for an exit, 1 for the alternative exit
struct TrickCell {
    TrickTag tag = TrickTag::None;
    std::uint8_t first = 0;
    std::uint8_t second = 0;

    friend bool operator==(const TrickCell&, const TrickCell&) = default;
};

struct MapLayout {
    std::vector<Cell> cells;             // row-major, width * height
    std::vector<TrickCell> trick_cells;  // same indexing
    std::vector<GridCell> spawns;       // in spawn-number order
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const MapLayout&, const MapLayout&) = default;
};

// The cell at (column, row), or none outside the grid.
std::optional<Cell> layout_cell(const MapLayout& layout, std::int32_t column, std::int32_t row);

// The failure of a layout text, as one Portuguese message naming rows and
// columns from 0 and spawns from 1.
struct LayoutError {
    std::string message;
    friend bool operator==(const LayoutError&, const LayoutError&) = default;
};

// Reads a layout text of 13 rows of 15 or 21 glyphs with one each of the
// spawns "1" to "4". Any text is accepted as input; bad text gives an error.
Result<MapLayout, LayoutError> parse_layout(std::string_view text);

// The cell a layout glyph stands for, by character code; none for unknown.
std::optional<Cell> glyph_cell(char32_t ch);

// The glyph that writes a cell (cages of any number but 0 as "B").
char32_t cell_glyph(Cell cell);

// The trick cells of a grid, or the positions (row-major order) of every belt
// fed by more than one other belt.
Result<std::vector<TrickCell>, std::vector<GridCell>> derive_trick_cells(std::int32_t width, std::int32_t height,
                                                                          std::span<const Cell> cells);

// A character as a quoted literal for messages: 'Z', ' ', '\r', '\u{1}'.
std::string char_literal(char32_t ch);

// Unicode white space, as the layout readers use it to drop blank lines.
bool is_white_space(char32_t ch);

// The characters (Unicode scalar values) of one line. A byte that does not
// begin a well-formed UTF-8 sequence reads as U+FFFD, so no text is refused.
std::u32string line_chars(std::string_view line);

// The row splitting of player-made map text: lines without their line end and
// trailing carriage returns, blank lines dropped, no size or glyph check.
std::vector<std::u32string> layout_rows(std::string_view text);

// The rows joined row after row into one row-major list.
std::u32string fill_layout(std::span<const std::u32string> rows);

// Positions of every cell that is not solid, row-major.
std::vector<GridCell> open_cells(const MapLayout& layout);

// Row-major walk over the positions of the cells equal to `cell`.
struct MatchingCellWalk {
    Cell cell;
    std::size_t next = 0;
};
std::optional<GridCell> next_matching_cell(const MapLayout& layout, MatchingCellWalk& walk);

// Walk over columns centre_column + first ... centre_column + last (inclusive)
// of row centre_row + row_offset, yielding the positions inside the grid whose
// cell is not a Wall.
struct OpenInRowWalk {
    std::int32_t centre_column = 0;
    std::int32_t centre_row = 0;
    std::int32_t row_offset = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int64_t next = 0;  // offset of the next column to look at; starts at `first`
};
OpenInRowWalk open_in_row(std::int32_t centre_column, std::int32_t centre_row, std::int32_t row_offset,
                          std::int32_t first, std::int32_t last);
std::optional<GridCell> next_open_in_row(const MapLayout& layout, OpenInRowWalk& walk);

// Walk over columns first ... last of one row of a 15 x 13 arena, yielding the
// cells where a four-fold mirrored placement can go: off the pillars, outside
// the 3 x 3 centre, at Manhattan distance 3 or more from every taken point,
// and with the cell and its three mirror images all Random.
struct FarCellWalk {
    std::int32_t row = 0;
    std::int64_t next = 0;  // next column to look at
    std::int32_t last = 0;
};
std::optional<GridCell> next_far_cell(const MapLayout& layout, FarCellWalk& walk, std::span<const GridCell> taken);

}  // namespace kestrova::core
