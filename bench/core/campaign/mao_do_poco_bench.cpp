// Mão do Poço's grab placement: both hands choosing their squares in the
// carried arena, each shuffled spot list audited until a fair one is found
// (at most 14 spots a hand), with four miners standing about.
#include <benchmark/benchmark.h>

#include "carried_boss.hpp"
#include "core/campaign/bosses/mao_do_poco.hpp"

namespace {

using namespace kestrova::core;

void BM_MaoDoPocoGrabTwoHands(benchmark::State& state) {
    Game game = kestrova::bench::carried_boss_fight("mao-do-poco", 4, 0);
    const BossState start = *std::get<LevelState>(game.mode_state).boss;
    std::size_t sent = 0;
    for (auto _ : state) {
        BossState boss = start;
        game.events.clear();
        sent += mao_do_poco::start_grab(game, boss, 75, 120, 300, 2) ? 1 : 0;
        benchmark::DoNotOptimize(boss.markers.data());
    }
    state.counters["placed"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MaoDoPocoGrabTwoHands)->Unit(benchmark::kMicrosecond);

}  // namespace
