// The mine map scene in the whole program, headless: built when a slot's map
// opens and torn down when the page or the campaign is left, the party
// walking to a new selection with the view after it, plates that select and
// play their node, chunks streamed as the view moves, the lights by effects
// level, and pictures of the scene when asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/audio/audio.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/camera/view.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_map/builder.hpp"
#include "client/campaign/campaign_map/campaign_map.hpp"
#include "client/campaign/campaign_map/view_rules.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "engine/app/state.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace cm = kestrova::client::campaign_menu;
namespace cmap = kestrova::client::campaign_map;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
using client::AppState;
using cm::CampaignPage;
using engine::KeyCode;

const core::CampaignFile& graph() { return *core::campaign_graph(core::campaign_data()).value(); }

// Depth 1 cleared, the party on its last level: the branches of depth 2 open.
core::CampaignRun first_depth_cleared() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const char* id : {"1-1", "1-2", "1-3", "1-4", "1-5", "1-6", "1-7"}) {
        run.cleared.insert(id);
        run.medals[id] = {.cleared = true};
    }
    run.node = "1-6";
    return run;
}

// Every node cleared: the whole mine shows.
core::CampaignRun whole_mine() {
    core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    for (const core::Node& n : graph().no) {
        run.cleared.insert(n.id);
        // Mixes the medals so that different plates show. The target medal goes to ids of even
        // length: "1-1" has three characters and gets none, while an id such as "1-10" has four
        // and gets it. The sample medal goes to nodes that have samples at all.
        run.medals[n.id] = {.cleared = true, .target = n.id.size() % 2 == 0, .sample = n.amostras.has_value()};
    }
    run.node = "1-1";
    return run;
}

class MapSceneProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // Window size and pictures are picked by test name in the constructor, before SetUp starts the
    // program. Tests whose name doesn't begin with "Screenshots" run without pictures.
    MapSceneProgram() {
        no_pictures = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsSmall", "KESTROVA_RENDER_SHOTS"},
                         {"ScreenshotsPortraitTouch", "KESTROVA_RENDER_SHOTS"}};
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.rfind("Screenshots", 0) == 0) no_pictures = false;
        if (name == "ScreenshotsSmall") shot_window = "800x600";
        if (name == "ScreenshotsPortraitTouch") shot_window = "810x1440";
    }
    // The variables go before the base SetUp, so that the program starts without them. The touch
    // layout is reset here and again in TearDown, because it is set without a world and would
    // otherwise carry over into the next test.
    void SetUp() override {
        for (const char* n : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "AUTOSHOT", "AUTOSHOT_KEEP_SAVE", "BENCH"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
        client::ui::set_touch_layout(false);
    }
    void TearDown() override {
        client::ui::set_touch_layout(false);
        HeadlessProgramTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Runs two updates, so a caller sees the state one frame after the frame that took the key.
    void tap(KeyCode k) {
        engine::inject_key_tap(engine::injected_input(world()), k);
        application.update();
        application.update();
    }
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    cm::MenuView& edit_view() { return *world().resource_mut<cm::MenuView>(); }
    const cm::MenuView& view() { return world().resource<cm::MenuView>(); }
    const cmap::MapScene& scene() { return world().resource<cmap::MapScene>(); }
    cc::Campaign& campaign() { return *world().resource_mut<cc::Campaign>(); }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
    // The run has to be in its slot before the campaign state is entered, since the map is made
    // from it. Building is spread over four frames, hence the four updates: with fewer the scene
    // would not be active yet.
    void open_map(const core::CampaignRun& run) {
        campaign().saves.slots[0] = run;
        campaign().selected = 0;
        enter(AppState::Campaign);
        frames(4);
        sounds();
    }
    template <typename T>
    std::size_t count() {
        return world().query<engine::With<T>>().entities().size();
    }
    // The plate of a node, when its chunk is spawned.
    std::optional<engine::Entity> plate_of(const std::string& node) {
        std::optional<engine::Entity> found;
        world().query<const cmap::PlateBack>().each([&](engine::Entity e, const cmap::PlateBack& b) {
            // The marker component sits on a child, and its parent is the plate itself, the entity
            // that tests point at and click. The result stays empty while the node's chunk isn't
            // spawned, so callers check it before dereferencing.
            if (b.node == node) found = world().parent_of(e);
        });
        return found;
    }
    // The world camera's centre as the camera placed it this frame.
    std::array<float, 2> camera_centre() {
        const auto& canvas = world().resource<client::camera::Canvas>();
        // The origin is the top left corner and y grows upwards, so half the width is added and
        // half the height subtracted.
        return {canvas.origin[0] + float(canvas.size[0]) / 2, canvas.origin[1] - float(canvas.size[1]) / 2};
    }
    void every_shot(const std::string& size);
    void shoot(const std::string& name) {
        const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
        std::filesystem::create_directories(folder);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / (name + ".png")).string());
        frames(2);
    }
};

