// One step of a four-player classic match through the session (inputs,
// interpolation records, frame events) against the core's step alone.
#include <benchmark/benchmark.h>

#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace engine = kestrova::engine;
namespace client = kestrova::client;

void BM_SessionFrameOneStep(benchmark::State& state) {
    engine::App app;
    app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
    app.insert_resource(client::settings::default_settings());
    app.init_state(client::AppState::Menu);
    app.world().resource_mut<engine::Clock>()->mode = engine::ClockMode::Manual;
    app.world().resource_mut<engine::Clock>()->manual_delta = app.world().resource<engine::FixedTime>().timestep;
    app.add_plugin(client::input::plugin);
    app.add_plugin(client::session::plugin);
    app.update();
    client::session::LocalSetup setup;
    setup.humans = 2;
    setup.bots = 2;
    app.world().insert_resource(setup);
    engine::set_next_state(app.world(), client::AppState::InGame);
    app.update();
    const kestrova::core::Game start = app.world().resource<client::session::Match>().game;
    int n = 0;
    for (auto _ : state) {
        // A fresh match every round's worth of steps, so the figure is of a
        // match in play, not of one long over.
        if (++n % 3000 == 0) {
            state.PauseTiming();
            app.world().resource_mut<client::session::Match>()->game = start;
            state.ResumeTiming();
        }
        app.update();
    }
}
BENCHMARK(BM_SessionFrameOneStep);

void BM_CoreStepAlone(benchmark::State& state) {
    client::session::LocalSetup setup;
    setup.humans = 2;
    setup.bots = 2;
    const auto plan = client::session::plan_local_match(setup);
    const kestrova::core::Game start = kestrova::core::new_match(plan.setup, 1);
    kestrova::core::Game game = start;
    int n = 0;
    for (auto _ : state) {
        if (++n % 3000 == 0) {
            state.PauseTiming();
            game = start;
            state.ResumeTiming();
        }
        kestrova::core::step(game);
        game.events.clear();
    }
}
BENCHMARK(BM_CoreStepAlone);

}  // namespace
