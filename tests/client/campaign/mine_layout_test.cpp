// The mine map's layout: the worked route of the first two levels, the edge
// cases on small graphs, the fixture mine at three points of a run, the
// carried graph finished, and the chunks the scene files pieces into.
#include "client/campaign/mine_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::client::campaign {
namespace {

using core::CampaignFile;
using core::CampaignRun;

// Small graphs over the fixture mine's levels ("saida" builds there).
struct Graph {
    CampaignFile file;
    Graph& depth(std::string id, std::optional<std::string> region = std::nullopt) {
        file.profundidade.push_back({std::move(id), {}, std::move(region)});
        return *this;
    }
    // `a` holds the ordinary exits and `b` the alternate ones. The level goes in as a boss or as a
    // plain stage, never both, and the node is returned to the caller as part of the graph so that
    // calls can be chained.
    Graph& node(std::string id, std::string depth, MineCell at, std::vector<std::string> a = {},
                std::vector<std::string> b = {}, bool boss = false) {
        core::Node n;
        n.id = std::move(id);
        if (boss)
            n.chefe = "saida";
        else
            n.fase = "saida";
        n.profundidade = std::move(depth);
        n.em = at;
        n.saidas = {std::move(a), std::move(b)};
        // The first node added becomes the start of the graph, so add the entry first.
        if (file.no.empty()) file.inicio = n.id;
        file.no.push_back(std::move(n));
        return *this;
    }
};

CampaignRun run_with(std::initializer_list<const char*> cleared) {
    CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const char* id : cleared) run.cleared.insert(id);
    return run;
}

class MineLayoutTest : public core::testing::MineFixture {
protected:
    // The levels come from the fixture mine, while the graph is the one built by the test.
    static MineLayout layout(const Graph& g, const CampaignRun& run) {
        return layout_mine_map(core::campaign_data(), g.file, run);
    }
};

TEST_F(MineLayoutTest, TheFirstTwoLevelsOfTheWorkedRoute) {
    Graph g;
    // "1-2"'s way on is an alternate exit to a level nobody opened: not shown.
    g.depth("1").node("1-1", "1", {10, 0}, {"1-2"}).node("1-2", "1", {14, 4}, {}, {"1-x"}).node("1-x", "1", {20, 9});
    const MineLayout m = layout(g, run_with({"1-1"}));

    // The tunnel runs level to the column halfway between the nodes, (10 + 14) / 2 = 12, then down
    // to the target's row and level again to the target.
    const std::vector<MineCell> cells{{10, 0}, {11, 0}, {12, 0}, {12, 1}, {12, 2}, {12, 3}, {12, 4}, {13, 4}, {14, 4}};
    // Offsets from the first track sprite: 0 is a level piece and 1 an upright one. At (12, 0) the
    // track turns from the left downwards, which is 5, and at (12, 4) from above to the right,
    // which is 2.
    const std::uint64_t shapes[] = {0, 0, 5, 1, 1, 1, 2, 0, 0};
    const std::uint64_t shadows[] = {17, 16, 16, 11, 15, 15, 15, 12, 16};
    ASSERT_EQ(m.tiles.size(), cells.size());
    ASSERT_EQ(m.shadows.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(m.tiles[i], (MineTile{cells[i], 2445 + shapes[i], std::nullopt})) << i;
        EXPECT_EQ(m.shadows[i], (MineShadow{cells[i], shadows[i]})) << i;
    }
    const std::array<float, 3> warm{1.0f, 0.72f, 0.38f};
    // A lamp hangs above a tunnel cell whose x + 3y is divisible by 5: 10 + 0 for the first and 13
    // + 12 = 25 for the second. The cell (12, 1) gives 15 and fits as well, but the cell above it
    // is tunnel, so it gets none.
    EXPECT_EQ(m.lamps, (std::vector<MineLamp>{{{10, -1}, 109, warm, true}, {{13, 3}, 109, warm, true}}));
    EXPECT_TRUE(m.junctions.empty());
    EXPECT_TRUE(m.signs.empty());
    EXPECT_EQ(m.plates, (std::vector<MinePlate>{{"1-1", {10, 0}, false, 255}, {"1-2", {14, 4}, false, 255}}));
    // The tunnel covers columns 10 to 14 and rows 0 to 4; the rock around it adds one cell on each
    // side.
    EXPECT_EQ(m.bounds, (MineBounds{9, -1, 15, 5}));
    for (const MineWall& w : m.walls) {
        EXPECT_FALSE(m.cells.contains(w.cell));
        EXPECT_GE(w.sprite, 25u);
        EXPECT_LE(w.sprite, 27u);
    }
    EXPECT_TRUE(std::is_sorted(m.walls.begin(), m.walls.end(),
                               [](const MineWall& a, const MineWall& b) { return a.cell < b.cell; }))
        << "column, then row";
    // Equality covers the choice among the rock sprites too, so that choice must depend on the
    // layout and the run alone.
    EXPECT_EQ(layout(g, run_with({"1-1"})), m) << "the same run, the same map";

    // Not cleared: the same tunnels, dark.
    for (const MineLamp& lamp : layout(g, run_with({})).lamps) EXPECT_FALSE(lamp.lit);
}

