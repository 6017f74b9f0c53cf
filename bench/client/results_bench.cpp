// CPU time of the results screen: building it for a four-player classic and
// for a 32-player battle royale (the build, without the teardown), and one
// frame of the celebration with its 46 confetti and four miners.
#include <benchmark/benchmark.h>

#include "client/assets/assets.hpp"
#include "client/input/input.hpp"
#include "client/results/results.hpp"
#include "client/results/systems.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/arena/setup.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;

namespace {

struct ResultsWorld {
    engine::World world;
    engine::Schedule group;  // the module's own frame group, as its plugin places it

    explicit ResultsWorld(core::Mode mode) {
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = 1;
        setup.bots = 3;
        const client::session::LocalMatchPlan plan = client::session::plan_local_match(setup);
        core::Game game = core::new_match(plan.setup, 7);
        game.phase = core::Phase::match_over(std::uint8_t{1});
        world.insert_resource(client::session::Match{game, std::nullopt, plan.local_players});
        world.insert_resource(client::settings::default_settings());
        world.insert_resource(engine::Time{});
        world.insert_resource(engine::KeyInput{});
        world.insert_resource(engine::Gamepads{});
        world.insert_resource(client::assets::GameAssets{});
        world.insert_resource(results::ResultsState{});
        group.add(results::frame_systems());
    }
    void frame() { group.run(world); }
    core::Game& game() { return world.resource_mut<client::session::Match>().bypass_change_detection().game; }
};

void build_and_drop(benchmark::State& state, core::Mode mode) {
    ResultsWorld r(mode);
    const core::Phase over = r.game().phase;
    for (auto _ : state) {
        r.frame();  // builds the screen
        state.PauseTiming();
        r.game().phase = core::Phase::playing();
        r.frame();  // removes it
        r.game().phase = over;
        state.ResumeTiming();
    }
}

void BM_ResultsBuildClassic4(benchmark::State& state) { build_and_drop(state, core::Mode::Classic); }
BENCHMARK(BM_ResultsBuildClassic4);

void BM_ResultsBuildBattleRoyale32(benchmark::State& state) { build_and_drop(state, core::Mode::BattleRoyale); }
BENCHMARK(BM_ResultsBuildBattleRoyale32);

void BM_ResultsCelebrationFrame(benchmark::State& state) {
    ResultsWorld r(core::Mode::Classic);
    r.frame();
    for (auto _ : state) {
        auto time = r.world.resource_mut<engine::Time>();
        time->delta = engine::Duration::from_secs_f64(1.0 / 60.0);
        time->elapsed += time.get().delta;
        // Before the options wake, so only the pieces move.
        if (time.get().elapsed.as_secs_f64() > 0.9) time->elapsed = {};
        r.frame();
    }
}
BENCHMARK(BM_ResultsCelebrationFrame);

}  // namespace
