/*
 * Checks the editor's icon pictures by exact pixel values, counts and symmetries, the distance
 * functions for their outlines, and the lookup from icon key to image. The drawing tests read the
 * pixels that draw_icon returns, column first and then row, with row 0 at the top. Alpha carries
 * the coverage, so the two helpers read only that channel. Tests share no state: each one draws or
 * fills what it needs, so they can run in any order.
 */
#include "client/editor/icons/icons.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "client/assets/icon_shapes.hpp"
#include "client/assets/set_icons.hpp"

namespace kestrova::client {
namespace {

namespace icons = editor::icons;

std::uint8_t alpha(const engine::gpu::Pixels& p, std::uint32_t c, std::uint32_t r) { return p.at(c, r)[3]; }

std::size_t count_alpha(const engine::gpu::Pixels& p, std::uint8_t a) {
    std::size_t n = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits each
    // alpha once.
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] == a ? 1 : 0;
    return n;
}

TEST(EditorIcons, EveryIconIsAWhiteShapeClearOfTheEdge) {
    for (std::uint8_t icon = 0; icon < icons::kIconCount; ++icon) {
        const auto p = icons::draw_icon(icon);
        // The size checks are ASSERTs because the loops below index a fixed 48 x 48 grid: 48 * 48
        // * 4 = 9216 bytes.
        ASSERT_EQ(p.width, 48u);
        ASSERT_EQ(p.height, 48u);
        ASSERT_EQ(p.rgba.size(), 9216u);
        std::size_t touched = 0, covered = 0;
        for (std::uint32_t r = 0; r < 48; ++r) {
            for (std::uint32_t c = 0; c < 48; ++c) {
                const auto px = p.at(c, r);
                const bool edge = r == 0 || c == 0 || r == 47 || c == 47;
                // The conditional binds last, so this adds 1 when the pixel is on the border and
                // any of its four channels is non-zero.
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
        EXPECT_GT(covered, 60u) << int(icon) << ": too little of it is solid to read as a picture";
    }
}

TEST(EditorIcons, ProfilesAndCountsOfTheSimpleShapes) {
    const auto minus = icons::draw_icon(28);
    for (std::uint32_t r = 0; r < 48; ++r) {
        // The values fit 48 samples spread over -1 to 1. Row 20 then sits at 20.5 / 24 - 1 =
        // -0.1458, just 0.0008 outside the bar's edge at 0.145, so its coverage is 0.5 - 0.0008 /
        // 0.0458 = 0.482, or 123 of 255.
        const std::uint8_t want = r <= 19 || r >= 28 ? 0 : r == 20 || r == 27 ? 123 : 255;
        EXPECT_EQ(alpha(minus, 24, r), want) << "minus, row " << r;
    }
    const auto square = icons::draw_icon(4);
    for (std::uint32_t c = 0; c < 48; ++c) {
        const std::uint8_t want = c <= 7 || c >= 40 ? 0 : c == 8 || c == 39 ? 206 : 255;
        EXPECT_EQ(alpha(square, c, 24), want) << "square, column " << c;
    }
    struct Case {
        std::uint8_t icon, alpha;
        std::size_t pixels;
    };
    // For the square, columns 9 to 38 are solid, giving 30 * 30 = 900. Its 32 x 32 extent would
    // leave 2304 - 1024 = 1280 clear pixels; the expected 1284 means the four corner pixels are
    // clear too.
    const Case cases[] = {{4, 255, 900}, {29, 255, 936}, {8, 255, 80}, {26, 255, 112}, {4, 0, 1284}, {26, 0, 2100}};
    for (const Case& c : cases)
        EXPECT_EQ(count_alpha(icons::draw_icon(c.icon), c.alpha), c.pixels) << int(c.icon) << " alpha " << int(c.alpha);
}

TEST(EditorIcons, MirroredPairsAreEachOthersMirrors) {
    struct Pair {
        std::uint8_t a, b;
    };
    // These pairs mirror across the main diagonal, so column and row swap, and all four channels
    // must match exactly.
    for (const Pair pair : {Pair{9, 10}, Pair{21, 22}}) {
        const auto a = icons::draw_icon(pair.a), b = icons::draw_icon(pair.b);
        for (std::uint32_t r = 0; r < 48; ++r)
            for (std::uint32_t c = 0; c < 48; ++c)
                ASSERT_EQ(a.at(c, r), b.at(r, c)) << int(pair.a) << " transposed at " << c << "," << r;
    }
    const auto undo = icons::draw_icon(14), redo = icons::draw_icon(15);
    // Undo and redo mirror left to right, column c against 47 - c, with one alpha step allowed for
    // rounding.
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c)
            ASSERT_LE(std::abs(int(alpha(undo, c, r)) - int(alpha(redo, 47 - c, r))), 1) << c << "," << r;
    // Some pictures of the set are not symmetric at all: the mirror of the
    // undo arrow is not the undo arrow.
    std::size_t differ = 0;
    // Each mismatch is met twice, at c and at 47 - c, so more than 100 means over 50 differing
    // pairs.
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c) differ += alpha(undo, c, r) != alpha(undo, 47 - c, r) ? 1 : 0;
    EXPECT_GT(differ, 100u);
}

TEST(EditorIcons, AnOutlinePixelIsHalfCoveredAndTheRampIsAPixelWide) {
    // The plus's bar edge runs along y = 0.145: a sample there is on the outline.
    const auto on_edge = [](float d) {
        // Distance is negative inside the shape: coverage is 0.5 on the outline and reaches 1 or 0
        // half a ramp, about 0.0229, to either side.
        const float coverage = std::clamp(0.5f - d / 0.045833334f, 0.0f, 1.0f);
        return std::lround(coverage * 255);
    };
    // Exactly half coverage is 127.5, which lround takes away from zero to 128.
    EXPECT_EQ(on_edge(icons::icon_distance(28, 0.0f, 0.145f)), 128);
    EXPECT_EQ(on_edge(icons::icon_distance(28, 0.0f, 0.145f - 0.0229f)), 255);
    EXPECT_EQ(on_edge(icons::icon_distance(28, 0.0f, 0.145f + 0.0229f)), 0);
    // The star's first point looks straight up from (0, 0.06).
    EXPECT_NEAR(icons::star_distance(0.0f, 0.06f - 0.84f, 0.84f, 0.36f), 0.0f, 1e-5f);
    // The star's centre is deep inside. The next sample, 0.5 straight below it, is nearer than the
    // 0.84 points yet outside, because it falls in the notch between two of them.
    EXPECT_LT(icons::star_distance(0.0f, 0.06f, 0.84f, 0.36f), -0.3f);
    EXPECT_GT(icons::star_distance(0.0f, 0.06f + 0.5f, 0.84f, 0.36f), 0.0f) << "between the two lower points";
}

TEST(EditorIcons, PlusBarsAndPlayTriangleHaveTheirShapes) {
    const auto plus = icons::draw_icon(assets::kPlusIcon);
    // Across a bar, away from the crossing: the ramp of a 0.29-thick bar.
    for (std::uint32_t r = 0; r < 48; ++r) {
        const std::uint8_t want = r <= 19 || r >= 28 ? 0 : r == 20 || r == 27 ? 123 : 255;
        EXPECT_EQ(alpha(plus, 12, r), want) << "row " << r;
        EXPECT_EQ(alpha(plus, r, 12), want) << "column " << r;
    }
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c) ASSERT_EQ(plus.at(c, r), plus.at(r, c)) << c << "," << r;

