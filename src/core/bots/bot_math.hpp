#pragma once
// Small arithmetic the computer players share: their hash, saturating sums,
// grid distances and the "never" markers of their time values.

#include <cstdint>
#include <cstdlib>

#include "core/game/grid.hpp"

namespace kestrova::core {

// Time values of the bots' perception, in steps from now.
inline constexpr std::uint32_t kNever = 0xFFFFFFFF;    // never, or unset
inline constexpr std::uint32_t kForever = 0xFFFFFFFE;  // dangerous for ever
inline constexpr std::uint8_t kNoDir = 255;
inline constexpr std::uint8_t kRefusedDir = 254;

// The SplitMix64 finaliser: the bots' only source of variety, so that they
// never touch the match's generator.
constexpr std::uint64_t bot_mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

constexpr std::uint32_t sat_add(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t s = std::uint64_t{a} + b;
    return s > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(s);
}

constexpr std::int32_t manhattan(std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
    return (c0 > c1 ? c0 - c1 : c1 - c0) + (r0 > r1 ? r0 - r1 : r1 - r0);
}
constexpr std::int32_t manhattan(GridCell a, GridCell b) { return manhattan(a.col, a.row, b.col, b.row); }

// Distance from a cell to a rectangle of cells; 0 inside it.
constexpr std::int32_t rect_distance(const CellRect& r, std::int32_t col, std::int32_t row) {
    std::int32_t dx = r.x - col;
    if (col - (r.x + r.w - 1) > dx) dx = col - (r.x + r.w - 1);
    std::int32_t dy = r.y - row;
    if (row - (r.y + r.h - 1) > dy) dy = row - (r.y + r.h - 1);
    return (dx > 0 ? dx : 0) + (dy > 0 ? dy : 0);
}
constexpr bool rect_contains(const CellRect& r, std::int32_t col, std::int32_t row) {
    return col >= r.x && row >= r.y && col < r.x + r.w && row < r.y + r.h;
}

// Steps a walker of speed v (1/256 cell per step) needs for one cell.
constexpr std::uint32_t steps_per_cell(std::uint32_t v) {
    if (v <= 1) return 256;
    return (256 + v - 1) / v;
}

}  // namespace kestrova::core
