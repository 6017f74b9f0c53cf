// The editor's division of the canvas: landscape, portrait, the touch
// buttons, the letterbox offset.
#include "client/editor/view/layout.hpp"

#include <gtest/gtest.h>

#include "client/camera/resources.hpp"
#include "client/records/match.hpp"
#include "engine/app/world.hpp"

namespace {

using namespace kestrova::client::editor;
using view::FrameInputs;

// Only the window is set here and the other inputs keep their defaults. The result must compare
// equal to a default-made Frame, because other tests take a plain view::Frame as the 480-wide
// landscape canvas without calling frame_for.
TEST(EditorLayout, TheDefaultCanvasGivesTheInitialFrame) {
    FrameInputs in;
    in.window = {960, 540};
    EXPECT_EQ(view::frame_for(in), view::Frame{});
}

TEST(EditorLayout, ShapesAndTouchButtons) {
    struct Case {
        // Printed with a failed expectation, since the five checks in the loop are shared by all
        // rows.
        const char* what;
        FrameInputs in;
        LayoutRect canvas;
        float button, header;
        bool narrow;
        std::uint64_t tool_columns;
    };
    // In the landscape rows the canvas's left edge agrees with columns * (button + 2) + 6: 3 * 28
    // + 6 = 90, 5 * 46 + 6 = 236 and 3 * 26 + 6 = 84. The palette takes the right side by the same
    // sum, so two columns of 44-pixel buttons leave 480 - 98 = 382. The header is 2 more than the
    // button but stays at 28 or above, as the 24-pixel button shows.
    const Case cases[] = {
        {"square is landscape", {270, 270, {0, 0}, 2, {540, 540}, false}, {90, 28, 180, 270}, 26, 28, false, 3},
        // Portrait: 9 buttons a row (246 / 28), 2 rows of tools, the map down to 270 - (84 + 3 + 59 + 3).
        {"portrait", {270, 480, {0, 0}, 2, {540, 960}, false}, {0, 28, 270, 331}, 26, 28, true, 9},
        {"short portrait keeps 40 of map", {100, 120, {0, 0}, 2, {200, 240}, false}, {0, 28, 100, 68}, 26, 28, true, 3},
        // Touch at scale 1: 44-pixel buttons, 4 a column, so 5 columns of tools; a palette of 2.
        {"touch at scale 1", {480, 270, {0, 0}, 1, {480, 270}, true}, {236, 46, 382, 270}, 44, 46, false, 5},
        {"touch at scale 2", {480, 270, {0, 0}, 2, {960, 540}, true}, {84, 28, 422, 270}, 24, 28, false, 3},
    };
    for (const Case& c : cases) {
        const view::Frame f = view::frame_for(c.in);
        EXPECT_EQ(f.canvas_rect, c.canvas) << c.what;
        EXPECT_EQ(f.button_size, c.button) << c.what;
        EXPECT_EQ(f.header_height, c.header) << c.what;
        EXPECT_EQ(f.narrow, c.narrow) << c.what;
        EXPECT_EQ(f.tool_columns, c.tool_columns) << c.what;
    }
}

// The 480 x 270 canvas at scale 2 covers 960 x 540 of the window. Across, (1000 - 960) / 2 = 20 is
// left on each side; down, (500 - 540) / 2 = -20 has to become 0.
TEST(EditorLayout, TheLetterboxOffsetIsNeverNegative) {
    FrameInputs in;
    in.window = {1000, 500};
    const view::Frame f = view::frame_for(in);
    EXPECT_EQ(f.offset, (view::Vec2{20, 0}));
}

TEST(EditorLayout, OutsideAMatchTheWorldViewSitsAtTheGridOrigin) {
    using kestrova::client::camera::View;
    kestrova::engine::World world;
    // Both the scroll and its raw counterpart start away from zero, so resetting just one of them
    // fails the test.
    View moved;
    moved.scroll = {40, 12};
    moved.scroll_raw = {41, 13};
    world.insert_resource(moved);
    view::centre_world_view(world);
    EXPECT_EQ(world.resource<View>().scroll, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(world.resource<View>().scroll_raw, (std::array<float, 2>{0, 0}));
    // A running match owns the view.
    world.insert_resource(moved);
    // A default-made Match is enough: its presence in the world decides, not its contents. The
    // moved view was put back first because the first call had zeroed it.
    world.insert_resource(kestrova::client::session::Match{});
    view::centre_world_view(world);
    EXPECT_EQ(world.resource<View>(), moved);
}

// The expected value is a default Lighting with the vignette at 0 and the same lights. Each other
// field set on dark must therefore return to its default, and the vignette must be cleared
// although dark never touches it.
TEST(EditorLayout, TheEditorLightingIsNeutralAndKeepsTheLights) {
    using kestrova::client::camera::Lighting;
    kestrova::engine::World world;
    Lighting dark;
    dark.flash = {1, 0.5f, 0, 0.7f};
    dark.ambient = {0.3f, 0.3f, 0.4f};
    dark.outside = 0.5f;
    dark.saturation = 0.6f;
    dark.light_steps = 4;
    dark.haze = 0.2f;
    dark.lights.push_back({10, 20, 30, 1});
    world.insert_resource(dark);
    view::reset_editor_lighting(world);
    Lighting neutral;
    neutral.vignette = 0;
    neutral.lights = dark.lights;
    EXPECT_EQ(world.resource<Lighting>(), neutral);
}

}  // namespace
