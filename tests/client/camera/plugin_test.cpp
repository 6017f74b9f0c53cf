#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "client/camera/reference.hpp"
#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/state.hpp"
#include "client/camera/camera.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/render/render.hpp"
#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "engine/ui/ui.hpp"
#include "client/settings_test_support.hpp"

namespace app = kestrova::client::app;
namespace camera = kestrova::client::camera;
namespace engine = kestrova::engine;
namespace gpu = kestrova::engine::gpu;
namespace render = kestrova::engine::render;
namespace ref = kestrova::testing;

namespace {

class CameraPipeline : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A window size or touch setting in the environment of whoever runs the tests would change
        // the canvas and the image formats expected below, so both spellings of each are removed
        // before an app is built.
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) env_.unset(n);
    }
};

// Walks every match instead of asking for a single one, so none or several can be reported as a
// plain number; the letterbox, for one, has four.
template <typename Marker>
std::size_t count(engine::World& world) {
    std::size_t n = 0;
    world.query<const Marker>().each([&](const Marker&) { ++n; });
    return n;
}

// Stops the test when no entity or more than one carries the marker, since the callers use the
// entity straight away.
template <typename Marker>
engine::Entity only(engine::World& world) {
    auto e = world.query<const Marker>().single();
    KESTROVA_CHECK(e.has_value(), "exactly one entity carries the marker");
    return *e;
}

// Stretches the screen quad over the window, as the canvas fitting does,
// draws a frame and compares the window's picture with the shaders' reference
// where the scene shows only the world camera's clear colour (left of the cave).
void expect_composed_clear_colour(engine::App& application, bool real_window) {
    auto& world = application.world();
    const auto& window = world.resource<engine::Window>();
    const float ww = float(window.physical_width), wh = float(window.physical_height);
    // Out of the menus, whose stage draws a backdrop and lights the scene, and
    // with the lighting back at its start.
    engine::set_next_state(world, kestrova::client::AppState::Editor);
    // The state change was only requested; it takes effect during this update.
    application.update();
    // With a window on show the editor's first frames wait for its pictures.
    for (int i = 0; i < 2000 && world.resource<render::RenderContext>().hold_window; ++i) {
        // Up to 2000 rounds of 5 ms give loading about ten seconds or more, and a picture that
        // never arrives ends in the assertion below and not in an endless loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        application.update();
    }
    ASSERT_FALSE(world.resource<render::RenderContext>().hold_window);
    *world.resource_mut<camera::Lighting>() = camera::Lighting{};
    // Hidden, so the scene shows only the world camera's clear colour, with no
    // page of the menu drawn over it.
    world.insert(only<camera::CaveBackground>(world), render::Visibility::Hidden);
    // The roots are collected first and hidden after the walk, so that no component is inserted
    // while the query is still running.
    std::vector<engine::Entity> ui_roots;
    world.query<const engine::ui::Node, engine::Without<engine::ChildOf>>().each(
        [&](engine::Entity e, const engine::ui::Node&) { ui_roots.push_back(e); });
    for (const engine::Entity e : ui_roots) world.insert(e, render::Visibility::Hidden);
    auto quad = world.get_mut<render::Transform>(only<camera::ScreenQuad>(world));
    quad->scale[0] = ww;
    quad->scale[1] = wh;
    // Takes the renderer without marking the context as changed, so that the test's own access
    // does not look like a change to systems that watch for one.
    auto& renderer = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    // The capture has to be requested before the update that draws the frame, as the picture is
    // read back afterwards.
    if (real_window) renderer.capture_window();
    application.update();
    // The default image id stands for the real window; a headless run draws into an ordinary image
    // in its place.
    const gpu::Target target{real_window ? gpu::ImageId{} : world.resource<render::RenderContext>().headless_window};
    auto px = renderer.read_target(target);
    ASSERT_TRUE(px.has_value()) << px.error();
    ASSERT_EQ(px->width, window.physical_width);
    // The world camera's clear colour as sRGB bytes, decoded for the reference.
    const ref::Vec3 clear{ref::srgb_to_linear(22), ref::srgb_to_linear(28), ref::srgb_to_linear(46)};
    // The light map stores 0.5 in an 8-bit sRGB channel, which reads back as about 0.503. The same
    // round trip here keeps that rounding from counting as an error.
    const float half = ref::srgb_to_linear(std::uint8_t(ref::linear_to_srgb_byte(0.5f)));
    const ref::Vec4 lm{half, half, half, 0};
    // Read after the frame, so the vignette and any fade still running are the values that were
    // drawn.
    const camera::ScreenParams params = world.resource<camera::CameraMaterials>().screen.params;
    int bad = 0;
    // The steps of 37 rows and 23 columns sample the area sparsely, and the left fifth of the
    // window stays clear of the cave.
    for (uint32_t y = 2; y < px->height; y += 37)
        for (uint32_t x = 2; x < px->width / 5; x += 23) {
            const auto want = ref::screen_pixel(params, clear, lm, (float(x) + 0.5f) / ww, (float(y) + 0.5f) / wh);
            const auto got = px->at(x, y);
            // Every wrong channel is counted, but only the first three are printed. Alpha is left
            // out.
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(got[c]) - ref::linear_to_srgb_byte(want[c])) > 2 && bad++ < 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ") channel " << c << ": " << int(got[c]) << " vs "
                                  << ref::linear_to_srgb_byte(want[c]);
        }
    EXPECT_EQ(bad, 0);
}

}  // namespace