// Counts miners that aren't hidden. Counting entities would not do, because all four exist
// whatever the size of the party and the spare ones are merely hidden.
std::size_t visible_miners(engine::World& w) {
    std::size_t n = 0;
    w.query<const er::Visibility, engine::With<cmap::Miner>>().each(
        [&](const er::Visibility& v) { n += v != er::Visibility::Hidden; });
    return n;
}

TEST_F(MapSceneProgram, BuiltWhenTheMapOpensGoneWhenItCloses) {
    campaign().people = 2;
    campaign().bots = 1;
    open_map(first_depth_cleared());
    ASSERT_EQ(view().page, CampaignPage::Map);
    ASSERT_TRUE(scene().active);
    // Entrance, two bats, four miners and their shadows, the cursor and the UI root.
    EXPECT_EQ(count<cmap::Piece>(), 13u);
    EXPECT_GT(count<cmap::ChunkPiece>(), 0u);
    EXPECT_TRUE(plate_of(view().node)) << "the selected node's plate is under the view";
    EXPECT_EQ(visible_miners(world()), 3u) << "two people and a bot";
    const auto centre = camera_centre();
    EXPECT_NEAR(centre[0], scene().camera_pos[0], 0.5f);
    EXPECT_NEAR(centre[1], scene().camera_pos[1], 0.5f);

    campaign().people = 4;
    // Gives the fourth miner time to reach its place in the row, so that the offset read next is a
    // settled one.
    frames(30);
    // Returns zero for an index that isn't found, so the check against zero below also proves that
    // the fourth miner exists.
    const auto offset_of = [&](std::uint64_t index) {
        std::array<float, 2> at{};
        world().query<const cmap::Miner>().each([&](const cmap::Miner& m) {
            if (m.index == index) at = m.offset;
        });
        return at;
    };
    const auto last = offset_of(3);
    EXPECT_NE(last, (std::array<float, 2>{0, 0})) << "the fourth stands at the end of the row";
    // An empty party still shows one miner: the number shown never drops to zero, even with
    // neither people nor bots recorded.
    campaign().people = 0;
    campaign().bots = 0;
    frames(2);
    EXPECT_EQ(visible_miners(world()), 1u) << "no people recorded: one";
    EXPECT_EQ(offset_of(3), last) << "a hidden miner keeps its offset";
    campaign().people = 4;
    // A single frame is run, so the miner can have moved only a little. Had its offset been reset
    // while it was hidden, it would start far from its old place and miss the tolerance of 3.
    frames(1);
    EXPECT_EQ(visible_miners(world()), 4u);
    EXPECT_NEAR(offset_of(3)[0], last[0], 3.0f) << "and comes back from there";

    // A picture of one frame is never re-pointed.
    std::optional<engine::Entity> still;
    // Any single-frame picture will do; the loop keeps the last one it meets.
    world().query<const cmap::Anim>().each([&](engine::Entity e, const cmap::Anim& a) {
        if (a.frames == 1) still = e;
    });
    ASSERT_TRUE(still);
    // Index 0 is planted by hand. If the animation wrote its own index to this sprite, three
    // frames would be enough for a different value to show.
    world().get_mut<er::Sprite>(*still)->atlas->index = 0;
    frames(3);
    EXPECT_EQ(world().get<er::Sprite>(*still)->atlas->index, 0u);

    // The page changes while the campaign state stays, so the teardown has to follow the page as
    // well as the state.
    edit_view().page = CampaignPage::Journal;
    frames(2);
    EXPECT_FALSE(scene().active);
    EXPECT_EQ(count<cmap::Piece>(), 0u);
    EXPECT_EQ(count<cmap::ChunkPiece>(), 0u);
    EXPECT_EQ(count<cmap::PlateBack>(), 0u) << "the plates go with their root";
    // The map moves the shared view, so closing it has to put the scroll back to zero, or the next
    // screen would be drawn displaced.
    EXPECT_EQ(world().resource<client::camera::View>().scroll, (std::array<float, 2>{0, 0}));

    // Coming back builds the map again over four frames, the picture on
    // show held until the scene is in.
    const auto held = [&] { return world().resource<er::RenderContext>().hold_window; };
    edit_view().page = CampaignPage::Map;
    // Frames one to three do the building with the old picture held, and the fourth makes the
    // scene active and releases it. A change to the number of building steps must change this loop
    // and the waits in open_map.
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_FALSE(scene().active) << i;
        EXPECT_TRUE(held()) << i;
    }
    frames(1);
    EXPECT_TRUE(scene().active) << "coming back builds the map again";
    EXPECT_FALSE(held());
    frames(1);
    EXPECT_EQ(count<cmap::Piece>(), 13u);
    // Left while being made, the picture is let go.
    edit_view().page = CampaignPage::Journal;
    frames(2);
    edit_view().page = CampaignPage::Map;
    frames(1);
    EXPECT_TRUE(held());
    // Leaves after one of the four building frames. The hold has to be released on this path too,
    // or the window would keep showing the old picture in the menu.
    enter(AppState::Menu);
    EXPECT_FALSE(held());
    enter(AppState::Campaign);
    frames(4);
    EXPECT_TRUE(scene().active);
    EXPECT_FALSE(held());

    enter(AppState::Menu);
    frames(2);
    EXPECT_FALSE(scene().active);
    EXPECT_EQ(count<cmap::Piece>() + count<cmap::ChunkPiece>(), 0u);
    EXPECT_EQ(world().resource<client::camera::View>().scroll, (std::array<float, 2>{0, 0}));
    // The page still says Map here although the campaign has been left, so a builder that looked
    // at the page alone would build again during the next three frames.
    ASSERT_EQ(view().page, CampaignPage::Map);
    frames(3);
    EXPECT_FALSE(scene().active) << "outside the campaign nothing builds";
    EXPECT_EQ(count<cmap::Piece>(), 0u);
}

