// The map tricks' share of a step: both passes on each built-in trick arena
// of a match in play, and one trolley's move (the bots' forecast runs it on
// copies many times per think).

#include <benchmark/benchmark.h>

#include "core/arena/setup.hpp"
#include "core/game/trick_hooks.hpp"
#include "core/modes/match_step.hpp"
#include "core/tricks/ramal.hpp"

namespace {

using namespace kestrova::core;

// A deathmatch on the trick's arena, 1200 steps in with random inputs.
Game match_in_play(Trick trick) {
    MatchSetup setup;
    setup.mode = Mode::Deathmatch;
    setup.players = 4;
    setup.rules = default_rules(Mode::Deathmatch);
    setup.map = map_choice::Fixed{trick};
    Game g = new_match(setup, 5);
    std::uint64_t inputs = 11;
    for (int i = 0; i < 1200; ++i) {
        for (Player& p : g.players) {
            const auto r = splitmix64_next(inputs);
            if (r % 6 == 0) p.input = static_cast<PlayerInput>((r >> 8) & (input::kDirs | input::kAction));
        }
        g.events.clear();
        step(g);
    }
    return g;
}

void BM_TrickPasses(benchmark::State& state) {
    const Game start = match_in_play(static_cast<Trick>(state.range(0)));
    Game g = start;
    int n = 0;
    for (auto _ : state) {
        if (++n == 1000) {  // keep the state from drifting far from play
            state.PauseTiming();
            g = start;
            n = 0;
            state.ResumeTiming();
        }
        g.events.clear();
        trick_first_pass(g);
        trick_second_pass(g);
        ++g.round_steps;
        benchmark::DoNotOptimize(g.events.data());
    }
}
BENCHMARK(BM_TrickPasses)->DenseRange(0, 8);

void BM_MoveTrolley(benchmark::State& state) {
    const Game g = match_in_play(Trick::Ramal);
    Trolley t = std::get<trick_state::Ramal>(g.trick_state).trolleys.at(0);
    t.wait = 0;
    t.stopped = false;
    for (auto _ : state) {
        Trolley copy = t;
        for (int i = 0; i < 60; ++i) move_trolley(g, copy);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_MoveTrolley);

}  // namespace
