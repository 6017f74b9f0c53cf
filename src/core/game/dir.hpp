#pragma once
// The four directions of the grid. The value is the wire byte and the bit
// number of the matching input button.

#include <cstdint>

namespace kestrova::core {

enum class Dir : std::uint8_t { Up, Down, Left, Right };

inline constexpr int kDirCount = 4;
inline constexpr Dir kAllDirs[kDirCount] = {Dir::Up, Dir::Down, Dir::Left, Dir::Right};

// Column and row steps of one cell in the direction.
constexpr std::int32_t dir_dx(Dir d) { return d == Dir::Left ? -1 : d == Dir::Right ? 1 : 0; }
constexpr std::int32_t dir_dy(Dir d) { return d == Dir::Up ? -1 : d == Dir::Down ? 1 : 0; }
// Sign of the direction along its own axis.
constexpr std::int32_t dir_sign(Dir d) { return (d == Dir::Up || d == Dir::Left) ? -1 : 1; }
constexpr bool dir_is_vertical(Dir d) { return d == Dir::Up || d == Dir::Down; }
constexpr Dir dir_reverse(Dir d) {
    switch (d) {
        case Dir::Up: return Dir::Down;
        case Dir::Down: return Dir::Up;
        case Dir::Left: return Dir::Right;
        case Dir::Right: return Dir::Left;
    }
    return d;
}

const char* dir_name(Dir d);

}  // namespace kestrova::core