// Resources inserted before the plugin must survive it. The planted speed, node name and picture
// would be lost if the plugin inserted its own instead of filling in what is absent.
TEST(MapScenePlugin, KeepsTheScenesAndPicturesItFinds) {
    engine::App app;
    app.init_state<AppState>(AppState::Menu);
    cmap::MapScene scene;
    scene.walk_speed = 7;
    scene.marker_node = "kept";
    app.insert_resource(std::move(scene));
    cmap::Thumbs thumbs;
    thumbs.images["1-1"] = {};
    app.insert_resource(std::move(thumbs));
    cmap::plugin(app);
    EXPECT_EQ(app.world().resource<cmap::MapScene>().walk_speed, 7);
    EXPECT_EQ(app.world().resource<cmap::MapScene>().marker_node, "kept");
    EXPECT_EQ(app.world().resource<cmap::Thumbs>().images.size(), 1u);
}

TEST_F(MapSceneProgram, TheSelectionWalksThePartyAndTheViewFollows) {
    open_map(first_depth_cleared());
    const std::string first = view().node;
    EXPECT_EQ(scene().marker_node, first);
    tap(KeyCode::ArrowLeft);
    const std::string next = view().node;
    ASSERT_NE(next, first);
    // The spot gives the node's column and row, from which the party's expected resting place is
    // worked out below.
    const auto spot = std::find_if(scene().nodes.begin(), scene().nodes.end(),
                                   [&](const cmap::NodeSpot& n) { return n.id == next; });
    ASSERT_NE(spot, scene().nodes.end());
    EXPECT_EQ(scene().marker_node, next);
    // The marker's node switches to the destination at once, while its position takes many frames
    // to follow. Code that asks where the party stands must look at the position or the walking
    // flag, not at the node.
    EXPECT_TRUE(scene().walking);
    frames(120);
    const auto there = cmap::cell_centre(spot->col, spot->row);
    EXPECT_NEAR(scene().marker_pos[0], there[0], 0.5f);
    EXPECT_NEAR(scene().marker_pos[1], there[1], 0.5f);
    EXPECT_FALSE(scene().walking);
    // The view has come to rest on the node, as far as the bounds let it.
    const auto rest = scene().camera_pos;
    // Compared exactly, without a tolerance: a view that still crept towards its goal by a tiny
    // amount each frame would fail here.
    frames(2);
    EXPECT_EQ(scene().camera_pos, rest);
    const auto centre = camera_centre();
    EXPECT_NEAR(centre[0], rest[0], 0.5f);
    EXPECT_NEAR(centre[1], rest[1], 0.5f);
    std::size_t shown = 0;
    world().query<const er::Visibility, engine::With<cmap::Cursor>>().each(
        [&](const er::Visibility& v) { shown += v != er::Visibility::Hidden; });
    EXPECT_EQ(shown, 1u);
    // With no node selected the cursor is hidden but its entity remains, as it is part of the
    // scene and goes only with it.
    edit_view().node = "";
    frames(1);
    world().query<const er::Visibility, engine::With<cmap::Cursor>>().each(
        [&](const er::Visibility& v) { EXPECT_EQ(v, er::Visibility::Hidden) << "no node selected"; });
}

