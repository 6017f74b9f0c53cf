// What the floor and the light of a campaign level warn of: countdown
// stages at their exact boundaries, grease, spiders' shadows, ray and
// warning sprites, the final boss's own tiles, falling rocks, sparks and
// the level's lights; and the pools they fill, in a test App on the
// scripted fixture levels.
#include "client/render_campaign/marks_look.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/records/app_state.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "core/campaign/bosses/brain.hpp"
#include "core/campaign/bosses/falso_coracao.hpp"
#include "core/campaign/level_fixtures.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
namespace rc = kestrova::client::render_campaign;
using client::AppState;
using Level = client::settings::EffectsLevel;

TEST(FloorMarks, CountdownStagesAtTheirExactBoundaries) {
    struct Case {
        std::uint32_t left, total, stages, stage;
    };
    // Six stages of 120 are 20 steps each: 101 left is still stage 0 and 100 begins stage 1. Three
    // stages are cut differently, as 40 of 60 still belongs to the first. With nothing left the
    // answer is the number of stages, one past the last, so a caller can't use it as a frame
    // unchecked. More time left than the total counts as the start, and a total of 0 doesn't
    // divide.
    const Case cases[] = {
        {120, 120, 6, 0}, {101, 120, 6, 0}, {100, 120, 6, 1}, {21, 120, 6, 4}, {20, 120, 6, 5}, {0, 120, 6, 6},
        {60, 60, 3, 0},   {40, 60, 3, 0},   {39, 60, 3, 1},   {24, 60, 3, 1},  {200, 120, 6, 0}, {5, 0, 3, 0},
        {0, 0, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rc::countdown_stage(c.left, c.total, c.stages), c.stage) << c.left << " of " << c.total;

    // Grease dries in three looks that change at 320 and 160 steps left. Both bounds belong to the
    // drier look.
    EXPECT_EQ(rc::grease_sprite(321), 3038u);
    EXPECT_EQ(rc::grease_sprite(320), 3039u);
    EXPECT_EQ(rc::grease_sprite(161), 3039u);
    EXPECT_EQ(rc::grease_sprite(160), 3040u);
    EXPECT_EQ(rc::grease_sprite(0), 3040u);
}

TEST(FloorMarks, ASpidersShadowGrowsThenFlickersBeforeTheDrop) {
    // The arguments are state, timer, length of the warning and game step. The bounds for a
    // warning of 60 are those of the three-stage countdown: 40 is still the first size, 39 the
    // second.
    for (std::uint16_t t = 40; t <= 60; ++t) EXPECT_EQ(rc::spider_sprite(12, t, 60, 0), 3124u) << t;
    for (std::uint16_t t = 24; t <= 39; ++t) EXPECT_EQ(rc::spider_sprite(12, t, 60, 0), 3125u) << t;
    // Below 24 the shadow changes size every four steps. The beat comes from the game step, not
    // the timer, which stays at 10 throughout this loop.
    for (std::uint32_t step = 0; step < 16; ++step)
        EXPECT_EQ(rc::spider_sprite(12, 10, 60, step), step % 8 < 4 ? 3125u : 3126u) << step;
    // State 13 is the fall itself: the largest shadow, whatever the timer says.
    EXPECT_EQ(rc::spider_sprite(13, 50, 60, 0), 3126u);
    EXPECT_EQ(rc::spider_sprite(12, 90, 60, 0), 3124u);  // a timer past the warning: the smallest
}

TEST(FloorMarks, RayAndWhipTilesByStrokeCellAndStep) {
    struct Case {
        rc::RayStroke cell;
        std::uint32_t step, sprite;
    };
    // Read each cell as its index along the ray, then whether it is the end, in a column, at a
    // bend, striking, and part of a whip. The index shifts the frame too: whip cells 0 and 1 take
    // 3322 and 3323 at the same step, so neighbours differ.
    const Case cases[] = {
        // A bent ray striking: the bend blinks every 3 steps, so does the end.
        {{3, false, true, true, true, false}, 0, 2990},
        {{3, false, true, true, true, false}, 3, 2991},
        {{5, true, true, false, true, false}, 3, 2991},
        // The rest cycle through three frames every 2 steps, by direction.
        {{0, false, true, false, true, false}, 0, 2983},
        {{0, false, true, false, true, false}, 2, 2984},
        {{1, false, false, false, true, false}, 2, 2982},
        // The warning: the bend holds, the rest pulse every 6 steps.
        {{3, false, true, true, false, false}, 7, 2991},
        {{0, false, true, false, false, false}, 0, 2988},
        {{0, false, false, false, false, false}, 6, 2987},
        // A cable's whip never bends: a row warns with 3322/3323, a column with 3324/3325.
        {{0, false, false, false, false, true}, 0, 3322},
        {{1, false, false, false, false, true}, 0, 3323},
        {{0, false, true, false, false, true}, 0, 3324},
        {{0, true, true, false, true, true}, 3, 3321},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rc::ray_tile_sprite(c.cell, c.step), c.sprite) << "cell " << c.cell.index << " step " << c.step;
}

// The least a match needs for the boss's marks: campaign mode and a level with a boss in one
// phase. It has no board, so it is of use only to functions that don't look at tiles.
core::Game final_boss(core::BossPhaseKind phase, std::uint16_t ticks, std::uint16_t module = 0) {
    core::Game g;
    g.mode = core::Mode::Campaign;
    core::LevelState level;
    core::BossState boss;
    boss.kind = core::BossKind::MaeKelmita;
    boss.phase.kind = phase;
    boss.phase.ticks = ticks;
    // The module that the Shift phase is about to move is read from this counter.
    boss.counters[5] = module;
    level.boss = boss;
    g.mode_state = std::move(level);
    return g;
}

TEST(FloorMarks, TheFinalBossPaintsItsOwnWarnings) {
    using P = core::BossPhaseKind;
    // The frame follows the diagonal: column 2 and row 3 give 5 % 3 = 2, so 4539.
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Shots, 20), 2, 3), 4537u + (2 + 3) % 3);
    // Phase ticks count down, so a warning starts only when few enough are left: 20 for the shots
    // and 26 for the jet. One tick more and there is nothing to paint.
    EXPECT_FALSE(rc::final_boss_warn_sprite(final_boss(P::Shots, 21), 2, 3));
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Jet, 26), 2, 3), 3430u + 0);
    EXPECT_FALSE(rc::final_boss_warn_sprite(final_boss(P::Jet, 27), 2, 3));
    // Module 5 has a tile of its own on the cells (4, 7) and (4, 8). The other cells take two
    // tiles a module, picked like a chequerboard: (4, 6) is even and gives 4551, and module 3 at
    // (4, 7) is odd and gives 4548.
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 5), 4, 7), 2446u);
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 5), 4, 8), 2446u);
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 5), 4, 6), 4541u + 10 + 0);
    EXPECT_EQ(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 3), 4, 7), 4541u + 6 + 1);
    // Module 0 and module 9 are both outside the range that can be warned of.
    EXPECT_FALSE(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 0), 4, 7));
    EXPECT_FALSE(rc::final_boss_warn_sprite(final_boss(P::Shift, 5, 9), 4, 7));
    EXPECT_FALSE(rc::final_boss_warn_sprite(final_boss(P::Rain, 5), 4, 7));
    core::Game other = final_boss(P::Shots, 1);
    // The same phase and ticks under another boss paint nothing, so the kind has to be checked
    // before the phase. A plain Game without a level must give nothing as well.
    core::mode_as<core::LevelState>(other)->boss->kind = core::BossKind::Perfuratriz;
    EXPECT_FALSE(rc::final_boss_warn_sprite(other, 2, 3));
    EXPECT_FALSE(rc::final_boss_warn_sprite(core::Game{}, 2, 3));
}