TEST_F(CameraPipeline, StartUpBuildsThePipelineAndTheWindowShowsTheComposedScene) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    auto& world = application.world();
    // Resources with their starting values before any frame.
    EXPECT_EQ(world.resource<camera::View>(), camera::View{});
    EXPECT_EQ(world.resource<camera::Lighting>(), camera::Lighting{});
    // The start lies ten seconds back, far beyond the 0.4 s a fade lasts, so nothing is faded
    // before a state is entered.
    EXPECT_EQ(world.resource<camera::Fade>().started, -10.0f);
    EXPECT_EQ(world.resource<camera::WorldRenderScale>(), camera::WorldRenderScale::Full);
    application.update();

    const auto& canvas = world.resource<camera::Canvas>();
    EXPECT_EQ(canvas.size, (std::array<std::uint32_t, 2>{480, 270}));
    // Four scene pixels for each canvas pixel in both directions.
    EXPECT_EQ(canvas.scene_size, (std::array<std::uint32_t, 2>{1920, 1080}));
    // The first frame already fitted the canvas and placed the view (menus).
    EXPECT_EQ(canvas.origin, (std::array<float, 2>{-120, 43}));
    auto& renderer = *world.resource_mut<render::RenderContext>().bypass_change_detection().gpu;
    EXPECT_EQ(renderer.image_format(canvas.scene_image), gpu::Format::Rgba16Float);
    EXPECT_EQ(renderer.image_size(canvas.scene_image), (gpu::Extent{1920, 1080}));
    EXPECT_EQ(renderer.image_format(canvas.light_map_image), gpu::Format::Rgba8Srgb);
    EXPECT_EQ(renderer.image_size(canvas.light_map_image), (gpu::Extent{480, 270}));

    for (std::size_t n : {count<camera::WorldCamera>(world), count<camera::ScreenCamera>(world),
                          count<camera::LitQuad>(world), count<camera::ScreenQuad>(world),
                          count<camera::CaveBackground>(world)})
        EXPECT_EQ(n, 1u);
    // The four bars exist from the start but stay hidden here, as the canvas fills the window.
    EXPECT_EQ(count<camera::Letterbox>(world), 4u);
    world.query<const camera::Letterbox, const render::Visibility>().each(
        [](const camera::Letterbox&, const render::Visibility& v) { EXPECT_EQ(v, render::Visibility::Hidden); });

    // Orders, targets, layers.
    const auto world_cam = only<camera::WorldCamera>(world);
    const auto screen_cam = only<camera::ScreenCamera>(world);
    // Lower orders draw first: the scene at -2, the light map at -1 and the screen at 0. The
    // screen camera samples both images, so it has to come last.
    EXPECT_EQ(world.get<render::Camera>(world_cam)->order, -2);
    EXPECT_EQ(world.get<render::Camera>(world_cam)->target, render::RenderTarget::to_image(canvas.scene_image));
    // A scale of 0.25 lets the 1920-pixel scene image span 480 world units, one for each canvas
    // pixel.
    EXPECT_EQ(world.get<render::Camera>(world_cam)->projection.scale, 0.25f);
    EXPECT_NE(world.get<render::Hdr>(world_cam), nullptr);
    EXPECT_EQ(world.get<render::Camera>(screen_cam)->order, 0);
    EXPECT_EQ(world.get<render::Camera>(screen_cam)->target, render::RenderTarget::window());
    // A layer of its own keeps the screen quad out of the other cameras' pictures.
    EXPECT_EQ(*world.get<render::RenderLayers>(screen_cam), render::RenderLayers::layer(camera::kScreenLayer));
    EXPECT_NE(world.get<engine::ui::UiCamera>(screen_cam), nullptr);
    // The value that bloom_target gives for Low effects without touch.
    EXPECT_EQ(world.get<render::Bloom>(screen_cam)->settings.intensity, 0.07f);
    // The light-map camera is found by its layer, so the loop counts the matches as well as
    // checking each one.
    std::size_t light_cameras = 0;
    world.query<const render::Camera, const render::RenderLayers>().each(
        [&](const render::Camera& c, const render::RenderLayers& l) {
            if (l == render::RenderLayers::layer(camera::kLightMapLayer)) {
                ++light_cameras;
                EXPECT_EQ(c.order, -1);
                EXPECT_EQ(c.target, render::RenderTarget::to_image(canvas.light_map_image));
            }
        });
    EXPECT_EQ(light_cameras, 1u);
    const auto* lit_at = world.get<render::Transform>(only<camera::LitQuad>(world));
    // One unit per canvas pixel, so the quad covers the light map exactly.
    EXPECT_EQ(lit_at->scale[0], 480.0f);
    EXPECT_EQ(lit_at->scale[1], 270.0f);
    // The canvas fitting stretched the screen quad over the stand-in window.
    EXPECT_EQ(world.get<render::Transform>(only<camera::ScreenQuad>(world))->scale[0],
              float(world.resource<engine::Window>().physical_width));

    // The picture that reaches the (stand-in) window.
    expect_composed_clear_colour(application, false);
}

