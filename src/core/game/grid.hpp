#pragma once
// Grid units shared by every record of the match: positions in 1/256 of a
// cell, cells as (column, row), row-major grids.

#include <cstdint>

namespace kestrova::core {

inline constexpr std::int32_t kCellUnits = 256;

// Arithmetic shift, so that -1 ... -256 lie in cell -1 rather than cell 0.
constexpr std::int32_t cell_of(std::int32_t position) { return position >> 8; }
constexpr std::int32_t cell_centre(std::int32_t cell) { return cell * kCellUnits + kCellUnits / 2; }

struct GridCell {
    std::int32_t col = 0;
    std::int32_t row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

// A rectangle of whole cells: top-left cell (x, y), then width and height.
struct CellRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

}  // namespace kestrova::core