TEST(FloorMarks, RocksHangOverTheirCellsOnlyDuringTheRain) {
    using P = core::BossPhaseKind;
    // Takes the match by value, so that each case can be built on the spot and lives until the
    // lift has been worked out.
    const auto lift = [](core::Game g) { return rc::rock_lift(*core::mode_as<core::LevelState>(g)); };
    EXPECT_FALSE(lift(final_boss(P::Rain, 26)));
    // The height is 3.75 units for each tick above 26, plus 2: 27 gives 5.75 and 50 gives 92.
    // Using -1 for an empty answer makes a missing rock fail the comparison instead of being read.
    EXPECT_FLOAT_EQ(lift(final_boss(P::Rain, 27)).value_or(-1), 5.75f);
    EXPECT_FLOAT_EQ(lift(final_boss(P::Rain, 50)).value_or(-1), 3.75f * 24 + 2);
    EXPECT_FALSE(lift(final_boss(P::Rain, 51)));
    core::Game drill = final_boss(P::Rain, 24);
    core::mode_as<core::LevelState>(drill)->boss->kind = core::BossKind::Perfuratriz;
    // The drill's rocks land at the end of its rain rather than 26 ticks before it: 24 ticks left
    // already give the full 92.
    EXPECT_FLOAT_EQ(lift(drill).value_or(-1), 92);
    core::mode_as<core::LevelState>(drill)->boss->phase.ticks = 25;
    EXPECT_FALSE(lift(drill));
    EXPECT_FALSE(lift(final_boss(P::Stunned, 10)));
}

