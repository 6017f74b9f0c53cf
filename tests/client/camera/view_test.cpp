/*
 * Runs the view arithmetic over tables of inputs and expected results: a window shape gives a
 * canvas, scene image, quad and UI scale; an aspect gives the visible cells; a canvas with a view
 * gives the corner and camera position. The software scene is derived from a finished full fit, so
 * fit_canvas_to has to run before scene_at_window. The tests share no state.
 */
#include <gtest/gtest.h>

#include "client/camera/view.hpp"

namespace camera = kestrova::client::camera;
using camera::View;
using camera::WorldRenderScale;
using U2 = std::array<std::uint32_t, 2>;
using F2 = std::array<float, 2>;

namespace {

View cells(std::int32_t cols, std::int32_t rows, bool masked = false) {
    View v;
    v.cols = cols;
    v.rows = rows;
    v.masked = masked;
    return v;
}

}  // namespace

TEST(FitCanvas, WindowShapesGiveTheCanvasSceneQuadAndUiScale) {
    struct Case {
        const char* name;
        camera::WindowShape window;
        bool touch;
        bool in_game;
        View view;
        WorldRenderScale scale;
        U2 canvas;
        // Pixels of the scene image: four times the canvas at Full, unless a side would pass 4096,
        // and twice at Low.
        U2 scene;
        F2 quad;
        // Quad height over canvas height: 810 / 270 = 3, or 2 once a scale factor of 1.5 shrinks
        // the quad to 540.
        float ui_scale;
    };
    // The ultra-wide row stops at 1440 x 2.4 = 3456 pixels of its 5120. The large view would be
    // 1180 x 4 = 4720 across, so the width is held at 4096 and the height follows: 664 x 4096 /
    // 1180 is about 2305.
    const Case cases[] = {
        {"desktop menus", {1440, 810, 1}, false, false, View{}, WorldRenderScale::Full, {480, 270}, {1920, 1080},
         {1440, 810}, 3},
        {"classic match widened", {1440, 810, 1}, false, true, View{}, WorldRenderScale::Full, {480, 270},
         {1920, 1080}, {1440, 810}, 3},
        {"battle royale", {1440, 810, 1}, false, true, cells(30, 15, true), WorldRenderScale::Full, {480, 270},
         {1920, 1080}, {1440, 810}, 3},
        {"near-square classic", {1280, 1024, 1}, false, true, View{}, WorldRenderScale::Full, {380, 304},
         {1520, 1216}, {1280, 1024}, 1024.0f / 304.0f},
        {"touch landscape classic", {2400, 1080, 1}, true, true, View{}, WorldRenderScale::Full, {524, 236},
         {2096, 944}, {1080 * 524.0f / 236.0f, 1080}, 1080.0f / 236.0f},
        {"touch portrait menus", {1080, 2400, 1}, true, false, View{}, WorldRenderScale::Full, {270, 600},
         {1080, 2400}, {1080, 2400}, 4},
        {"touch portrait classic", {1080, 2400, 1}, true, true, View{}, WorldRenderScale::Full, {248, 551},
         {992, 2204}, {1080, 1080.0f * 551.0f / 248.0f}, 1080.0f / 248.0f},
        {"ultra-wide capped at 2.4", {5120, 1440, 1}, false, false, View{}, WorldRenderScale::Full, {648, 270},
         {2592, 1080}, {3456, 1440}, 1440.0f / 270.0f},
        {"low render scale", {1440, 810, 1}, false, false, View{}, WorldRenderScale::Low, {480, 270}, {960, 540},
         {1440, 810}, 3},
        {"scale factor 1.5", {1440, 810, 1.5f}, false, false, View{}, WorldRenderScale::Full, {480, 270},
         {1920, 1080}, {960, 540}, 2},
        {"large view: no image side above 4096", {1440, 810, 1}, false, true, cells(60, 40, true),
         WorldRenderScale::Full, {1180, 664}, {4096, 2305}, {810 * 1180.0f / 664.0f, 810}, 810.0f / 664.0f},
    };
    for (const Case& c : cases) {
        const auto fit = camera::fit_canvas_to(c.window, c.touch, c.in_game, c.view, c.scale);
        EXPECT_EQ(fit.canvas, c.canvas) << c.name;
        EXPECT_EQ(fit.scene, c.scene) << c.name;
        // Canvas sides are whole units, so the quad can miss the window's ratio slightly and be
        // fractional: the touch landscape row is about 2398 wide, not 2400.
        EXPECT_NEAR(fit.quad[0], c.quad[0], 0.01f) << c.name;
        EXPECT_NEAR(fit.quad[1], c.quad[1], 0.01f) << c.name;
        EXPECT_NEAR(fit.ui_scale, c.ui_scale, 1e-4f) << c.name;
    }
    // The world camera's scale is the inverse of the render scale.
    EXPECT_EQ(camera::fit_canvas_to({1440, 810, 1}, false, false, View{}, WorldRenderScale::Low).render_scale, 2.0f);
}

