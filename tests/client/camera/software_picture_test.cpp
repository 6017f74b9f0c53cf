// The software rasteriser's picture: the scene drawn at the size the picture
// takes on the window, the world camera's bloom of it added by the screen
// material in the one pass that composes the picture, the rock behind the
// scene drawn only when it moves. The same match drawn both ways shows the
// same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/records/match.hpp"
#include "client/render/render.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "client/settings_test_support.hpp"

namespace {

namespace camera = kestrova::client::camera;
namespace engine = kestrova::engine;
namespace render = kestrova::engine::render;
using engine::With;

class SoftwarePicture : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH"}) env_.unset(n);
        env_.set("KESTROVA_WINDOW", "960x540");
        env_.set("KELMIT_SEED", "7");
        env_.set("KESTROVA_TUTORIAL", "0");
    }

    // A classic match of the person and three bots a few seconds in, on the
    // path the switch gives; the window's pixels.
    render::Pixels classic_match(const char* gpu_picture) {
        env_.set("KESTROVA_GPU_PICTURE", gpu_picture);
        engine::App app;
        kestrova::client::app::build(app, {.headless = true, .before_plugin = {}});
        engine::World& world = app.world();
        auto clock = world.resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world.resource<engine::FixedTime>().timestep;
        app.update();
        kestrova::client::session::LocalSetup setup;
        setup.humans = 1;
        setup.bots = 3;
        world.insert_resource(setup);
        engine::set_next_state(world, kestrova::client::AppState::InGame);
        app.update();
        world.resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(0.25);
        for (int i = 0; i < 16; ++i) app.update();
        world.resource_mut<engine::Clock>()->manual_delta = world.resource<engine::FixedTime>().timestep;
        // A glowing square where the world camera looks: the window's centre.
        const auto eye = world.query<With<camera::WorldCamera>, const render::Transform>().single();
        render::Sprite glow;
        glow.color = render::linear(60, 48, 36);  // far above the bloom's threshold
        glow.custom_size = std::array<float, 2>{6, 6};
        const auto& at = world.get<render::Transform>(*eye)->translation;
        world.spawn(glow, render::Transform::from_xyz(at[0], at[1], 40));
        for (int i = 0; i < 3; ++i) app.update();
        if (std::string(gpu_picture) == "0") check_software_pipeline(world);
        auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
        auto px = ctx.gpu->read_target(engine::gpu::Target{ctx.headless_window});
        EXPECT_TRUE(px.has_value());
        return px.has_value() ? std::move(*px) : render::Pixels{};
    }

    // The backdrop camera's frames of the last `frames` updates.
    static int backdrop_draws(engine::App& app, int frames) {
        int on = 0;
        for (int i = 0; i < frames; ++i) {
            app.update();
            const auto cam = app.world().query<With<camera::BackdropCamera>, const render::Camera>().single();
            if (cam && app.world().get<render::Camera>(*cam)->active) ++on;
        }
        return on;
    }

    void check_software_pipeline(engine::World& world) {
        ASSERT_EQ(world.resource<camera::Picture>().path, camera::PicturePath::Software);
        const camera::Canvas& canvas = world.resource<camera::Canvas>();
        EXPECT_EQ(canvas.scene_size, (std::array<std::uint32_t, 2>{960, 540})) << "the scene at the window's size";
        const auto world_camera = world.query<With<camera::WorldCamera>, const render::Bloom>().single();
        ASSERT_TRUE(world_camera) << "the world camera blooms";
        EXPECT_EQ(world.get<render::Bloom>(*world_camera)->settings.max_mip_dimension, 256u);
        EXPECT_EQ(world.get<render::Bloom>(*world_camera)->into, canvas.bloom_image);
        const auto screen_camera = world.query<With<camera::ScreenCamera>>().single();
        ASSERT_TRUE(screen_camera);
        EXPECT_FALSE(world.has<render::Bloom>(*screen_camera)) << "the screen camera draws straight onto the window";
        EXPECT_FALSE(world.has<render::Hdr>(*screen_camera));
        const auto& ctx = world.resource<render::RenderContext>();
        EXPECT_EQ(ctx.gpu->image_size(canvas.bloom_image), (render::Extent{256, 144})) << "a first level half as large";

    }
};

