// Mãe-Kelmita's module swap as its fight makes one: the hall made plain,
// the coming crusher module's cells found and audited for a way out in the
// warning, the swap's warning begun.
#include <benchmark/benchmark.h>

#include "carried_boss.hpp"
#include "core/campaign/bosses/boss_fight.hpp"
#include "core/campaign/bosses/mae_kelmita/mae_kelmita.hpp"

namespace {

using namespace kestrova::core;

void BM_MaeModuleSwap(benchmark::State& state) {
    const Game start = kestrova::bench::carried_boss_fight("mae-kelmita", 1, 3);
    const BossSpec& def = *current_boss_def(start);
    for (auto _ : state) {
        state.PauseTiming();
        Game game = start;
        BossState boss = *std::get<LevelState>(game.mode_state).boss;
        state.ResumeTiming();
        mae_start_module(game, boss, def, Trick::Britagem);
        benchmark::DoNotOptimize(boss.cells.data());
    }
}
BENCHMARK(BM_MaeModuleSwap)->Unit(benchmark::kMicrosecond);

}  // namespace
