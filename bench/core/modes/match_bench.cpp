// A whole headless match: four players on random input from the countdown
// until the match is over (or the step budget runs out).

#include <benchmark/benchmark.h>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"

namespace {

using namespace kestrova::core;

void BM_HeadlessMatch(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    std::int64_t steps = 0;
    for (auto _ : state) {
        MatchSetup setup;
        setup.mode = mode;
        setup.players = 4;
        setup.rules = default_rules(mode);
        setup.rules.time_secs = 30;
        Game g = new_match(setup, 2024);
        std::uint64_t inputs = 7;
        for (int i = 0; i < 200'000 && g.phase.kind != PhaseKind::MatchOver; ++i) {
            for (Player& p : g.players) {
                const auto r = splitmix64_next(inputs);
                if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & 0x1F);
            }
            g.events.clear();
            step(g);
            ++steps;
        }
        benchmark::DoNotOptimize(g.rng);
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMatch)->Arg(static_cast<int>(Mode::Classic))->Arg(static_cast<int>(Mode::Deathmatch))->Unit(benchmark::kMillisecond);

}  // namespace