TEST_F(SoftwarePicture, AClassicMatchLooksAsTheFullPictureDoes) {
    const render::Pixels full = classic_match("1");
    const render::Pixels software = classic_match("0");
    ASSERT_EQ(full.width, 960u);
    ASSERT_EQ(software.width, full.width);
    ASSERT_EQ(software.height, full.height);
    std::size_t apart = 0;
    for (std::size_t i = 0; i < full.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(full.rgba[i + c]) - int(software.rgba[i + c])));
        if (most > 12) ++apart;
    }
    const std::size_t pixels = full.rgba.size() / 4;
    EXPECT_LT(apart, pixels / 100) << "pixels further apart than 12 of 255";
    // The square's glow, 10 and 15 units (20 and 30 pixels) out each way, is
    // there on both paths and as bright.
    for (const auto& [dx, dy] : {std::pair{20, 0}, {-20, 0}, {0, 20}, {0, -20}, {30, 0}, {-30, 0}, {0, 30}, {0, -30}}) {
        const auto a = full.at(std::uint32_t(480 + dx), std::uint32_t(270 + dy));
        const auto b = software.at(std::uint32_t(480 + dx), std::uint32_t(270 + dy));
        if (std::abs(dx + dy) == 20) {
            EXPECT_GE(a[0], 200) << "the glow at " << dx << ", " << dy;
        }
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 12) << "at " << dx << ", " << dy << " channel " << c;
    }
}

TEST_F(SoftwarePicture, TheRockBehindTheSceneIsDrawnOnlyWhenItMoves) {
    env_.set("KESTROVA_GPU_PICTURE", "0");
    engine::App app;
    kestrova::client::app::build(app, {.headless = true, .before_plugin = {}});
    engine::World& world = app.world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    EXPECT_EQ(backdrop_draws(app, 11), 0) << "the menu's stage covers the rock";
    kestrova::client::session::LocalSetup setup;
    setup.humans = 1;
    setup.bots = 3;
    world.insert_resource(setup);
    engine::set_next_state(world, kestrova::client::AppState::InGame);
    EXPECT_GE(backdrop_draws(app, 30), 1) << "drawn for the match's first frames";
    EXPECT_EQ(backdrop_draws(app, 30), 0) << "a classic arena's view stays";
    // A blast shakes the view: the rock follows it while it shakes.
    world.resource_mut<camera::Shake>()->level = 1;
    EXPECT_GE(backdrop_draws(app, 5), 4);
    // A frame the renderer leaves out keeps the camera on until one is drawn.
    world.resource_mut<camera::Shake>()->level = 0;
    backdrop_draws(app, 60);
    world.resource_mut<render::RenderContext>()->draw = false;
    world.resource_mut<camera::Shake>()->level = 1;
    backdrop_draws(app, 1);
    world.resource_mut<camera::Shake>()->level = 0;
    EXPECT_EQ(backdrop_draws(app, 3), 3) << "left out while nothing is drawn";
    world.resource_mut<render::RenderContext>()->draw = true;
    EXPECT_EQ(backdrop_draws(app, 3), 1) << "drawn once, then off";
}

// The arena's floor lies under all else, so on the software path it is laid
// over the rock in the image the scene starts from, by a camera placed and
// zoomed as the world camera, and drawn again only when it or its picture
// changes: a page that comes in after it was drawn draws it again.
TEST_F(SoftwarePicture, TheArenasFloorIsLaidOverTheRockOnlyWhenItChanges) {
    env_.set("KESTROVA_GPU_PICTURE", "0");
    engine::App app;
    kestrova::client::app::build(app, {.headless = true, .before_plugin = {}});
    engine::World& world = app.world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    const auto world_camera = [&] { return *world.query<With<camera::WorldCamera>, const render::Camera>().single(); };
    const auto ground = render::RenderLayers::layer(camera::kGroundLayer);
    app.update();
    EXPECT_TRUE(world.get<render::RenderLayers>(world_camera())->intersects(ground)) << "Home: no ground camera in use";

    kestrova::client::session::LocalSetup setup;
    setup.humans = 1;
    setup.bots = 3;
    world.insert_resource(setup);
    engine::set_next_state(world, kestrova::client::AppState::InGame);
    EXPECT_GE(backdrop_draws(app, 30), 1);
    EXPECT_EQ(backdrop_draws(app, 30), 0) << "a classic arena's floor stays";

    const auto eye = *world.query<With<camera::GroundCamera>, const render::Camera>().single();
    const render::Camera& lens = *world.get<render::Camera>(eye);
    EXPECT_FALSE(world.get<render::RenderLayers>(world_camera())->intersects(ground));
    EXPECT_EQ(*world.get<render::RenderLayers>(eye), ground);
    EXPECT_EQ(lens.target.image, world.resource<camera::Canvas>().backdrop_image);
    EXPECT_EQ(lens.order, -3);
    EXPECT_EQ(lens.clear, render::ClearColorConfig::none()) << "over the rock the backdrop camera drew";
    EXPECT_EQ(lens.projection, world.get<render::Camera>(world_camera())->projection);
    EXPECT_EQ(*world.get<render::Transform>(eye), *world.get<render::Transform>(world_camera()));
    std::size_t shown = 0;
    render::ImageId page;
    world.query<With<kestrova::client::render::FloorTile>, const render::Sprite, const render::Visibility,
                const render::RenderLayers>()
        .each([&](const render::Sprite& s, const render::Visibility& v, const render::RenderLayers& l) {
            if (v == render::Visibility::Hidden) return;
            ++shown;
            page = s.image;
            EXPECT_EQ(l, ground);
        });
    EXPECT_EQ(shown, 15u * 13u) << "the arena's cells";

    // The floor's page given its texels again, as a page placed late is.
    auto& ctx = world.resource_mut<render::RenderContext>().bypass_change_detection();
    auto texels = ctx.gpu->read_target(engine::gpu::Target{page});
    ASSERT_TRUE(texels.has_value());
    ctx.gpu->write_image(page, texels->rgba);
    EXPECT_EQ(backdrop_draws(app, 3), 1) << "drawn again once";
    const auto ground_on = [&] { return world.get<render::Camera>(eye)->active; };
    // A punch zooms the world camera: the floor follows it frame by frame.
    world.resource_mut<camera::CameraPunch>()->amount = 0.5f;
    app.update();
    EXPECT_TRUE(ground_on());
    EXPECT_EQ(world.get<render::Camera>(eye)->projection, world.get<render::Camera>(world_camera())->projection);
    EXPECT_GE(backdrop_draws(app, 4), 3);

    engine::set_next_state(world, kestrova::client::AppState::Menu);
    for (int i = 0; i < 3; ++i) app.update();
    EXPECT_TRUE(world.get<render::RenderLayers>(world_camera())->intersects(ground)) << "back at the menus";
    EXPECT_FALSE(ground_on());
}

