/*
 * Checks the bit masks that light_tiles builds from a LitParams block, with one group of words for
 * each tile of a 32 by 32 grid over the canvas. The first test walks the pixel centres and
 * compares two separate answers: reaches repeats the distance test, and has_bit looks the light up
 * in the masks. A bit may be set in a tile its light does not touch, but a reached pixel must find
 * its bit. The second test limits the surplus and keeps unused slots out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "client/camera/light_tiles.hpp"

namespace camera = kestrova::client::camera;

namespace {

// Example on a 480 x 270 canvas: pixel centre (240.5, 135.5) falls in column 16 and row 16. Light
// 39 is then bit 7 of that tile's second word.
bool has_bit(const camera::LightTiles& tiles, float canvas_w, float canvas_h, float px, float py, std::size_t light) {
    const auto cell = [](float p, float size) {
        // The lower bound of 1 avoids a division by zero, and the clamp puts a point on the far
        // edge, cell 32, into cell 31.
        const float t = std::floor(p * (32.0f / std::max(size, 1.0f)));
        return static_cast<std::uint32_t>(std::clamp(t, 0.0f, 31.0f));
    };
    const std::uint32_t tile = cell(py, canvas_h) * camera::kLightTileGrid + cell(px, canvas_w);
    return (tiles[tile * camera::kLightTileWords + light / 32] >> (light % 32)) & 1u;
}

// Whether the light adds anything at p, as the light-map shader decides it.
bool reaches(const camera::LitParams& p, std::size_t i, float px, float py) {
    const auto& l = p.lights[i];
    const float dx = px - l[0];
    // Squash scales the vertical distance: 2.5 with radius 60 reaches only 24 pixels up or down,
    // and 0 ignores height altogether.
    const float dy = (py - l[1]) * p.colors[i][3];
    return std::sqrt(dx * dx + dy * dy) / std::max(l[2], 0.001f) < 1.0f;
}

}  // namespace

TEST(LightTiles, EveryPixelALightReachesHasItsBit) {
    struct Case {
        std::string name;
        std::array<float, 2> canvas;
        camera::Vec4 light;  // x, y, radius, intensity
        float squash;
    };
    const Case cases[] = {
        {"small light mid-canvas", {480, 270}, {240, 135, 20, 1}, 1},
        {"on a tile corner", {480, 270}, {225, 126.5625f, 7.5f, 1}, 1},
        {"larger than the canvas", {480, 270}, {10, 10, 900, 1}, 1},
        {"partly off the left and top", {480, 270}, {-12, -8, 30, 1}, 1},
        {"squashed flat", {480, 270}, {100, 200, 60, 1}, 2.5f},
        {"stretched tall", {480, 270}, {300, 100, 20, 1}, 0.2f},
        {"squash 0: a vertical band", {480, 270}, {140, 45, 12, 1}, 0},
        {"odd canvas", {709, 313}, {377.3f, 151.9f, 33.3f, 1}, 1},
        {"tall canvas", {270, 1371}, {135, 900, 48, 1}, 1},
    };
    for (const Case& c : cases) {
        camera::LitParams p;
        p.canvas = {c.canvas[0], c.canvas[1], 0, 0};
        p.effects[1] = 40;
        p.lights[39] = c.light;  // the last slot in use, in the second word
        p.colors[39] = {1, 1, 1, c.squash};
        const camera::LightTiles tiles = camera::light_tiles(p);
        int missing = 0;
        int reached = 0;
        for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(c.canvas[1]); ++y)
            for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(c.canvas[0]); ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                if (!reaches(p, 39, px, py)) continue;
                ++reached;
                if (!has_bit(tiles, c.canvas[0], c.canvas[1], px, py, 39)) ++missing;
            }
        // Without a reached pixel the check on missing bits would pass without testing anything.
        EXPECT_GT(reached, 0) << c.name;
        EXPECT_EQ(missing, 0) << c.name;
    }
}

TEST(LightTiles, KeepsLightsToTheTilesTheyReachAndToTheSlotsInUse) {
    camera::LitParams p;
    p.canvas = {480, 270, 0, 0};
    p.effects[1] = 2.9f;                   // two lights in use
    p.lights[0] = {240, 135, 6, 1};         // a small light: a tile or a few
    p.colors[0] = {1, 1, 1, 1};
    p.lights[1] = {-200, 135, 40, 1};       // wholly off the canvas
    p.colors[1] = {1, 1, 1, 1};
    p.lights[2] = {240, 135, 500, 1};       // not in use
    p.colors[2] = {1, 1, 1, 1};
    const camera::LightTiles tiles = camera::light_tiles(p);
    int first = 0;
    for (std::size_t t = 0; t < camera::kLightTileGrid * camera::kLightTileGrid; ++t) {
        const std::uint32_t word = tiles[t * camera::kLightTileWords];
        first += (word & 1u) ? 1 : 0;
        // Light 1 ends at x = -160 and light 2 lies past the truncated count, so neither may set a
        // bit.
        EXPECT_EQ(word & ~1u, 0u) << "tile " << t;
        EXPECT_EQ(tiles[t * camera::kLightTileWords + 1] | tiles[t * camera::kLightTileWords + 2], 0u);
    }
    EXPECT_GE(first, 1);
    // Tiles are 15 by 8.4375 pixels, so (240, 135) is a corner shared by four of them.
    EXPECT_LE(first, 4);
}