TEST(FloorMarks, ASparkRunsAlongTheSwitchsRowThenTheDoorsColumn) {
    core::DoorOpening d;
    d.switch_col = 1, d.switch_row = 9, d.door_col = 4, d.door_row = 9, d.delay = 30;
    // Holds the door by reference, so the changes made to it between the checks below take effect
    // in the next call.
    const auto at = [&](std::uint16_t count) {
        d.count = count;
        return rc::spark_point(d);
    };
    // Column 1 is drawn at 1 * 16 + 8 = 24 and row 9 at -(9 * 16 + 8) = -152.
    EXPECT_FLOAT_EQ(at(0)[0], 24);  // the first frame stands on the switch
    EXPECT_FLOAT_EQ(at(0)[1], -152);
    // Half of the 30 steps over the 48 units to column 4: 24 + 24.
    EXPECT_FLOAT_EQ(at(15)[0], 48);
    EXPECT_FLOAT_EQ(at(15)[1], -152);
    d.door_col = 1, d.door_row = 3;  // one column
    EXPECT_FLOAT_EQ(at(15)[0], 24);
    EXPECT_FLOAT_EQ(at(15)[1], -104);
    d.door_col = 4, d.door_row = 7;  // a corner: 48 units along, then 32 up
    // The way is 80 units long in all. After 15 of 30 steps the spark has gone 40, still on the
    // switch's row; after 24 it has gone 64, which is the 48 along and 16 up.
    EXPECT_FLOAT_EQ(at(15)[0], 64);
    EXPECT_FLOAT_EQ(at(15)[1], -152);
    EXPECT_FLOAT_EQ(at(24)[0], 72);
    EXPECT_FLOAT_EQ(at(24)[1], -152 + 16);
}

// A board of 15 by 13 floor cells with the drill in the middle, facing left, and five marked cells
// in row 2. The ring test takes the same match and turns its boss into the false heart.
core::Game drill_level(core::BossPhaseKind phase, std::uint16_t ticks, std::uint16_t total) {
    core::Game g;
    g.width = 15, g.height = 13;
    // Tiles and flames are looked up by the same cell index, so both lists need width times height
    // entries.
    g.tiles.assign(15 * 13, core::floor_tile());
    g.flames.assign(15 * 13, core::Flame{});
    g.mode = core::Mode::Campaign;
    core::LevelState level;
    core::BossState boss;
    boss.kind = core::BossKind::Perfuratriz;
    boss.x = 7 * 256 + 128, boss.y = 6 * 256 + 128;
    boss.phase.kind = phase;
    boss.phase.ticks = ticks, boss.phase.total = total;
    boss.phase.dir = core::Dir::Left;
    for (std::int32_t i = 0; i < 5; ++i) boss.cells.push_back({1 + i, 2});
    level.boss = boss;
    g.mode_state = std::move(level);
    return g;
}

