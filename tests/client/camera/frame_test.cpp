// The camera's frame systems inside the whole program: the canvas follows the
// window, effects reset when a match is left, pushed lights reach the light map.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/menu_scene/stage.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio_plugin.hpp"
#include "engine/render/render.hpp"
#include "support/display.hpp"
#include "support/scoped_env.hpp"
#include "engine/ui/ui.hpp"
#include "client/settings_test_support.hpp"
#include "client/camera/x_window_resize.hpp"

namespace app = kestrova::client::app;
namespace camera = kestrova::client::camera;
namespace engine = kestrova::engine;
namespace gpu = kestrova::engine::gpu;
namespace render = kestrova::engine::render;
using kestrova::client::AppState;
using U2 = std::array<std::uint32_t, 2>;

namespace {

class CameraFrame : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) env_.unset(n);
    }
};

gpu::Extent image_size(engine::World& world, gpu::ImageId id) {
    return world.resource<render::RenderContext>().gpu->image_size(id);
}

// Canvas, both images and the UI scale for the window now in place.
void expect_fitted(engine::World& world, U2 canvas, U2 scene, float ui_scale, const char* what) {
    const auto& c = world.resource<camera::Canvas>();
    EXPECT_EQ(c.size, canvas) << what;
    EXPECT_EQ(c.scene_size, scene) << what;
    EXPECT_EQ(image_size(world, c.light_map_image), (gpu::Extent{canvas[0], canvas[1]})) << what;
    EXPECT_EQ(image_size(world, c.scene_image), (gpu::Extent{scene[0], scene[1]})) << what;
    EXPECT_NEAR(world.resource<engine::ui::UiScale>().scale, ui_scale, 1e-4f) << what;
}

void push_light(engine::World& world) {
    world.resource_mut<camera::Lighting>()->lights.push_back(camera::Light{0, 0, 40, 1, {1, 1, 1}, 1});
}

}  // namespace

TEST_F(CameraFrame, ResizingTheWindowRefitsTheCanvasAndItsImages) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    auto& world = application.world();
    auto resize = [&](std::uint32_t w, std::uint32_t h) {
        auto window = world.resource_mut<engine::Window>();
        window->physical_width = w;
        window->physical_height = h;
        application.update();
    };
    resize(1440, 810);
    expect_fitted(world, {480, 270}, {1920, 1080}, 3, "1440 x 810");
    resize(1280, 1024);  // the menus' box is 460 wide: the height follows the window
    expect_fitted(world, {460, 368}, {1840, 1472}, 1024.0f / 368.0f, "1280 x 1024");
    EXPECT_EQ(world.get<render::Transform>(*world.query<engine::With<camera::ScreenQuad>, const render::Transform>()
                                                 .single())
                  ->scale[1],
              1024.0f);

    // Minimised: nothing changes, not even the punch.
    world.resource_mut<camera::CameraPunch>()->amount = 0.05f;
    resize(0, 0);
    expect_fitted(world, {460, 368}, {1840, 1472}, 1024.0f / 368.0f, "minimised");
    EXPECT_EQ(world.resource<camera::CameraPunch>().amount, 0.05f);
    resize(1440, 810);
    expect_fitted(world, {480, 270}, {1920, 1080}, 3, "restored");
    EXPECT_LT(world.resource<camera::CameraPunch>().amount, 0.05f);
}

