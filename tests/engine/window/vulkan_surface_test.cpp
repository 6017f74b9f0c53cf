#include "engine/window/vulkan_surface.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <cstdint>

#include "engine/app/app.hpp"
#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "engine/window/window_plugin.hpp"

namespace engine = kestrova::engine;
namespace gpu = kestrova::engine::gpu;

namespace {

// A 320 x 200 window of its own on the test display, with a renderer whose
// validation layer checks what is drawn into it. The renderer goes first:
// its surface must go before the window.
struct CheckedWindow {
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    engine::App app;
    std::unique_ptr<gpu::Renderer> renderer;
};

void open_checked_window(CheckedWindow& w, const std::string& title) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    w.env.set("SDL_VIDEODRIVER", "x11");
    engine::WindowSettings settings;
    settings.title = title;
    settings.width = 320;
    settings.height = 200;
    w.app.add_plugin(engine::WindowPlugin{.primary = settings});
    gpu::RendererOptions options;
    options.validation = true;
    options.surface = engine::primary_surface_source(w.app.world());
    ASSERT_TRUE(options.surface);
    auto created = gpu::Renderer::create(std::move(options));
    ASSERT_TRUE(created) << created.error();
    w.renderer = std::move(*created);
    w.app.update();
}

}  // namespace

TEST(VulkanSurface, HeadlessHasNoSurface) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    EXPECT_EQ(engine::primary_surface_source(app.world()), std::nullopt);
}

TEST(VulkanSurface, RendererPresentsToTheWindow) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    engine::App app;
    engine::WindowSettings settings;
    settings.width = 320;
    settings.height = 200;
    app.add_plugin(engine::WindowPlugin{.primary = settings});
    auto source = engine::primary_surface_source(app.world());
    ASSERT_TRUE(source);
    const auto& ext = source->instance_extensions;
    EXPECT_NE(std::find(ext.begin(), ext.end(), "VK_KHR_surface"), ext.end());
    EXPECT_EQ(source->drawable_size(), (gpu::Extent{320, 200}));

    gpu::RendererOptions options;
    options.surface = std::move(source);
    auto renderer = gpu::Renderer::create(std::move(options));
    ASSERT_TRUE(renderer) << renderer.error();
    app.update();

    gpu::FrameDesc frame;
    gpu::CameraPass& pass = frame.add_pass();
    pass.clear = gpu::Color{1, 0, 0, 1};
    (*renderer)->capture_window();
    ASSERT_TRUE((*renderer)->render(frame));
    EXPECT_EQ((*renderer)->window_size(), (gpu::Extent{320, 200}));
    auto picture = (*renderer)->read_target(gpu::Target{});
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width, 320u);
    EXPECT_EQ(picture->height, 200u);
    EXPECT_EQ(picture->at(160, 100), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    (*renderer)->wait_idle();
    renderer->reset();  // the surface goes before the window
}

// The world drops its resources in no order a plugin can count on: a
// renderer still holding the surface when the window plugin's resources go
// keeps the window, and the display connection its swapchain is built on,
// until it goes itself.
TEST(VulkanSurface, TheWindowStaysOpenUntilTheRendererBuiltOnItIsGone) {
    const auto& display = kestrova::testing::ensure_x_display();
    ASSERT_TRUE(display.ok) << display.error;
    kestrova::testing::ScopedEnv env;  // read by SDL: set before any thread starts, put back after the last ends
    env.set("SDL_VIDEODRIVER", "x11");
    const std::string title = "surface keeps its window";
    auto app = std::make_unique<engine::App>();
    engine::WindowSettings settings;
    settings.title = title;
    settings.width = 320;
    settings.height = 200;
    app->add_plugin(engine::WindowPlugin{.primary = settings});
    gpu::RendererOptions options;
    options.surface = engine::primary_surface_source(app->world());
    ASSERT_TRUE(options.surface);
    auto renderer = gpu::Renderer::create(std::move(options));
    ASSERT_TRUE(renderer) << renderer.error();
    gpu::FrameDesc frame;
    frame.add_pass().clear = gpu::Color{0, 0, 1, 1};
    app->update();
    ASSERT_TRUE((*renderer)->render(frame));
    ASSERT_EQ(kestrova::testing::x_windows_titled(title), 1);

    app.reset();
    EXPECT_EQ(kestrova::testing::x_windows_titled(title), 1);
    // Still presenting: the swapchain's window and connection are live.
    (*renderer)->capture_window();
    ASSERT_TRUE((*renderer)->render(frame));
    auto picture = (*renderer)->read_target(gpu::Target{});
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->at(160, 100), (std::array<uint8_t, 4>{0, 0, 255, 255}));

    renderer->reset();
    EXPECT_EQ(kestrova::testing::x_windows_titled(title), 0);
}

