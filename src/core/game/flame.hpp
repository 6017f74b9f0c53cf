#pragma once
// The fire on one cell. One per tile, same order as the tiles.

#include <cstdint>

namespace kestrova::core {

// Shape bits, for drawing: the four directions in which the fire joins the
// neighbouring cell (bit = Dir value), and the centre of a blast.
inline constexpr std::uint8_t kFlameUp = 1;
inline constexpr std::uint8_t kFlameDown = 2;
inline constexpr std::uint8_t kFlameLeft = 4;
inline constexpr std::uint8_t kFlameRight = 8;
inline constexpr std::uint8_t kFlameCentre = 16;

inline constexpr std::uint16_t kFlameSteps = 32;
inline constexpr std::uint16_t kPowderFlameSteps = 80;
// Owner slot 31 marks dynamite of campaign enemies.
inline constexpr std::uint8_t kEnemySlot = 31;

struct Flame {
    std::uint32_t owners = 0;  // bit s: slot s's blast reached the cell
    std::uint16_t timer = 0;   // steps left; 0 = no fire
    std::uint8_t shape = 0;
    std::uint8_t last_owner = 0;
    bool powder = false;

    bool burning() const { return timer != 0; }
    friend bool operator==(const Flame&, const Flame&) = default;
};

// A cell on fire, as the step's countdown leaves it.
struct BurningCell {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint16_t left = 0;  // steps of fire left
    friend bool operator==(const BurningCell&, const BurningCell&) = default;
};

}  // namespace kestrova::core
