// What a run may see and enter on the graph, its requirements, where it goes
// on, and the tunnels of the mine map.
#include "core/campaign/run/campaign_graph.hpp"

#include <gtest/gtest.h>

#include "core/campaign/read/graph_index.hpp"
#include "mine_fixture.hpp"

namespace kestrova::core {
namespace {

using CampaignGraph = testing::MineFixture;

// The tests check the tunnels' cells, the lookups in the fixture's graph, and then what a run may
// see, enter and resume as its beaten nodes grow. Progress lives in the CampaignRun alone: the
// tests add node ids to `cleared` or unlock exits, and the graph functions work out the answer
// anew from run and graph. `corners` serves the tunnel test by reducing a path to its turns: a
// cell is a corner when the cells before and after it share neither column nor row, as (14, 39)
// and (13, 40) do around (14, 40).
std::vector<MapCell> corners(const std::vector<MapCell>& path) {
    std::vector<MapCell> out;
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const bool straight = (path[i - 1][0] == path[i + 1][0]) || (path[i - 1][1] == path[i + 1][1]);
        if (!straight) out.push_back(path[i]);
    }
    return out;
}

TEST(MinePathPoints, BendsTwoColumnsShortOfTheEnd) {
    struct Case {
        MapCell from, to;
        std::size_t cells;
        std::vector<MapCell> corners;
    };
    // The first tunnel runs 4 cells down to row 40, 8 left to column 6, two short of the end, 4
    // down and 2 left: 18 steps, so 19 cells with the start. The second has both ends in column 14
    // and goes 2 out, 4 down and 2 back, which makes 9.
    const Case cases[] = {
        {{14, 36}, {4, 44}, 19, {{14, 40}, {6, 40}, {6, 44}}},
        {{14, 4}, {14, 8}, 9, {{16, 4}, {16, 8}}},
        {{20, 4}, {20, 8}, 9, {{18, 4}, {18, 8}}},  // right of column 15 the tunnel bends left
        {{3, 5}, {9, 5}, 7, {}},
        {{4, 0}, {5, 3}, 5, {{4, 3}}},  // the bend column would lie behind the start
    };
    for (const Case& c : cases) {
        const auto path = mine_path_points(c.from, c.to);
        // front() and back() on an empty vector are undefined, so an empty path stops the test
        // here.
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), c.from);
        EXPECT_EQ(path.back(), c.to);
        EXPECT_EQ(path.size(), c.cells) << c.from[0] << "," << c.from[1];
        EXPECT_EQ(corners(path), c.corners) << c.from[0] << "," << c.from[1];
        // A distance of exactly 1 between neighbours rules out gaps, diagonal steps and a cell
        // listed twice in a row.
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_EQ(std::abs(path[i][0] - path[i - 1][0]) + std::abs(path[i][1] - path[i - 1][1]), 1);
    }
}

TEST(DepthNumber, LeadingDigitsUpTo255) {
    // A number over 255 gives 0, the same as no leading digit: 256 is neither wrapped nor cut to
    // 255.
    const std::pair<std::string_view, int> cases[] = {{"2a", 2}, {"6", 6}, {"255", 255}, {"256", 0},
                                                      {"a2", 0}, {"", 0},  {"007b", 7}};
    for (const auto& [id, n] : cases) EXPECT_EQ(depth_number(id), n) << id;
    EXPECT_TRUE(lettered_depth("5b"));
    EXPECT_FALSE(lettered_depth("6"));
}

TEST_F(CampaignGraph, Lookups) {
    const CampaignFile& g = graph();
    // A node's id and its stage's id are separate: node 1-2 plays the stage caca.
    EXPECT_EQ(node_by_id(g, "1-2")->fase, "caca");
    EXPECT_EQ(node_by_id(g, "x"), nullptr);
    EXPECT_EQ(depth_index(g, "3a"), 3u);
    EXPECT_EQ(depth_by_region(g, "ramal")->id, "4a") << "depth 6 has the region too, but no letter";
    EXPECT_EQ(depth_by_region(g, "galeria"), nullptr);
    // A predecessor comes with the exit that leads on from it, which tells a secret way (exit b)
    // from the ordinary one.
    const auto preds = node_predecessors(g, "1-segredo");
    ASSERT_EQ(preds.size(), 1u);
    EXPECT_EQ(preds[0].node->id, "1-1");
    EXPECT_EQ(preds[0].kind, ExitKind::B);
    EXPECT_EQ(node_exits(*node_by_id(g, "1-1")), (std::vector<std::string>{"1-2", "1-segredo"}));
    const auto entries = depth_entry_nodes(g, "1");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->id, "1-1");
    EXPECT_EQ(max_samples_needed(g), 30);
}