TEST(FloorMarks, TheBossWarnsOfTheCellsItIsAboutToStrike) {
    using P = core::BossPhaseKind;
    std::vector<rc::TileLook> tiles;
    core::WarningCells warning;
    // The list and the scratch cells are used again for every call, so this also checks that
    // warn_tiles starts its list afresh: the rain gives five tiles each time, not five more.
    const auto warn = [&](core::Game g) {
        rc::warn_tiles(g, *core::mode_as<core::LevelState>(g), warning, tiles);
        return tiles;
    };
    // The rain's cells, by the stage of its countdown; no arrows.
    for (const auto& [ticks, sprite] : std::vector<std::pair<std::uint16_t, std::uint32_t>>{{60, 2690}, {30, 2691}, {1, 2692}}) {
        const auto t = warn(drill_level(P::Rain, ticks, 60));
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[0].sprite, sprite) << ticks;
        // The first marked cell is column 1, row 2. Its tile is centred at 24 across but placed by
        // its lower edge, -16 * 3 = -48.
        EXPECT_FLOAT_EQ(t[0].x, 24);
        EXPECT_FLOAT_EQ(t[0].y, -48);
        EXPECT_FLOAT_EQ(t[0].z, 2.55f);
    }
    // A charge's lane: arrows along the way it will run, rippling by column.
    const auto lane = warn(drill_level(P::Warn, 30, 60));
    ASSERT_FALSE(lane.empty());
    for (const rc::TileLook& t : lane) {
        EXPECT_GE(t.sprite, 2698u);
        EXPECT_LE(t.sprite, 2699u);
    }
    // The boss is in the middle of these phases too, but neither is about to strike a cell.
    EXPECT_TRUE(warn(drill_level(P::Crouch, 30, 60)).empty());
    EXPECT_TRUE(warn(drill_level(P::Stunned, 30, 60)).empty());
}

// The false heart's beat: a ring of radius 3 cells whose strike is at beat
// step 60; its cells read "coming" until 46 steps before, then "close",
// "crossing" for 3 steps after, then "crossed".
TEST(FloorMarks, TheHeartsRingsWarnTheCellsTheyWillCross) {
    core::Game g = drill_level(core::BossPhaseKind::Beat, 100, 100);
    core::BossState& heart = *core::mode_as<core::LevelState>(g)->boss;
    heart.kind = core::BossKind::FalsoCoracao;
    heart.w = 5, heart.h = 4;
    heart.x = 7 * 256 + 128, heart.y = 2 * 256;
    // The third value is the tag, changed below as the beat goes on, and the last is the beat step
    // of the strike.
    heart.markers = {{30, 0, 1, 60}};
    heart.cells.clear();
    // The cells of the grid the ring crosses, and one it does not.
    core::GridCell off{-1, -1};
    for (std::int32_t r = 0; r < 13; ++r)
        for (std::int32_t c = 0; c < 15; ++c) {
            // A status of 2 means that the ring does not cross this cell. All cells with another
            // status go to the heart, and one from below row 8 is kept aside.
            if (core::ring_warning_at(heart, c, r).status != 2) heart.cells.push_back({c, r});
            else if (off.col < 0 && r > 8) off = {c, r};
        }
    ASSERT_FALSE(heart.cells.empty());
    ASSERT_GE(off.col, 0);
    // Added on purpose, so that there is a cell the warnings have to leave out.
    heart.cells.push_back(off);
    std::vector<rc::TileLook> tiles;
    core::WarningCells warning;
    struct Row {
        std::uint16_t step;  // into the beat
        std::uint32_t ring;
    };
    // The steps lie on both sides of each change: 14 is 46 before the strike and still "coming",
    // 15 is "close", 60 to 63 are "crossing" and 64 is "crossed".
    for (const Row r : {Row{14, 4559}, {15, 4560}, {59, 4560}, {60, 4561}, {63, 4561}, {64, 4562}}) {
        // The phase counts down from 100, so step 14 into the beat is 86 ticks left.
        heart.phase.ticks = static_cast<std::uint16_t>(100 - r.step);
        heart.markers[0].tag = r.step < 60 ? 1 : 2;
        rc::warn_tiles(g, *core::mode_as<core::LevelState>(g), warning, tiles);
        // One tile fewer than the heart has cells, because the cell outside the ring gets none.
        ASSERT_EQ(tiles.size(), heart.cells.size() - 1) << "the warned cells are the ring's: " << r.step;
        for (const rc::TileLook& t : tiles) EXPECT_EQ(t.sprite, r.ring) << r.step;
    }
}

