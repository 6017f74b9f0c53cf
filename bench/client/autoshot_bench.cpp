// CPU time of one frame of a capture's fast-forward: 40 match steps with
// their events thrown away, in a four-bot classic match and a 32-bot battle
// royale. The match is put back to its start, outside the measured time,
// before it would reach the capture's tick. And the scene tests a waiting
// capture asks every frame, the moment's and the fast-forward's, for each
// of the 40 moments on a 32-bot battle royale.
#include <benchmark/benchmark.h>

#include <limits>

#include "client/autoshot/autoshot.hpp"
#include "client/autoshot/moments.hpp"
#include "core/arena/setup.hpp"
#include "core/game/rules.hpp"
#include "core/game/tick.hpp"
#include "engine/app/world.hpp"

namespace core = kestrova::core;
namespace client = kestrova::client;
namespace engine = kestrova::engine;

namespace {

core::Game match_of(core::Mode mode, std::uint8_t players) {
    core::MatchSetup setup;
    setup.mode = mode;
    setup.rules = core::default_rules(mode);
    setup.rules.slots = players;
    setup.players = players;
    setup.bots = players;
    core::Game game = core::new_match(setup, 17);
    for (int i = 0; i < 240; ++i) core::tick(game);  // past the countdown, the bots about
    return game;
}

void fast_forward_frame(benchmark::State& state, core::Mode mode, std::uint8_t players) {
    const core::Game start = match_of(mode, players);
    engine::World world;
    client::autoshot::Autoshot plan;
    plan.tick = std::numeric_limits<std::uint32_t>::max();
    world.insert_resource(plan);
    world.insert_resource(client::session::Match{start, std::nullopt, 0});
    std::uint64_t steps = 0;
    for (auto _ : state) {
        const std::uint32_t before = world.resource<client::session::Match>().game.total_steps;
        client::autoshot::fast_forward_match(world);
        const core::Game& game = world.resource<client::session::Match>().game;
        steps += game.total_steps - before;
        if (game.phase.kind > core::PhaseKind::Overtime || game.round_steps > 3000) {
            state.PauseTiming();
            world.resource_mut<client::session::Match>()->game = start;
            state.ResumeTiming();
        }
    }
    state.counters["steps_per_frame"] = benchmark::Counter(static_cast<double>(steps) / state.iterations());
}

void BM_FastForwardFrameClassic4Bots(benchmark::State& state) {
    fast_forward_frame(state, core::Mode::Classic, 4);
}
void BM_FastForwardFrameRoyale32Bots(benchmark::State& state) {
    fast_forward_frame(state, core::Mode::BattleRoyale, 32);
}

void BM_SceneTestsRoyale32Bots(benchmark::State& state) {
    const core::Game game = match_of(core::Mode::BattleRoyale, 32);
    client::autoshot::Autoshot plan;
    plan.moment = static_cast<std::uint8_t>(state.range(0));
    plan.moment_name = plan.moment == client::autoshot::kMomentFoe ? "rato" : "mira";
    plan.moment_arg = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(client::autoshot::moment_reached(plan, game));
        benchmark::DoNotOptimize(client::autoshot::moment_near(plan, game));
    }
}

}  // namespace

BENCHMARK(BM_SceneTestsRoyale32Bots)->DenseRange(0, 39)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastForwardFrameClassic4Bots)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastForwardFrameRoyale32Bots)->Unit(benchmark::kMicrosecond);
