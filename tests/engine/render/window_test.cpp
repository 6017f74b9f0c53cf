#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/scene.hpp"
#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::engine::render {
namespace {

// The known scene presented in a window on an X display: its screenshot
// matches the headless picture.
TEST(RenderWindow, PresentedSceneMatchesTheHeadlessPicture) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;

    auto headless = [] {
        App app;
        RenderSettings settings;
        settings.validation = true;
        settings.headless_size = testing::kWindow;
        app.insert_resource(settings);
        app.add_plugin(plugin);
        testing::build_scene(app.world());
        app.update();
        RenderContext& ctx = app.world().resource_mut<RenderContext>().bypass_change_detection();
        auto px = ctx.gpu->read_target(gpu::Target{ctx.headless_window});
        KESTROVA_CHECK(px.has_value(), "headless read-back");
        return std::move(px).value();
    }();

    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    App app;
    WindowSettings ws;
    ws.title = "render test";
    ws.width = testing::kWindow.width;
    ws.height = testing::kWindow.height;
    ws.resizable = false;
    app.add_plugin(WindowPlugin{.primary = ws});
    RenderSettings settings;
    settings.validation = true;
    app.insert_resource(settings);
    app.add_plugin(plugin);
    testing::build_scene(app.world());
    RenderContext& ctx = app.world().resource_mut<RenderContext>().bypass_change_detection();
    ASSERT_FALSE(ctx.headless_window) << "the window's surface is used";
    ASSERT_EQ(ctx.gpu->window_size(), testing::kWindow);
    app.update();
    ctx.gpu->capture_window();
    app.update();
    auto shot = ctx.gpu->read_target(gpu::Target{});
    ASSERT_TRUE(shot.has_value()) << shot.error();
    ASSERT_EQ(shot->width, headless.width);
    ASSERT_EQ(shot->height, headless.height);
    size_t differing = 0;
    for (size_t i = 0; i < shot->rgba.size(); ++i)
        if (std::abs(int(shot->rgba[i]) - int(headless.rgba[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0u);
    for (const auto& p : testing::scene_points()) {
        const auto a = shot->at(p.x, p.y);
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(int(a[c]), int(p.rgba[c]), 1) << p.what;
    }
    EXPECT_EQ(ctx.gpu->validation_errors(), 0u);

    // A held window shows the plain backdrop once, then nothing: a capture
    // asked for waits for the first frame let through, which shows the scene.
    ctx.hold_window = true;
    ctx.gpu->capture_window();
    app.update();
    app.update();
    auto backdrop = ctx.gpu->read_target(gpu::Target{});
    ASSERT_TRUE(backdrop.has_value()) << backdrop.error();
    const auto corner = backdrop->at(0, 0);
    for (const auto& p : testing::scene_points()) EXPECT_EQ(backdrop->at(p.x, p.y), corner) << p.what;
    ctx.gpu->capture_window();
    app.update();
    app.update();
    EXPECT_FALSE(ctx.gpu->read_target(gpu::Target{}).has_value());
    ctx.hold_window = false;
    app.update();
    app.update();
    auto shown = ctx.gpu->read_target(gpu::Target{});
    ASSERT_TRUE(shown.has_value()) << shown.error();
    for (const auto& p : testing::scene_points()) {
        const auto a = shown->at(p.x, p.y);
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(int(a[c]), int(p.rgba[c]), 1) << p.what;
    }
    EXPECT_EQ(ctx.gpu->validation_errors(), 0u);

    // Asking to exit drops the renderer at the end of that frame, before the window.
    app.world().request_exit(0);
    app.update();
    EXPECT_EQ(ctx.gpu, nullptr);
}

}  // namespace
}  // namespace kestrova::engine::render
