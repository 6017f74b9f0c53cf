// CPU time of the match HUD's per-frame group (layout, cards, badges,
// clock, centre message) on a four-player classic: a still frame, and a frame where every
// card changes (all four players die or come back).
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/camera/camera.hpp"
#include "client/hud/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace hud = kestrova::client::hud;

namespace {

struct HudWorld {
    engine::World world;
    engine::Schedule group;  // the module's own frame group, as its plugin places it

    HudWorld() {
        core::MatchSetup setup;
        setup.players = 4;
        setup.bots = 4;
        core::Game game = core::new_match(setup, 11);
        for (int i = 0; i < 600; ++i) core::tick(game);
        world.insert_resource(client::session::Match{game, std::nullopt, 0});
        world.insert_resource(client::camera::View{});
        world.insert_resource(client::camera::Canvas{});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(client::assets::GameAssets{});
        engine::Schedule spawn;
        spawn.add(hud::spawn_systems());
        spawn.run(world);
        group.add(hud::frame_systems());
        frame();  // the first frame writes everything
    }
    void frame() { group.run(world); }
    core::Game& game() { return world.resource_mut<client::session::Match>().bypass_change_detection().game; }
};

void BM_HudStillFrame(benchmark::State& state) {
    HudWorld h;
    for (auto _ : state) h.frame();
}
BENCHMARK(BM_HudStillFrame);

void BM_HudEveryCardChanges(benchmark::State& state) {
    HudWorld h;
    bool alive = true;
    for (auto _ : state) {
        alive = !alive;
        for (core::Player& p : h.game().players) p.alive = alive;
        h.frame();
    }
}
BENCHMARK(BM_HudEveryCardChanges);

}  // namespace
