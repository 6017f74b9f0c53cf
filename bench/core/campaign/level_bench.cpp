// The campaign's share of the step on a busy rescue level: six freed miners
// following four players about a 21 x 13 level (the conga line searches a
// path at every cell centre).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/campaign/run/trial_match.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/tick.hpp"
#include "core/modes/match_step.hpp"

namespace {

using namespace kestrova::core;
namespace fs = std::filesystem;

constexpr const char* kRescueLayout =
    "#####################\n"
    "#1_________________2#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#___R_______R_______#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#_______R_______R___#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#_____R_______R_____#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#___________________#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#3________X________4#\n"
    "#####################\n";

// The level as the process's campaign, from a directory of its own.
void load_rescue_level() {
    // Loaded on every run: other benchmarks of this program load campaigns of their own.
    const bool loaded = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("kestrova-level-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir / "fases");
        std::ofstream(dir / "inimigos.toml")
            << "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n";
        std::ofstream(dir / "fases" / "conga.toml")
            << "id = \"conga\"\nnome = { pt = \"Conga\" }\nobjetivo = { tipo = \"resgate\" }\ntempo = 600\n"
               "alvo = 90\nsemente = 3\ncaixotes = 0\nlayout = '''\n"
            << kRescueLayout << "'''\n";
        ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
        (void)reload_campaign_data();
        ::unsetenv("KELMIT_CAMPAIGN_DIR");
        fs::remove_all(dir);
        return true;
    }();
    (void)loaded;
}

Game rescue_match() {
    load_rescue_level();
    std::optional<Game> made = trial_stage_match(0, 4, 0, 11);
    if (!made) std::abort();  // the level above always builds
    Game game = std::move(*made);
    while (game.phase.kind == PhaseKind::Countdown) step(game);
    auto& level = std::get<LevelState>(game.mode_state);
    for (std::size_t i = 0; i < level.miners.size(); ++i) {
        level.miners[i].state = 1;
        level.miners[i].order = static_cast<std::uint8_t>(i + 1);
    }
    level.miners_freed = static_cast<std::uint8_t>(level.miners.size());
    return game;
}

void BM_TickRescueConga(benchmark::State& state) {
    const Game start = rescue_match();
    Game game = start;
    std::uint64_t rng = 17;
    std::uint32_t steps = 0;
    for (auto _ : state) {
        // Walking only, so that the party stays up and the line keeps following.
        for (Player& p : game.players)
            if (splitmix64_next(rng) % 16 == 0)
                p.input = static_cast<PlayerInput>(1u << (splitmix64_next(rng) % 4));
        game.events.clear();
        tick(game);
        if (++steps == 3600) {
            state.PauseTiming();
            game = start;
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TickRescueConga)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
