// A run's side of the campaign: the headless replay of a ten-minute tape on
// a busy level, and the mine map's per-frame questions over a full graph.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/campaign/big_graph.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/player.hpp"
#include "core/game/rng.hpp"

namespace {

using namespace kestrova::core;
using namespace kestrova::bench;
namespace fs = std::filesystem;

// The person walks a walled pocket at the top left; 24 enemies roam the
// rest of the 21 x 13 level, which survives for longer than the tape.
constexpr const char* kSwarmLayout =
    "#####################\n"
    "#1__#_______________#\n"
    "#___#_#_#_#_#_#_#_#_#\n"
    "#___#_______________#\n"
    "#####_#_#_#_#_#_#_#_#\n"
    "#___________________#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#___________________#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#___________________#\n"
    "#_#_#_#_#_#_#_#_#_#_#\n"
    "#2_______3_________4#\n"
    "#####################\n";
// Six, seven, seven and four letters make the 24 enemies. All start outside the pocket, which is
// columns 1 to 3 of rows 1 to 3, closed off by the walls at column 4 and row 4.
constexpr const char* kSwarmActors =
    ".....................\n"
    ".....................\n"
    ".....................\n"
    "......t.t.t.t.t.t....\n"
    ".....................\n"
    "...t.t.t.t.t.t.t.....\n"
    ".....................\n"
    "...t.t.t.t.t.t.t.....\n"
    ".....................\n"
    "....t.t.t.t..........\n"
    ".....................\n"
    ".....................\n"
    ".....................\n";


// Records the tape once and then times whole replays of it. The level has to be loaded first,
// since the tape refers to it by its id.
void BM_ReplayTape36000(benchmark::State& state) {
    load_campaign_dir("kestrova-replay-bench-", [](const fs::path& dir) {
        std::ofstream(dir / "fases" / "enxame.toml")
            << "id = \"enxame\"\nnome = { pt = \"Enxame\" }\nobjetivo = { tipo = \"sobreviver\", ondas = [] }\n"
               "tempo = 900\nalvo = 60\nsemente = 9\ncaixotes = 0\nlayout = '''\n"
            << kSwarmLayout << "'''\natores = '''\n" << kSwarmActors << "'''\n\n[legenda]\nt = { tipo = \"toupeira\" }\n";
    });
    Tape tape = new_stage_tape("enxame", new_campaign_run(Difficulty::Normal, false, 1), 1, 0, 5);
    // Walking only, so the person stays up for the whole tape.
    std::uint64_t rng = 23;
    // Nothing is pressed until the first change; after that one of the four lowest bits is held,
    // for twelve steps on average.
    std::uint32_t word = 0;
    for (int i = 0; i < 36'000; ++i) {
        if (splitmix64_next(rng) % 12 == 0) word = 1u << (splitmix64_next(rng) % 4);
        // One word is pushed per step even when it has not changed, so the tape is 36,000 steps
        // long.
        tape_push_input(tape, word);
    }
    std::uint64_t word_out = 0;
    for (auto _ : state) {
        std::uint64_t counter = 0;
        bool cancelled = false;
        // The callback answers false each time, so it never asks for a stop, and the counter and
        // flag start afresh on every pass.
        ReplayProgress progress{counter, [] { return false; }, cancelled};
        word_out = replay_tape(tape, kReplayCap, progress);
        benchmark::DoNotOptimize(word_out);
    }
    // One word carries both the step count and the outcome. A replay that ended early would make
    // the rate below too high, as that takes 36,000 steps for every pass.
    if (replay_steps(word_out) < 36'000 || replay_outcome(word_out) != kLevelUndecided)
        state.SkipWithError("the tape did not run its full length");
    // The framework divides the total by the measured time: three passes are 108,000 steps, which
    // over 1.5 seconds would show as 72,000.
    state.counters["steps/s"] =
        benchmark::Counter(36'000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayTape36000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);


void BM_MineMapQueries(benchmark::State& state) {
    load_big_graph();
    const CampaignData& data = campaign_data();
    const CampaignFile& graph = **campaign_graph(data);
    if (graph.no.size() != 107) state.SkipWithError("the graph is not 107 nodes");
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // Clears the nodes at indices 0 to 49 and puts the run on the last of them, so the queries
    // meet both cleared and uncleared nodes.
    for (std::size_t i = 0; i < 50; ++i) run.cleared.insert(graph.no[i].id);
    run.node = graph.no[49].id;
    std::size_t shown = 0;
    for (const Node& n : graph.no) (void)node_playable(run, graph, n.id);  // the first frame builds the stages
    for (auto _ : state) {
        shown = 0;
        for (const Node& n : graph.no) {
            // Each yes adds one to the sum, so 107 nodes asked two questions give at most 214. The
            // sum restarts on every pass, and the counter shows one pass's answers.
            shown += node_playable(run, graph, n.id);
            shown += node_discovered(run, graph, n);
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["answers"] = double(shown);
}
BENCHMARK(BM_MineMapQueries)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
