// Pictures and a film of the effects in running matches, for looking at by
// eye: written only when KESTROVA_FX_SHOTS names a folder, so ordinary test
// runs skip them. Effects at the full level with flashes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/camera/camera.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/render/render.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;

namespace {

// Runs matches between bots and writes PNG pictures of the effects into the folder the environment
// names. Each test calls start first and skips when it returns false, since the folder, the
// program and the match are set up there. After that, bombs, stuns and events are written straight
// into the match. Both frames and shoot move it on by one fixed step per frame, so taking a
// picture also costs a step, and the timings in the tests are counts of frames.
class FxShots : public kestrova::testing::DataFolderTest {
protected:
    std::filesystem::path dir;
    engine::App application;
    engine::World& world() { return application.world(); }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }

    bool start(core::Mode mode, core::Trick trick) {
        const char* folder = std::getenv("KESTROVA_FX_SHOTS");
        if (!folder) return false;
        dir = folder;
        std::filesystem::create_directories(dir);
        env_.set("KESTROVA_TUTORIAL", "0");
        app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        // A manual clock moves one fixed timestep per update however long the drawing takes, so a
        // fuse counted in steps tells in which frame the bomb goes off.
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        auto settings = world().resource_mut<client::settings::Settings>();
        settings->effects = client::settings::EffectsLevel::High;
        settings->flashes = true;
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = 0;
        setup.bots = 4;
        setup.maps[mode] = core::map_choice::Fixed{trick};
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
        for (int i = 0; i < 3; ++i) application.update();
        // The phase is set by hand so that the bombs placed next burn at once, with no countdown
        // to wait out.
        game().phase = core::Phase::playing();
        return true;
    }
    // The window as the player sees it: lit, with the flash.
    void shoot(const std::string& name) {
        er::screenshot(world(), (dir / (name + ".png")).string());
        application.update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // A floor cell near (col, row) with nothing on it.
    std::pair<std::int32_t, std::int32_t> floor_near(std::int32_t col, std::int32_t row) {
        const core::Game& g = game();
        // The square grows from radius 0 to 5, so the first floor cell met is among the nearest, a
        // diagonal counting as one step. From (7, 6), radius 1 tries (6, 5), (6, 6), (6, 7), then
        // (7, 5). With no floor in reach the starting cell comes back, whatever stands on it.
        for (std::int32_t d = 0; d < 6; ++d)
            for (std::int32_t dc = -d; dc <= d; ++dc)
                for (std::int32_t dr = -d; dr <= d; ++dr)
                    if (core::tile_at(g, col + dc, row + dr).kind == core::TileKind::Floor)
                        return {col + dc, row + dr};
        return {col, row};
    }
    void bomb_at(std::int32_t col, std::int32_t row, std::uint16_t fuse, bool barrel = false) {
        core::Game& g = game();
        core::Bomb b;
        // The large offset sets these ids apart from plain values of the counter, which still goes
        // up so that two bombs placed here differ.
        b.id = 100000 + g.next_bomb_id++;
        b.x = core::cell_centre(col);
        b.y = core::cell_centre(row);
        b.fuse = fuse;
        b.range = 2;
        b.owner = 0;
        b.barrel = barrel;
        g.bombs.push_back(b);
    }
};

}  // namespace

TEST_F(FxShots, ChainOfFourBlasts) {
    if (!start(core::Mode::Classic, core::Trick::Galeria)) GTEST_SKIP() << "KESTROVA_FX_SHOTS is not set";
    // Four bombs apart from each other, going off 0.3 s apart.
    const std::int32_t cols[] = {3, 6, 9, 12};
    for (int i = 0; i < 4; ++i) {
        const auto [c, r] = floor_near(cols[i], 6);
        // The fuses come to 12, 30, 48 and 66 steps. After the 10 frames below the first has about
        // 2 left, and the last blast falls near frame 56 of the 90 filmed.
        bomb_at(c, r, static_cast<std::uint16_t>(12 + 18 * i));
    }
    // The film: 1.5 s at 60 frames a second from just before the first blast.
    frames(10);
    for (int f = 0; f < 90; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "chain-film-%02d", f);
        shoot(name);
    }
    frames(240);
    shoot("chain-4s-later");
}

TEST_F(FxShots, PaintSplashStunAndDeathFlash) {
    if (!start(core::Mode::Paint, core::Trick::Galeria)) GTEST_SKIP() << "KESTROVA_FX_SHOTS is not set";
    const auto [c, r] = floor_near(7, 6);
    bomb_at(c, r, 6);
    // Eight frames outlast the fuse of 6, so the blast has happened by the time of the picture.
    frames(8);
    shoot("paint-splash");
    game().players[1].stun_timer = 90;
    frames(20);
    shoot("stunned");
    // Only the event is added: the match itself still counts player 2 as it did before.
    world().resource_mut<client::session::FrameEvents>()->events.push_back(core::ev::PlayerDied{2, {}});
    application.update();
    shoot("death-flash");
}

TEST_F(FxShots, BarrelBombSparksOnPaiol) {
    if (!start(core::Mode::Classic, core::Trick::Paiol)) GTEST_SKIP() << "KESTROVA_FX_SHOTS is not set";
    const auto [c, r] = floor_near(7, 6);
    // A fuse of 400 is still burning after 30 frames, so the picture catches the bomb before its
    // blast.
    bomb_at(c, r, 400, true);
    frames(30);
    shoot("barrel-sparks");
}