TEST_F(CampaignGraph, RequirementsComeFromTheLevelsTricks) {
    const CampaignFile& g = graph();
    EXPECT_EQ(node_requirements(g, *node_by_id(g, "6-1")), (std::vector<std::string>{"4a", "5a"}))
        << "the level's tricks hold, not its exige";
    EXPECT_TRUE(node_requirements(g, *node_by_id(g, "2b-1")).empty()) << "a branch requires nothing";
    // A copy is changed, so the graph shared with the other tests keeps its own requirements.
    Node missing = *node_by_id(g, "perdido");
    missing.exige = {"3a"};
    EXPECT_EQ(node_requirements(g, missing), (std::vector<std::string>{"3a"})) << "no level: its exige";
}

TEST_F(CampaignGraph, WhatARunMayEnterAndSee) {
    const CampaignFile& g = graph();
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // Both helpers hold the run by reference, so each call sees what has been beaten or unlocked
    // up to then.
    const auto playable = [&](const char* id) { return node_playable(run, g, id); };
    const auto seen = [&](const char* id) { return node_discovered(run, g, *node_by_id(g, id)); };

    EXPECT_TRUE(playable("1-1"));
    EXPECT_TRUE(seen("1-1"));
    EXPECT_FALSE(playable("1-2")) << "its way in is not beaten";
    // Seen and playable are two questions: 1-2 already shows on the map while the node before it
    // is still to be beaten.
    EXPECT_TRUE(seen("1-2"));
    EXPECT_FALSE(seen("1-segredo")) << "reached only through an exit b";
    EXPECT_FALSE(seen("perdido"));
    run.cleared.insert("perdido");
    EXPECT_FALSE(playable("perdido")) << "no stage, even beaten";

    run.cleared.insert("1-1");
    EXPECT_TRUE(playable("1-2"));
    // Beating 1-1 opens its ordinary exit only. The secret node waits until the alternative exits
    // are unlocked as well.
    EXPECT_FALSE(seen("1-segredo"));
    unlock_alt_exits(run, "1-1");
    EXPECT_TRUE(seen("1-segredo"));
    EXPECT_TRUE(playable("1-segredo"));

    // A requirement names a depth and is met by beating that depth's boss node, so chefe-4a
    // removes 4a from the missing list and leaves 5a.
    run.cleared.insert("chefe-4a");
    EXPECT_EQ(missing_requirements(run, g, "6-1"), (std::vector<std::string>{"5a"}));
    EXPECT_FALSE(playable("6-1"));
    run.cleared.insert("chefe-5a");
    EXPECT_TRUE(playable("6-1"));
    EXPECT_TRUE(depth_boss_beaten(run, g, "4a"));
    // 6-1 is the id of a node, not of a depth, so there is no boss to have beaten.
    EXPECT_FALSE(depth_boss_beaten(run, g, "6-1"));
}

// The campaign's own graph is answered through its index, a copy of it by
// walking the lists: both give the same answers at every point of a run.
TEST_F(CampaignGraph, TheIndexAnswersAsTheWalkDoes) {
    const CampaignFile& g = graph();
    // The copy has equal contents but is another object, and the index is found for the original
    // only. The two asserts make sure the loops really compare two ways of answering.
    const CampaignFile copy = g;
    ASSERT_TRUE(index_for(campaign_data().graph_index, g));
    ASSERT_FALSE(index_for(campaign_data().graph_index, copy));
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // The beaten nodes add up from round to round. The empty string stands for the fresh run and
    // is not inserted.
    for (const char* cleared : {"", "1-1", "1-2", "chefe-1", "2a-1", "chefe-4a", "chefe-5a"}) {
        if (*cleared) run.cleared.insert(cleared);
        if (std::string_view(cleared) == "1-2") unlock_alt_exits(run, "1-2");
        for (std::size_t i = 0; i < g.no.size(); ++i) {
            // Each graph is asked with its own node. The copy keeps the order, so one position
            // names the same node in both.
            EXPECT_EQ(node_playable(run, g, g.no[i].id), node_playable(run, copy, copy.no[i].id)) << g.no[i].id;
            EXPECT_EQ(node_discovered(run, g, g.no[i]), node_discovered(run, copy, copy.no[i])) << g.no[i].id;
        }
    }
}

TEST_F(CampaignGraph, ResumeGoesOnThroughThePlayableExit) {
    CampaignRun run = new_campaign_run(Difficulty::Normal, false, 1);
    // 6-1 requires the depths 4a and 5a, so their bosses are beaten too. 6-3 is the exit of 6-1
    // still open.
    run.cleared = {"chefe-4a", "chefe-5a", "6-1", "6-2"};
    run.node = "6-1";
    EXPECT_EQ(resume_node(run), "6-3");
    // With no exit left to beat, the run stays where it stands instead of jumping elsewhere.
    run.cleared.insert("6-3");
    EXPECT_EQ(resume_node(run), "6-1") << "every exit beaten";
    run.node = "1-2";
    EXPECT_EQ(resume_node(run), "1-2") << "standing on a node not yet beaten";
}

}  // namespace
}  // namespace kestrova::core