TEST_F(CameraFrame, LightsReachTheLightMapAndLeavingAMatchResetsTheEffects) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    application.add_systems(engine::Update, push_light);
    auto& world = application.world();
    // The menus' stage adds no lights of its own at this level.
    world.resource_mut<kestrova::client::settings::Settings>()->effects =
        kestrova::client::settings::EffectsLevel::Minimal;
    application.update();
    // The light at the world origin lies on the canvas; pushed again every frame.
    EXPECT_EQ(world.resource<camera::CameraMaterials>().lit.params.effects[1], 1.0f);
    application.update();
    EXPECT_EQ(world.resource<camera::Lighting>().lights.size(), 1u);
    world.resource_mut<kestrova::client::settings::Settings>()->effects =
        kestrova::client::settings::EffectsLevel::Low;

    world.resource_mut<engine::NextState<AppState>>()->pending = AppState::InGame;
    application.update();
    ASSERT_EQ(world.resource<engine::State<AppState>>().get(), AppState::InGame);
    world.resource_mut<camera::Shake>()->level = 0.8f;
    world.resource_mut<camera::Shake>()->strength = 0.5f;
    world.resource_mut<camera::CameraPunch>()->amount = 0.06f;
    world.resource_mut<camera::Lighting>()->vignette = 0.9f;
    world.resource_mut<camera::Lighting>()->ambient = {0.2f, 0.2f, 0.3f};
    world.resource_mut<camera::View>()->scroll = {32, 16};
    world.resource_mut<engine::NextState<AppState>>()->pending = AppState::Menu;
    application.update();

    EXPECT_EQ(world.resource<camera::Shake>().level, 0.0f);
    // The strength follows the Shake setting in every state, match or not.
    const auto& settings = world.resource<kestrova::client::settings::Settings>();
    EXPECT_FLOAT_EQ(world.resource<camera::Shake>().strength, static_cast<float>(settings.shake) / 10.0f);
    EXPECT_EQ(world.resource<camera::CameraPunch>().amount, 0.0f);
    camera::Lighting lighting = world.resource<camera::Lighting>();
    lighting.lights.clear();  // this frame's light, pushed after the reset
    // The menus' stage then sets its own ambient colour, vignette and haze.
    const auto stage = kestrova::client::menu_scene::stage_lighting(settings.effects, true);
    EXPECT_EQ(lighting.ambient, stage.ambient);
    EXPECT_EQ(lighting.vignette, stage.vignette);
    EXPECT_EQ(lighting.haze, stage.haze);
    lighting.ambient = camera::Lighting{}.ambient;
    lighting.vignette = camera::Lighting{}.vignette;
    lighting.haze = camera::Lighting{}.haze;
    EXPECT_EQ(lighting, camera::Lighting{});
    EXPECT_EQ(world.resource<camera::View>(), camera::View{});
    // Entering the menus started a fade.
    EXPECT_EQ(world.resource<camera::Fade>().started, world.resource<camera::Fade>().now);
}

TEST_F(CameraFrame, UnderXvfbAResizedWindowRefitsWithoutStretching) {
    const auto& display = kestrova::testing::ensure_x_display();
    if (!display.ok) GTEST_SKIP() << display.error;
    // Read by SDL itself: set before the program starts a thread, and put
    // back after it has ended them (declared before it).
    kestrova::testing::ScopedEnv sdl;  // read by SDL: set before any thread starts
    sdl.set("SDL_VIDEODRIVER", "x11");
    env_.set("KESTROVA_TUTORIAL", "0");
    engine::App application;
    application.insert_resource(engine::audio::AudioSettings{{.output = engine::audio::OutputMode::Silent}});
    app::build(application, {.headless = false, .before_plugin = {}});
    auto& world = application.world();
    ASSERT_FALSE(world.resource<engine::Window>().headless);
    application.update();

    // Resize the program's top-level window from outside, as a window manager would.
    ASSERT_EQ(kestrova::testing::resize_x_window(world.resource<engine::Window>().title, 1280, 1024), 1);

    for (int frame = 0; frame < 200 && world.resource<engine::Window>().physical_height != 1024; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        application.update();
    }
    ASSERT_EQ(world.resource<engine::Window>().physical_width, 1280u);
    ASSERT_EQ(world.resource<engine::Window>().physical_height, 1024u);
    application.update();
    // The canvas keeps the menus' box (460 wide) and grows in height: the
    // arena keeps its proportions and the quad fills the window.
    expect_fitted(world, {460, 368}, {1840, 1472}, 1024.0f / 368.0f, "xvfb 1280 x 1024");
}

TEST_F(CameraFrame, FramesAfterTheExitRequestRunWithoutTheRenderer) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    auto& world = application.world();
    application.update();
    world.request_exit(0);
    application.update();  // the renderer lets the GPU go at the end of this frame
    ASSERT_EQ(world.resource<render::RenderContext>().gpu, nullptr);
    // Lights, a fade and a new window size would all reach the GPU in a live frame.
    push_light(world);
    world.resource_mut<camera::Fade>()->started = world.resource<camera::Fade>().now;
    {
        auto window = world.resource_mut<engine::Window>();
        window->physical_width = 1280;
        window->physical_height = 1024;
    }
    application.update();
    application.update();
    EXPECT_EQ(world.resource<camera::Canvas>().size, (U2{480, 270}));  // no image to refit
}
