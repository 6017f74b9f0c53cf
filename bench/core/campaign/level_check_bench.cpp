// The level checker's two passes over a 21 x 13 escape level with water, a
// nest, crates and a dozen enemies: what the editor pays each time it checks
// a level again.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "core/campaign/levels/level_check.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/trick.hpp"
#include "core/maps/registry.hpp"

namespace {

using namespace kestrova::core;

// Measures the level checker's structure pass and its reachability pass on the same hand-built
// stage. The stage joins this layout to actors placed in code, with enemy kinds looked up in the
// loaded campaign. The structure pass needs only the stage, while the reachability pass also takes
// a match, made once from a map that carries the stage. Both reuse one findings list, emptied
// before each check.
constexpr std::string_view kCheckedLayout =
    "#####################\n"
    "#1.....b.....b.....2#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#...~~~.....b.......#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#.....b.....N.......#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#...b.......b...~~..#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#...................#\n"
    "#.#.#.#.#.#.#.#.#.#.#\n"
    "#3........X........4#\n"
    "#####################\n";

// Actors name their kind by its position in the loaded enemy list, so the id is searched for here
// and not fixed as a number that a reordered list would make wrong.
std::uint8_t checked_enemy(std::string_view id) {
    const auto defs = loaded_enemies(campaign_data());
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].id == id) return static_cast<std::uint8_t>(i);
    std::abort();  // the carried campaign has these kinds
}

Stage checked_stage() {
    Stage stage;
    stage.id = "bancada";
    stage.nome = {"Bancada", "Bench", "Banco"};
    auto layout = parse_layout(kCheckedLayout);
    if (!layout) std::abort();
    stage.layout = std::move(*layout);
    stage.truques = {static_cast<std::uint8_t>(Trick::Alagada)};
    stage.objective = stage_objective::Fuga{Side::Esquerda, 10, 40};
    stage.piso = FloorFile{};
    stage.caixotes = 40;
    stage.semente = 5;
    stage.tempo = 180;
    stage.alvo = 90;
    const std::uint8_t mole = checked_enemy("toupeira"), eel = checked_enemy("enguia"), eye = checked_enemy("olho");
    // Three columns by three rows give nine moles, all on odd columns and rows and so off the
    // pillars; the three actors below bring the total to twelve.
    for (std::uint32_t c : {7u, 11u, 15u})
        for (std::uint32_t r : {3u, 5u, 9u}) stage.actors.push_back({c, r, mole, 1, false});
    // Column first, then row: this one and the next stand on the layout's water, at columns 4 to 6
    // of row 3 and 16 to 17 of row 7.
    stage.actors.push_back({5, 3, eel, 1, false});
    stage.actors.push_back({16, 7, eel, 1, false});
    stage.actors.push_back({9, 7, eye, 2, false});
    return stage;
}

void BM_LevelCheckStructure21x13(benchmark::State& state) {
    const Stage stage = checked_stage();
    std::vector<CheckFinding> findings;
    for (auto _ : state) {
        // Clearing keeps the capacity, so after the first pass the list need not grow again for
        // the same findings.
        findings.clear();
        check_level_structure(stage, findings);
        benchmark::DoNotOptimize(findings.data());
    }
}
BENCHMARK(BM_LevelCheckStructure21x13);

void BM_LevelCheckReachability21x13(benchmark::State& state) {
    MapDef def;
    def.stage = std::make_shared<const Stage>(checked_stage());
    def.layout = def.stage->layout;
    def.id.bytes = {0xBE, 0x7C};
    // A named local, so it lives until the function returns, through the making of the match and
    // every check.
    const MapUnderTest slot(def);
    const std::optional<Game> match =
        map_stage_match(new_campaign_run(Difficulty::Normal, false, 1), def.id, 1, 0, 3);
    if (!match) std::abort();
    std::vector<CheckFinding> findings;
    for (auto _ : state) {
        findings.clear();
        // The pointer leads to the game held inside the optional, which is why an empty one aborts
        // above.
        check_level_reachability(*def.stage, &*match, findings);
        benchmark::DoNotOptimize(findings.data());
    }
    // The list is emptied on each pass, so this is the count of the last check, not a sum.
    state.counters["findings"] = static_cast<double>(findings.size());
}
BENCHMARK(BM_LevelCheckReachability21x13);

}  // namespace
