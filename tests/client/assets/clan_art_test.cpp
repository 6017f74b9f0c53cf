// The clan emblems as the art generator drew them: each colour plate is the
// colour its name says, in the emblem colours' order, and the symbols read
// apart from one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/assets/drawn_pages.hpp"

namespace kestrova::client {
namespace {

constexpr sprites::SpriteId kSymbols = 10455, kPlates = 10463;

// The mean colour of the plate's middle, where no symbol lies over it.
std::array<double, 3> plate_colour(const DrawnCell& c) {
    std::array<double, 3> sum{};
    double n = 0;
    for (std::uint32_t y = c.rect.h * 3 / 8; y < c.rect.h * 5 / 8; ++y)
        for (std::uint32_t x = c.rect.w * 3 / 8; x < c.rect.w * 5 / 8; ++x) {
            const auto p = c.at(x, y);
            if (p[3] < 250) continue;
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++n;
        }
    for (double& v : sum) v /= std::max(n, 1.0);
    return sum;
}

// Hue in degrees and saturation, of an sRGB colour in 0..255.
std::pair<double, double> hue_saturation(const std::array<double, 3>& c) {
    const double r = c[0] / 255, g = c[1] / 255, b = c[2] / 255;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    if (d <= 0) return {0, 0};
    double h = hi == r ? std::fmod((g - b) / d, 6.0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    if (h < 0) h += 360;
    return {h, d / hi};
}

TEST(ClanArt, EachPlateIsTheColourItsNameSays) {
    // Gold, red, blue, green, purple, orange, pink, white: the hues of the
    // names (from, to, in degrees; red's wraps round 0), white without one.
    struct Named {
        const char* name;
        double from, to;
    };
    constexpr std::array<Named, 8> kNamed{{{"gold", 33, 50},
                                           {"red", 350, 10},
                                           {"blue", 200, 235},
                                           {"green", 95, 145},
                                           {"purple", 255, 290},
                                           {"orange", 15, 30},
                                           {"pink", 320, 350},
                                           {"white", 0, 0}}};
    for (std::size_t i = 0; i < kNamed.size(); ++i) {
        const auto seen = plate_colour(drawn_cell(kPlates + static_cast<sprites::SpriteId>(i)));
        const auto [hue, saturation] = hue_saturation(seen);
        const Named& n = kNamed[i];
        const std::string what = std::string("plate ") + std::to_string(i) + " (" + n.name + ") is (" +
                                 std::to_string(seen[0]) + ", " + std::to_string(seen[1]) + ", " +
                                 std::to_string(seen[2]) + "), hue " + std::to_string(hue);
        if (n.from == n.to) {
            EXPECT_LT(saturation, 0.15) << what;
            EXPECT_GT(seen[0] + seen[1] + seen[2], 3 * 150) << what;
            continue;
        }
        EXPECT_GT(saturation, 0.35) << what;
        EXPECT_TRUE(n.from < n.to ? hue >= n.from && hue <= n.to : hue >= n.from || hue <= n.to) << what;
    }
}

TEST(ClanArt, EverySymbolReadsApart) {
    std::vector<std::vector<double>> masks;
    for (sprites::SpriteId i = 0; i < 8; ++i) {
        const DrawnCell c = drawn_cell(kSymbols + i);
        // Seen without colour over mid grey, its mean taken off: the shapes
        // and their ink count, not how much of the cell they cover.
        std::vector<double>& m = masks.emplace_back();
        double mean = 0;
        for (std::uint32_t y = 0; y < c.rect.h; ++y)
            for (std::uint32_t x = 0; x < c.rect.w; ++x) {
                const auto p = c.at(x, y);
                const double luma = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255, a = p[3] / 255.0;
                m.push_back(luma * a + 0.5 * (1 - a));
                mean += m.back();
            }
        mean /= double(std::max<std::size_t>(m.size(), 1));
        for (double& v : m) v -= mean;
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            ASSERT_EQ(masks[a].size(), masks[b].size());
            double diff = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) diff += std::fabs(masks[a][i] - masks[b][i]);
            EXPECT_GT(diff / double(masks[a].size()), 0.06) << "symbols " << a << " and " << b << " look alike ("
                                                           << diff / double(masks[a].size()) << ")";
        }
}

}  // namespace
}  // namespace kestrova::client
