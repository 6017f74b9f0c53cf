// The mine map's rules over plain data: how each node's plate looks, the
// bounds and the node the map opens on, the party's way through the tunnels
// and its walk, the view's goal and easing inside the bounds, the pointer's
// drag threshold, wheel and fingers, the chunk window, and the lights.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "client/camera/view.hpp"
#include "client/campaign/campaign_map/builder.hpp"
#include "client/campaign/campaign_map/lights.hpp"
#include "client/campaign/campaign_map/miners.hpp"
#include "client/campaign/campaign_map/view_rules.hpp"
#include "core/campaign/read/campaign_file.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/window/touch.hpp"

namespace {

namespace cmap = kestrova::client::campaign_map;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using cmap::Facing;
using cmap::MineCell;
using cmap::PlateState;
using kestrova::client::Lang;
using kestrova::client::campaign::MinePlate;

// The boss id defaults to none because a node here carries either a level or a boss: level nodes
// stop after `fase`, and boss nodes pass `std::nullopt` for the level and name the boss last. The
// strings are taken by value and moved in.
core::Node node(std::string id, std::string depth, std::array<std::int32_t, 2> at,
                std::optional<std::string> fase, std::optional<std::string> chefe = std::nullopt) {
    core::Node n;
    n.id = std::move(id);
    n.profundidade = std::move(depth);
    n.em = at;
    n.fase = std::move(fase);
    n.chefe = std::move(chefe);
    return n;
}

// A small mine over the carried levels: a start whose main exits open a
// level and three bosses, whose side exit leads to a side room; a level
// asking for two depths of one region; a boss behind a level not yet won.
struct SmallMine {
    // Members start in declaration order, so the graph is empty and the run is a fresh Normal one
    // when the constructor body fills both. The tests only read the finished object, and where one
    // needs a different run it copies this one first.
    core::CampaignFile graph;
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    // Every node sits on row 0 except "side" at {0, 2}, and the columns are two apart, so
    // positions never clash. The expected pixel positions later follow from these cells: "b" at
    // {2, 0} has its centre at x = 2 * 16 + 8 = 40.
    SmallMine() {
        graph.inicio = "a";
        // "2a" and "2b" share the region "cristal" on purpose. A node that requires both must show
        // two icons of one region, so the test can tell whether each icon follows its own depth or
        // the region as a whole.
        graph.profundidade = {{"1", {}, std::nullopt}, {"2a", {"Cristais", "Crystals", "Cristales"}, "cristal"},
                              {"2b", {}, "cristal"}};
        core::Node a = node("a", "1", {0, 0}, "1-1");
        a.saidas.a = {"b", "estopim", "perfuratriz", "falso-coracao"};
        a.saidas.b = {"side"};
        core::Node b = node("b", "1", {2, 0}, "1-2");
        b.saidas.a = {"req", "mandibula"};
        // Two things hold this node shut: "b", the node that leads here, is not in `cleared`, and
        // depth "2b" has no node in this graph that could have been won.
        core::Node req = node("req", "1", {4, 0}, "sem-fase");
        req.exige = {"2a", "2b"};
        graph.no = {a,
                    b,
                    node("side", "1", {0, 2}, "1-3"),
                    req,
                    node("estopim", "1", {6, 0}, std::nullopt, "estopim"),
                    node("perfuratriz", "1", {8, 0}, std::nullopt, "perfuratriz"),
                    node("falso-coracao", "1", {10, 0}, std::nullopt, "falso-coracao"),
                    node("mandibula", "1", {12, 0}, std::nullopt, "mandibula"),
                    node("drusa", "2a", {14, 0}, std::nullopt, "drusa")};
        run.node = "a";
        // "drusa" is the boss of depth "2a", so clearing it meets one half of what "req" asks
        // while "2b" stays unmet. "b" is left out, which keeps "req" and "mandibula" locked but
        // leaves "b" itself open behind the cleared start.
        run.cleared = {"a", "side", "drusa"};
        // "side" is cleared and also listed here. That pair is what makes its plate the Side one
        // rather than the ordinary Cleared one.
        run.unlocked = {"side"};
    }
    // The defaults give the unthemed plate with the heart still unknown, so a test passes only
    // what it varies. The `MinePlate` has a fixed cell of {0, 0}, as the checks below look at
    // sprite, light, label, icons and medals, not at position.
    cmap::PlateInfo plate(const std::string& id, std::uint8_t theme = 255, bool heart = false) const {
        return cmap::plate_info(core::campaign_data(), graph, run, MinePlate{id, {0, 0}, false, theme}, Lang::En,
                                heart);
    }
};

// The expected numbers pin the layout of the sprite sheet. Themed rows lie 16 apart: theme 0 Open
// is 3854, so theme 8 Cleared is 3854 + 8 * 16 + 1 = 3983. Adding or moving sprites in the sheet
// must keep these in step.
TEST(MapPlates, TablesByThemeBossAndRegion) {
    EXPECT_EQ(cmap::plate_sprite(255, PlateState::Locked), 2723u) << "no theme: the unthemed row";
    EXPECT_EQ(cmap::plate_sprite(255, PlateState::Side), 2726u);
    EXPECT_EQ(cmap::plate_sprite(0, PlateState::Open), 3854u);
    EXPECT_EQ(cmap::plate_sprite(8, PlateState::Cleared), 3983u);
    EXPECT_EQ(cmap::plate_sprite(9, PlateState::Locked), 2723u) << "past the table: never read beyond it";
    EXPECT_EQ(cmap::plate_sprite(200, PlateState::Open), 2724u);
    EXPECT_EQ(cmap::boss_node_sprite("estopim"), 3985u);
    EXPECT_EQ(cmap::boss_node_sprite("mae-kelmita"), 4003u);
    EXPECT_EQ(cmap::boss_node_sprite("perfuratriz"), 2727u);
    // The flag says whether the requirement is met, and the met icon comes first in the sheet:
    // 4017 when met, 4018 when not.
    EXPECT_EQ(cmap::requirement_icon(1, false), 4018u);
    EXPECT_EQ(cmap::requirement_icon(1, true), 4017u);
}

// One fixture gives every look at once, because a plate depends on the node's own progress and on
// how it was reached. Sprites, lights, frames and icons are checked together so that a change to
// one state cannot quietly alter another.
TEST(MapPlates, EachNodeLooksByItsProgress) {
    const SmallMine m;
    const auto side = m.plate("side", 1);
    EXPECT_EQ(side.sprite, 3872u) << "cleared, but reached only through a side exit";
    ASSERT_TRUE(side.light);
    EXPECT_EQ(*side.light, (cmap::Light{50, 0.9f, {0.75f, 0.45f, 1.0f}}));
    // The same theme row as the side room but one sprite earlier, 3871 against 3872, and with a
    // light of its own radius and colour: the start is cleared without a side exit.
    const auto start = m.plate("a", 1);
    EXPECT_EQ(start.sprite, 3871u);
    EXPECT_EQ(*start.light, (cmap::Light{58, 1.0f, {0.35f, 0.78f, 0.94f}}));
    const auto open = m.plate("b");
    EXPECT_EQ(open.sprite, 2724u);
    EXPECT_EQ(open.light->intensity, 1.1f);
    EXPECT_TRUE(open.playable);
    // The label of a level node is its node id, not its level: this node carries the level "1-2"
    // and still reads "b".
    EXPECT_EQ(open.label, "b");

    const auto locked = m.plate("req");
    EXPECT_EQ(locked.sprite, 2723u);
    EXPECT_FALSE(locked.light);
    EXPECT_FALSE(locked.playable);
    // Icons keep the order of `exige`. "2a" is met through the cleared "drusa" and gives 4017,
    // while "2b" is unmet and gives 4018.
    EXPECT_EQ(locked.icons, (std::vector<std::uint64_t>{4017, 4018})) << "one region twice, each by its own boss";

    const auto boss = m.plate("estopim");
    EXPECT_EQ(boss.sprite, 3985u);
    EXPECT_EQ(boss.frames, 2u);
    EXPECT_EQ(*boss.light, (cmap::Light{70, 1.0f, {1.0f, 0.3f, 0.25f}}));
    const auto shut = m.plate("mandibula");
    EXPECT_EQ(shut.sprite, 3989u);
    EXPECT_EQ(shut.frames, 1u) << "an unplayable boss stands still";
    EXPECT_FALSE(shut.light);
    // This boss takes its sprite from the unthemed range, right after the Side plate's 2726. With
    // two frames starting at 2727, it must own 2728 as well.
    const auto unknown = m.plate("perfuratriz");
    EXPECT_EQ(unknown.sprite, 2727u);
    EXPECT_EQ(unknown.frames, 2u) << "2728 is its second frame";
    EXPECT_EQ(unknown.label, "The Drill");

    EXPECT_EQ(m.plate("falso-coracao", 255, false).label, "Golden Heart");
    // The revealed name is not spelled out, only that it differs from the disguise and is not
    // empty, so the text can be reworded without touching the test.
    const auto known = m.plate("falso-coracao", 255, true).label;
    EXPECT_NE(known, "Golden Heart");
    EXPECT_FALSE(known.empty());
    // The start is in `cleared`, yet it shows no medal: the three flags are read from the run's
    // medal records, not from the set of cleared nodes.
    EXPECT_EQ(start.medals, (std::array<bool, 3>{false, false, false})) << "no medals recorded";
}

// The same run gains endings one by one, so the second check shows that the True ending alone
// reveals nothing. The other way in, having seen the scene "final-ouro", is tried on a run without
// any ending.
TEST(MapPlates, HeartRevealedByItsSceneOrAGoldEnding) {
    core::CampaignRun run;
    EXPECT_FALSE(cmap::heart_revealed(run));
    run.endings.insert(core::Ending::True);
    EXPECT_FALSE(cmap::heart_revealed(run));
    run.endings.insert(core::Ending::FoolsGold);
    EXPECT_TRUE(cmap::heart_revealed(run));
    core::CampaignRun seen;
    seen.story_seen.insert("final-ouro");
    EXPECT_TRUE(cmap::heart_revealed(seen));
}

TEST(MapBuild, BoundsFocusAndContent) {
    // Cells are 16 px wide and y grows upwards, so rows lie below zero. Columns -1 to 5 give -16
    // to (5 + 1) * 16 = 96, and the last row 9 gives -(9 + 1) * 16 = -160. The upper edge stays at
    // 0 although the first row is 2.
    EXPECT_EQ(cmap::scene_bounds({-1, 2, 5, 9}), (std::array<float, 4>{-16, -160, 96, 0}));
    const SmallMine m;
    const auto& data = core::campaign_data();
    EXPECT_EQ(cmap::map_focus(data, m.graph, m.run, "b")->id, "b");
    EXPECT_EQ(cmap::map_focus(data, m.graph, m.run, "req")->id, "a") << "a locked selection: where the run stands";
    // Both the selection and the run's own node are unknown here, which forces the last fallback.
    // The order is the selected node if it can be used, then the node of the run, then the graph's
    // start.
    core::CampaignRun lost = m.run;
    lost.node = "nowhere";
    EXPECT_EQ(cmap::map_focus(data, m.graph, lost, "nowhere")->id, "a") << "the start";

    const cmap::MapContent c = cmap::map_content(data, m.graph, m.run, Lang::En, "b");
    ASSERT_EQ(c.plates.size(), c.layout.plates.size());
    ASSERT_EQ(c.nodes.size(), c.layout.plates.size());
    // Nodes and layout plates are parallel lists joined by index, so sorting or filtering one
    // without the other would give a plate the wrong node's look.
    for (std::size_t i = 0; i < c.nodes.size(); ++i) EXPECT_EQ(c.nodes[i].id, c.layout.plates[i].node);
    EXPECT_EQ(c.focus, "b");
    EXPECT_EQ(c.focus_pos, (std::array<float, 2>{40, -8}));
    EXPECT_EQ(c.entrance, (MineCell{0, 0}));
    // Each layout item has to be filed under a chunk. The total over all chunks must equal the sum
    // of the layout's lists: an item dropped makes it smaller, and one filed under two chunks
    // makes it larger.
    std::size_t filed = 0;
    for (const auto& [key, entries] : c.chunks) filed += entries.size();
    EXPECT_EQ(filed, c.layout.tiles.size() + c.layout.walls.size() + c.layout.shadows.size() + c.layout.lamps.size() +
                         c.layout.junctions.size() + c.layout.signs.size() + c.layout.plates.size());
}

// ---- the party

kestrova::client::campaign::MineCellSet cells(std::initializer_list<MineCell> list) { return {list}; }

// The path leaves out the starting cell and ends with the target, so an empty result means either
// already there or no way. Where two ways are equally short, the order in which neighbours are
// tried decides, and the reverse trip may differ: here it tries left before up.
TEST(MapMiners, WalkSearchTakesTheNeighboursInOrder) {
    // A 2 x 2 room: right before down.
    const auto room = cells({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(cmap::walk_search(room, {0, 0}, {1, 1}), (std::deque<MineCell>{{1, 0}, {1, 1}}));
    EXPECT_EQ(cmap::walk_search(room, {1, 1}, {0, 0}), (std::deque<MineCell>{{0, 1}, {0, 0}}));
    EXPECT_TRUE(cmap::walk_search(room, {1, 1}, {1, 1}).empty()) << "already there";
    EXPECT_TRUE(cmap::walk_search(cells({{0, 0}, {2, 0}}), {0, 0}, {2, 0}).empty()) << "walled off";
    EXPECT_TRUE(cmap::walk_search(room, {0, 0}, {5, 5}).empty()) << "outside the tunnels";
    // Negative cells must work like any others. Four cells in a row give three steps.
    const auto line = cells({{-3, -1}, {-2, -1}, {-1, -1}, {0, -1}});
    EXPECT_EQ(cmap::walk_search(line, {-3, -1}, {0, -1}).size(), 3u);
}

TEST(MapMiners, SpeedFrameCapAndFacing) {
    // Longer walks go faster. Twenty cells are 320 px, and 320 / 1.4 = 228.571, whereas three
    // cells would come to about 34 and are raised to the lowest speed, 110. A walk of no cells
    // gets that same floor.
    EXPECT_FLOAT_EQ(cmap::walk_speed_for(3), 110.0f);
    EXPECT_NEAR(cmap::walk_speed_for(20), 228.571f, 0.01f);
    EXPECT_FLOAT_EQ(cmap::walk_speed_for(0), 110.0f);

    std::deque<MineCell> path{{1, 0}, {2, 0}, {3, 0}};
    // The walk holds a pointer to the path and takes reached cells off it, so the deque must
    // outlive the walk.
    cmap::Walk w{&path, cmap::cell_centre(0, 0), 110};
    cmap::advance_walk(w, 0.08f);
    EXPECT_FLOAT_EQ(w.marker[0], 8 + 110 * 0.05f) << "a long frame moves as 0.05 s";
    EXPECT_TRUE(w.walking);
    EXPECT_EQ(w.facing, Facing::Right);
    // Twenty frames of 5.5 px could cover 110 px, while only 42.5 px are left. The frames to spare
    // show that the marker stops exactly on the last centre and does not run past it.
    for (int i = 0; i < 20; ++i) cmap::advance_walk(w, 0.05f);
    EXPECT_EQ(w.marker, cmap::cell_centre(3, 0));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(w.walking);

    struct Case {
        std::array<float, 2> to;
        Facing facing;
    };
    // The sideways facings need a strictly longer horizontal part: {-10, 10} is a tie and faces
    // Up, while {-11, 10} faces Left. Positive y is up.
    for (const Case c : {Case{{10, 10}, Facing::Up}, Case{{10, -10}, Facing::Down}, Case{{-10, 10}, Facing::Up},
                         Case{{-11, 10}, Facing::Left}, Case{{0, -3}, Facing::Down}}) {
        // A target cell whose centre lies at `to` from the marker.
        std::deque<MineCell> one{{1, 1}};
        const auto centre = cmap::cell_centre(1, 1);
        cmap::Walk d{&one, {centre[0] - c.to[0], centre[1] - c.to[1]}, 110};
        // At 110 px/s this frame covers 1.1 px, less than the shortest offset of 3 px, so the cell
        // is not reached and the facing comes from the first step.
        cmap::advance_walk(d, 0.01f);
        EXPECT_EQ(d.facing, c.facing) << c.to[0] << "," << c.to[1];
    }
}

// People and bots are added and kept between 1 and 4. Sprites start at 148 with 68 per miner. A
// walking miner runs 8 frames at 12 a second, shifted by its own index so that the party does not
// step in unison: miner 3 at 0.5 s shows (6 + 3) % 8 = 1.
TEST(MapMiners, PartyFramesAndOffsets) {
    EXPECT_EQ(cmap::party_size(2, 1), 3u);
    EXPECT_EQ(cmap::party_size(0, 0), 1u);
    EXPECT_EQ(cmap::party_size(4, 4), 4u);
    EXPECT_EQ(cmap::miner_sprite(0, false, Facing::Up, 0), 148u);
    EXPECT_EQ(cmap::miner_sprite(2, true, Facing::Up, 0), 148u + 136 + 2 + 24);
    EXPECT_EQ(cmap::miner_sprite(1, true, Facing::Down, 0), 148u + 68 + 1 + 8);
    EXPECT_EQ(cmap::miner_sprite(3, true, Facing::Left, 0.5), 148u + 204 + (6 + 3) % 8 + 40);
    EXPECT_EQ(cmap::miner_sprite(0, false, Facing::Up, 1.0), 148u + 6);
    // While walking, each miner trails 7 px per place behind the leader, against the facing. At
    // rest they stand 10 px apart around the middle: the first of two at -5, the last of four at
    // 15.
    EXPECT_EQ(cmap::miner_target_offset(2, 3, true, Facing::Up), (std::array<float, 2>{0, -14}));
    EXPECT_EQ(cmap::miner_target_offset(1, 3, true, Facing::Left), (std::array<float, 2>{7, 0}));
    EXPECT_EQ(cmap::miner_target_offset(0, 2, false, Facing::Left), (std::array<float, 2>{-5, 0}));
    EXPECT_EQ(cmap::miner_target_offset(3, 4, false, Facing::Up), (std::array<float, 2>{15, 0}));
    EXPECT_EQ(cmap::quarter_round(1.13f), 1.25f);
    EXPECT_EQ(cmap::quarter_round(-1.125f), -1.25f) << "halves away from zero";
}

// ---- the view

TEST(MapView, GoalStaysInsideTheBoundsAndPanNeverBuildsUp) {
    const cmap::ViewSize view{480, 270};
    // Narrower and shorter than the view: centred, whatever the pan.
    const std::array<float, 4> small{0, -100, 200, 0};
    const auto c = cmap::follow_goal({50, -50}, {900, -900}, small, view);
    EXPECT_EQ(c.goal, (std::array<float, 2>{100, -50}));
    // Short means below the usable height, 270 - 104.
    const std::array<float, 4> tall{0, -167, 2000, 0};
    // One pixel decides: a height of 167 still scrolls, while 166 just fits the usable height and
    // is centred at -83.
    EXPECT_NE(cmap::follow_goal({100, -160}, {0, 0}, tall, view).goal[1], -83.5f);
    const std::array<float, 4> fits{0, -166, 2000, 0};
    EXPECT_EQ(cmap::follow_goal({100, -160}, {0, 0}, fits, view).goal[1], -83);

    // Against a bound: the goal stops there and the pan is pulled back, so
    // dragging back moves at once.
    const std::array<float, 4> big{0, -2000, 3000, 0};
    const auto pushed = cmap::follow_goal({300, -1000}, {-500, 0}, big, view);
    // 300 - 500 would be -200, but half the view is 240, so the goal stops at 240 and the pan
    // becomes 240 - 300 = -60. Had the pan stayed at -500, a drag back would have to use up 440 px
    // before anything moved.
    EXPECT_EQ(pushed.goal[0], 240);
    EXPECT_EQ(pushed.pan[0], -60);
    EXPECT_EQ(cmap::follow_goal({300, -1000}, {pushed.pan[0] + 10, 0}, big, view).goal[0], 250);
    const auto inside = cmap::follow_goal({1000, -1000}, {20, 30}, big, view);
    EXPECT_EQ(inside.pan, (std::array<float, 2>{20, 30}));
    EXPECT_EQ(inside.goal, (std::array<float, 2>{1020, -970}));
}

TEST(MapView, EasingAndTheCameraCentre) {
    // The easing is exponential, 1 - exp(-7 * dt), so about 11 of the 100 px are covered in this
    // frame. The last argument skips the easing and lands on the goal whatever the time step.
    const auto eased = cmap::ease_camera({0, 0}, {100, 0}, 1.0f / 60, false);
    EXPECT_NEAR(eased[0], 100 * (1 - std::exp(-7.0f / 60)), 1e-4);
    EXPECT_EQ(cmap::ease_camera({0, 0}, {100, 0}, 0.5f, false)[0], cmap::ease_camera({0, 0}, {100, 0}, 0.1f, false)[0])
        << "dt capped at 0.1 s";
    EXPECT_EQ(cmap::ease_camera({0, 0}, {100, -40}, 0.001f, true), (std::array<float, 2>{100, -40}));
    EXPECT_EQ(cmap::ease_camera({99.9f, 0}, {100, 0}, 0.001f, false)[0], 100) << "snaps within 0.25";

    // The scroll puts the world camera's centre, as the camera places it
    // outside a match, on the eased position.
    for (const std::array<float, 2> at : {std::array<float, 2>{120, -300}, {-37, 64}, {1000.5f, -2.25f}}) {
        // `scroll_for_centre` is not told the canvas size, so its result has to hold for both
        // canvases. The tolerance allows about half a pixel.
        for (const std::array<std::uint32_t, 2> canvas : {std::array<std::uint32_t, 2>{480, 270}, {400, 300}}) {
            kestrova::client::camera::View v;
            v.scroll = cmap::scroll_for_centre(at, v.cols, v.rows);
            const auto p = kestrova::client::camera::place_view(canvas, v, false, false, {}, {});
            EXPECT_NEAR(p.camera[0], at[0], 0.51f);
            EXPECT_NEAR(p.camera[1], at[1], 0.51f);
        }
    }
}

// The previous and the starting position are the same point, so a finger's motion in the frame is
// its position minus {px, py}.
engine::Touch finger(std::uint64_t id, float x, float y, float px, float py) {
    engine::Touch t;
    t.id = id;
    t.position = {x, y};
    t.previous_position = {px, py};
    t.start_position = {px, py};
    return t;
}

TEST(MapPointer, ThresholdWheelAndMouse) {
    cmap::PanState s;
    cmap::PanInput in;
    in.view_height = 270;
    in.window_height = 810;
    in.left_just_pressed = in.left_held = true;
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 0}));
    EXPECT_TRUE(s.mouse_down);
    in.left_just_pressed = false;
    for (int i = 0; i < 5; ++i) {
        in.mouse_motion = {1, 0};
        EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 0})) << "5 px along the path or less: no move";
    }
    EXPECT_FALSE(s.dragging);
    // The five earlier pixels stay below the threshold and are not paid back: this frame moves by
    // its own 3 px alone, 3 * 270 / 810 = 1. Mouse motion to the right gives a negative x, as the
    // map follows the hand and the view goes the other way.
    in.mouse_motion = {0, 3};
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 1})) << "the whole delta once past, scaled 270 / 810";
    EXPECT_TRUE(s.dragging);
    in.mouse_motion = {0.3f, 0};
    in.wheel = 1;
    const auto both = cmap::pan_step(s, in);
    EXPECT_NEAR(both[0], -0.1f, 1e-6);
    EXPECT_EQ(both[1], -28) << "the wheel pans while dragging";
    // Releasing the button resets the whole state, so the next press has to pass the threshold
    // again.
    in.left_held = false;
    in.mouse_motion = {};
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, -28})) << "and while idle";
    EXPECT_EQ(s, cmap::PanState{});
    in.wheel = 0;
    in.window_height = 0;
    in.left_just_pressed = in.left_held = true;
    cmap::pan_step(s, in);
    in.left_just_pressed = false;
    in.mouse_motion = {0, 6};
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 1620})) << "a window below 1 counts as 1";
}

