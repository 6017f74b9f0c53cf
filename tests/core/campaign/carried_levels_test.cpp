// The levels the program carries under "fases/": rules that neither the
// stage builder nor the level checker holds them to, as they find them
// (a level written later falls under the same tests), and the first level
// of the mine as the campaign client opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {
namespace {

const CampaignData& carried_store() {
    static const std::unique_ptr<CampaignData> data = build_campaign_data(carried_documents(), "embutido");
    return *data;
}

const CampaignFile& carried_campaign_graph() {
    static const CampaignFile none{};
    const auto loaded = campaign_graph(carried_store());
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? **loaded : none;
}

struct CarriedLevel {
    const StageEntry* entry;
    const Stage* stage;
};

// Every level document with its built stage; one that does not build fails
// the test that asked.
std::vector<CarriedLevel> carried_levels() {
    std::vector<CarriedLevel> out;
    for (const StageEntry& e : carried_store().stages) {
        if (!e.name.starts_with("fases/")) continue;
        const auto built = entry_stage(carried_store(), e);
        EXPECT_TRUE(built) << e.name << ": " << built.error();
        if (built) out.push_back({&e, *built});
    }
    return out;
}

std::size_t count_cells(const MapLayout& layout, CellKind kind) {
    return static_cast<std::size_t>(
        std::count_if(layout.cells.begin(), layout.cells.end(), [&](const Cell& c) { return c.kind == kind; }));
}

std::uint32_t enemy_cost(const Stage& stage) {
    const auto enemies = loaded_enemies(carried_store());
    std::uint32_t sum = 0;
    for (const StageActor& a : stage.actors) sum += a.enemy < enemies.size() ? enemies[a.enemy].ameaca : 0;
    return sum;
}

// The whole campaign as the program carries it: every boss arena, every
// level the graph names and the test levels, each built.
TEST(CarriedLevels, TheWholeCampaignIsCarried) {
    std::size_t arenas = 0, levels = 0, tests = 0;
    for (const StageEntry& e : carried_store().stages) {
        if (e.name.starts_with("chefes/")) ++arenas;
        if (e.name.starts_with("fases/")) ++levels;
        if (e.name.starts_with("fases/teste/")) ++tests;
    }
    EXPECT_EQ(carried_store().stages.size(), 154u);
    EXPECT_EQ(arenas, 11u);
    EXPECT_EQ(levels, 143u);
    EXPECT_EQ(tests, 47u);
    EXPECT_EQ(carried_levels().size(), 143u) << "a level that does not build";
    for (const Node& node : carried_campaign_graph().no) {
        EXPECT_TRUE(node_has_stage(carried_store(), node)) << node.id;
        if (node.fase) {
            EXPECT_TRUE(stage_by_id(carried_store(), *node.fase)) << node.id;
        }
    }
}

TEST(CarriedLevels, NoStageIdRepeats) {
    std::map<std::string, std::vector<std::string>> names;
    for (const StageEntry& e : carried_store().stages) names[e.id].push_back(e.name);
    for (const auto& [id, files] : names) EXPECT_EQ(files.size(), 1u) << id << " is in " << files.front() << " and more";
}

// What a player-made challenge is refused for, and a door that no switch
// would ever open: each struck switch opens one door, the alternative exit
// behind a door among them.
TEST(CarriedLevels, MusicFloorsAndASwitchForEveryDoor) {
    for (const auto& [entry, stage] : carried_levels()) {
        SCOPED_TRACE(entry->name);
        EXPECT_NE(std::find(kMusicNames.begin(), kMusicNames.end(), stage->musica), kMusicNames.end())
            << "musica \"" << stage->musica << "\"";
        const FloorFile floor = stage->piso.value_or(FloorFile{});
        EXPECT_LE(floor.bombas, kMaxFloorBombs);
        EXPECT_LE(floor.fogo, kMaxFloorFire);
        EXPECT_LE(floor.velocidade, kMaxFloorSpeed);
        const std::size_t doors = count_cells(stage->layout, CellKind::Door) +
                                  (stage->door_exit && count_cells(stage->layout, CellKind::AltExit) > 0 ? 1 : 0);
        EXPECT_LE(doors, count_cells(stage->layout, CellKind::Switch));
    }
}

// The graph's levels: a sample each, for the gate of the heart of the mine,
// and an alternative exit where the node has exits that only it opens.
TEST(CarriedLevels, GraphLevelsHoldASampleAndTheirAlternativeExits) {
    for (const Node& node : carried_campaign_graph().no) {
        if (!node.fase) continue;
        const auto stage = stage_by_id(carried_store(), *node.fase);
        if (!stage) continue;  // not written yet
        SCOPED_TRACE(node.id);
        EXPECT_TRUE((*stage)->amostra.has_value());
        EXPECT_EQ(count_cells((*stage)->layout, CellKind::AltExit), node.saidas.b.empty() ? 0u : 1u);
    }
}

// The enemies a level places, all of them whatever the party, cost what its
// node budgets; a level's tricks require the depths its node's `exige` names.
TEST(CarriedLevels, EnemyCostsInsideTheirBudgetsAndTricksAsTheNodesRequire) {
    std::size_t checked = 0;
    for (const Node& node : carried_campaign_graph().no) {
        if (!node.fase || !stage_by_id(carried_store(), *node.fase)) continue;
        SCOPED_TRACE(node.id);
        const Stage& stage = **stage_by_id(carried_store(), *node.fase);
        if (node.ameaca) {
            const std::uint32_t cost = enemy_cost(stage);
            EXPECT_GE(cost, (*node.ameaca)[0]);
            EXPECT_LE(cost, (*node.ameaca)[1]);
        }
        if (!node.exige.empty()) {
            std::vector<std::string> wanted = node.exige, got = node_requirements(carried_store(), carried_campaign_graph(), node);
            std::sort(wanted.begin(), wanted.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, wanted);
        }
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

// Once both branches of a depth number are written, every objective a level
// can have is met among their levels, so that each depth shows every kind.
TEST(CarriedLevels, EveryObjectiveInEachPairOfBranches) {
    std::map<std::uint8_t, std::vector<const Node*>> pairs;
    for (const Node& node : carried_campaign_graph().no)
        if (node.fase && lettered_depth(node.profundidade)) pairs[depth_number(node.profundidade)].push_back(&node);
    for (const auto& [number, nodes] : pairs) {
        if (!std::all_of(nodes.begin(), nodes.end(), [](const Node* n) { return node_has_stage(carried_store(), *n); }))
            continue;
        SCOPED_TRACE(::testing::Message() << "depth " << int{number});
        std::set<std::size_t> kinds;
        for (const Node* n : nodes)
            if (const auto stage = stage_by_id(carried_store(), *n->fase)) kinds.insert((*stage)->objective.index());
        for (std::size_t kind = 0; kind < std::variant_size_v<StageObjective>; ++kind) {
            if (kind == StageObjective{stage_objective::Chefe{}}.index()) continue;
            EXPECT_TRUE(kinds.contains(kind)) << kind;
        }
    }
}

TEST(CarriedLevels, FirstShiftAsTheCampaignOpensIt) {
    const auto built = stage_by_id(carried_store(), "1-1");
    ASSERT_TRUE(built) << built.error();
    const Stage& s = **built;
    EXPECT_TRUE(std::holds_alternative<stage_objective::Cacada>(s.objective));
    EXPECT_EQ(s.base, 0) << "galeria";
    EXPECT_TRUE(s.truques.empty());
    EXPECT_EQ(s.tema, kNoStageTheme);
    EXPECT_EQ(s.nome.pt, "Primeiro Turno");
    EXPECT_EQ(s.nome.en, "First Shift");
    EXPECT_EQ(s.nome.es, "Primer Turno");
    const auto enemies = loaded_enemies(carried_store());
    std::vector<StageActor> expected;
    const std::uint8_t mole = static_cast<std::uint8_t>(
        std::find_if(enemies.begin(), enemies.end(), [](const EnemyDef& d) { return d.id == "toupeira"; }) -
        enemies.begin());
    for (const auto& [c, r, from] : std::vector<std::array<std::uint32_t, 3>>{
             {9, 3, 1}, {5, 5, 1}, {13, 5, 4}, {11, 7, 1}, {5, 9, 2}, {9, 9, 3}})
        expected.push_back({c, r, mole, static_cast<std::uint8_t>(from), false});
    EXPECT_EQ(s.actors, expected);
    EXPECT_EQ(s.amostra, (std::array<std::int32_t, 2>{13, 9}));
    EXPECT_EQ(s.tempo, 180);
    EXPECT_EQ(s.alvo, 75);
    EXPECT_EQ(s.caixotes, 40u);
    EXPECT_EQ(s.semente, 11u);
    EXPECT_EQ(s.musica, "boca");
    EXPECT_EQ(s.layout.width, 15);
    EXPECT_EQ(s.layout.height, 13);
}

}  // namespace
}  // namespace kestrova::core
