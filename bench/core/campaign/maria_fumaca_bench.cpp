// The train's queries as the match and the bots ask them in the carried
// fight: whether the train covers a cell (the engine's body test, asked for
// nearly every cell it looks at, each time recomputing the cars' places
// along the trail) and the hazards of a run for one bot's planning (the
// locomotive followed on a copy for up to 420 steps).
#include <benchmark/benchmark.h>

#include <vector>

#include "carried_boss.hpp"
#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/bosses/maria_fumaca/maria_fumaca.hpp"

namespace {

using namespace kestrova::core;

// The fight at its first run's whistle: the route planned, the cars along
// the outer ring.
BossState whistling_train() {
    Game game = kestrova::bench::carried_boss_fight("maria-fumaca", 1, 3);
    for (int i = 0; i < 2000; ++i) {
        const BossState& boss = *std::get<LevelState>(game.mode_state).boss;
        if (boss.phase.kind == BossPhaseKind::Whistle) return boss;
        step(game);
    }
    std::abort();  // the first run is whistled within the first stop
}

void BM_TrainCovers(benchmark::State& state) {
    const BossState boss = whistling_train();
    const Brain& brain = brain_of(BossKind::MariaFumaca);
    std::int32_t col = 0, row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(brain.covers(boss, col, row));
        if (++col == 15) col = 0, row = (row + 1) % 13;
    }
}
BENCHMARK(BM_TrainCovers);

void BM_TrainSweepHazards(benchmark::State& state) {
    const BossState boss = whistling_train();
    std::vector<BossHazard> out;
    for (auto _ : state) {
        out.clear();
        train_sweep_hazards(15, 13, boss, boss.phase.ticks, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["cells"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TrainSweepHazards)->Unit(benchmark::kMicrosecond);

}  // namespace