TEST_F(CameraPipeline, TouchLayoutDrawsTheSceneInEightBitSrgb) {
    struct Case {
        const char* current;
        const char* legacy;
        bool touch;
    };
    // When both variables are set the KESTROVA one decides, so 0 there wins over 1 in the older
    // one. A value need not be a number: yes turns touch on.
    const Case cases[] = {{nullptr, "0", false}, {nullptr, "", true}, {"0", "1", false}, {nullptr, "yes", true}};
    for (const Case& c : cases) {
        // Unsetting matters as much as setting: the third case leaves a value behind that would
        // otherwise decide the fourth.
        c.current ? env_.set("KESTROVA_TOUCH", c.current) : env_.unset("KESTROVA_TOUCH");
        env_.set("KELMIT_TOUCH", c.legacy);
        // A new app for each case, built after the variables are in place, because the format is
        // settled while the pipeline is set up.
        engine::App application;
        app::build(application, {.headless = true, .before_plugin = {}});
        application.update();
        auto& world = application.world();
        const auto& canvas = world.resource<camera::Canvas>();
        const auto& renderer = *world.resource<render::RenderContext>().gpu;
        EXPECT_EQ(renderer.image_format(canvas.scene_image),
                  c.touch ? gpu::Format::Rgba8Srgb : gpu::Format::Rgba16Float)
            << c.legacy;
        // The camera's Hdr marker has to agree with its target: present with the float image,
        // absent with the 8-bit one.
        EXPECT_EQ(world.get<render::Hdr>(only<camera::WorldCamera>(world)) != nullptr, !c.touch) << c.legacy;
    }
}

TEST_F(CameraPipeline, ThePipelineDrawsIntoTheRealWindow) {
    const auto& display = kestrova::testing::ensure_x_display();
    if (!display.ok) GTEST_SKIP() << display.error;
    // Read by SDL itself: set before the program starts a thread, and put
    // back after it has ended them (declared before it).
    kestrova::testing::ScopedEnv sdl;  // read by SDL: set before any thread starts
    sdl.set("SDL_VIDEODRIVER", "x11");
    engine::App application;
    // Inserted before the build so that the settings are there when the audio plugin starts; the
    // test then plays no sound.
    application.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
    app::build(application, {.headless = false, .before_plugin = {}});
    // A fall-back to headless mode would make the rest of this test meaningless, so it stops here.
    ASSERT_FALSE(application.world().resource<engine::Window>().headless);
    application.update();
    // The window shows nothing until the program's first picture is complete.
    for (int i = 0; i < 2000 && application.world().resource<render::RenderContext>().hold_window; ++i) {
        // The same bounded wait as in the helper. It is needed here as well, because the helper
        // changes the state at once and the first picture should be complete by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        application.update();
    }
    ASSERT_FALSE(application.world().resource<render::RenderContext>().hold_window);
    expect_composed_clear_colour(application, true);
}
