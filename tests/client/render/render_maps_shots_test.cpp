// Pictures of the map scenery for looking at by eye: written only when
// KESTROVA_RENDER_SHOTS names a folder, so ordinary test runs skip them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "client/app/app.hpp"
#include "client/looks.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "engine/render/render.hpp"
#include "protocol/cosmetics.hpp"

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;

namespace {

class SceneryShots : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        env_.set("KESTROVA_TUTORIAL", "0");
        const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
        if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
        dir = std::filesystem::path(folder) / "scenery";
        std::filesystem::create_directories(dir);
    }

    // A match of four bots on the arena, run `warm` frames, then shaped by
    // `pose` before every frame that leads to each of `shots` pictures.
    void shoot(const std::string& name, core::Mode mode, core::Trick trick, int warm, int shots, int every,
               const std::function<void(core::Game&, int)>& pose,
               const std::function<void(engine::World&, client::session::LocalSetup&)>& prepare = {}) {
        engine::App application;
        app::build(application, {.headless = true, .before_plugin = {}});
        auto& world = application.world();
        auto clock = world.resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world.resource<engine::FixedTime>().timestep;
        application.update();
        world.resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::High;
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = 0;
        setup.bots = 4;
        setup.maps[mode] = core::map_choice::Fixed{trick};
        if (prepare) prepare(world, setup);
        world.insert_resource(setup);
        engine::set_next_state(world, client::AppState::InGame);
        for (int i = 0; i < warm; ++i) application.update();
        for (int n = 0; n < shots; ++n) {
            for (int i = 0; i < every; ++i) {
                pose(world.resource_mut<client::session::Match>().bypass_change_detection().game, n);
                application.update();
            }
            const std::string file = shots > 1 ? name + "-" + std::to_string(n) : name;
            engine::render::screenshot(world, (dir / (file + ".png")).string());
            application.update();
        }
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(SceneryShots, TrickArenas) {
    using core::Mode;
    using core::Trick;
    shoot("escorada-struck", Mode::Classic, Trick::Escorada, 20, 1, 3, [](core::Game& g, int) {
        auto& s = std::get<core::trick_state::Escorada>(g.trick_state);
        s.props_hit = {{4, 5, 12, 0}};
    });
    shoot("ramal-carts", Mode::Classic, Trick::Ramal, 20, 1, 3, [](core::Game& g, int) {
        auto& carts = std::get<core::trick_state::Ramal>(g.trick_state).trolleys;
        if (carts.size() >= 2) {
            // One rolling right along the top rail, one parked at its station.
            carts[0] = {static_cast<std::int32_t>(4.5 * 256), 3 * 256 + 128, 0, core::Dir::Right, false};
            carts[1].wait = 80;
        }
    });
    shoot("gaiolas-ride", Mode::Classic, Trick::Gaiolas, 20, 1, 3, [](core::Game& g, int) {
        auto& pair = std::get<core::trick_state::Gaiolas>(g.trick_state).cages.at(0);
        pair.rider = core::cage_rider::Miner{0};
        pair.from = pair.end_a;
        pair.to = pair.end_b;
        pair.closing = 10;
    });
    shoot("cristal-burning", Mode::Classic, Trick::Cristal, 20, 1, 3, [](core::Game& g, int) {
        // The crystal at (6, 3) burns with four arms; the blast reaches on to
        // the right and up, but not to the left or down.
        const auto burn = [&](std::int32_t c, std::int32_t r, std::uint8_t bits) {
            g.flames[core::cell_index(g, c, r)] = core::Flame{1, 24, bits, 0, false};
        };
        burn(6, 3, core::kFlameUp | core::kFlameDown | core::kFlameLeft | core::kFlameRight);
        burn(7, 3, core::kFlameLeft);
        burn(6, 2, core::kFlameDown);
    });
    shoot("britagem-paint", Mode::Paint, Trick::Britagem, 20, 1, 3, [](core::Game& g, int) {
        auto& paint = std::get<core::PaintState>(g.mode_state);
        for (std::size_t i = 0; i < paint.cells.size(); i += 2) paint.cells[i] = {true, static_cast<std::uint8_t>(i % 4)};
    });
    shoot("alagada-wader", Mode::Classic, Trick::Alagada, 20, 1, 3, [](core::Game& g, int) {
        // Every miner wading in the pool's first cells.
        const core::MapLayout& layout = core::trick_grid(g);
        std::size_t s = 0;
        for (std::int32_t r = 0; r < layout.height && s < g.players.size(); ++r)
            for (std::int32_t c = 0; c < layout.width && s < g.players.size(); c += 2)
                if (core::trick_cell(g, c, r).tag == core::TrickTag::Water) {
                    g.players[s].x = core::cell_centre(c);
                    g.players[s].y = core::cell_centre(r);
                    g.players[s].moved = true;
                    ++s;
                }
    });
}

TEST_F(SceneryShots, VentCycleAndCartFilms) {
    // A vent's cycle: from 70 steps before an eruption to 38 after, every 6
    // steps of the round's clock.
    int step = 0;
    shoot("termal-cycle", core::Mode::Classic, core::Trick::Termal, 20, 18, 2, [&](core::Game& g, int n) {
        g.round_steps = 170 + 6 * static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(step++ % 2) * 3;
        g.total_steps = g.round_steps + 200;
    });
    // A cart leaving its station, every 4 steps.
    shoot("ramal-leaving", core::Mode::Classic, core::Trick::Ramal, 200, 16, 4, [](core::Game&, int) {});
}

TEST_F(SceneryShots, DeathmatchTombstones) {
    // The player at this machine wears each of the four stones in turn.
    const char* keys[] = {"lapide_capacete", "lapide_picareta", "lapide_cristal", "lapide_fantasma"};
    for (int k = 0; k < 4; ++k)
        shoot(std::string("deathmatch-tombstone-") + std::to_string(k), core::Mode::Deathmatch, core::Trick::Galeria,
              20, 1, 3,
              [](core::Game& g, int) {
                            core::Player& p = g.players[0];
                  p.alive = false;
                  p.death_cause = core::DeathCause{core::DeathCauseKind::Flame, 0};
                  p.x = core::cell_centre(2);  // a cell kept free of crates
                  p.y = core::cell_centre(1);
                  p.dead_steps = 300;  // long enough for the body to have faded
                  p.respawn_timer = 600;
              },
              [&](engine::World& world, client::session::LocalSetup& setup) {
                  setup.humans = 1;
                  setup.bots = 3;
                  world.resource_mut<client::settings::Settings>()->looks.tombstone = keys[k];
              });
}