// Presents are made on a thread of the renderer's own. Each frame still
// reaches the X server in order once the renderer is waited on, and a
// present handed over just before the renderer goes is made, not dropped:
// the window keeps the last frame rendered.
TEST(VulkanSurface, EveryFramesPresentReachesTheWindowUpToTheLastBeforeTheRendererGoes) {
    const std::string title = "presents reach the window";
    CheckedWindow w;
    ASSERT_NO_FATAL_FAILURE(open_checked_window(w, title));
    std::unique_ptr<gpu::Renderer>& renderer = w.renderer;

    // The X server answers each client in its own turn: a bounded number of
    // looks waits for the picture sent over the driver's connection.
    const auto window_shows = [&](long colour) {
        long seen = -1;
        for (int look = 0; look < 200; ++look) {
            seen = kestrova::testing::x_window_pixel(title, 160, 100);
            if (seen == colour) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << std::hex << "the window shows " << seen << ", not " << colour;
        return false;
    };
    const auto frame_of = [](gpu::Color c) {
        gpu::FrameDesc frame;
        frame.add_pass().clear = c;
        return frame;
    };
    struct Shown {
        gpu::Color clear;
        long colour;
    };
    const Shown frames[] = {
        {{1, 0, 0, 1}, 0xFF0000}, {{0, 1, 0, 1}, 0x00FF00}, {{0, 0, 1, 1}, 0x0000FF}, {{1, 1, 1, 1}, 0xFFFFFF},
    };
    for (const Shown& f : frames) {
        ASSERT_TRUE(renderer->render(frame_of(f.clear)));
        renderer->wait_idle();
        EXPECT_TRUE(window_shows(f.colour));
    }
    // Frames one after another, no waiting between: the last is what stays.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(renderer->render(frame_of(frames[i % 4].clear)));
    ASSERT_TRUE(renderer->render(frame_of({1, 1, 0, 1})));
    EXPECT_EQ(renderer->validation_errors(), 0u);
    renderer.reset();
    EXPECT_TRUE(window_shows(0xFFFF00));
}

// The present thread submits each window frame, presents it and acquires the
// image the next one draws into. An image acquired ahead waits through
// frames that draw into images only, and goes with its swapchain when the
// window's new size makes another; the synchronisation checks see every
// semaphore and fence used in turn, and the window shows each frame.
TEST(VulkanSurface, ImagesAcquiredAheadSurviveImageOnlyFramesAndANewSwapchain) {
    CheckedWindow w;
    ASSERT_NO_FATAL_FAILURE(open_checked_window(w, "images acquired ahead"));
    engine::App& app = w.app;
    gpu::Renderer& renderer = *w.renderer;
    const gpu::ImageId offscreen =
        renderer.create_image({64, 64}, gpu::Format::Rgba8Srgb, gpu::SamplerDesc{}, true);

    const auto window_frame = [](gpu::Color c) {
        gpu::FrameDesc frame;
        frame.add_pass().clear = c;
        return frame;
    };
    const auto image_frame = [&](gpu::Color c) {
        gpu::FrameDesc frame;
        gpu::CameraPass& pass = frame.add_pass();
        pass.target.image = offscreen;
        pass.clear = c;
        return frame;
    };
    const auto shows = [&](gpu::Extent size, std::array<uint8_t, 4> rgba, const char* when) {
        renderer.capture_window();
        ASSERT_TRUE(renderer.render(window_frame({rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1})));
        auto picture = renderer.read_target(gpu::Target{});
        ASSERT_TRUE(picture) << when << ": " << picture.error();
        EXPECT_EQ(picture->width, size.width) << when;
        EXPECT_EQ(picture->height, size.height) << when;
        EXPECT_EQ(picture->at(size.width / 2, size.height / 2), rgba) << when;
    };

    for (int i = 0; i < 6; ++i) ASSERT_TRUE(renderer.render(window_frame({0, 0, float(i) / 6, 1})));
    // Frames without the window between window frames, back to back.
    for (int i = 0; i < 9; ++i) {
        const gpu::Color c{i % 3 == 1 ? 1.0f : 0.0f, 0, 1, 1};
        ASSERT_TRUE(renderer.render(i % 3 == 2 ? window_frame(c) : image_frame(c)));
    }
    auto drawn = renderer.read_target(gpu::Target{offscreen});
    ASSERT_TRUE(drawn) << drawn.error();
    EXPECT_EQ(drawn->at(32, 32), (std::array<uint8_t, 4>{255, 0, 255, 255}));
    shows({320, 200}, {0, 255, 0, 255}, "after frames without the window");

    // A new size: the image acquired ahead belongs to the swapchain made before.
    ASSERT_TRUE(renderer.render(window_frame({1, 0, 0, 1})));
    SDL_SetWindowSize(engine::primary_native_window(app.world()), 400, 240);
    for (int look = 0; look < 200 && renderer.window_size() != gpu::Extent{400, 240}; ++look) {
        app.update();
        ASSERT_TRUE(renderer.render(window_frame({1, 0, 0, 1})));
        if (look % 2) {
            ASSERT_TRUE(renderer.render(image_frame({0, 1, 0, 1})));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(renderer.window_size(), (gpu::Extent{400, 240}));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(renderer.render(window_frame({0, 1, 1, 1})));
    shows({400, 240}, {255, 255, 0, 255}, "after the new swapchain");

    EXPECT_EQ(renderer.validation_errors(), 0u);
    for (const auto& m : renderer.validation_messages()) ADD_FAILURE() << m;
    w.renderer.reset();  // the surface goes before the window
}

// With a window, a burst of large uploads (a screen's pages arriving, some
// frames more than others) keeps each slot's staging buffer and a second of
// frames after it the large buffers have gone back; room announced ahead
// serves both slots; every picture arrives whole.
TEST(VulkanSurface, LargeUploadsInABurstKeepTheirStagingAndArriveWhole) {
    CheckedWindow w;
    ASSERT_NO_FATAL_FAILURE(open_checked_window(w, "a burst of large uploads"));
    gpu::Renderer& renderer = *w.renderer;
    gpu::FrameDesc frame;
    frame.add_pass().clear = gpu::Color{0, 0, 0, 1};
    int seed = 0;
    const auto upload = [&](gpu::Extent size) {
        std::vector<uint8_t> px(size_t(size.width) * size.height * 4);
        for (size_t k = 0; k < px.size(); ++k) px[k] = uint8_t(k * 13 + k / 4099 + seed);
        ++seed;
        const gpu::ImageId id = renderer.create_image_from_pixels(size, gpu::Format::Rgba8Unorm, gpu::SamplerDesc{}, px);
        ASSERT_TRUE(renderer.render(frame));
        auto back = renderer.read_target(gpu::Target{id});
        ASSERT_TRUE(back) << back.error();
        EXPECT_TRUE(back->rgba == px);
        renderer.remove_image(id);
    };
    const auto idle_second = [&] {
        uint64_t after = 0;
        for (int i = 0; i < 150; ++i) {
            ASSERT_TRUE(renderer.render(frame));
            if (i >= 140) after = std::max(after, renderer.last_frame_stats().staging_bytes);
        }
        EXPECT_LE(after, uint64_t(4) << 20);
    };
    // 5.2 MiB through each slot, then 3.8 MiB (less than half of the 8 MiB
    // the larger took) through each; a few frames without uploads, as
    // between two pages, and the smaller and the larger again.
    const gpu::Extent larger{1200, 1140}, smaller{1000, 1000}, none{0, 0};
    const gpu::Extent burst[] = {larger, larger, smaller, smaller, none, none, none,
                                 none,   none,   none,    smaller, smaller, larger, larger};
    for (size_t i = 0; i < std::size(burst); ++i) {
        SCOPED_TRACE(i);
        if (burst[i].width == 0) {
            ASSERT_TRUE(renderer.render(frame));
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(upload(burst[i]));
        EXPECT_GE(renderer.last_frame_stats().staging_bytes, uint64_t(8) << 20);
    }
    ASSERT_NO_FATAL_FAILURE(idle_second());
    renderer.prepare_upload(size_t(5) << 20);
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(upload(larger));
    ASSERT_NO_FATAL_FAILURE(idle_second());
    EXPECT_EQ(renderer.validation_errors(), 0u);
}

// With a window, a frame slot's staging buffer is made, and its pages
// faulted in, off the frame, and a spare waits for the next slot needing
// room. Pictures uploaded through either slot, larger than the spare and
// smaller, arrive whole.
TEST(VulkanSurface, UploadsThroughStagingMadeOffTheFrameArriveWhole) {
    CheckedWindow w;
    ASSERT_NO_FATAL_FAILURE(open_checked_window(w, "uploads through staging made off the frame"));
    gpu::Renderer& renderer = *w.renderer;
    gpu::FrameDesc frame;
    frame.add_pass().clear = gpu::Color{0, 0, 0, 1};

    struct Upload {
        gpu::Extent size;
        uint8_t seed;
    };
    // 1.6 MiB, then small ones, then 3.1 MiB, alternating between the slots.
    const Upload uploads[] = {{{640, 640}, 1}, {{64, 64}, 2}, {{64, 64}, 3}, {{640, 640}, 4},
                              {{900, 900}, 5}, {{64, 64}, 6}, {{900, 900}, 7}, {{640, 640}, 8}};
    for (const Upload& u : uploads) {
        std::vector<uint8_t> px(size_t(u.size.width) * u.size.height * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 + i / 4093 + u.seed);
        const gpu::ImageId id = renderer.create_image_from_pixels(u.size, gpu::Format::Rgba8Unorm, gpu::SamplerDesc{}, px);
        ASSERT_TRUE(renderer.render(frame));
        auto back = renderer.read_target(gpu::Target{id});
        ASSERT_TRUE(back) << back.error();
        EXPECT_TRUE(back->rgba == px) << "upload " << int(u.seed);
        renderer.remove_image(id);
    }
    EXPECT_EQ(renderer.validation_errors(), 0u);
}