// A small App with the render plugin and the resources put in beside it. Nothing here steps the
// match, so clocks, timers and lists set by a test stay as they are until the test changes them.
class LevelMarks : public core::testing::FixtureLevels {
  protected:
    void SetUp() override {
        // The state and the resources are in place before the plugin is added, and the first frame
        // runs only in start(), once there is a match.
        app.init_state(AppState::InGame);
        app.insert_resource(client::assets::GameAssets{});
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::session::Interp{});
        app.insert_resource(client::session::FrameEvents{});
        app.insert_resource(client::camera::Lighting{});
        app.add_plugin(rc::plugin);
    }
    engine::World& world() { return app.world(); }
    void start(std::string_view id, std::uint8_t humans = 1) {
        world().insert_resource(client::session::Match{core::testing::level_match(id, humans), std::nullopt, 1});
        frame();
    }
    void frame() {
        // The plugin adds its lights to the list and nothing else in this App empties it. Without
        // the clear, the counts would grow with every frame.
        world().resource_mut<client::camera::Lighting>()->lights.clear();
        app.update();
    }
    void effects(Level level) { world().resource_mut<client::settings::Settings>()->effects = level; }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    const std::vector<client::camera::Light>& lights() { return world().resource<client::camera::Lighting>().lights; }
    // Counts the entities of a pool that are on show. The pool's size itself doesn't matter, as
    // the unused ones are hidden.
    template <typename Marker>
    std::size_t visible() {
        std::size_t n = 0;
        world().query<const Marker, const er::Visibility>().each(
            [&](const Marker&, const er::Visibility& v) { n += v != er::Visibility::Hidden ? 1 : 0; });
        return n;
    }
    // An enemy's kind is its index in the loaded definitions, so it depends on the campaign in use
    // and has to be looked up by key. An unknown key fails the test and gives 0, so that the test
    // can go on.
    std::uint8_t kind(std::string_view key) {
        const auto defs = core::loaded_enemies(core::campaign_data());
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (defs[i].id == key) return static_cast<std::uint8_t>(i);
        ADD_FAILURE() << key;
        return 0;
    }
    engine::App app;
};

TEST_F(LevelMarks, TheElevatorAndTheExitsGlow) {
    start("ondas");
    ASSERT_EQ(lights().size(), 1u);  // the level's switch, not hit: red
    EXPECT_EQ(lights()[0].color, (std::array<float, 3>{1.0f, 0.35f, 0.3f}));
    // Takes away the switch's light, so that the first light in the list is the elevator's.
    level().switches.clear();
    frame();
    EXPECT_TRUE(lights().empty());
    struct Case {
        std::uint16_t clock;
        std::uint32_t step;
        float radius, intensity;
    };
    // The radius grows from 26 by 20 over 300 steps and the intensity from 0.3 by 0.5. At game
    // step 4 the glow is in its dimmer beat, at 0.6 of that: 0.3 becomes 0.18 and 0.798 becomes
    // 0.479.
    for (const Case c : {Case{0, 0, 26, 0.3f}, Case{0, 4, 26, 0.18f}, Case{299, 0, 26 + 20 * 299 / 300.0f, 0.798333f},
                         Case{299, 4, 26 + 20 * 299 / 300.0f, 0.479f}}) {
        level().elevator_steps = c.clock;
        game().total_steps = c.step;
        frame();
        ASSERT_EQ(lights().size(), 1u) << c.clock;
        EXPECT_NEAR(lights()[0].radius, c.radius, 1e-3) << c.clock;
        EXPECT_NEAR(lights()[0].intensity, c.intensity, 1e-3) << c.clock;
        EXPECT_FLOAT_EQ(lights()[0].x, 3 * 16 + 8);
    }
    // The count has run out at 300, so the glow ends there; 299 above is the last step that has
    // it.
    level().elevator_steps = 300;
    frame();
    EXPECT_TRUE(lights().empty());
    // Open exits: the alternate one only once revealed, in mint.
    level().exits_open = true;
    frame();
    ASSERT_EQ(lights().size(), 1u);
    // The exits are already open here, so revealing the alternate one is what adds the second
    // light.
    level().alt_revealed = true;
    frame();
    ASSERT_EQ(lights().size(), 2u);
    EXPECT_EQ(lights()[1].color, (std::array<float, 3>{0.32f, 1.0f, 0.82f}));
    effects(Level::Minimal);
    frame();
    EXPECT_TRUE(lights().empty());
}

