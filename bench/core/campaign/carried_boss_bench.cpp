// One step of each carried boss fight with a brain of its own: four
// players on random input, and one person on random input beside three
// bots. The fight starts again from the same step every 3600 steps, or
// when the level is over.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "carried_boss.hpp"
#include "core/game/tick.hpp"

namespace {

using namespace kestrova::core;

// Every call loads the carried campaign again through carried_boss_fight, which aborts when id
// names no stage, and keeps the fight it returns as the state to restart from.
void tick_fight(benchmark::State& state, const char* id, std::uint8_t humans, std::uint8_t bots) {
    const Game start = kestrova::bench::carried_boss_fight(id, humans, bots);
    Game game = start;
    std::uint64_t rng = 17;
    std::uint32_t steps = 0;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        // Bots are skipped before any draw, so this loop leaves their inputs alone and spends the
        // random sequence on people only.
        for (Player& p : game.players)
            if (!p.is_bot() && splitmix64_next(rng) % 8 == 0) p.input = static_cast<PlayerInput>(splitmix64_next(rng) % 32);
        game.events.clear();
        const auto t0 = std::chrono::steady_clock::now();
        tick(game);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // The tick that decides the level is still sampled, but the next one starts from the
        // restored fight. The generator is not rewound, so the new run gets other inputs.
        if (++steps == 3600 || std::get<LevelState>(game.mode_state).outcome != kLevelUndecided) {
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    std::sort(times.begin(), times.end());
    // The sort accepts an empty list but the indexing does not, hence the test. With 200 samples
    // the indexes are 100 and 198.
    if (!times.empty()) state.counters["p50_us"] = times[times.size() / 2];
    if (!times.empty()) state.counters["p99_us"] = times[times.size() * 99 / 100];
}

void BM_TickBossFight4Players(benchmark::State& state, const char* id) { tick_fight(state, id, 4, 0); }
void BM_TickBossFight1Human3Bots(benchmark::State& state, const char* id) { tick_fight(state, id, 1, 3); }

// The second argument only labels the case in the report. The string is the stage id that
// carried_boss_fight compares exactly, so ids such as cupim-rei keep their hyphen there.
BENCHMARK_CAPTURE(BM_TickBossFight4Players, estopim, "estopim");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, drusa, "drusa");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, mandibula, "mandibula");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, cupim_rei, "cupim-rei");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, salamandra, "salamandra");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, maria_fumaca, "maria-fumaca");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, mao_do_poco, "mao-do-poco");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, bagre, "bagre");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, falso_coracao, "falso-coracao");
BENCHMARK_CAPTURE(BM_TickBossFight4Players, mae_kelmita, "mae-kelmita");
// The same ten ids as above, so each boss can be compared between the two line-ups; a new boss
// needs a line in both lists.
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, estopim, "estopim");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, drusa, "drusa");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, mandibula, "mandibula");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, cupim_rei, "cupim-rei");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, salamandra, "salamandra");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, maria_fumaca, "maria-fumaca");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, mao_do_poco, "mao-do-poco");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, bagre, "bagre");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, falso_coracao, "falso-coracao");
BENCHMARK_CAPTURE(BM_TickBossFight1Human3Bots, mae_kelmita, "mae-kelmita");

}  // namespace