// The software path's scene takes the pixels the picture covers on the
// window, never more than the full picture's scene; the zoom follows it.
TEST(FitCanvas, TheSoftwareSceneIsThePicturesSizeOnTheWindow) {
    struct Case {
        const char* name;
        camera::WindowShape window;
        bool in_game;
        View view;
        WorldRenderScale scale;
        U2 scene;
        // Picture pixels per canvas unit, 810 / 270 = 3. The tiny row's zoom still uses the real
        // 45 pixels although its scene height is raised to 64.
        float render_scale;
    };
    const Case cases[] = {
        {"desktop 1440 x 810", {1440, 810, 1}, false, View{}, WorldRenderScale::Full, {1440, 810}, 3},
        {"1920 x 1080: the full scene", {1920, 1080, 1}, false, View{}, WorldRenderScale::Full, {1920, 1080}, 4},
        {"larger than the full scene", {2560, 1440, 1}, false, View{}, WorldRenderScale::Full, {1920, 1080}, 4},
        {"scale factor 2: physical pixels", {1440, 810, 2}, false, View{}, WorldRenderScale::Full, {1440, 810}, 3},
        {"near-square classic", {1280, 1024, 1}, true, View{}, WorldRenderScale::Full, {1280, 1024},
         1024.0f / 304.0f},
        {"low render scale stays lower", {1440, 810, 1}, false, View{}, WorldRenderScale::Low, {960, 540}, 2},
        {"small window", {320, 180, 1}, false, View{}, WorldRenderScale::Full, {320, 180}, 180.0f / 270.0f},
        {"tiny window: no side below 64", {80, 45, 1}, false, View{}, WorldRenderScale::Full, {80, 64},
         45.0f / 270.0f},
    };
    for (const Case& c : cases) {
        const auto full = camera::fit_canvas_to(c.window, false, c.in_game, c.view, c.scale);
        // The full fit's quad is already divided by the scale factor, so the factor is passed
        // again to return to physical pixels: at 2, 720 x 405 becomes 1440 x 810.
        const auto fit = camera::scene_at_window(full, c.window.scale_factor);
        EXPECT_EQ(fit.scene, c.scene) << c.name;
        EXPECT_NEAR(fit.render_scale, c.render_scale, 1e-4f) << c.name;
        EXPECT_EQ(fit.canvas, full.canvas) << c.name;
        EXPECT_EQ(fit.quad, full.quad) << c.name;
        EXPECT_EQ(fit.ui_scale, full.ui_scale) << c.name;
    }
}