TEST_F(MapSceneProgram, APlateSelectsThenPlaysAndADragIsNoClick) {
    open_map(first_depth_cleared());
    const std::string first = view().node;
    std::string other;
    // Looks for another node of the first depth whose plate is spawned, as a plate outside the
    // streamed chunks can't be clicked. The last match wins.
    for (const cmap::NodeSpot& n : scene().nodes)
        if (n.id != first && n.id.rfind("1-", 0) == 0 && plate_of(n.id)) other = n.id;
    ASSERT_FALSE(other.empty());

    // A press that drags over the plate moves the view and selects nothing.
    point_at(*plate_of(other));
    auto& in = *world().resource_mut<engine::InjectedInput>();
    // A copy of the plate's box from before the drag. The plate moves along with the view, so
    // reading its place again inside the loop would make the cursor chase it.
    const auto box = *world().get<engine::ui::ComputedNode>(*plate_of(other));
    engine::inject_mouse_button(in, engine::MouseButton::Left, true);
    frames(1);
    // Six moves of 4, one per frame, carry the cursor 24 to the right of the plate's centre with
    // the button held, enough for the release to count as the end of a drag and not as a click.
    for (int i = 1; i <= 6; ++i) {
        engine::inject_cursor(in, {box.x + box.width / 2 + 4.0f * float(i), box.y + box.height / 2});
        frames(1);
    }
    engine::inject_mouse_button(in, engine::MouseButton::Left, false);
    frames(2);
    EXPECT_EQ(view().node, first);
    // Keeps the pan left by the drag, to compare with the pan after the next selection.
    const auto dragged = scene().pan;
    EXPECT_NE(dragged, (std::array<float, 2>{0, 0}));

    click(*plate_of(other));
    EXPECT_EQ(view().node, other);
    EXPECT_NE(scene().pan, dragged) << "a new selection clears the pan";
    // Lets the view come to rest on the newly selected node, so that the plate isn't sliding away
    // under the cursor when the second click arrives.
    frames(60);
    click(*plate_of(other));
    frames(2);
    // A level may open with a story page before play begins, so either outcome shows that the
    // click started the node.
    const bool playing = state() == AppState::InGame || view().page == CampaignPage::Story;
    EXPECT_TRUE(playing) << "the second click goes down into the level";
}

TEST_F(MapSceneProgram, ChunksComeAndGoWithTheView) {
    open_map(whole_mine());
    // A copy, kept to compare with the window after the view has gone down the mine and come back.
    const auto window = scene().chunk_window;
    ASSERT_TRUE(window);
    // Every live chunk must lie inside the window; one left outside would mean that chunks are
    // spawned but not removed as the view moves.
    for (const auto& [key, list] : scene().live_chunks) EXPECT_TRUE(cmap::in_window(*window, key));
    const std::size_t before = count<cmap::ChunkPiece>();
    const std::string home = view().node;
    ASSERT_TRUE(plate_of(home));
    // The deepest node, far below.
    std::string deep = home;
    // Rows grow downwards, so the greatest row is the deepest node. Among nodes of the same row
    // the first one found is kept.
    std::int32_t row = 0;
    for (const cmap::NodeSpot& n : scene().nodes)
        if (n.row > row) row = n.row, deep = n.id;
    // Selects by writing the node straight into the menu's view, which skips the key by key walk
    // through the nodes between.
    edit_view().node = deep;
    frames(90);
    EXPECT_NE(scene().chunk_window, window);
    EXPECT_FALSE(plate_of(home)) << "far outside the view: no plate";
    EXPECT_TRUE(plate_of(deep));
    for (const auto& [key, list] : scene().live_chunks) EXPECT_TRUE(cmap::in_window(*scene().chunk_window, key));

    edit_view().node = home;
    // Once the view is home, the same window must give exactly the same number of pieces. More
    // would mean chunks spawned twice, fewer that some didn't come back.
    frames(200);
    EXPECT_EQ(scene().chunk_window, window);
    EXPECT_EQ(count<cmap::ChunkPiece>(), before);
    ASSERT_TRUE(plate_of(home)) << "spawned again";
    // Home is already the selected node, so one click is enough to play it. The plate is a new
    // entity by now, and its link to the node must have been made again with it.
    click(*plate_of(home));
    frames(2);
    const bool playing = state() == AppState::InGame || view().page == CampaignPage::Story;
    EXPECT_TRUE(playing) << "a respawned plate still plays its node";
}

