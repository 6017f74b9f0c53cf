// Battle royale: generating the world for each size, and one step of a
// 32-player match on its 63 x 63 world (random inputs, no bots).

#include <benchmark/benchmark.h>

#include "core/arena/setup.hpp"
#include "core/game/tick.hpp"
#include "core/maps/br_world.hpp"

namespace {

using namespace kestrova::core;

void BM_GenerateBrWorld(benchmark::State& state) {
    const auto players = static_cast<std::uint8_t>(state.range(0));
    const Rules rules = default_rules(Mode::BattleRoyale);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::uint64_t rng = seed++;
        BrWorld world = generate_br_world(rng, players, rules);
        benchmark::DoNotOptimize(world.tiles.data());
    }
}
BENCHMARK(BM_GenerateBrWorld)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_BrTick32(benchmark::State& state) {
    MatchSetup setup;
    setup.mode = Mode::BattleRoyale;
    setup.players = 32;
    setup.rules = default_rules(Mode::BattleRoyale);
    const Game start = [&] {
        Game g = new_match(setup, 2024);
        g.phase = Phase::playing();
        return g;
    }();
    Game g = start;
    std::uint64_t inputs = 7;
    std::int64_t steps = 0;
    for (auto _ : state) {
        // Start over before the field thins out, so that every step measured
        // has a crowd on the board.
        if (g.round_steps >= 3000) {
            state.PauseTiming();
            g = start;
            state.ResumeTiming();
        }
        for (Player& p : g.players) {
            const auto r = splitmix64_next(inputs);
            if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & 0x1F);
        }
        g.events.clear();
        tick(g);
        ++steps;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BrTick32)->Unit(benchmark::kMicrosecond);

}  // namespace
