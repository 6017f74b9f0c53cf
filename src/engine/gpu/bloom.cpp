/*
 * Sizes the levels of a bloom chain and weighs each one. `bloom_chain` fits the picture under a
 * largest dimension and halves it; `bloom_weight` takes a level's place in such a chain.
 */
#include "engine/gpu/bloom.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::engine::gpu {

BloomChain bloom_chain(Extent picture, uint32_t max_mip_dimension) {
    BloomChain chain;
    if (picture.width == 0 || picture.height == 0 || max_mip_dimension < 2) return chain;
    const uint32_t longer = std::max(picture.width, picture.height);
    const uint32_t first = std::min(longer, max_mip_dimension);
    const double f = double(first) / double(longer);
    Extent e{std::max(1u, uint32_t(std::lround(picture.width * f))), std::max(1u, uint32_t(std::lround(picture.height * f)))};
    // As many halvings as the largest level allows, until the shorter side is
    // down to two texels.
    const uint32_t max_levels = std::max(1u, uint32_t(std::floor(std::log2(double(max_mip_dimension)))) - 1);
    // For 1920x1080 and a limit of 512, the first level is 512x288 and the eighth and last is 4x2.
    while (chain.levels.size() < max_levels) {
        chain.levels.push_back(e);
        if (std::min(e.width, e.height) < 4) break;
        e = {std::max(1u, e.width / 2), std::max(1u, e.height / 2)};
    }
    return chain;
}

float bloom_weight(const BloomSettings& s, uint32_t level, uint32_t level_count) {
    const float t = level_count > 1 ? float(level) / float(level_count - 1) : 0.0f;
    // Kept below 1 so that the exponent's divisor is never zero.
    const float curvature = std::clamp(s.low_frequency_boost_curvature, 0.0f, 0.99f);
    const float boost = s.low_frequency_boost * (1.0f - std::pow(1.0f - t, 1.0f / (1.0f - curvature)));
    float high_pass = 1.0f;
    // Full weight up to the frequency, none from twice it: at 0.25, `t` = 0.375 gives 0.5.
    if (s.high_pass_frequency > 0.0f)
        high_pass = 1.0f - std::clamp((t - s.high_pass_frequency) / s.high_pass_frequency, 0.0f, 1.0f);
    return std::max(0.0f, s.intensity * (1.0f + boost) * high_pass);
}

}  // namespace kestrova::engine::gpu