TEST_F(MineLayoutTest, EdgeCases) {
    {
        Graph g;
        g.depth("1").node("1-1", "1", {0, 0});
        // A node whose level does not exist is left out entirely, with its tunnel, rock and plate.
        g.file.no[0].fase = "no-such-level";
        const MineLayout m = layout(g, run_with({}));
        EXPECT_TRUE(m.tiles.empty() && m.walls.empty() && m.plates.empty() && m.cells.empty());
        EXPECT_EQ(m.bounds, MineBounds{}) << "nothing shown: the bounds stay open";
        // The bounds start inside out, with the minimum at the largest int and the maximum at the
        // smallest, so that the first cell would set both. The smallest is written as a
        // subtraction because 2147483648 does not fit an int.
        EXPECT_EQ(m.bounds, (MineBounds{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1}));
    }
    for (const MineCell at : {MineCell{5, 0}, MineCell{6, 0}}) {
        Graph g;
        g.depth("1").node("1-1", "1", at);
        const MineLayout m = layout(g, run_with({}));
        ASSERT_EQ(m.tiles.size(), 1u);
        EXPECT_EQ(m.tiles[0].sprite, 2445u + 1) << "alone: vertical";
        // One lone cell is enclosed on all eight sides, corners included.
        EXPECT_EQ(m.walls.size(), 8u);
        EXPECT_EQ(m.shadows, (std::vector<MineShadow>{{at, 17}}));
        EXPECT_EQ(m.lamps.size(), at[0] == 5 ? 1u : 0u) << "x + 3y divisible by 5";
    }
    {
        // Two exits to one target add each cell once, as do routes that overlap.
        Graph once, twice;
        once.depth("1").node("a", "1", {0, 0}, {"b"}).node("b", "1", {6, 3});
        twice.depth("1").node("a", "1", {0, 0}, {"b", "b"}, {"b"}).node("b", "1", {6, 3});
        EXPECT_EQ(layout(twice, run_with({})), layout(once, run_with({})));
        Graph fork;
        // Both routes turn at column 3 and share the cells down to row 3, where the one to "b"
        // leaves.
        fork.depth("1").node("a", "1", {0, 0}, {"b", "c"}).node("b", "1", {6, 3}).node("c", "1", {6, 5});
        const MineLayout m = layout(fork, run_with({}));
        std::set<MineCell> seen;
        // The insert fails on a cell that was already seen, so a tile laid twice is caught here.
        for (const MineTile& t : m.tiles) EXPECT_TRUE(seen.insert(t.cell).second);
        EXPECT_EQ(seen.size(), m.cells.size());
    }
    {
        // Halfway between two depths: the one listed first. The rock above
        // takes the theme of the first tunnel cell that touches it.
        Graph g;
        g.depth("2a", "paiol").depth("2b", "cristal");
        g.node("p", "2b", {0, 0}, {"q"}).node("q", "2a", {4, 0});
        const MineLayout m = layout(g, run_with({}));
        ASSERT_EQ(m.tiles.size(), 5u);
        // Each theme has a block of 16 floor sprites starting at 3845, so the division gives the
        // theme's number.
        const auto floor_theme = [](const MineTile& t) { return (t.sprite - 3845) / 16; };
        EXPECT_EQ(floor_theme(m.tiles[1]), 1u) << "nearer the cristal node";
        EXPECT_EQ(floor_theme(m.tiles[2]), 0u) << "as near to both: the depth listed first";
        EXPECT_EQ(m.tiles[2].shape, 4009u);
        const auto wall = std::find_if(m.walls.begin(), m.walls.end(), [](const MineWall& w) {
            return w.cell == MineCell{2, -1};
        });
        ASSERT_NE(wall, m.walls.end());
        // The rock is straight above (2, 0), which has theme 0, yet it gets theme 1: the order of
        // the tunnel cells decides, not how close they are.
        EXPECT_EQ((wall->sprite - 3841) / 16, 1u) << "(1, 0) touches it first, diagonally";
        for (const MineLamp& lamp : m.lamps) EXPECT_FALSE(m.cells.contains(lamp.cell));
    }
}