    const auto play = icons::draw_icon(assets::kPlayIcon);
    // Pointing right: the middle row reaches further right than left of
    // centre, and the right column is clear near the top and bottom.
    std::uint32_t first = 48, last = 0;
    for (std::uint32_t c = 0; c < 48; ++c) {
        if (alpha(play, c, 24) == 255) {
            first = std::min(first, c);
            last = std::max(last, c);
        }
    }
    // The subtractions are unsigned. With no solid pixel in the row, first stays 48 and last 0,
    // both sides wrap to the same value, and the strict comparison fails as it should.
    EXPECT_GT(last - 24, 24 - first);
    EXPECT_EQ(alpha(play, 38, 8), 0);
    EXPECT_EQ(alpha(play, 12, 8), 255);
    // Mirrored top to bottom, up to the single-precision sample positions.
    for (std::uint32_t r = 0; r < 48; ++r)
        for (std::uint32_t c = 0; c < 48; ++c)
            EXPECT_LE(std::abs(int(alpha(play, c, r)) - int(alpha(play, c, 47 - r))), 1) << c << "," << r;
}

TEST(EditorIcons, ReloadArrowIsAnOpenRingWithItsHead) {
    const auto reload = icons::draw_icon(assets::kReloadIcon);
    EXPECT_EQ(alpha(reload, 12, 31), 255) << "on the ring, down-left of its centre";
    EXPECT_EQ(alpha(reload, 24, 25), 0) << "the ring's hollow middle";
    EXPECT_EQ(alpha(reload, 36, 19), 0) << "the gap, right of the centre";
    EXPECT_EQ(alpha(reload, 30, 12), 255) << "inside the head above the gap";
}

TEST(EditorIcons, HoldsTheFortyFiveKeysAndNoMore) {
    icons::Icons set;
    // Ids are the key plus one, so a lookup that is off by one slot returns a visibly different
    // id.
    for (std::uint8_t k = 0; k < icons::kIconCount; ++k) set.images[k] = engine::render::ImageId{k + 1u};
    EXPECT_EQ(icons::icon_image(set, 0), engine::render::ImageId{1u});
    EXPECT_EQ(icons::icon_image(set, 44), engine::render::ImageId{45u});
    // Key 45 is the first past the end and 255 the largest a byte can hold; both must give an
    // empty result.
    EXPECT_FALSE(icons::icon_image(set, 45));
    EXPECT_FALSE(icons::icon_image(set, 255));
}

}  // namespace
}  // namespace kestrova::client
