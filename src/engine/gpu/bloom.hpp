#pragma once
// Bloom of a high-dynamic-range camera.
//
// Design: the camera's picture is filtered down a chain of images, each half
// the size of the one before; the first is at most `max_mip_dimension` on its
// longer side. The first step keeps only light above the threshold, with a
// soft start of width threshold x softness (a quadratic knee), so nothing
// darker than threshold x (1 - softness) blooms at all. Each step down uses a
// 13-tap filter. Going back up, each level becomes
//     U(i) = weight(i) x D(i) + tent(U(i + 1))
// with a 3x3 tent filter of the smaller level, and the result tent(U(0)) is
// added to the picture (additive composition). Small levels spread light far,
// large ones keep it close; the weights shape that spread:
//     t = i / (levels - 1)                       (0 = finest, 1 = coarsest)
//     boost = low_frequency_boost x (1 - (1 - t)^(1 / (1 - curvature)))
//     high_pass = 1 - clamp((t - high_pass_frequency) / high_pass_frequency, 0, 1)
//     weight(i) = intensity x (1 + boost) x high_pass
// Every weight carries the intensity, so intensity 0 adds nothing; the passes
// are then skipped altogether and the picture is left exactly as it was.

#include <cstdint>
#include <vector>

#include "engine/gpu/types.hpp"

namespace kestrova::engine::gpu {

struct BloomChain {
    std::vector<Extent> levels;  // largest first
};

BloomChain bloom_chain(Extent picture, uint32_t max_mip_dimension);
float bloom_weight(const BloomSettings& settings, uint32_t level, uint32_t level_count);

}  // namespace kestrova::engine::gpu
