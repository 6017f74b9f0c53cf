// The mine map's pure rules: the layout by width, the Boss Rush and target
// times, the arrows' neighbour search over the carried graph, and a level's
// picture by the colour rules.
#include <gtest/gtest.h>

#include <set>

#include "client/campaign/campaign_map/level_picture.hpp"
#include "client/campaign/campaign_menu/actions.hpp"
#include "client/campaign/campaign_menu/layout.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/campaign/stages/stage.hpp"

namespace {

namespace cm = kestrova::client::campaign_menu;
namespace core = kestrova::core;

// Below 380 the tiles go two abreast and touch makes no difference: (379 - 28) / 2 rounds down to
// 175. From 380 on, touch gives a column of two tiles and a gap of 4, so 2 * 92 + 4 = 188.
TEST(MineMapRules, LayoutByWidthAndTouch) {
    struct Case {
        float width;
        bool touch;
        cm::MapLayout want;
    };
    for (const Case& c : {
             Case{379, false, {.narrow = true, .tile = 175, .column = 175, .wide_touch = false}},
             Case{379, true, {.narrow = true, .tile = 175, .column = 175, .wide_touch = false}},
             Case{380, false, {.narrow = false, .tile = 126, .column = 126, .wide_touch = false}},
             Case{380, true, {.narrow = false, .tile = 92, .column = 188, .wide_touch = true}},
             Case{500, true, {.narrow = false, .tile = 116, .column = 236, .wide_touch = true}},
             Case{300, false, {.narrow = true, .tile = 136, .column = 136, .wide_touch = false}},
         })
        EXPECT_EQ(cm::map_layout(c.width, c.touch), c.want) << c.width << (c.touch ? " touch" : "");
}

// The two functions take different units. Rush time is in ticks at 60 a second, so 43500 is 725
// seconds or 12:05, and the hour appears only once it is reached. Target time is already in
// seconds.
TEST(MineMapRules, RushAndTargetTimes) {
    EXPECT_EQ(cm::rush_time(43500), "12:05");
    EXPECT_EQ(cm::rush_time(215999), "59:59");
    EXPECT_EQ(cm::rush_time(216000), "1:00:00");
    EXPECT_EQ(cm::rush_time(216000 + 67 * 60), "1:01:07");
    EXPECT_EQ(cm::target_time(90), "1:30");
    EXPECT_EQ(cm::target_time(5), "0:05");
}

// The fixture is built anew for each test, so every search starts from a fresh Normal run in which
// later nodes and hidden branches are not yet discovered.
class NeighbourNode : public ::testing::Test {
protected:
    // The reference is used after the call's own result is gone, so the graph must be owned
    // somewhere that outlives it.
    const core::CampaignFile& graph() { return *core::campaign_graph(core::campaign_data()).value(); }
    // Tests set either the order step or the row step and leave the other at 0. No neighbour comes
    // back as an empty optional.
    std::optional<std::string> from(const char* id, int order, int row) {
        return cm::neighbour_node(graph(), run, id, order, row);
    }
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
};

// A row step stays within its row, while an order step runs on into the next one. The order
// follows position and not the numbers in the ids: 1-3 is followed by 1-7 and only then by 1-4.
TEST_F(NeighbourNode, RowAndOrderStepsOnTheFirstDepth) {
    EXPECT_EQ(from("1-3", 0, 1), "1-7") << "the same row, to the right";
    EXPECT_EQ(from("1-7", 0, -1), "1-3");
    EXPECT_EQ(from("1-7", 0, 1), std::nullopt) << "past the rightmost node of the row";
    EXPECT_EQ(from("1-1", 0, -1), std::nullopt);
    EXPECT_EQ(from("1-7", 1, 0), "1-4") << "from a row's rightmost node to the next row's first";
    EXPECT_EQ(from("1-2", 1, 0), "1-3");
    EXPECT_EQ(from("1-1", -1, 0), std::nullopt) << "before the first node";
    EXPECT_EQ(from("1-6", 1, 0), "perfuratriz");
    EXPECT_EQ(from("nowhere", 1, 0), std::nullopt);
    // Here the hidden node is the starting point; the check after it meets the same node as a
    // target, and both must give nothing.
    EXPECT_EQ(from("1-8", 1, 0), std::nullopt) << "a hidden branch is not in the order";
    EXPECT_EQ(from("1-4", 0, 1), std::nullopt) << "1-8 beside it is still hidden";
}

TEST_F(NeighbourNode, TheOrderWalksEveryDiscoveredNodeOnceAndStopsAfterTheLast) {
    // The start is put in by hand because the loop inserts only the nodes it steps to.
    std::set<std::string> seen{"1-1"};
    std::string at = "1-1";
    while (const auto next = from(at.c_str(), 1, 0)) {
        // Stopping on a repeated node also keeps the loop from running forever if the order ever
        // formed a cycle.
        ASSERT_TRUE(seen.insert(*next).second) << *next << " twice";
        EXPECT_EQ(from(next->c_str(), -1, 0), at) << "a step back undoes a step on";
        at = *next;
    }
    std::size_t discovered = 0;
    for (const core::Node& n : graph().no) discovered += core::node_discovered(run, graph(), n);
    // The loop shows that no node comes twice; equal counts show that none was skipped.
    EXPECT_EQ(seen.size(), discovered);
    EXPECT_EQ(from(at.c_str(), 1, 0), std::nullopt) << "past the last node";
}

// The cells run row by row, so the first three are row 0 and the barrel is column 2 of row 1. Each
// of the three actors tests one rule: Hard only, from two people on, and shown over the crate.
core::Stage picture_stage() {
    core::Stage stage;
    stage.id = "quadro";
    stage.layout.width = 3;
    stage.layout.height = 2;
    using K = core::CellKind;
    stage.layout.cells = {{K::Spawn}, {K::Switch}, {K::Crate}, {K::Free}, {K::Free}, {K::Barrel}};
    // One entry per cell, 3 * 2, to match the cells above.
    stage.layout.trick_cells.resize(6);
    stage.actors = {{.column = 0, .row = 1, .enemy = 0, .a_partir_de = 1, .so_dificil = true},
                    {.column = 1, .row = 1, .enemy = 0, .a_partir_de = 2, .so_dificil = false},
                    {.column = 2, .row = 0, .enemy = 0, .a_partir_de = 1, .so_dificil = false}};
    return stage;
}

TEST(LevelPicture, EveryCellIsAThreeByThreeBlockOfItsColour) {
    const std::vector<std::uint8_t> px = kestrova::client::campaign_map::level_picture_pixels(picture_stage());
    ASSERT_EQ(px.size(), 9u * 6u * 4u);
    // Finds a pixel by its cell and its place inside the 3 by 3 block. The picture is 9 pixels
    // wide with four bytes each, so cell (2, 0) at (1, 1) is pixel 1 * 9 + 7 = 16, byte 64.
    const auto at = [&](int col, int row, int dx, int dy) {
        const std::size_t i = (std::size_t(row * 3 + dy) * 9 + std::size_t(col * 3 + dx)) * 4;
        return std::array<int, 4>{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    using C = std::array<int, 4>;
    EXPECT_EQ(at(0, 0, 0, 0), (C{255, 214, 82, 255})) << "spawn gold";
    EXPECT_EQ(at(1, 0, 2, 2), (C{120, 200, 255, 255})) << "switch blue";
    EXPECT_EQ(at(2, 0, 1, 1), (C{236, 76, 76, 255})) << "an enemy of a one-person party, over its crate";
    EXPECT_EQ(at(0, 1, 1, 1), (C{58, 46, 52, 255})) << "a Hard-only enemy is not shown";
    EXPECT_EQ(at(1, 1, 0, 2), (C{58, 46, 52, 255})) << "nor one from two people on";
    EXPECT_EQ(at(2, 1, 2, 0), (C{232, 112, 40, 255})) << "barrel";

    // Without the actors nothing covers the crate, so its own colour shows at the centre pixel
    // where the enemy was. Only the red byte is compared.
    core::Stage crate = picture_stage();
    crate.actors.clear();
    EXPECT_EQ(kestrova::client::campaign_map::level_picture_pixels(crate)[(1 * 9 + 7) * 4],
              158) << "a rolled crate is brown";
}

}  // namespace
