#pragma once
// Which of the light map's lights can reach each part of it. The light map is
// cut into a fixed grid of tiles; each tile keeps a bit per light slot whose
// circle (squashed as the shader squashes it) may touch the tile, so the
// shader runs its sum over those lights only. A light left out of a tile adds
// nothing to any of its pixels, so the sum, and its order, stay the same.

#include <array>
#include <cstdint>

#include "client/camera/materials.hpp"

namespace kestrova::client::camera {

inline constexpr std::uint32_t kLightTileGrid = 32;  // tiles across and down
inline constexpr std::uint32_t kLightTileWords = 3;  // 96 slots, 32 to a word
using LightTiles = std::array<std::uint32_t, kLightTileGrid * kLightTileGrid * kLightTileWords>;

// Tile (x, y) covers the light-map points p with floor(p * grid / canvas) ==
// (x, y), clamped to the grid; word w of tile t is element t * 3 + w.
LightTiles light_tiles(const LitParams& params);

}  // namespace kestrova::client::camera
