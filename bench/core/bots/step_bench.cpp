// The match step with computer players at speed: step times (median and 99th
// percentile) and heap allocations per step after a warm-up, in a classic
// arena with four bots, a 63 x 63 battle royale of 32 bots and one of a
// person standing still among 31 bots, and twenty re-simulated steps of that
// battle royale from a copy of a confirmed state; and the heap allocations
// of whole matches of the same kinds, from their first step, with no
// warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "support/alloc_count.hpp"

namespace kestrova::core {
namespace {

constexpr int kWarmUpSteps = 300;

Game warm_match(Mode mode, std::uint8_t players, std::uint8_t bots, std::uint64_t seed) {
    MatchSetup setup;
    setup.mode = mode;
    setup.players = players;
    setup.bots = bots;
    setup.rules = default_rules(mode);
    setup.rules.bot_level = BotLevel::Hard;
    setup.map = map_choice::Fixed{Trick::Galeria};
    Game g = new_match(setup, seed);
    while (g.phase.kind == PhaseKind::Countdown) step(g);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        g.events.clear();
        step(g);
    }
    g.events.clear();
    return g;
}

bool round_done(const Game& g, const Game& start) {
    const auto alive = std::count_if(g.players.begin(), g.players.end(), [](const Player& p) { return p.alive; });
    return alive <= 1 || g.phase.kind != PhaseKind::Playing || g.round_steps > start.round_steps + 3000;
}

// One step at a time, restarting from the warm state (outside the timing and
// the count) when the round is decided.
void step_cost(benchmark::State& state, const Game& start) {
    Game g = start;
    // A first pass over the whole stretch, so that every buffer has grown
    // to what the stretch needs before anything is counted.
    while (!round_done(g, start)) {
        g.events.clear();
        step(g);
    }
    g = start;
    std::vector<double> times;
    times.reserve(1 << 16);
    std::uint64_t allocations = 0, steps = 0;
    for (auto _ : state) {
        if (round_done(g, start)) {
            state.PauseTiming();
            g = start;
            state.ResumeTiming();
        }
        g.events.clear();
        const std::uint64_t a0 = kestrova::testing::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        step(g);
        const auto t1 = std::chrono::steady_clock::now();
        allocations += kestrova::testing::allocations() - a0;
        ++steps;
        if (times.size() < times.capacity()) times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["p50_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}

void BM_StepClassic4Bots(benchmark::State& state) { step_cost(state, warm_match(Mode::Classic, 4, 4, 21)); }
BENCHMARK(BM_StepClassic4Bots);

void BM_StepRoyale32Bots(benchmark::State& state) { step_cost(state, warm_match(Mode::BattleRoyale, 32, 32, 21)); }
BENCHMARK(BM_StepRoyale32Bots);

// Slot 0 is a person who never presses anything, so the bots near it think
// every step.
void BM_StepRoyaleStillPersonAnd31Bots(benchmark::State& state) {
    step_cost(state, warm_match(Mode::BattleRoyale, 32, 31, 21));
}
BENCHMARK(BM_StepRoyaleStillPersonAnd31Bots);

// A prediction made again from a newly confirmed state: the confirmed state
// copied over the prediction (which keeps its buffers), then twenty steps.
void BM_ResimulateRoyale20Steps(benchmark::State& state) {
    const Game confirmed = warm_match(Mode::BattleRoyale, 32, 31, 21);
    Game predicted = confirmed;
    const auto twenty = [&] {
        predicted = confirmed;
        for (int i = 0; i < 20; ++i) {
            predicted.events.clear();
            step(predicted);
        }
    };
    twenty();
    std::uint64_t allocations = 0, runs = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = kestrova::testing::allocations();
        twenty();
        allocations += kestrova::testing::allocations() - a0;
        ++runs;
        benchmark::DoNotOptimize(predicted.total_steps);
    }
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(20 * runs);
}
BENCHMARK(BM_ResimulateRoyale20Steps)->Unit(benchmark::kMicrosecond);

// A whole match from new_match to its end, on a thread of its own so that
// nothing an earlier benchmark grew helps: the allocations after the set-up
// (new_match) and the steps.
void BM_WholeMatchAllocations(benchmark::State& state) {
    const auto kind = state.range(0);
    const Mode mode = kind == 0 ? Mode::Classic : Mode::BattleRoyale;
    const auto players = static_cast<std::uint8_t>(kind == 0 ? 4 : 32);
    const auto bots = static_cast<std::uint8_t>(kind == 2 ? 31 : players);
    std::uint64_t allocations = 0, steps = 0;
    for (auto _ : state) {
        std::thread([&] {
            MatchSetup setup;
            setup.mode = mode;
            setup.players = players;
            setup.bots = bots;
            setup.rules = default_rules(mode);
            setup.rules.bot_level = BotLevel::Hard;
            Game g = new_match(setup, 21);
            const std::uint64_t a0 = kestrova::testing::allocations();
            while (g.phase.kind != PhaseKind::MatchOver) {
                g.events.clear();
                step(g);
                ++steps;
            }
            allocations += kestrova::testing::allocations() - a0;
        }).join();
    }
    state.counters["allocs_per_match"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["steps_per_match"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
// 0 classic with four bots, 1 a battle royale of 32 bots, 2 a person standing still and 31 bots.
BENCHMARK(BM_WholeMatchAllocations)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrova::core
