// The step of a 21 x 13 campaign level holding 24 wandering enemies of five
// kinds (moles, beetles, grease slugs, termites, shards): four players on
// random input, and one person on random input with three bots.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"

namespace {

using namespace kestrova::core;
namespace fs = std::filesystem;

// Measures the step of a crowded level under two mixes of people and bots. The enemy kinds and the
// level are written out as campaign documents, loaded as the process's campaign and turned into a
// match that is stepped past its countdown. The shared loop then feeds random input to the people,
// clocks each tick and goes back to the saved start every 3600 steps. Both mixes use the same
// seeds, so they differ only in who plays.
constexpr const char* kSwarmEnemies =
    "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 5\npausa = 12\npausa_passos = 45\nameaca = 1\n"
    "[besouro]\nnome = {}\nvida = 2\nvelocidade = 5\nvelocidade_ferido = 10\nameaca = 2\n"
    "[lesma]\nnome = {}\nvida = 1\nvelocidade = 3\npausa = 10\npausa_passos = 40\nrastro = 480\nrastro_max = "
    "12\n"
    "ameaca = 2\n"
    "[cupim]\nnome = {}\nvida = 1\nvelocidade = 5\npausa = 6\npausa_passos = 30\ncome = 90\nameaca = 3\n"
    "[lasca]\nnome = {}\nvida = 1\nvelocidade = 5\npausa = 10\npausa_passos = 40\nao_morrer = \"lasquinha\"\n"
    "ao_morrer_n = 2\nameaca = 2\n"
    "[lasquinha]\nnome = {}\nvida = 1\nvelocidade = 11\nameaca = 0\n";

// The two grids have the same 13 rows of 21 and must stay aligned. Actor letters sit on rows 3, 5
// and 7, at odd columns clear of the pillars, eight to a row: five each of t, b, l and c and four
// of s make the 24 that swarm_match insists on.
constexpr const char* kSwarmLevel =
    "id = \"enxame\"\nnome = { pt = \"Enxame\" }\nobjetivo = { tipo = \"sobreviver\", ondas = [] }\ntempo = "
    "600\n"
    "alvo = 90\nsemente = 3\ncaixotes = 30\nlayout = '''\n"
    "#####################\n"
    "#12.................#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#___________________#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#___________________#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#___________________#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#...................#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#.................34#\n"
    "#####################\n"
    "'''\natores = '''\n"
    ".....................\n"
    ".....................\n"
    ".....................\n"
    "...t.b.l.c.s.t.b.l...\n"
    ".....................\n"
    "...c.s.t.b.l.c.s.t...\n"
    ".....................\n"
    "...b.l.c.s.t.b.l.c...\n"
    ".....................\n"
    ".....................\n"
    ".....................\n"
    ".....................\n"
    ".....................\n"
    "'''\n\n[legenda]\nt = { tipo = \"toupeira\" }\nb = { tipo = \"besouro\" }\nl = { tipo = \"lesma\" }\n"
    "c = { tipo = \"cupim\" }\ns = { tipo = \"lasca\" }\n";

// Puts the two documents in a temporary directory and reloads with the environment variable
// pointing there. The variable is set only around the reload, so a later reload in this process
// does not look in a directory that is gone.
void load_swarm_level() {
    // Loaded on every run: other benchmarks of this program load campaigns of their own.
    const bool loaded = [] {
        // The process id keeps two runs of the program at the same time out of each other's
        // directory.
        const fs::path dir =
            fs::temp_directory_path() / ("kestrova-enemy-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "fases");
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before the reload reads them.
        std::ofstream(dir / "inimigos.toml") << kSwarmEnemies;
        std::ofstream(dir / "fases" / "enxame.toml") << kSwarmLevel;
        ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
        (void)reload_campaign_data();
        ::unsetenv("KELMIT_CAMPAIGN_DIR");
        fs::remove_all(dir);
        return true;
    }();
    (void)loaded;
}

Game swarm_match(std::uint8_t humans, std::uint8_t bots) {
    load_swarm_level();
    std::optional<Game> made = trial_stage_match(0, humans, bots, 11);
    if (!made) std::abort();  // the level above always builds
    Game game = std::move(*made);
    while (game.phase.kind == PhaseKind::Countdown) step(game);
    // Counted after the countdown, on the very state the timing starts from, so an edit to the
    // actor grid that changes the load stops the program.
    if (std::get<LevelState>(game.mode_state).enemies.size() != 24) std::abort();
    return game;
}

// Median and 99th percentile of the step times as counters, starting over
// from the same state every 3600 steps.
void run_swarm(benchmark::State& state, std::uint8_t humans, std::uint8_t bots) {
    const Game start = swarm_match(humans, bots);
    Game game = start;
    std::uint64_t rng = 17;
    std::uint32_t steps = 0;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        // The bot test comes first, so a bot's input is left alone and uses up no draw: with one
        // person and three bots a step makes one draw in eight, not four.
        for (Player& p : game.players)
            if (!p.is_bot() && splitmix64_next(rng) % 8 == 0)
                p.input = static_cast<PlayerInput>(splitmix64_next(rng) % 32);
        game.events.clear();
        const auto t0 = std::chrono::steady_clock::now();
        tick(game);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // Going back to the start keeps the load near 24 enemies as the fight wears on. The copy
        // is made with the timer paused, so it stays out of the reported time.
        if (++steps == 3600) {
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
    // With no samples, the indexing below would read past the end of an empty vector.
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["p50_us"] = times[times.size() / 2];
    // The division rounds down and stays below the size: 65536 samples give index 64880, and a
    // single sample gives 0.
    state.counters["p99_us"] = times[times.size() * 99 / 100];
}

void BM_TickSwarm24Enemies4Players(benchmark::State& state) { run_swarm(state, 4, 0); }
void BM_TickSwarm24Enemies1Human3Bots(benchmark::State& state) { run_swarm(state, 1, 3); }

BENCHMARK(BM_TickSwarm24Enemies4Players);
BENCHMARK(BM_TickSwarm24Enemies1Human3Bots);

}  // namespace