TEST_F(LevelMarks, SparksRunToTheDoorAndLightTheWay) {
    start("interruptores");
    level().doors.clear();
    // The last two numbers are the delay and the count. These five have gone 0 to 4 of 40 steps,
    // so all of them are still on their way.
    for (int i = 0; i < 5; ++i) level().doors.push_back({13, 9, 1, 9, 40, static_cast<std::uint16_t>(i)});
    level().doors.push_back({13, 9, 1, 9, 40, 40});  // arrived: no spark
    frame();
    // Five sparks are running but four are shown, as that is all the pool holds. The lights keep
    // to the same four.
    EXPECT_EQ(visible<rc::DoorSpark>(), 4u);
    std::size_t spark_lights = 0;
    // The switches are lit as well; a radius of 34 tells the sparks' lights from theirs.
    for (const auto& l : lights()) spark_lights += l.radius == 34 ? 1 : 0;
    EXPECT_EQ(spark_lights, 4u);
    // Two switches, not hit yet: red.
    ASSERT_EQ(level().switches.size(), 2u);
    EXPECT_EQ(lights().back().color, (std::array<float, 3>{1.0f, 0.35f, 0.3f}));
    effects(Level::Minimal);
    frame();
    EXPECT_TRUE(lights().empty());
    // Minimal takes the lights away but not the sparks, which show the player that a door is about
    // to open.
    EXPECT_EQ(visible<rc::DoorSpark>(), 4u);
}

TEST_F(LevelMarks, GreaseDriesAndAFallenPlayerLeavesNoSlideMark) {
    start("bicho-lesma");
    level().grease.clear();
    // One patch for each of the three looks, as the changes come at 320 and 160.
    for (std::uint16_t left : {400, 200, 100}) level().grease.push_back({{3, 3}, left, 0});
    level().greased[0] = 30;
    frame();
    EXPECT_EQ(visible<rc::GreaseTile>(), 3u);
    EXPECT_EQ(visible<rc::SlideMark>(), 1u);
    // The time left on the slide is not touched, so the mark must go because the player has
    // fallen.
    game().players[0].alive = false;
    frame();
    EXPECT_EQ(visible<rc::SlideMark>(), 0u);
    // More patches than the pool: the first 64 drawn.
    level().grease.assign(70, {{3, 3}, 100, 0});
    frame();
    EXPECT_EQ(visible<rc::GreaseTile>(), 64u);
}

TEST_F(LevelMarks, FoeMarksFillTheirPoolAndNoMore) {
    start("bicho-nuvem");
    ASSERT_FALSE(level().enemies.empty());
    // A copy, because assign must not be given a reference to an element of the very list it
    // replaces.
    const core::Enemy cloud = level().enemies[0];
    level().enemies.assign(24, cloud);
    for (core::Enemy& e : level().enemies) e.kind = kind("nuvem"), e.state = 21;
    frame();
    EXPECT_EQ(visible<rc::FoeMark>(), 24u);
    std::vector<rc::FoeMarkLook> marks;
    // Also a copy, so the crowd goes only to the function below and not to the running App.
    core::LevelState many = level();
    many.enemies.resize(49, many.enemies[0]);
    rc::foe_marks(game(), many, core::loaded_enemies(core::campaign_data()), marks);
    // The list itself has no upper limit; the cut to 48 is made where the pool is filled.
    EXPECT_EQ(marks.size(), 49u);  // the pool of 48 leaves the last out
    // A stowaway about to jump marks where it lands; a cloud warning fades in.
    core::Enemy e = cloud;
    e.kind = kind("clandestino"), e.state = 18, e.target_col = 5, e.target_row = 6, e.timer = 0;
    many.enemies = {e};
    rc::foe_marks(game(), many, core::loaded_enemies(core::campaign_data()), marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].sprite, 3126u);
    EXPECT_FLOAT_EQ(marks[0].x, 5 * 16 + 8);
    // The mark is placed by the lower edge of row 6, one row further down than 6 * 16. Its column
    // is centred, at 88.
    EXPECT_FLOAT_EQ(marks[0].y, -16 * 7);
    // Without definitions a kind can't be told, so there is no mark, and the one from the call
    // before is gone from the list.
    rc::foe_marks(game(), many, {}, marks);
    EXPECT_TRUE(marks.empty());
}

