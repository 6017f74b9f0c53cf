#pragma once
// The gold-rush member of the mode state: piles become bags, bags become the
// bank. One timed round, so it lives for the whole match. Per-slot arrays
// cover slots 0 to 3 (a gold-rush match has at most four players).

#include <array>
#include <cstdint>
#include <vector>

#include "core/game/grid.hpp"

namespace kestrova::core {

inline constexpr std::uint8_t kBagMax = 10;

struct GoldRushState {
    std::vector<GridCell> spots;                  // the announced cave-in's cells
    std::array<std::int32_t, 4> banked{};         // the mode's score
    std::array<std::uint16_t, 4> picked{};
    std::array<std::uint16_t, 4> spilled{};       // lost to stuns and deaths
    std::array<std::uint8_t, 4> bag{};            // carried, at most 10
    std::array<std::uint8_t, 4> bank_progress{};  // steps on the deposit since the last banked nugget
    std::array<std::uint8_t, 4> run{};            // nuggets banked this visit, saturating
    std::uint32_t next_cave_in = 1200;            // round step
    bool announced = false;                       // spots holds the next cave-in

    friend bool operator==(const GoldRushState&, const GoldRushState&) = default;
};

}  // namespace kestrova::core
