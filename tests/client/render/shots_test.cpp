// Pictures of running matches for looking at by eye: written only when
// KESTROVA_RENDER_SHOTS names a folder, so ordinary test runs skip them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/camera.hpp"
#include "client/session/session.hpp"
#include "engine/render/render.hpp"
#include "client/settings_test_support.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

namespace {

class RenderShots : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        env_.set("KESTROVA_TUTORIAL", "0");  // the arenas, not the help pages over them
    }
};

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
        // And the frame as a player sees it, under the arena's lights.
        engine::render::screenshot(world, (dir / (name + "-" + std::to_string(target) + "-lit.png")).string());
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

namespace {

// Stops the match where it stands and lines the figures up in rows of eight
// on cleared floor, so one picture shows every slot's colour side by side
// with a stunned miner and the dying and dead poses.
void line_up(core::Game& game, std::int32_t col, std::int32_t row) {
    const std::uint16_t dead[] = {0, 0, 8, 20, 34, 50};
    for (std::size_t i = 0; i < game.players.size(); ++i) {
        core::Player& p = game.players[i];
        const std::size_t k = i % 8;
        const std::int32_t c = col + static_cast<std::int32_t>(k), r = row + static_cast<std::int32_t>(i / 8);
        if (core::in_grid(game, c, r)) game.tiles[core::cell_index(game, c, r)] = core::floor_tile();
        p.x = c * 256 + 128;
        p.y = r * 256 + 128;
        p.facing = core::Dir::Down;
        p.alive = k < 2 || k >= 6;
        p.dead_steps = k < 6 ? dead[k] : 0;
        p.stun_timer = k == 1 ? 60 : 0;
    }
}

void shoot_figures(const std::filesystem::path& file, const client::session::LocalSetup& setup, int play_frames) {
    engine::App application;
    app::build(application, {.headless = true, .before_plugin = {}});
    auto& world = application.world();
    auto clock = world.resource_mut<engine::Clock>();
    clock->mode = engine::ClockMode::Manual;
    clock->manual_delta = world.resource<engine::FixedTime>().timestep;
    application.update();
    world.insert_resource(setup);
    engine::set_next_state(world, client::AppState::InGame);
    for (int i = 0; i < play_frames; ++i) application.update();
    auto game = [&]() -> core::Game& {
        return world.resource_mut<client::session::Match>().bypass_change_detection().game;
    };
    // Where the camera already looks: a battle royale's view follows the
    // first miner and glides, so a line-up far from it would stay out of view.
    const core::Player& first = game().players.at(0);
    const std::int32_t col = std::clamp(first.x / 256 - 3, 1, std::max(game().width - 9, 1));
    const std::int32_t row = std::clamp(first.y / 256 - 1, 1, std::max(game().height - 5, 1));
    for (int i = 0; i < 30; ++i) {
        line_up(game(), col, row);
        application.update();
    }
    engine::render::screenshot(world, file.string());
    // The picture is read back on the frames after the request.
    application.update();
    application.update();
}

}  // namespace

TEST_F(RenderShots, FiguresToldApart) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    client::session::LocalSetup four;
    four.mode = core::Mode::Classic;
    four.humans = 0;
    four.bots = 4;
    four.maps[four.mode] = core::map_choice::Fixed{core::Trick::Galeria};
    shoot_figures(dir / "figures-four.png", four, 30);
    client::session::LocalSetup royale;
    royale.mode = core::Mode::BattleRoyale;
    royale.humans = 0;
    royale.bots = 32;
    core::Rules rules = core::default_rules(core::Mode::BattleRoyale);
    rules.slots = 32;
    royale.rules[royale.mode] = rules;
    shoot_figures(dir / "figures-royale.png", royale, 30);
}
