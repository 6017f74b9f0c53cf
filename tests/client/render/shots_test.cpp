// Pictures of running matches for looking at by eye: written only when
// KESTROVA_RENDER_SHOTS names a folder, so ordinary test runs skip them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/app/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/session/session.hpp"
#include "engine/render/render.hpp"
#include "client/settings_test_support.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

namespace {

class RenderShots : public kestrova::testing::DataFolderTest {};

void shoot(const std::filesystem::path& dir, core::Mode mode, core::Trick trick, const std::string& name,
           std::initializer_list<int> at_frames) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    auto& world = application.world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    application.update();
    client::session::LocalSetup setup;
    setup.mode = mode;
    setup.humans = 0;
    setup.bots = 4;
    setup.maps[mode] = core::map_choice::Fixed{trick};
    world.insert_resource(setup);
    engine::set_next_state(world, client::AppState::InGame);
    int frame = 0;
    for (int target : at_frames) {
        for (; frame < target; ++frame) application.update();
        // The scene image: the arena as drawn, before the light map is applied.
        const auto scene = world.resource<client::camera::Canvas>().scene_image;
        engine::render::screenshot(world, (dir / (name + "-" + std::to_string(target) + ".png")).string(),
                                   engine::render::RenderTarget::to_image(scene));
        application.update();
        ++frame;
    }
}

}  // namespace

TEST_F(RenderShots, BuiltInArenas) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    const char* names[] = {"galeria", "paiol",  "cristal", "britagem", "escorada",
                           "ramal",   "gaiolas", "termal", "alagada"};
    for (int t = 0; t < core::kTrickCount; ++t)
        shoot(dir, core::Mode::Classic, static_cast<core::Trick>(t), names[t], {30, 240});
    shoot(dir, core::Mode::GoldRush, core::Trick::Galeria, "goldrush", {30, 240});
    shoot(dir, core::Mode::BattleRoyale, core::Trick::Galeria, "br", {30, 240});
}
