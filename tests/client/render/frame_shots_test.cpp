// Pictures of the whole program headless at 1440 x 810: the menus, a classic
// match and a 32-player battle royale, a few seconds in, for comparing the
// renderer's output before and after a change to its passes. Written only
// when KESTROVA_RENDER_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "engine/render/render.hpp"
#include "client/headless_program.hpp"

namespace {

using kestrova::client::AppState;
namespace engine = kestrova::engine;
namespace session = kestrova::client::session;

class FrameShots : public kestrova::testing::HeadlessProgramTest {
protected:
    FrameShots() { pictures_only = {{"MenuClassicAndRoyale", "KESTROVA_RENDER_SHOTS"}}; }
    void shoot(const std::filesystem::path& path) {
        engine::render::screenshot(world(), path.string());
        application.update();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
    }
};

TEST_F(FrameShots, MenuClassicAndRoyale) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    env_.set("KELMIT_SEED", "7");
    for (int i = 0; i < 4; ++i) application.update();
    shoot(dir / "frame-menu.png");

    for (const auto mode : {kestrova::core::Mode::Classic, kestrova::core::Mode::BattleRoyale}) {
        session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = 1;
        setup.bots = mode == kestrova::core::Mode::Classic ? 3 : 31;
        world().insert_resource(setup);
        enter(AppState::InGame);
        // A few seconds of play in large steps, then frames at the usual step.
        world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::from_secs_f64(0.25);
        for (int i = 0; i < 20; ++i) application.update();
        world().resource_mut<engine::Clock>()->manual_delta = world().resource<engine::FixedTime>().timestep;
        for (int i = 0; i < 3; ++i) application.update();
        shoot(dir / (mode == kestrova::core::Mode::Classic ? "frame-classic.png" : "frame-royale.png"));
        enter(AppState::Menu);
    }
}

}  // namespace