TEST_F(MineLayoutTest, SignsAndJunctions) {
    // Two bosses lead into branch 2a; its sign waits for both.
    Graph g;
    g.depth("1").depth("2a", "paiol").depth("6", "ramal");
    g.node("1-1", "1", {10, 0}, {"chefe-x"}, {"chefe-y"});
    g.node("chefe-x", "1", {10, 8}, {"2a-1"}, {}, true);
    g.node("chefe-y", "1", {20, 8}, {"2a-1"}, {}, true);
    g.node("2a-1", "2a", {14, 16}, {"6-1"});
    g.node("6-1", "6", {14, 24});
    // "chefe-y" lies behind the alternate exit of "1-1", so only one of the two ways into 2a
    // shows.
    const MineLayout hidden = layout(g, run_with({"1-1"}));
    EXPECT_TRUE(hidden.signs.empty()) << "chefe-y is not discovered";
    // Moving "chefe-y" to the ordinary exits makes it visible without clearing anything more.
    g.file.no[0].saidas = {{"chefe-x", "chefe-y"}, {}};
    const MineLayout both = layout(g, run_with({"1-1"}));
    ASSERT_EQ(both.signs.size(), 1u) << "once every way in shows; depth 6 has no letter";
    // The route from chefe-x bends at column 12 and reaches 2a-1 from its left.
    EXPECT_EQ(both.signs[0], (MineSign{"2a", {11, 15}, 0}));

    for (const MineJunction& j : both.junctions) {
        if (!j.on_vertical) continue;
        for (const MinePlate& p : both.plates) EXPECT_NE(p.cell, j.cell) << "no upright junction on a plate";
    }
    // Makes sure that the loop above had junctions to look at.
    EXPECT_FALSE(both.junctions.empty());

    // A predecessor right beside the node leaves no third cell: no sign, no fault.
    Graph near;
    // The tunnel is just the two nodes' own cells, too short to place a sign along.
    near.depth("1").depth("2a", "paiol").node("1-1", "1", {0, 0}, {"2a-1"}).node("2a-1", "2a", {1, 0});
    EXPECT_TRUE(layout(near, run_with({"1-1"})).signs.empty());
}

TEST_F(MineLayoutTest, TheFixtureMineAtThreePointsOfARun) {
    const CampaignFile& graph = MineFixture::graph();
    const CampaignRun fresh = run_with({});
    // Clears only nodes on the main line, so the plates shown do not change but some lamps come
    // on.
    CampaignRun halfway = run_with({"1-1", "1-2", "chefe-1"});
    CampaignRun done = run_with({});
    for (const core::Node& n : graph.no) done.cleared.insert(n.id);

    const MineLayout a = layout_mine_map(graph, fresh), b = layout_mine_map(graph, halfway),
                     c = layout_mine_map(graph, done);
    const auto ids = [](const MineLayout& m) {
        std::vector<std::string> out;
        for (const MinePlate& p : m.plates) out.push_back(p.node);
        return out;
    };
    // "perdido" has no level; the two side rooms hide behind alternate exits
    // until they are reached.
    const std::vector<std::string> main_line{"1-1",      "1-2",      "chefe-1",  "2a-1", "chefe-2a",
                                             "2b-1",     "chefe-2b", "3a-1",     "chefe-3a", "chefe-4a",
                                             "chefe-5a", "6-1",      "6-2",      "6-3",  "coracao"};
    EXPECT_EQ(ids(a), main_line);
    EXPECT_EQ(ids(b), main_line);
    // The 15 of the main line and the two side rooms.
    EXPECT_EQ(c.plates.size(), 17u);
    // Each branch's first node, three columns to the side its tunnel comes in
    // from, a row up; depth 6 has no letter.
    const std::vector<MineSign> signs{{"2a", {7, 15}, 0}, {"2b", {21, 15}, 1}, {"3a", {11, 23}, 2},
                                      {"4a", {17, 31}, 4}, {"5a", {17, 35}, 6}};
    EXPECT_EQ(a.signs, signs);
    EXPECT_EQ(c.signs, signs);
    EXPECT_EQ(a.bounds, (MineBounds{1, 3, 25, 53}));
    EXPECT_GT(c.tiles.size(), a.tiles.size()) << "the side rooms' tunnels";
    EXPECT_EQ(layout_mine_map(graph, halfway), b);
    const auto lit = [](const MineLayout& m) {
        return std::count_if(m.lamps.begin(), m.lamps.end(), [](const MineLamp& l) { return l.lit; });
    };
    EXPECT_EQ(lit(a), 0);
    EXPECT_GT(lit(b), 0);
    EXPECT_EQ(lit(c), static_cast<std::ptrdiff_t>(c.lamps.size())) << "every tunnel leaves a cleared node";
    for (const MinePlate& p : c.plates) {
        const core::Node* n = core::node_by_id(graph, p.node);
        ASSERT_TRUE(n);
        EXPECT_EQ(p.cell, (MineCell{n->em[0], n->em[1]}));
        EXPECT_EQ(p.boss, n->chefe.has_value());
    }
}

