/*
 * Checks the geometry drawn behind and around the arena: the box of the cave sprite, the tint for
 * a theme number and the letterbox bars. Each function takes its view, canvas size or origin as
 * plain arguments, so no app is set up. Boxes are a centre and a size with y growing upward, and
 * the origin is the top left corner of what the canvas shows.
 */
#include <gtest/gtest.h>

#include "client/camera/background.hpp"

namespace camera = kestrova::client::camera;
using camera::Box;
using F2 = std::array<float, 2>;

TEST(CaveBackground, CoversTheViewInStepsFixedToTheWorld) {
    struct Case {
        F2 origin;
        Box box;
    };
    // The sprite's left edge is the origin's x rounded down to a multiple of 256, its top edge the
    // y rounded up: (-120, 43) gives -256 and 256, which with a size of 768 puts the centre at
    // (128, -128).
    const Case cases[] = {
        {{-120, 43}, {{128, -128}, {768, 768}}},
        {{0, 0}, {{384, -384}, {768, 768}}},
        {{-120.25f, 43.5f}, {{128, -128}, {768, 768}}},
        {{256.5f, -0.25f}, {{640, -384}, {768, 768}}},
    };
    for (const Case& c : cases) {
        const Box b = camera::cave_background_box({480, 270}, c.origin);
        EXPECT_EQ(b, c.box) << c.origin[0] << "," << c.origin[1];
        // Whatever the origin, the view lies inside the sprite.
        EXPECT_LE(b.centre[0] - b.size[0] / 2, c.origin[0]);
        EXPECT_GE(b.centre[0] + b.size[0] / 2, c.origin[0] + 480);
        EXPECT_GE(b.centre[1] + b.size[1] / 2, c.origin[1]);
        EXPECT_LE(b.centre[1] - b.size[1] / 2, c.origin[1] - 270);
    }
}

TEST(CaveBackground, ThemeTintsAndWhiteOutsideTheTable) {
    EXPECT_EQ(camera::cave_tint(0), (std::array<float, 3>{1.10f, 0.93f, 0.84f}));
    EXPECT_EQ(camera::cave_tint(6), (std::array<float, 3>{1.16f, 0.86f, 0.78f}));
    EXPECT_EQ(camera::cave_tint(8), (std::array<float, 3>{1.05f, 0.86f, 1.14f}));
    EXPECT_EQ(camera::cave_tint(9), (std::array<float, 3>{1, 1, 1}));
}

TEST(Letterbox, BarsCoverTheViewOutsideTheArenaWindow) {
    camera::View view;
    view.cols = 30;
    view.rows = 15;
    view.masked = true;
    struct Case {
        std::uint8_t side;
        Box box;
    };
    // Battle royale on a 1440 x 810 window: canvas 480 x 270, origin (0, 27).
    const Case cases[] = {
        {0, {{-4, -108}, {8, 286}}},     // x -8..0, y -251..35
        {1, {{484, -108}, {8, 286}}},    // x 480..488
        {2, {{240, 17.5f}, {480, 35}}},  // y 0..35
        {3, {{240, -245.5f}, {480, 11}}},  // y -251..-240
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera::letterbox_bar(c.side, view, {480, 270}, {0, 27}), c.box) << int(c.side);

    // The view's edge inside the arena window: an inverted region is one unit, never negative.
    const Box left = camera::letterbox_bar(0, view, {480, 270}, {100, 27});
    // Bars reach 8 units past the canvas, so this one would run from x 92 back to the arena's edge
    // at 0, a width of -92.
    EXPECT_EQ(left.size[0], 1.0f);
    const Box bottom = camera::letterbox_bar(3, view, {480, 100}, {0, 27});
    EXPECT_EQ(bottom.size[1], 1.0f);
}