TEST(FitViewCells, AspectAndLayoutChooseTheWindowNeverBeyondTheArena) {
    struct Case {
        float aspect;
        bool touch;
        std::int32_t width, height;
        std::array<std::int32_t, 2> cells;
    };
    // 1.45 and 0.85 still get the wider layout of their pair; 0.84 already turns 23 x 19 into 19 x
    // 23. The last row's arena is smaller than the 30 x 15 layout, so the arena's own size is the
    // result.
    const Case cases[] = {
        {1440.0f / 810.0f, false, 60, 40, {30, 15}}, {1.45f, false, 60, 40, {30, 15}},
        {1.0f, false, 60, 40, {23, 19}},             {0.85f, false, 60, 40, {23, 19}},
        {0.84f, false, 60, 40, {19, 23}},            {0.45f, true, 60, 40, {15, 17}},
        {1.0f, true, 60, 40, {19, 13}},              {1.8f, false, 20, 11, {20, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera::view_cells(c.aspect, c.touch, c.width, c.height), c.cells) << c.aspect << " " << c.touch;
}

TEST(PlaceView, OriginAndCameraOfTheLayouts) {
    struct Case {
        const char* name;
        U2 canvas;
        View view;
        bool in_game;
        bool touch;
        // The view's top left corner with y pointing up. The camera lies half a canvas right and
        // down from it: -120 + 240 = 120 and 43 - 135 = -92.
        F2 origin;
        F2 camera;
    };
    const Case cases[] = {
        {"classic match", {480, 270}, View{}, true, false, {-120, 43}, {120, -92}},
        {"menus, default view", {480, 270}, View{}, false, false, {-120, 43}, {120, -92}},
        {"touch portrait classic", {248, 551}, View{}, true, true, {-4, 147}, {120, -128.5f}},
        {"battle royale", {480, 270}, cells(30, 15, true), true, false, {0, 27}, {240, -108}},
    };
    for (const Case& c : cases) {
        const auto p = camera::place_view(c.canvas, c.view, c.in_game, c.touch, camera::Shake{}, {});
        EXPECT_EQ(p.origin, c.origin) << c.name;
        EXPECT_EQ(p.camera, c.camera) << c.name;
    }
    // Scroll moves the view; the corner snaps to quarter units.
    View scrolled;
    // Scroll adds to x and subtracts from y: -109.7 snaps to -109.75, and 37.9 snaps to 38.
    scrolled.scroll = {10.3f, 5.1f};
    const auto p = camera::place_view({480, 270}, scrolled, true, false, camera::Shake{}, {});
    EXPECT_EQ(p.origin, (F2{-109.75f, 38.0f}));
}

TEST(PlaceView, ShakeOffsetsInQuarterUnitsAndDecays) {
    struct Case {
        camera::Shake shake;
        camera::ShakeClock clock;
        F2 offset;
        // The level left after the clock's step: 0.5 loses 0.16 in 0.1, and 0.05 stops at zero
        // instead of going negative.
        float level_after;
    };
    // The second row's zero in Shake removes the offset but not the decay. In the third, A = 4 x
    // 0.05^2 = 0.01 is too small to reach a quarter unit, so the offset rounds to zero.
    const Case cases[] = {
        // T = 0: A (sin 0 + cos 0 / 2, cos 0 + sin 0 / 2) = (0.5, 1) with A = 4 x 0.5^2.
        {{0.5f, 1.0f}, {0.0f, 0.1f}, {0.5f, 1.0f}, 0.34f},
        {{0.5f, 0.0f}, {0.0f, 0.1f}, {0.0f, 0.0f}, 0.34f},
        {{0.05f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, 0.0f},
        {{0.0f, 1.0f}, {3.0f, 0.1f}, {0.0f, 0.0f}, 0.0f},
    };
    // Subtracting this unshaken origin leaves the shake alone. Quarter units are exact in floats,
    // so the differences can be compared with EXPECT_EQ.
    const auto still = camera::place_view({480, 270}, View{}, true, false, camera::Shake{}, {});
    for (const Case& c : cases) {
        const auto p = camera::place_view({480, 270}, View{}, true, false, c.shake, c.clock);
        EXPECT_EQ(p.origin[0] - still.origin[0], c.offset[0]) << c.shake.level;
        EXPECT_EQ(p.origin[1] - still.origin[1], c.offset[1]) << c.shake.level;
        EXPECT_NEAR(p.shake_level, c.level_after, 1e-6f) << c.shake.level;
        EXPECT_EQ(p.camera[0] - p.origin[0], 240.0f);
    }
}

TEST(PlaceView, PunchDecaysAtItsRateAndStopsAtZero) {
    // A step of 0.1 takes off 0.028, a rate of 0.28; a step of 1 would carry 0.01 below zero, so
    // the result is held there.
    EXPECT_NEAR(camera::decay_punch(0.06f, 0.1f), 0.032f, 1e-6f);
    EXPECT_EQ(camera::decay_punch(0.01f, 1.0f), 0.0f);
    EXPECT_EQ(camera::decay_punch(0.0f, 1.0f), 0.0f);
}