TEST_F(MapSceneProgram, LightsByEffectsLevelAndPage) {
    using client::settings::EffectsLevel;
    open_map(first_depth_cleared());
    // Returns a copy, so each call reads the lighting of the current frame and a value kept from
    // an earlier call doesn't change.
    const auto lighting = [&] { return world().resource<client::camera::Lighting>(); };
    world().resource_mut<client::settings::Settings>()->effects = EffectsLevel::Minimal;
    frames(2);
    EXPECT_TRUE(lighting().lights.empty());
    // With no lights at all the scene relies on a nearly white ambient to stay readable.
    EXPECT_EQ(lighting().ambient, (std::array<float, 3>{0.9f, 0.88f, 1.0f}));
    EXPECT_EQ(lighting().vignette, 0);
    EXPECT_EQ(lighting().haze, 0);
    for (const EffectsLevel level : {EffectsLevel::Low, EffectsLevel::High}) {
        world().resource_mut<client::settings::Settings>()->effects = level;
        frames(2);
        ASSERT_FALSE(lighting().lights.empty());
        // The party's light is expected at the end of the list, so lights added to the scene must
        // go in before it.
        const auto party = lighting().lights.back();
        EXPECT_EQ(party.radius, 44);
        EXPECT_EQ(party.intensity, 0.45f) << "the party's light is not scaled";
        EXPECT_GT(lighting().lights.size(), 2u) << "lamps and lit nodes";
    }
    edit_view().page = CampaignPage::Journal;
    frames(2);
    // The pages without a map have their own fixed lighting, which must replace the map's list
    // rather than add to it.
    EXPECT_EQ(lighting().lights.size(), 2u) << "two warm lights on the other pages";
}

void MapSceneProgram::every_shot(const std::string& size) {
    using client::settings::EffectsLevel;
    struct Mine {
        const char* name;
        core::CampaignRun run;
    };
    for (const Mine& mine : {Mine{"fresh", first_depth_cleared()}, Mine{"whole", whole_mine()}}) {
        campaign().saves.slots[0] = mine.run;
        campaign().selected = 0;
        // Goes through the slots page first, because the map is built when its page opens: staying
        // on it would keep the scene made from the previous run.
        edit_view().page = CampaignPage::Slots;
        frames(2);
        edit_view().page = CampaignPage::Map;
        // The selection is set by hand to the node where this run resumes, as the view may still
        // name a node chosen for the run before.
        edit_view().node = core::resume_node(mine.run);
        frames(40);
        for (const auto& [effects, name] : {std::pair{EffectsLevel::High, "high"}, std::pair{EffectsLevel::Low, "low"},
                                            std::pair{EffectsLevel::Minimal, "minimal"}}) {
            world().resource_mut<client::settings::Settings>()->effects = effects;
            // The lights follow a change of effects level within a couple of frames, so the
            // picture is taken after three.
            frames(3);
            shoot("mine-map-" + size + "-" + mine.name + "-" + name);
        }
        // Puts the level back to high for the next mine and for the walking picture after the
        // loop.
        world().resource_mut<client::settings::Settings>()->effects = EffectsLevel::High;
    }
    // The party on its way, the view following.
    tap(KeyCode::ArrowRight);
    // Few enough frames to catch the party between two nodes; the walk test above allows 120 for
    // the party to arrive.
    frames(20);
    shoot("mine-map-" + size + "-walking");
}

TEST_F(MapSceneProgram, Screenshots) {
    open_map(first_depth_cleared());
    every_shot("1440");
}
TEST_F(MapSceneProgram, ScreenshotsSmall) {
    open_map(first_depth_cleared());
    every_shot("800");
}
TEST_F(MapSceneProgram, ScreenshotsPortraitTouch) {
    // Input kind and layout are two separate settings, and both are set before the map opens so
    // that it is built for touch. The layout has to be set here in the test, since SetUp switches
    // it off, and TearDown puts it back.
    world().insert_resource(client::input::InputKind::Touch);
    client::ui::set_touch_layout(true);
    open_map(first_depth_cleared());
    every_shot("portrait");
}

}  // namespace
