// Re-simulating the prediction from a newly confirmed state: a classic
// arena (the local miner and three bots) and a 32-miner battle royale (the
// local miner and 31 bots), replaying 8, 20 and 60 steps of local input;
// and 20 steps of the drill's fight with 24 moles and of the carried boss
// fights with brains of their own.

#include <benchmark/benchmark.h>

#include "../core/campaign/carried_boss.hpp"
#include "../core/campaign/drill_arena.hpp"
#include "core/arena/setup.hpp"
#include "core/modes/match_step.hpp"
#include "protocol/netcode.hpp"

namespace {

using namespace kestrova;

core::Game match_mid_round(core::Mode mode, std::uint8_t players) {
    core::MatchSetup s;
    s.mode = mode;
    s.rules = core::default_rules(mode);
    s.players = players;
    s.bots = std::uint8_t(players - 1);
    s.map = mode == core::Mode::BattleRoyale ? core::MapChoice{core::map_choice::Random{}}
                                             : core::MapChoice{core::map_choice::Fixed{core::Trick::Galeria}};
    core::Game g = core::new_match(s, 2024);
    for (int i = 0; i < 600; ++i) core::step(g);
    g.events.clear();
    return g;
}

// A sync whose prediction runs `ahead` steps past its newest confirmed state.
protocol::NetSync sync_ahead(const core::Game& confirmed, std::uint32_t ahead) {
    protocol::NetSync sync = protocol::new_net_sync(0);
    protocol::push_server_state(sync, {confirmed, {}, confirmed.total_steps, true}, 0);
    protocol::reconcile(sync);
    for (std::uint32_t i = 0; i < ahead; ++i) {
        const auto input = std::uint8_t(i % 4 == 0 ? core::input::kRight : core::input::kAction);
        sync.inputs.push_back({sync.predicted->total_steps + 1, input});
        sync.predicted->players[0].input = input;
        core::step(*sync.predicted);
    }
    sync.predicted->events.clear();
    return sync;
}

void run(benchmark::State& state, const core::Game& confirmed) {
    protocol::NetSync sync = sync_ahead(confirmed, std::uint32_t(state.range(0)));
    for (auto _ : state) {
        // The replay lands on the same step, so the next round starts where this one did.
        sync.needs_reconcile = true;
        protocol::reconcile(sync);
        benchmark::DoNotOptimize(sync.predicted);
    }
}

void run(benchmark::State& state, core::Mode mode, std::uint8_t players) { run(state, match_mid_round(mode, players)); }

// The drill's fight with 24 moles, the local miner and three bots.
void BM_ReconcileBossFight(benchmark::State& state) {
    run(state, kestrova::bench::drill_fight(1, 3, 24));
    (void)core::reload_campaign_data();
}

// A carried boss's fight, the local miner and three bots.
void BM_ReconcileCarriedBoss(benchmark::State& state, const char* id) {
    run(state, kestrova::bench::carried_boss_fight(id, 1, 3));
}

void BM_ReconcileClassic(benchmark::State& state) { run(state, core::Mode::Classic, 4); }
void BM_ReconcileRoyale(benchmark::State& state) { run(state, core::Mode::BattleRoyale, 32); }
BENCHMARK(BM_ReconcileClassic)->Arg(8)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReconcileRoyale)->Arg(8)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReconcileBossFight)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, estopim, "estopim")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, drusa, "drusa")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, mandibula, "mandibula")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, cupim_rei, "cupim-rei")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, salamandra, "salamandra")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, maria_fumaca, "maria-fumaca")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, mao_do_poco, "mao-do-poco")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, bagre, "bagre")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, falso_coracao, "falso-coracao")->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReconcileCarriedBoss, mae_kelmita, "mae-kelmita")->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
