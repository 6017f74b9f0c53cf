/*
 * Marks, for each tile of the light map, the lights that may touch it. light_tiles takes as many
 * lights as effects[1] says and puts a box around each, and tile_span turns the box's edges into a
 * range of tiles. The box is larger than the light's circle, so a tile can carry a light that
 * misses it.
 */
#include "client/camera/light_tiles.hpp"

#include <algorithm>
#include <cmath>

namespace kestrova::client::camera {

namespace {

// The tiles from the one holding `lo` to the one holding `hi`, clamped.
std::array<std::int32_t, 2> tile_span(float lo, float hi, float size) {
    const float per = static_cast<float>(kLightTileGrid) / std::max(size, 1.0f);
    const auto clamp_tile = [](float t) {
        // The negated test sends NaN to tile 0 as well. The minimum comes before the cast because
        // a squash near zero makes the reach infinite, and converting infinity to an integer is
        // undefined.
        if (!(t > 0.0f)) return 0;
        return static_cast<std::int32_t>(std::min(t, static_cast<float>(kLightTileGrid - 1)));
    };
    return {clamp_tile(std::floor(lo * per)), clamp_tile(std::floor(hi * per))};
}

}  // namespace

LightTiles light_tiles(const LitParams& p) {
    LightTiles tiles{};
    const float cw = p.canvas[0];
    const float ch = p.canvas[1];
    const auto count = std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(p.effects[1], 0.0f)),
                                               static_cast<std::uint32_t>(kMaxLights));
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vec4& l = p.lights[i];
        const float squash = std::abs(p.colors[i][3]);
        // The shader divides by the radius raised to 0.001; one pixel of slack
        // covers every rounding between its arithmetic and this.
        const float reach = std::max(l[2], 0.001f) + 1.0f;
        if (!std::isfinite(l[0]) || !std::isfinite(l[1]) || !std::isfinite(reach)) continue;
        const float reach_y = squash > 1e-6f ? std::max(l[2], 0.001f) / squash + 1.0f : INFINITY;
        // Without these skips, clamping would mark edge tiles for a light that lies off the
        // canvas.
        if (l[0] + reach < 0.0f || l[0] - reach > cw) continue;
        if (l[1] + reach_y < 0.0f || l[1] - reach_y > ch) continue;
        // On a canvas 480 wide a tile spans 15 pixels: x 100 with radius 20 reaches from 79 to
        // 121, tiles 5 to 8.
        const auto xs = tile_span(l[0] - reach, l[0] + reach, cw);
        const auto ys = tile_span(l[1] - reach_y, l[1] + reach_y, ch);
        // Light 40 is bit 8 of word 1.
        const std::uint32_t word = i / 32;
        const std::uint32_t bit = 1u << (i % 32);
        for (std::int32_t y = ys[0]; y <= ys[1]; ++y)
            for (std::int32_t x = xs[0]; x <= xs[1]; ++x)
                tiles[(static_cast<std::uint32_t>(y) * kLightTileGrid + static_cast<std::uint32_t>(x)) *
                          kLightTileWords +
                      word] |= bit;
    }
    return tiles;
}

}  // namespace kestrova::client::camera