TEST_F(LevelMarks, AnEchoMarksAsManyStepsAsItsTrailHolds) {
    start("bicho-eco");
    ASSERT_FALSE(level().enemies.empty());
    const auto defs = core::loaded_enemies(core::campaign_data());
    core::Enemy& e = level().enemies[0];
    e.state = 0;
    ASSERT_LT(e.kind, defs.size());
    // The echo walks this many steps behind, so only the part of the trail longer than that can be
    // marked.
    const std::size_t lag = defs[e.kind].atraso;
    std::vector<rc::FoeMarkLook> marks;
    for (const auto& [extra, expected] : std::vector<std::pair<std::size_t, std::size_t>>{{10, 0}, {30, 2}, {80, 4}}) {
        auto& history = level().histories[0];
        history.clear();
        // Each step is a sixteenth of a cell to the right along row 3. Ten steps more than the lag
        // are too few for a mark, thirty give two and eighty give four.
        for (std::size_t i = 0; i < lag + extra; ++i)
            history.push_back({static_cast<std::int32_t>(256 + 16 * i), 3 * 256 + 128});
        rc::foe_marks(game(), level(), defs, marks);
        std::size_t echo = 0;
        for (const auto& m : marks) echo += m.sprite >= 3607 && m.sprite <= 3609;
        ASSERT_EQ(echo, expected) << extra;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            // Each further mark is fainter: 0.7, 0.55, 0.4 and 0.25 for four of them.
            EXPECT_FLOAT_EQ(marks[i].opacity, 0.7f - 0.15f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(marks[i].z, 2.56f);
        }
    }
}

TEST_F(LevelMarks, WaveMarksCountDownThroughSixStages) {
    start("ondas");
    level().pending_waves.clear();
    core::PendingWave w;
    w.spawns = {{{5, 5}, 0}, {{6, 5}, 0}};
    // The countdown is what is left, and `spare` the whole length it is measured against.
    w.countdown = 120, w.spare = 120;
    level().pending_waves.push_back(w);
    frame();
    EXPECT_EQ(visible<rc::WaveMark>(), 2u);
    std::vector<rc::TileLook> list;
    for (const auto& [left, sprite] : std::vector<std::pair<std::uint16_t, std::uint32_t>>{
             {120, 2780}, {101, 2780}, {100, 2781}, {20, 2785}, {1, 2785}}) {
        // 120 steps in six stages of 20: 101 is still the first tile, 100 the second, and 20 down
        // to 1 the sixth, 2785. The list is filled anew each time and keeps one mark for each
        // spawn.
        level().pending_waves[0].countdown = left;
        rc::wave_marks(level(), list);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].sprite, sprite) << left;
    }
}

TEST_F(LevelMarks, AWaveIsAnnouncedWithTheLengthOfItsNotice) {
    core::Game g = core::testing::level_match("ondas");
    // Gives the level up to three steps to announce its first wave and stops at the first one,
    // before the countdown has run far.
    for (int i = 0; i < 3 && core::mode_as<core::LevelState>(g)->pending_waves.empty(); ++i) core::testing::advance(g);
    const auto& waves = core::mode_as<core::LevelState>(g)->pending_waves;
    ASSERT_FALSE(waves.empty());
    // The marks divide by this length. With 0 they would stay at the first stage until the wave
    // arrived.
    EXPECT_GT(waves[0].spare, 0);
    EXPECT_GE(waves[0].spare, waves[0].countdown);
}

TEST_F(LevelMarks, AStunnedBossIsLitBehindTheWayItFaces) {
    start("ondas");
    core::BossState boss;
    boss.x = 5 * 256 + 128, boss.y = 5 * 256 + 128;
    boss.phase.kind = core::BossPhaseKind::Stunned;
    boss.facing = core::Dir::Left;
    level().boss = boss;
    // Leaves the boss as the only thing to light, so the single light below must be its own.
    level().switches.clear();
    std::vector<client::camera::Light> out;
    rc::level_lights(game(), level(), core::loaded_enemies(core::campaign_data()), out);
    ASSERT_EQ(out.size(), 1u);
    // The boss faces left, so behind it is to the right: its centre at 88 plus one cell of 16
    // gives 104. The height is the boss's own, -88.
    EXPECT_FLOAT_EQ(out[0].x, (5 * 256 + 128) / 16.0f + 16);
    EXPECT_FLOAT_EQ(out[0].y, -(5 * 256 + 128) / 16.0f);
    EXPECT_FLOAT_EQ(out[0].radius, 44);
}

}  // namespace
