/*
 * Draws the set icons and checks single texels of the resulting 48 by 48 RGBA pictures. One test
 * holds for every drawn icon: white shapes whose alpha alone varies, with a clear border. The
 * others probe the plus, play and reload icons at chosen columns and rows, where alpha 255 means
 * inside the shape, 0 outside and values between the soft edge.
 */
#include "client/assets/set_icons.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace kestrova::client {
namespace {

// Takes the column first, then the row, as Pixels::at does.
std::uint8_t set_icon_alpha(const engine::gpu::Pixels& p, std::uint32_t c, std::uint32_t r) {
    return p.at(c, r)[3];
}

TEST(SetIcons, DrawnIconsAreWhiteShapesClearOfTheEdge) {
    for (const std::uint8_t icon : assets::kDrawnSetIcons) {
        const auto p = assets::draw_set_icon(icon);
        ASSERT_TRUE(p) << int(icon);
        ASSERT_EQ(p->width, 48u);
        ASSERT_EQ(p->height, 48u);
        ASSERT_EQ(p->rgba.size(), 48u * 48u * 4u);
        std::size_t touched = 0, covered = 0;
        for (std::uint32_t r = 0; r < 48; ++r) {
            for (std::uint32_t c = 0; c < 48; ++c) {
                const auto px = p->at(c, r);
                const bool edge = r == 0 || c == 0 || r == 47 || c == 47;
                // An edge texel must be zero in all four channels, so colour left under zero alpha
                // counts as touched too.
                touched += edge && px != std::array<std::uint8_t, 4>{0, 0, 0, 0} ? 1 : 0;
                covered += px[3] == 255 ? 1 : 0;
                // Only the coverage varies: a tint is the icon's whole colour.
                if (px[3] != 0)
                    EXPECT_EQ(px[0] + px[1] + px[2], 3 * 255) << int(icon) << " " << c << "," << r;
                else
                    EXPECT_EQ(px[0] + px[1] + px[2], 0) << int(icon) << " " << c << "," << r;
            }
        }
        EXPECT_EQ(touched, 0u) << int(icon);
        // At least 201 of the 2304 texels must be fully opaque, so a blank or very faint icon
        // fails.
        EXPECT_GT(covered, 200u) << int(icon);
    }
    EXPECT_FALSE(assets::draw_set_icon(0));
    EXPECT_FALSE(assets::set_icon_distance(44, 0, 0));
}

TEST(SetIcons, PlusBarsAndPlayTriangleHaveTheirShapes) {
    const auto plus = assets::draw_set_icon(assets::kPlusIcon);
    ASSERT_TRUE(plus);
    // Across a bar, away from the crossing: the ramp of a 0.29-thick bar.
    for (std::uint32_t r = 0; r < 48; ++r) {
        // Rows 21 to 26 are full and rows 20 and 27 have 123 / 255, about 0.48, which makes 6 + 2
        // * 0.48 = 6.96 texels, or 0.29 of the 24-texel half side.
        const std::uint8_t want = r <= 19 || r >= 28 ? 0 : r == 20 || r == 27 ? 123 : 255;
        EXPECT_EQ(set_icon_alpha(*plus, 12, r), want) << "row " << r;
        EXPECT_EQ(set_icon_alpha(*plus, r, 12), want) << "column " << r;
    }
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c) ASSERT_EQ(plus->at(c, r), plus->at(r, c)) << c << "," << r;

    const auto play = assets::draw_set_icon(assets::kPlayIcon);
    ASSERT_TRUE(play);
    // Pointing right: the middle row reaches further right than left of
    // centre, and the right column is clear near the top and bottom.
    std::uint32_t first = 48, last = 0;
    for (std::uint32_t c = 0; c < 48; ++c) {
        if (set_icon_alpha(*play, c, 24) == 255) {
            first = std::min(first, c);
            last = std::max(last, c);
        }
    }
    // The subtraction is unsigned. With no opaque texel in the row, first stays 48 and last 0,
    // both sides wrap to 4294967272, and the strict comparison fails as it should.
    EXPECT_GT(last - 24, 24 - first);
    EXPECT_EQ(set_icon_alpha(*play, 38, 8), 0);
    EXPECT_EQ(set_icon_alpha(*play, 12, 8), 255);
    // Mirrored top to bottom, up to the single-precision sample positions.
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c)
            EXPECT_LE(std::abs(int(set_icon_alpha(*play, c, r)) - int(set_icon_alpha(*play, c, 47 - r))), 1)
                << c << "," << r;
}

TEST(SetIcons, ReloadArrowIsAnOpenRingWithItsHead) {
    const auto reload = assets::draw_set_icon(assets::kReloadIcon);
    ASSERT_TRUE(reload);
    EXPECT_EQ(set_icon_alpha(*reload, 12, 31), 255) << "on the ring, down-left of its centre";
    EXPECT_EQ(set_icon_alpha(*reload, 24, 25), 0) << "the ring's hollow middle";
    EXPECT_EQ(set_icon_alpha(*reload, 36, 19), 0) << "the gap, right of the centre";
    EXPECT_EQ(set_icon_alpha(*reload, 30, 12), 255) << "inside the head above the gap";
}

}  // namespace
}  // namespace kestrova::client
