#pragma once
// The scenery regions of a battle-royale world: which mine theme each part of
// the cave is drawn in, and which walls belong to the world itself rather
// than to the blocks sudden death drops. Derived from the match alone, with
// no random generator of its own, so every machine and every frame agree.

#include <cstdint>
#include <vector>

#include "core/game/game.hpp"

namespace kestrova::client::br_scenery {

using CellRect = core::CellRect;

inline constexpr std::uint8_t kRegionsNoTheme = 254;

// Resource.
struct BrRegions {
    std::vector<CellRect> rooms;
    std::vector<CellRect> zones;
    std::vector<std::uint8_t> themes;  // width x width, row-major; empty under a fixed theme
    std::vector<std::uint8_t> rock;    // width x height, row-major: 1 for the world's own rock
    std::uint32_t width = 0;           // 0 while no battle-royale world is described
    std::uint8_t theme = kRegionsNoTheme;
    friend bool operator==(const BrRegions&, const BrRegions&) = default;
};

// Brings the regions in line with the match; the first frame of a world
// builds them, later frames of the same world change nothing.
void build_br_regions(BrRegions& regions, const core::Game& game);

// Smooth value noise over a lattice of 6 cells, in [-1, 1).
float region_noise(std::int32_t seed, std::int32_t col, std::int32_t row);

}  // namespace kestrova::client::br_scenery