TEST(MineLayoutCarried, EveryNodeClearedShowsTheWholeMine) {
    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph) << graph.error();
    CampaignRun done = run_with({});
    for (const core::Node& n : (*graph)->no) done.cleared.insert(n.id);
    const MineLayout m = layout_mine_map(**graph, done);
    EXPECT_EQ(m.plates.size(), 107u);
    EXPECT_EQ(m.signs.size(), 8u);
    // Only tiles with a separate shape use the themed floors. The others have sprites from 2445
    // on, below the 3845 where the themes start, and would give a meaningless number.
    std::set<std::uint64_t> themes;
    for (const MineTile& t : m.tiles)
        if (t.shape) themes.insert((t.sprite - 3845) / 16);
    EXPECT_EQ(themes, (std::set<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(MineChunks, FloorDivisionAndFilingOrder) {
    struct Case {
        MineCell cell;
        ChunkKey chunk;
    };
    // Chunks are four cells square, and the division rounds down and not towards zero: -1 belongs
    // to chunk -1 and -5 to chunk -2. Rounding towards zero would put columns -3 to 3 into one
    // oversized chunk.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{3, 4}, {0, 1}}, {{-1, 3}, {-1, 0}}, {{-4, -5}, {-1, -2}}, {{-5, 8}, {-2, 2}}};
    for (const Case& c : cases) EXPECT_EQ(chunk_of(c.cell), c.chunk) << c.cell[0] << "," << c.cell[1];

    MineLayout m;
    // The second tile lies in another chunk but keeps its index 1, since an entry points into the
    // layout's own list and does not count within the chunk.
    m.tiles = {{{0, 0}, 2445, std::nullopt}, {{5, 0}, 2445, std::nullopt}};
    m.walls = {{{-1, 0}, 25}};
    m.shadows = {{{0, 0}, 17}};
    m.lamps = {{{0, -1}, 109, {}, false}};
    m.plates = {{"1-1", {0, 0}, false, 255}};
    m.signs = {{"2a", {3, 3}, 0}};
    m.junctions = {{{1, 1}, false}};
    ChunkIndex index;
    file_layout(index, m);
    using K = PieceKind;
    // Within a chunk the entries are grouped by kind in a fixed order, whatever order the lists
    // were filled in above: the junction comes before the sign and the plate last.
    EXPECT_EQ(index[(ChunkKey{0, 0})], (std::vector<ChunkEntry>{
                                         {K::Tile, 0}, {K::Shadow, 0}, {K::Junction, 0}, {K::Sign, 0}, {K::Plate, 0}}));
    EXPECT_EQ(index[(ChunkKey{1, 0})], (std::vector<ChunkEntry>{{K::Tile, 1}}));
    EXPECT_EQ(index[(ChunkKey{-1, 0})], (std::vector<ChunkEntry>{{K::Wall, 0}}));
    EXPECT_EQ(index[(ChunkKey{0, -1})], (std::vector<ChunkEntry>{{K::Lamp, 0}}));
    // Looking up a chunk with [] may add it, so this comes last and shows that nothing was filed
    // outside the four chunks named.
    EXPECT_EQ(index.size(), 4u);
}

}  // namespace
}  // namespace kestrova::client::campaign
