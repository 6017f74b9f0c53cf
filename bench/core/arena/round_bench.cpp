/*
 * Times making a classic match from its set-up and starting a round in a match that exists, both
 * with the same players, rules and fixed map.
 */
#include <benchmark/benchmark.h>

#include "core/arena/round.hpp"
#include "core/arena/setup.hpp"

namespace kestrova::core {
namespace {

MatchSetup classic_setup() {
    MatchSetup s;
    s.rules = default_rules(Mode::Classic);
    s.mode = Mode::Classic;
    s.players = 4;
    s.bots = 3;
    s.map = map_choice::Fixed{Trick::Termal};
    return s;
}

// A classic 15 x 13 arena from set-up to the first countdown.
void BM_NewMatchClassicArena(benchmark::State& state) {
    const MatchSetup setup = classic_setup();
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(new_match(setup, seed++));
}
BENCHMARK(BM_NewMatchClassicArena);

void BM_StartRoundClassicArena(benchmark::State& state) {
    Game game = new_match(classic_setup(), 1);
    for (auto _ : state) {
        // The same game is used throughout, so each start works on what the last one left.
        start_round(game);
        benchmark::DoNotOptimize(game.tiles.data());
    }
}
BENCHMARK(BM_StartRoundClassicArena);

}  // namespace
}  // namespace kestrova::core