TEST(MapPointer, OneFingerIsFollowed) {
    cmap::PanState s;
    cmap::PanInput in;
    in.view_height = 270;
    in.window_height = 270;
    std::vector<engine::Touch> pressed{finger(7, 10, 10, 10, 10)}, just{pressed};
    in.pressed = &pressed;
    in.just_pressed = &just;
    cmap::pan_step(s, in);
    EXPECT_EQ(s.touch_id, 7u);
    just.clear();
    // The vectors are refilled in place, so the pointers kept in `in` stay valid. Finger 9 is
    // listed first to show that the followed finger is found by its id and not by its position in
    // the list.
    pressed = {finger(9, 50, 50, 10, 10), finger(7, 30, 10, 10, 10)};
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{-20, 0})) << "the second finger is ignored";
    // The followed finger is gone, which clears the id. Finger 9 moved by 30 px in this very frame
    // and still pans nothing, because a drag starts only from `just_pressed`.
    pressed = {finger(9, 80, 50, 50, 50)};
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 0}));
    EXPECT_FALSE(s.touch_id);
    EXPECT_EQ(cmap::pan_step(s, in), (std::array<float, 2>{0, 0})) << "a finger already down is not picked up";
    EXPECT_FALSE(s.touch_id);
}

// A chunk is 64 px here. For left -20 and a width of 64 the view spans -20 to 44, that is chunks
// -1 and 0, and one more on either side gives -2 to 1. Rounding must go down, not towards zero, or
// -20 would fall into chunk 0.
TEST(MapChunks, WindowUnderTheViewAndOneMore) {
    EXPECT_EQ(cmap::chunk_window_for(0, 0, {64, 64}), (cmap::ChunkWindow{-1, -1, 2, 2})) << "on chunk boundaries";
    EXPECT_EQ(cmap::chunk_window_for(-20, 40, {64, 64}), (cmap::ChunkWindow{-2, -2, 1, 1}))
        << "cells left of and above the origin";
    // The sweep tries offsets across two whole chunks to find the worst case. A width of 480 is
    // 7.5 chunks and touches at most 9, plus 2 makes 11. A height of 270 touches at most 6, plus 2
    // makes 8.
    std::int32_t widest = 0, tallest = 0;
    for (float left = -64; left < 64; left += 0.5f)
        for (float top = -64; top < 64; top += 3.25f) {
            const auto w = cmap::chunk_window_for(left, top, {480, 270});
            widest = std::max(widest, w[2] - w[0] + 1);
            tallest = std::max(tallest, w[3] - w[1] + 1);
        }
    EXPECT_EQ(widest, 11);
    EXPECT_EQ(tallest, 8);
    // Both ends of the window are inclusive: column 2 and row -1 are still in it.
    EXPECT_TRUE(cmap::in_window({-1, -1, 2, 2}, {2, -1}));
    EXPECT_FALSE(cmap::in_window({-1, -1, 2, 2}, {3, 0}));
}

