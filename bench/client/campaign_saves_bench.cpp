// The saves of three finished runs (every node of the carried campaign
// cleared with its medals): written whole to campaign.json, and read back.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/campaign/saves.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/stages/campaign_data.hpp"

namespace {

namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;

// Times both directions of the campaign save on the same data. full_saves gives each slot a
// cleared run and one rush record; one benchmark writes that value every round, the other writes
// it once and then only reads. ScratchData points APPDATA at a temporary folder, so each benchmark
// creates it before its first save or load. The saves are built outside the timed loops. Without a
// campaign graph the runs hold no cleared nodes, medals or story marks, and the figures would
// describe nearly empty runs.
cc::Saves full_saves() {
    cc::Saves saves;
    const auto graph = core::campaign_graph(core::campaign_data());
    for (std::size_t slot = 0; slot < cc::kSlotCount; ++slot) {
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Hard, false, 4);
        if (graph)
            for (const core::Node& node : (*graph)->no) {
                run.cleared.insert(node.id);
                run.medals[node.id] = core::Medals{true, true, true};
                run.story_seen.insert(node.id);
            }
        run.endings = {core::Ending::FoolsGold, core::Ending::True};
        saves.slots[slot] = std::move(run);
        saves.rush[slot][cc::rush_key(12, 4)] = core::Record{200000, 3};
    }
    return saves;
}

// A data folder of its own, gone when the benchmark ends.
struct ScratchData {
    ScratchData() {
        root = std::filesystem::temp_directory_path() / ("kestrova-saves-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        ::setenv("APPDATA", root.c_str(), 1);
        ::unsetenv("KESTROVA_CAMPAIGN_NO_SAVE");
        ::unsetenv("KELMIT_CAMPAIGN_NO_SAVE");
    }
    // APPDATA still names the removed folder afterwards; the next benchmark's own ScratchData
    // creates it again under the same process id.
    ~ScratchData() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

void BM_SaveCampaignThreeFullRuns(benchmark::State& state) {
    const ScratchData scratch;
    const cc::Saves saves = full_saves();
    for (auto _ : state) benchmark::DoNotOptimize(cc::save_campaign(saves));
    // Serialised once more after the loop, so the size is reported without adding to the timing.
    state.counters["bytes"] = static_cast<double>(cc::saves_to_json(saves).size());
}
BENCHMARK(BM_SaveCampaignThreeFullRuns)->Unit(benchmark::kMicrosecond);

void BM_LoadCampaignThreeFullRuns(benchmark::State& state) {
    const ScratchData scratch;
    const cc::Saves saves = full_saves();
    cc::save_campaign(saves);
    for (auto _ : state) benchmark::DoNotOptimize(cc::load_saves());
}
BENCHMARK(BM_LoadCampaignThreeFullRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