// The image of the rock is there only while the rock can show: none at
// Home, whose stage covers the view, one of the scene's size in a match that
// the scene starts from, and let go again back at the menus.
TEST_F(SoftwarePicture, HomeHoldsNoImageOfTheRockAndAMatchDoes) {
    env_.set("KESTROVA_GPU_PICTURE", "0");
    engine::App app;
    kestrova::client::app::build(app, {.headless = true, .before_plugin = {}});
    engine::World& world = app.world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    const auto start_from = [&] {
        const auto cam = world.query<With<camera::WorldCamera>, const render::Camera>().single();
        return cam ? world.get<render::Camera>(*cam)->start_from : render::ImageId{};
    };
    const auto backdrop_target = [&] {
        const auto cam = world.query<With<camera::BackdropCamera>, const render::Camera>().single();
        return cam ? world.get<render::Camera>(*cam)->target.image : render::ImageId{};
    };
    for (int i = 0; i < 5; ++i) app.update();
    EXPECT_FALSE(world.resource<camera::Canvas>().backdrop_image) << "Home";
    EXPECT_FALSE(start_from()) << "Home";

    kestrova::client::session::LocalSetup setup;
    setup.humans = 1;
    setup.bots = 3;
    world.insert_resource(setup);
    engine::set_next_state(world, kestrova::client::AppState::InGame);
    for (int i = 0; i < 5; ++i) app.update();
    const camera::Canvas& canvas = world.resource<camera::Canvas>();
    ASSERT_TRUE(canvas.backdrop_image) << "a match";
    EXPECT_EQ(start_from(), canvas.backdrop_image);
    EXPECT_EQ(backdrop_target(), canvas.backdrop_image);
    const auto& ctx = world.resource<render::RenderContext>();
    EXPECT_EQ(ctx.gpu->image_size(canvas.backdrop_image), (render::Extent{960, 540})) << "the scene's size";
    EXPECT_EQ(ctx.gpu->image_format(canvas.backdrop_image), render::Format::Rgba16Float);

    engine::set_next_state(world, kestrova::client::AppState::Menu);
    for (int i = 0; i < 3; ++i) app.update();
    EXPECT_FALSE(world.resource<camera::Canvas>().backdrop_image) << "back at the menus";
    EXPECT_FALSE(start_from());
    EXPECT_EQ(backdrop_draws(app, 3), 0);

    engine::set_next_state(world, kestrova::client::AppState::InGame);
    EXPECT_GE(backdrop_draws(app, 3), 1) << "made and drawn again for the next match";
    EXPECT_TRUE(world.resource<camera::Canvas>().backdrop_image);
    EXPECT_EQ(start_from(), world.resource<camera::Canvas>().backdrop_image);
}

}  // namespace
