// The campaign store on the paths the match takes: loading the carried
// source and building its boss stages, the accessor on a warm store, a built
// stage by index, and one match's crate roll.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <string>

#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage_cells.hpp"

namespace {

using namespace kestrova::core;

// A 21 × 13 level with six actors, a sample, two fixed items and four draws.
std::string store_level_text() {
    std::string layout, actors;
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 21; ++c) {
            const bool border = r == 0 || r == 12 || c == 0 || c == 20;
            const char spawn = r == 1 && c == 1     ? '1'
                               : r == 1 && c == 19  ? '2'
                               : r == 11 && c == 1  ? '3'
                               : r == 11 && c == 19 ? '4'
                                                    : 0;
            layout += border ? '#' : spawn ? spawn : (r % 2 == 0 && c % 2 == 0) ? '#' : '.';
            actors += (!border && r % 4 == 1 && c % 5 == 3) ? 't' : '.';
        }
        layout += '\n';
        actors += '\n';
    }
    return fmt::format(
        "id = \"b-1\"\nnome = {{ pt = \"Banco\" }}\nobjetivo = {{ tipo = \"cacada\" }}\n"
        "tempo = 120\nalvo = 90\nsemente = 3417\ncaixotes = 45\n"
        "itens_fixos = [{{ item = \"vida\", em = [19, 3] }}, {{ item = \"chute\", em = [1, 9] }}]\n"
        "sorteio = [[\"bomba\", 2], [\"fogo\", 2], [\"velocidade\", 1], [\"capacete\", 1]]\n"
        "amostra = [13, 9]\nlayout = '''\n{}'''\natores = '''\n{}'''\n[legenda]\nt = {{ tipo = \"toupeira\" "
        "}}\n",
        layout, actors);
}

const CampaignData& bench_data() {
    static const std::unique_ptr<CampaignData> data = [] {
        std::vector<SourceDocument> docs;
        docs.push_back(owned_document("fases/b/b-1.toml", store_level_text()));
        docs.push_back(
            owned_document("inimigos.toml", "[toupeira]\nnome = {}\nvida = 1\nvelocidade = 4\nameaca = 1\n"));
        return build_campaign_data(std::move(docs), "bench");
    }();
    return *data;
}

// What the first campaign_data() pays: the carried documents listed, the
// enemy kinds, the move library and the graph read, the fingerprint taken.
void BM_LoadCarriedCampaign(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(load_campaign());
}
BENCHMARK(BM_LoadCarriedCampaign)->Unit(benchmark::kMillisecond);

// The first request of every boss stage of a freshly loaded carried source.
void BM_BuildCarriedBossStages(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CampaignData> data = load_campaign();
        state.ResumeTiming();
        std::size_t built = 0;
        for (const StageEntry& entry : data->stages)
            if (entry.name.starts_with("chefes/") && entry_stage(*data, entry)) ++built;
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
        if (built != 11) {
            state.SkipWithError("a carried boss stage did not build");
            break;
        }
    }
}
BENCHMARK(BM_BuildCarriedBossStages)->Unit(benchmark::kMillisecond);

void BM_CampaignDataWarm(benchmark::State& state) {
    benchmark::DoNotOptimize(&campaign_data());
    for (auto _ : state) benchmark::DoNotOptimize(&campaign_data());
}
BENCHMARK(BM_CampaignDataWarm)->Threads(1)->Threads(8);

void BM_StageAtBuilt(benchmark::State& state) {
    const CampaignData& data = bench_data();
    if (!stage_at(data, 0)) state.SkipWithError("the bench level did not build");
    for (auto _ : state) benchmark::DoNotOptimize(stage_at(data, 0));
}
BENCHMARK(BM_StageAtBuilt);

void BM_RollStageCells21x13(benchmark::State& state) {
    const Stage* stage = stage_at(bench_data(), 0);
    if (!stage) {
        state.SkipWithError("the bench level did not build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(roll_stage_cells(*stage, 4));
}
BENCHMARK(BM_RollStageCells21x13);

}  // namespace