TEST(MapLights, LevelsCullingFlickerAndFrames) {
    using kestrova::client::settings::EffectsLevel;
    const auto minimal = cmap::light_levels(EffectsLevel::Minimal);
    EXPECT_EQ(cmap::ambient_colour(minimal.ambient), (std::array<float, 3>{0.9f, 0.88f, 1.0f}));
    EXPECT_EQ(minimal.vignette, 0);
    EXPECT_EQ(minimal.haze, 0);
    EXPECT_EQ(minimal.lamps, 0);
    EXPECT_EQ(cmap::light_levels(EffectsLevel::High).lamps, 0.8f);
    // The view runs from x 100 to 580 and from y -50 down to -320. Culling keeps a margin of 70 px
    // around it, edges included: 30 and 650 are in, 29 is out, and 21 lies just above -50 + 70 =
    // 20.
    const cmap::ViewRect v{100, -50, 480, 270};
    EXPECT_TRUE(cmap::near_view(v, 30, -50));
    EXPECT_FALSE(cmap::near_view(v, 29, -50));
    EXPECT_TRUE(cmap::near_view(v, 650, -390));
    EXPECT_FALSE(cmap::near_view(v, 100, 21));
    std::vector<kestrova::client::camera::Light> page;
    cmap::page_lights(v, 0.45f, page);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_FLOAT_EQ(page[1].x, 100 + 432);
    EXPECT_FLOAT_EQ(page[0].intensity, 0.36f);
    const auto lamp = cmap::lamp_light(10, 20, {1, 0, 0}, 0, 0.8f);
    EXPECT_FLOAT_EQ(lamp.y, 28);
    // The sine is not zero at time 0, so the flicker depends on more than the clock. It moves the
    // radius by at most 4 percent around 0.96 of 62.
    EXPECT_FLOAT_EQ(lamp.radius, 62 * (0.96f + 0.04f * std::sin(10.0f)));
    EXPECT_EQ(cmap::party_light({5, 5}).intensity, 0.45f);
    // The frame is the time multiplied by the rate, cut to a whole number and wrapped: 0.4 * 6
    // gives 2, back to the first of two frames, and 0.5 * 6 gives 3, the second. Converting an
    // out-of-range double to an integer is undefined in C++, so the huge value must be limited
    // first.
    EXPECT_EQ(cmap::anim_frame(110, 2, 6, 0.4), 110u);
    EXPECT_EQ(cmap::anim_frame(110, 2, 6, 0.5), 111u);
    EXPECT_EQ(cmap::anim_frame(2593, 8, 1, -3), 2593u) << "negative counts as 0";
    EXPECT_EQ(cmap::anim_frame(2593, 8, 1, 1e30), 2593u + 7) << "the largest value when out of range";
}

}  // namespace
