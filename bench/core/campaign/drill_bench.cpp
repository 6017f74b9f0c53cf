// The drill's fight: one step of it with 24 moles in the arena and four
// players on random input, and the fairness audit its attacks get.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/arena/setup.hpp"
#include "core/campaign/bosses/boss_audit.hpp"
#include "core/game/tick.hpp"
#include "drill_arena.hpp"

namespace {

using namespace kestrova::core;

// Measures the step of a prepared fight one tick at a time, and separately the audit of one fixed
// attack. In the fight, random input goes in, the event list is emptied and only the tick is
// clocked for the percentiles; the state returns to its starting copy every 3600 steps. The audit
// builds its match, boss and cells once, then repeats the same query.
void BM_TickDrillFight24Enemies4Players(benchmark::State& state) {
    const Game start = kestrova::bench::drill_fight(4, 0, 24);
    if (std::get<LevelState>(start.mode_state).enemies.size() != 24) std::abort();
    Game game = start;
    std::uint64_t rng = 17;
    std::uint32_t steps = 0;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        // A player keeps an input until one draw in eight replaces it, so it lasts eight steps on
        // average. The generator is not rewound with the game, so each restart meets new input.
        for (Player& p : game.players)
            if (splitmix64_next(rng) % 8 == 0) p.input = static_cast<PlayerInput>(splitmix64_next(rng) % 32);
        game.events.clear();
        const auto t0 = std::chrono::steady_clock::now();
        tick(game);
        const auto t1 = std::chrono::steady_clock::now();
        // Staying within the reserve keeps the vector from reallocating; later steps still run but
        // leave the percentiles alone.
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (++steps == 3600) {
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p50_us"] = times[times.size() / 2];
    if (!times.empty()) state.counters["p99_us"] = times[times.size() * 99 / 100];
    (void)reload_campaign_data();
}
BENCHMARK(BM_TickDrillFight24Enemies4Players);

// Twelve cells around the belts of the belt arena, the boss beside them.
void BM_AuditAttack12CellsOnBelts(benchmark::State& state) {
    MatchSetup s;
    s.mode = Mode::Classic;
    s.rules = default_rules(Mode::Classic);
    s.players = 1;
    s.map = map_choice::Fixed{Trick::Britagem};
    const Game game = new_match(s, 5);
    BossState boss;
    boss.w = boss.h = 3;
    boss.x = 7 * 256 + 128;
    boss.y = 6 * 256 + 128;
    std::vector<GridCell> cells;
    // The comma puts both pushes in the loop body: six columns by two rows make the twelve cells.
    for (std::int32_t c = 1; c <= 6; ++c) cells.push_back({c, 3}), cells.push_back({c, 4});
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<AuditFinding> findings = audit_attack(game, boss, cells, 105);
        found += findings.size();
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["findings"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AuditAttack12CellsOnBelts);

}  // namespace
