// A run's side of the campaign: the headless replay of a ten-minute tape on
// a busy level, and the mine map's per-frame questions over a full graph.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/player.hpp"
#include "core/game/rng.hpp"

namespace {

using namespace kestrova::core;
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

constexpr const char* kRunEnemies = "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n";

std::string small_level(const std::string& id, const std::string& tricks) {
    return "id = \"" + id + "\"\nnome = { pt = \"" + id +
           "\" }\nobjetivo = { tipo = \"cacada\" }\ntempo = 120\nalvo = 60\nsemente = 5\ncaixotes = 0\n" + tricks +
           "layout = '''\n###############\n#1___________2#\n#_____________#\n#_____________#\n#_____________#\n"
           "#_____________#\n#_____________#\n#_____________#\n#_____________#\n#_____________#\n#_____________#\n"
           "#3___________4#\n###############\n'''\n";
}

// Writes the documents to a directory of their own and makes them the
// process's campaign.
template <typename Write>
void load_campaign_dir(const char* name, Write write) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "fases");
    std::ofstream(dir / "inimigos.toml") << kRunEnemies;
    write(dir);
    ::setenv("KELMIT_CAMPAIGN_DIR", dir.c_str(), 1);
    (void)reload_campaign_data();
    ::unsetenv("KELMIT_CAMPAIGN_DIR");
    fs::remove_all(dir);
}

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
    std::uint32_t word = 0;
    for (int i = 0; i < 36'000; ++i) {
        if (splitmix64_next(rng) % 12 == 0) word = 1u << (splitmix64_next(rng) % 4);
        tape_push_input(tape, word);
    }
    std::uint64_t word_out = 0;
    for (auto _ : state) {
        std::uint64_t counter = 0;
        bool cancelled = false;
        ReplayProgress progress{counter, [] { return false; }, cancelled};
        word_out = replay_tape(tape, kReplayCap, progress);
        benchmark::DoNotOptimize(word_out);
    }
    if (replay_steps(word_out) < 36'000 || replay_outcome(word_out) != kLevelUndecided)
        state.SkipWithError("the tape did not run its full length");
    state.counters["steps/s"] =
        benchmark::Counter(36'000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayTape36000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

// 107 nodes over ten depths, each depth a chain of levels ending in its
// boss, with side nodes behind exits b; a run halfway down.
std::string big_graph() {
    const char* depths[] = {"1", "2a", "2b", "3a", "3b", "4a", "4b", "5a", "5b", "6"};
    const char* regions[] = {"", "paiol", "cristal", "britagem", "escorada", "ramal", "gaiolas", "termal", "alagada", ""};
    std::string g = "inicio = \"1-0\"\n";
    for (int d = 0; d < 10; ++d) {
        g += std::string("[[profundidade]]\nid = \"") + depths[d] + "\"\nnome = {}\n";
        if (*regions[d]) g += std::string("regiao = \"") + regions[d] + "\"\n";
    }
    int made = 0;
    for (int d = 0; d < 10; ++d) {
        const int count = d < 9 ? 11 : 8;  // 9 x 11 + 8 = 107
        for (int i = 0; i < count; ++i, ++made) {
            const std::string id = std::string(depths[d]) + "-" + std::to_string(i);
            const bool boss = i == count - 1;
            const std::string next = boss ? (d + 1 < 10 ? std::string(depths[d + 1]) + "-0" : "")
                                          : std::string(depths[d]) + "-" + std::to_string(i + 1);
            g += "[[no]]\nid = \"" + id + "\"\n";
            g += boss ? "chefe = \"arena\"\n" : "fase = \"f" + std::to_string(made % 40) + "\"\n";
            g += std::string("profundidade = \"") + depths[d] + "\"\nem = [" + std::to_string(i * 2) + ", " +
                 std::to_string(d * 6) + "]\n";
            if (d == 9) g += "exige = [\"4a\", \"5a\"]\n";
            if (i == 3) g += "amostras = 10\n";
            g += "saidas = { a = [" + (next.empty() ? "" : "\"" + next + "\"") + "]" +
                 (i == 3 ? ", b = [\"" + std::string(depths[d]) + "-5\"]" : "") + " }\n";
        }
    }
    return g;
}

void BM_MineMapQueries(benchmark::State& state) {
    load_campaign_dir("kestrova-graph-bench-", [](const fs::path& dir) {
        std::ofstream(dir / "campanha.toml") << big_graph();
        std::ofstream(dir / "fases" / "arena.toml") << small_level("arena", "");
        for (int i = 0; i < 40; ++i) {
            const std::string id = "f" + std::to_string(i);
            std::ofstream(dir / "fases" / (id + ".toml"))
                << small_level(id, i % 4 == 0 ? "truques = [\"ramal\", \"termal\"]\n" : "");
        }
    });
    const CampaignData& data = campaign_data();
    const CampaignFile& graph = **campaign_graph(data);
    if (graph.no.size() != 107) state.SkipWithError("the graph is not 107 nodes");
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    for (std::size_t i = 0; i < 50; ++i) run.cleared.insert(graph.no[i].id);
    run.node = graph.no[49].id;
    std::size_t shown = 0;
    for (const Node& n : graph.no) (void)node_playable(run, graph, n.id);  // the first frame builds the stages
    for (auto _ : state) {
        shown = 0;
        for (const Node& n : graph.no) {
            shown += node_playable(run, graph, n.id);
            shown += node_discovered(run, graph, n);
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["answers"] = double(shown);
}
BENCHMARK(BM_MineMapQueries)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
