#pragma once
// A level's picture on the mine-map card: every cell a 3 x 3 block of one
// colour (the enemies of a one-person party, the spawns, switches and doors,
// then the rolled rock and crates, then the other layout kinds).

#include <cstdint>
#include <vector>

#include "engine/render/gpu_stores.hpp"

namespace kestrova::core {
struct Stage;
}

namespace kestrova::client::campaign_map {

struct Thumbs;

// (columns x 3) x (rows x 3) RGBA pixels, rows top first, opaque.
std::vector<std::uint8_t> level_picture_pixels(const core::Stage& stage);
// The stage's picture, drawn once and then taken from the cache.
engine::render::ImageId level_picture(Thumbs& thumbs, const core::Stage& stage);

}  // namespace kestrova::client::campaign_map
