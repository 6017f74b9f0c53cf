// The boss looks in the whole program, headless, on the fixture campaign's
// hunt level with a scripted boss record: pictures of each look in each of
// its phases and of the HUD card with every portrait, for looking at by eye.
// Skipped unless KESTROVA_RENDER_SHOTS names a folder; KESTROVA_RENDER_SHOTS_BOSS
// keeps to one boss kind (its name, as "MariaFumaca").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "client/app/app.hpp"
#include "client/campaign_fixture.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/run/trial_match.hpp"
#include "core/game/boss_state.hpp"
#include "core/game/level_state.hpp"
#include "core/game/tile.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace er = kestrova::engine::render;
using K = core::BossPhaseKind;
using core::BossKind;
using core::Dir;
using kestrova::testing::FixtureCampaign;

// Runs the whole client headless around a single scripted boss. The constructor brings the program
// into the level and then stops the clock. After that, show edits the boss record and draws
// frames, and shot writes a picture of what show left. Call them in that order, since shot takes
// whatever the record says at that moment.
struct BossProgram {
    engine::App application;
    engine::World& world() { return application.world(); }

    // The order here matters: the clock is made manual before the first update, the board and the
    // boss are finished before the match is handed to the world, and the clock is stopped only
    // after the banner has played. The checks are EXPECT ones because GoogleTest's ASSERT macros
    // return from the function, which a constructor does not allow; a missing game therefore ends
    // in a plain return.
    explicit BossProgram(core::BossState boss) {
        app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // One fixed timestep per update ties simulation to frames, so the run depends on the
        // number of updates and not on how fast the machine is.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        application.update();
        const auto stage = kestrova::testing::campaign_stage_index("caverna");
        EXPECT_TRUE(stage);
        // When the stage is not found, value_or(0) lets this line still run, with the failure
        // already recorded by the expectation above.
        std::optional<core::Game> game = core::trial_stage_match(stage.value_or(0), 1, 0, 3);
        EXPECT_TRUE(game);
        if (!game) return;
        game->phase = core::Phase::playing();
        // This points into the local game, so every change made through it has to come before the
        // match is moved into the world below.
        auto* level = core::mode_as<core::LevelState>(*game);
        // An open floor around the boss, so nothing of the level stands in front of it.
        for (std::int32_t r = 3; r <= 10; ++r)
            for (std::int32_t c = 2; c <= 12; ++c) game->tiles[std::size_t(r * game->width + c)] = core::floor_tile();
        // The hunt's creatures stay, held still: without them the level is won.
        level->boss = std::move(boss);
        // Takes the game over by move. From here on the match is reached through game() and
        // boss(), and the local game and level are not to be used again.
        world().insert_resource(client::session::Match{std::move(*game), std::nullopt, 1});
        world().resource_mut<client::settings::Settings>()->effects = client::settings::EffectsLevel::High;
        // This only queues the change of state; the updates that follow carry it out, so the match
        // has to be in the world already.
        engine::set_next_state(world(), client::AppState::InGame);
        // Past the start's banner, a step a frame.
        for (int i = 0; i < 150; ++i) application.update();
        // From here on no step runs: the pictures show the records as scripted.
        world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::millis(0);
    }
    // Bypassing change detection lets the test rewrite the match without marking the resource as
    // changed, so an edit by itself does not look like a newly inserted match. The reference
    // belongs to the world's resource, so fetch it again for each use and do not keep it across
    // updates.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Needs the running game to be in the level mode and to hold a boss. Neither is checked here,
    // so it may only be called once the constructor has put the match in place.
    core::BossState& boss() { return *core::mode_as<core::LevelState>(game())->boss; }
    // Applies one pose. The edit gets the record as the previous pose left it, not a fresh one, so
    // a pose only has to name what differs from the one before, and has to undo whatever must not
    // carry over.
    void show(const std::function<void(core::BossState&)>& edit) {
        core::BossState b = boss();
        edit(b);
        boss() = b;
        // With the clock stopped no step advances this count, so it is moved by hand. Each pose is
        // drawn 7 steps after the one before it; the tenth pose of a run stands 70 steps further
        // on than the start.
        game().total_steps += 7;
        application.update();
        application.update();
    }
    // Asks for the picture and then runs one more frame, so that the request is handled before the
    // next show changes the record.
    void shot(const std::filesystem::path& file) {
        er::screenshot(world(), file.string());
        application.update();
    }
};

// Fixes the environment for both tests, so that a developer's own shell settings do not change the
// size or the content of the pictures.
class BossShots : public kestrova::testing::DataFolderTest {
  protected:
    // The base class sets up its data folder first. The switches are set here, before a test body
    // builds its program, because the program is built inside the test.
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        // One window size for every run keeps the pictures comparable with each other.
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TUTORIAL", "0");
    }
    // A member and not a local of SetUp, so that the switches live as long as the test does.
    kestrova::testing::ScopedSwitches env_;
};

// The record every look starts from: a healthy boss in the middle of the cleared floor, which
// spans columns 2 to 12 and rows 3 to 10. The size is in cells and differs by kind, while the
// position is the same for all of them; looks that belong elsewhere move the boss in a pose of
// their own.
core::BossState at_centre(BossKind kind, std::int32_t w, std::int32_t h) {
    core::BossState b;
    b.kind = kind;
    // No pose touches the hit points. The hurt pictures come from hits and invulnerable, and the
    // dying ones from the phase alone.
    b.hp = b.hp_max = 5;
    b.w = w, b.h = h;
    // Positions count 256 to a cell, and the added 128 is half a cell. Column 7 gives 7 * 256 +
    // 128 = 1920, the middle of that column.
    b.x = 7 * 256 + 128;
    b.y = 6 * 256 + 128;
    b.phase = {K::Roam, 0, 0};
    // Well into the stage. Poses that show a stage just begun write a small number such as 20 here
    // instead, together with the new stage.
    b.stage_steps = 200;
    return b;
}

// One picture: the name goes into the file name, so it has to be unique within its look or the
// later picture would land on the earlier one's path.
struct Pose {
    const char* name;
    // Changes the record left by the previous pose. An empty body pictures that record as it is,
    // which the first pose of several looks uses to show the starting record.
    std::function<void(core::BossState&)> edit;
};

// Shorthand for a phase record. The ticks are what is left and not what has passed: bulge is 40 of
// 60, and bulge-late, further into the same phase, is 10 of 60. Leaving both out gives a phase
// with no time on it, as in the charge.
core::BossPhase phase(K k, std::uint16_t ticks = 0, std::uint16_t total = 0) { return {k, ticks, total}; }

// Writes one picture for each pose of each chosen look. Nothing is compared with a stored image;
// the expectations only cover getting the level started.
TEST_F(BossShots, EachLookInEachPhase) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // The skip returns from the test at once, so the path below is never built from a null
    // pointer.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "boss-looks";
    // Makes missing parent folders too, and accepts a folder that is already there, so a second
    // run writes into the same place.
    std::filesystem::create_directories(dir);
    // Makes an edit that turns the boss, setting facing and heading together so that the two
    // agree. The direction is copied into the returned edit, which can therefore be stored as a
    // pose by itself, as side-right does, or called at once inside a longer edit.
    const auto facing = [](Dir d) { return [d](core::BossState& b) { b.facing = b.heading = d; }; };
    // Fills the marked cells with columns 3, 5, 7, 9 and 11 of row 9, below the boss. The list is
    // cleared first, so calling it again does not pile up duplicates. The cells then stay in the
    // record until a later pose clears or replaces them.
    const auto cells = [](core::BossState& b) {
        b.cells.clear();
        for (int c = 3; c <= 11; c += 2) b.cells.push_back({c, 9});
    };
    // All the pictures of one kind, with its size in cells. The poses run from first to last on
    // one program, so their order is part of their meaning.
    struct Look {
        BossKind kind;
        std::int32_t w, h;
        std::vector<Pose> poses;
    };
    // Before moving, adding or removing a pose, read the ones around it, because fields carry
    // over. In the first look, charge-right turns the boss right, stunned changes only facing to
    // down and so leaves the heading right, hit sets invulnerable to 85, and dying has to put it
    // back to 0. Poses that capture by reference use the two helpers above, which outlive this
    // table.
    const Look looks[] = {
        {BossKind::Perfuratriz, 3, 3,
         {{"intro", [](core::BossState& b) { b.phase = phase(K::Intro, 30); }},
          {"aim-down", [](core::BossState& b) { b.phase = phase(K::Aim, 20); }},
          {"aim-up", [&](core::BossState& b) { b.phase = phase(K::Aim, 20), facing(Dir::Up)(b); }},
          {"warn-left", [&](core::BossState& b) { b.phase = phase(K::Warn, 20, 40), facing(Dir::Left)(b); }},
          {"charge-right", [&](core::BossState& b) { b.phase = phase(K::Charge), facing(Dir::Right)(b); }},
          {"stunned", [](core::BossState& b) { b.phase = phase(K::Stunned, 60, 120), b.facing = Dir::Down; }},
          {"hit", [](core::BossState& b) { b.phase = phase(K::Stunned, 60, 120), b.invulnerable = 85; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 120), b.invulnerable = 0; }},
          {"dying-fading", [](core::BossState& b) { b.phase = phase(K::Dying, 30); }}}},
        {BossKind::Estopim, 1, 1,
         {{"standing", [](core::BossState&) {}},
          {"walking-side", [&](core::BossState& b) { b.x += 60, facing(Dir::Right)(b); }},
          {"running-up", [&](core::BossState& b) { b.x += 60, b.counters[3] = 1, facing(Dir::Up)(b); }},
          {"intro-smoke", [](core::BossState& b) { b.x -= 60, b.counters[3] = 0, b.phase = phase(K::Intro, 140); }},
          {"intro-laugh", [](core::BossState& b) { b.phase = phase(K::Intro, 110); }},
          {"plant-down", [&](core::BossState& b) { b.phase = phase(K::Plant, 20), facing(Dir::Down)(b); }},
          {"plant-left", [&](core::BossState& b) { b.phase = phase(K::Plant, 20), facing(Dir::Left)(b); }},
          {"laugh", [](core::BossState& b) { b.phase = phase(K::Laugh, 30); }},
          {"reeling", [](core::BossState& b) { b.phase = phase(K::Dizzy, 80), b.invulnerable = 85, b.hits = 1; }},
          {"dizzy", [](core::BossState& b) { b.invulnerable = 50; }},
          {"vanish", [](core::BossState& b) { b.phase = phase(K::Vanish, 30, 60), b.invulnerable = 0; }},
          {"coming-back", [](core::BossState& b) { b.counters[5] = 20, b.spot = core::GridCell{3, 8}; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 140), b.spot.reset(); }},
          {"dying-late", [](core::BossState& b) { b.phase = phase(K::Dying, 60); }}}},
        {BossKind::Drusa, 3, 3,
         {{"front", [](core::BossState&) {}},
          {"back-walking", [&](core::BossState& b) { b.counters[3] = 9, facing(Dir::Up)(b); }},
          {"side-left", [&](core::BossState& b) { b.counters[3] = 0, facing(Dir::Left)(b); }},
          {"side-right", facing(Dir::Right)},
          {"intro-falling", [](core::BossState& b) { b.phase = phase(K::Intro, 110); }},
          {"intro-landed", [&](core::BossState& b) { b.phase = phase(K::Intro, 40), facing(Dir::Down)(b); }},
          {"claw", [](core::BossState& b) { b.phase = phase(K::Claw, 10, 60); }},
          {"slam", [&](core::BossState& b) { b.phase = phase(K::Slam, 8, 16); }},
          {"rest", [](core::BossState& b) { b.phase = phase(K::Rest, 100, 200); }},
          {"spin-warn", [](core::BossState& b) { b.phase = phase(K::SpinWarn, 40, 90); }},
          {"spin", [](core::BossState& b) { b.phase = phase(K::Spin, 40, 90); }},
          {"shards", [&](core::BossState& b) { b.phase = phase(K::Shards, 50, 60), cells(b); }},
          {"crystals", [](core::BossState& b) { b.phase = phase(K::Roam), b.counters[5] = 48; }},
          {"hurt", [](core::BossState& b) { b.counters[5] = 0, b.hits = 1, b.invulnerable = 80; }},
          {"enraged", [](core::BossState& b) { b.invulnerable = 0, b.stage = 1, b.stage_steps = 20; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 150), b.stage_steps = 200; }},
          {"dying-heap", [](core::BossState& b) { b.phase = phase(K::Dying, 50); }}}},
        {BossKind::Mandibula, 7, 3,
         {{"calm", [](core::BossState&) {}},
          {"chewing-throat", [](core::BossState& b) { b.stage_steps = 10, b.counters[1] = 12; }},
          {"intro", [](core::BossState& b) { b.phase = phase(K::Intro, 100), b.counters[1] = 0; }},
          {"intro-opening", [](core::BossState& b) { b.phase = phase(K::Intro, 42); }},
          {"gape", [](core::BossState& b) { b.phase = phase(K::Gape, 10, 40); }},
          {"maw", [](core::BossState& b) { b.phase = phase(K::Maw, 60, 90); }},
          {"maw-bomb", [](core::BossState& b) { b.markers.push_back({7, 5, 0, 12}); }},
          {"bite-coming", [&](core::BossState& b) { b.phase = phase(K::Roam), b.markers.clear(), cells(b), b.counters[5] = 9; }},
          {"bitten", [](core::BossState& b) { b.counters[5] = 0, b.counters[3] = 48; }},
          {"hurt", [](core::BossState& b) { b.counters[3] = 0, b.hits = 1, b.invulnerable = 84; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 150), b.invulnerable = 0; }},
          {"dying-wreck", [](core::BossState& b) { b.phase = phase(K::Dying, 60); }}}},
        {BossKind::CupimRei, 3, 3,
         {{"burrow", [](core::BossState& b) { b.phase = phase(K::Burrow); }},
          {"intro-mound", [](core::BossState& b) { b.phase = phase(K::Intro, 130); }},
          {"intro-emerging", [](core::BossState& b) { b.phase = phase(K::Intro, 108); }},
          {"intro-out", [](core::BossState& b) { b.phase = phase(K::Intro, 40); }},
          {"bulge", [&](core::BossState& b) { b.phase = phase(K::Bulge, 40, 60), cells(b); }},
          {"bulge-late", [](core::BossState& b) { b.phase = phase(K::Bulge, 10, 60); }},
          {"surface-dirt", [](core::BossState& b) { b.cells.clear(), b.phase = phase(K::Surface, 54, 60); }},
          {"surface-walk-left", [&](core::BossState& b) { b.phase = phase(K::Surface, 30, 60), facing(Dir::Left)(b); }},
          {"surface-walk-up", [&](core::BossState& b) { b.phase = phase(K::Surface, 30, 60), facing(Dir::Up)(b); }},
          {"sinking", [&](core::BossState& b) { b.phase = phase(K::Surface, 8, 60), facing(Dir::Down)(b); }},
          {"gnaw-down", [](core::BossState& b) { b.phase = phase(K::Gnaw, 50, 60); }},
          {"gnaw-right", [&](core::BossState& b) { b.phase = phase(K::Gnaw, 50, 60), facing(Dir::Right)(b); }},
          {"crushed-ceiling", [](core::BossState& b) { b.phase = phase(K::Crushed, 30, 40); }},
          {"crushed-dazed", [](core::BossState& b) { b.phase = phase(K::Crushed, 50, 90); }},
          {"hit", [](core::BossState& b) { b.phase = phase(K::Crushed, 80, 90), b.invulnerable = 85; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 150), b.invulnerable = 0; }},
          {"dying-still", [](core::BossState& b) { b.phase = phase(K::Dying, 90); }},
          {"dying-husk", [](core::BossState& b) { b.phase = phase(K::Dying, 60); }},
          {"dying-dust", [](core::BossState& b) { b.phase = phase(K::Dying, 20); }}}},
        {BossKind::MariaFumaca, 1, 1,
         {{"dock", [](core::BossState& b) {
               // The engine on row 6 facing right, four cars behind it along
               // the row and round the corner up column 2.
               b.x = 10 * 256 + 128;
               // The boss stands in column 10 here, so its trail has to begin in column 9,
               // directly behind it.
               b.facing = b.heading = Dir::Right;
               // Five entries for an engine with four cars: the boiler pose later changes the
               // entries from index 1 on and leaves the first alone.
               b.markers.assign(5, core::BossMarker{0, 0, 1, 0});
               // The trail is listed from the cell nearest the engine to the farthest: columns 9
               // down to 2 on row 6 make eight cells, and rows 5 to 3 in column 2 make three more,
               // eleven in all.
               b.trail.clear();
               for (int c = 9; c >= 2; --c) b.trail.push_back({c, 6});
               for (int r = 5; r >= 3; --r) b.trail.push_back({2, r});
               b.phase = phase(K::Dock, 60, 90);
           }},
          {"whistle", [](core::BossState& b) {
               // The cells begin in column 11, one ahead of the engine in column 10, and then turn
               // down the column to row 8.
               b.cells = {{11, 6}, {11, 7}, {11, 8}};
               b.phase = phase(K::Whistle, 40, 90);
           }},
          {"run", [](core::BossState& b) { b.x += 40, b.phase = phase(K::Run, 60, 120); }},
          {"vent-wide", [](core::BossState& b) {
               // Takes back the 40 that the run pose added, so the engine is in the middle of
               // column 10 again, and drops the cells the whistle marked.
               b.x -= 40, b.cells.clear(), b.counters[2] = 2, b.phase = phase(K::Vent, 20, 60);
           }},
          {"cars-burning", [](core::BossState& b) {
               // The phase goes back to the dock's values, so this picture differs from the first
               // one by its stage and not by its phase.
               b.counters[2] = 0, b.phase = phase(K::Dock, 60, 90), b.stage = 1, b.stage_steps = 20;
           }},
          {"bomb-riding", [](core::BossState& b) { b.stage = 0, b.markers.resize(5), b.markers.push_back({2, 0, 0, 60}); }},
          {"facing-down", [](core::BossState& b) {
               // Drops the sixth entry, the bomb added by the pose before, and keeps the engine
               // and its cars.
               b.markers.resize(5);
               b.x = 7 * 256 + 128, b.y = 8 * 256 + 128;
               b.facing = b.heading = Dir::Down;
               b.trail.clear();
               // The engine looks down from row 8, so its trail runs upward from row 7 to row 3. A
               // trail left from the earlier poses would put the cars on the wrong side.
               for (int r = 7; r >= 3; --r) b.trail.push_back({7, r});
           }},
          {"facing-up", [](core::BossState& b) {
               // Only the row changes, the column still being 7 from the pose before. Facing up
               // from row 4, the engine has its trail below it, from row 5 to row 10.
               b.y = 4 * 256 + 128;
               b.facing = b.heading = Dir::Up;
               b.trail.clear();
               for (int r = 5; r <= 10; ++r) b.trail.push_back({7, r});
           }},
          {"boiler", [](core::BossState& b) {
               // Starts at 1 so that the engine's own entry keeps its tag while each car's is set
               // to 0.
               for (std::size_t i = 1; i < b.markers.size(); ++i) b.markers[i].tag = 0;
               b.x = 7 * 256 + 128, b.y = 6 * 256 + 128;
               b.facing = b.heading = Dir::Left;
               b.phase = phase(K::Boiler, 200, 300);
           }},
          {"hurt", [](core::BossState& b) { b.hits = 1, b.invulnerable = 85; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 170), b.invulnerable = 0; }},
          {"dying-glowing", [](core::BossState& b) { b.phase = phase(K::Dying, 150); }},
          {"dying-burst", [](core::BossState& b) { b.phase = phase(K::Dying, 120); }},
          {"dying-thrown", [](core::BossState& b) { b.phase = phase(K::Dying, 90); }},
          {"dying-scrap", [](core::BossState& b) { b.phase = phase(K::Dying, 50); }},
          {"dying-smoke", [](core::BossState& b) { b.phase = phase(K::Dying, 10); }}}},
        {BossKind::Salamandra, 3, 3,
         {{"idle-down", [](core::BossState&) {}},
          {"idle-up", [&](core::BossState& b) { facing(Dir::Up)(b); }},
          {"idle-left", [&](core::BossState& b) { facing(Dir::Left)(b); }},
          {"hot-right", [&](core::BossState& b) { facing(Dir::Right)(b), b.flag = true; }},
          {"intro-falling", [&](core::BossState& b) { facing(Dir::Down)(b), b.flag = false, b.phase = phase(K::Intro, 120); }},
          {"intro-landed", [](core::BossState& b) { b.phase = phase(K::Intro, 60); }},
          {"crouch", [](core::BossState& b) { b.spot = core::GridCell{10, 5}, b.phase = phase(K::Crouch, 40, 75); }},
          {"leap", [](core::BossState& b) { b.phase = phase(K::Leap, 30, 60); }},
          {"land", [](core::BossState& b) { b.spot.reset(), b.phase = phase(K::Land, 20); }},
          {"cold-down", [](core::BossState& b) { b.phase = phase(K::Cold, 100, 200); }},
          {"cold-right", [&](core::BossState& b) { facing(Dir::Right)(b); }},
          {"breath-left", [&](core::BossState& b) { facing(Dir::Left)(b), b.flag = true, b.phase = phase(K::Breath, 50, 110); }},
          {"steam-balls", [&](core::BossState& b) {
               // The cells marked here are not cleared by the next pose, which shows them again
               // under another phase and counter.
               facing(Dir::Down)(b), cells(b), b.phase = phase(K::Steam, 20, 60);
           }},
          {"ball-marks", [](core::BossState& b) { b.flag = false, b.counters[3] = 30, b.phase = phase(K::Pause, 30); }},
          {"heat-hurt", [](core::BossState& b) {
               // Puts the counter of the ball marks back to 0 and turns the flag on again; the
               // dying pose after it turns the flag off and ends the invulnerability.
               b.counters[3] = 0, b.flag = true, b.hits = 1, b.invulnerable = 80, b.phase = phase(K::Heat, 40);
           }},
          {"dying", [](core::BossState& b) { b.flag = false, b.phase = phase(K::Dying, 170), b.invulnerable = 0; }},
          {"dying-collapsed", [](core::BossState& b) { b.phase = phase(K::Dying, 120); }},
          {"dying-slumped", [](core::BossState& b) { b.phase = phase(K::Dying, 90); }},
          {"dying-stone", [](core::BossState& b) { b.phase = phase(K::Dying, 50); }},
          {"dying-heap", [](core::BossState& b) { b.phase = phase(K::Dying, 10); }}}},
        {BossKind::MaoDoPoco, 7, 1,
         {{"calm", [](core::BossState& b) {
               // 256 + 128 = 384 is the middle of row 1, above the cleared floor. The column stays
               // 7 from the starting record.
               b.y = 256 + 128;  // the well at the top of the arena
               // Later poses write to entries 0 and 2 by index, so the list must have all three
               // from the first pose on. The first two stand in the middle of columns 2 and 12 on
               // row 8.
               b.markers = {{2 * 256 + 128, 8 * 256 + 128, 0, 0}, {12 * 256 + 128, 8 * 256 + 128, 0, 0}, {}};
           }},
          {"intro", [](core::BossState& b) { b.phase = phase(K::Intro, 100); }},
          {"stir", [](core::BossState& b) { b.phase = phase(K::Stir, 30, 100); }},
          {"eye-open", [](core::BossState& b) { b.phase = phase(K::Eye, 100, 270); }},
          {"grab-warning", [](core::BossState& b) {
               // This phase holds through all the grab and sweep pictures, up to the hurt pose.
               // What changes between them is the tags, the counters and the places of the
               // markers.
               b.phase = phase(K::Grab, 60, 120);
               // The first marker leaves its place at column 2 for column 6, row 7, with tag 1.
               // The following poses step that tag to 2 for slammed, 3 for rising and 4 for the
               // recoil.
               b.markers[0] = {6 * 256, 7 * 256, 1, 0};
               // Runs down between pictures: 50 is the warning, and 16 in the next pose shows the
               // same grab in flight.
               b.counters[0] = 50;
           }},
          {"grab-flying", [](core::BossState& b) { b.counters[0] = 16; }},
          {"slammed", [](core::BossState& b) { b.markers[0].tag = 2, b.markers[0].timer = 40, b.counters[0] = 36; }},
          {"lying", [](core::BossState& b) { b.counters[0] = 0; }},
          {"rising", [](core::BossState& b) { b.markers[0].tag = 3, b.counters[0] = 12; }},
          {"recoil-burning", [](core::BossState& b) { b.markers[0].tag = 4, b.counters[5] = 40, b.counters[0] = 35; }},
          {"recoil-smoke", [](core::BossState& b) { b.counters[0] = 20; }},
          {"sweep-warning", [](core::BossState& b) {
               // Sends the first marker back to where the calm pose had it, with tag 0, so only
               // the third one is in action during the sweep.
               b.markers[0] = {2 * 256 + 128, 8 * 256 + 128, 0, 0};
               // The sweep starts at column 12 with tag 1; the next pose has it at column 8 on the
               // same row with tag 2.
               b.markers[2] = {12 * 256, 7 * 256, 1, 0};
               b.counters[2] = 10;
           }},
          {"sweeping", [](core::BossState& b) { b.markers[2] = {8 * 256, 7 * 256, 2, 0}; }},
          {"hurt", [](core::BossState& b) { b.markers[2].tag = 0, b.phase = phase(K::Eye, 80, 270), b.hits = 1, b.invulnerable = 80; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 170), b.invulnerable = 0; }},
          {"dying-sagging", [](core::BossState& b) { b.phase = phase(K::Dying, 120); }},
          {"dying-sinking", [](core::BossState& b) { b.phase = phase(K::Dying, 80); }},
          {"dying-water", [](core::BossState& b) { b.phase = phase(K::Dying, 20); }}}},
        {BossKind::Bagre, 4, 3,
         {{"fin", [](core::BossState&) {}},
          {"intro-surfacing", [](core::BossState& b) { b.phase = phase(K::Intro, 75); }},
          {"intro-head", [](core::BossState& b) { b.phase = phase(K::Intro, 20); }},
          {"listen", [](core::BossState& b) { b.phase = phase(K::Listen, 30, 60); }},
          {"surge", [](core::BossState& b) { b.phase = phase(K::Surge, 30, 60); }},
          {"pounce-down", [&](core::BossState& b) { b.phase = phase(K::Pounce, 10, 20), facing(Dir::Down)(b); }},
          {"pounce-up", [&](core::BossState& b) { b.phase = phase(K::Pounce, 14, 20), facing(Dir::Up)(b); }},
          {"pounce-left", [&](core::BossState& b) { b.phase = phase(K::Pounce, 6, 20), facing(Dir::Left)(b); }},
          {"beached-down", [&](core::BossState& b) { b.phase = phase(K::Beached, 80, 120), facing(Dir::Down)(b); }},
          {"beached-up", [&](core::BossState& b) { b.phase = phase(K::Beached, 30, 120), facing(Dir::Up)(b); }},
          {"beached-right", [&](core::BossState& b) { b.phase = phase(K::Beached, 80, 120), facing(Dir::Right)(b); }},
          {"beached-hit", [](core::BossState& b) { b.hits = 1, b.invulnerable = 85; }},
          {"dive", [](core::BossState& b) { b.invulnerable = 0, b.phase = phase(K::Dive, 20, 32); }},
          {"dive-late", [](core::BossState& b) { b.phase = phase(K::Dive, 4, 32); }},
          {"dive-hurt", [](core::BossState& b) {
               // Only the third entry is placed; the two before it are blanks that keep it at
               // index 2.
               b.phase = phase(K::Dive, 20, 32), b.markers = {{}, {}, {7 * 256, 6 * 256, 0, 0}};
               b.invulnerable = 80;
           }},
          {"swell", [&](core::BossState& b) {
               // Clears the markers of the pose before and ends the invulnerability, so the swell
               // is pictured without either.
               b.invulnerable = 0, b.markers.clear(), facing(Dir::Down)(b);
               b.phase = phase(K::Swell, 10, 60);
               b.cells.clear();
               // Rows 8 to 10 by columns 7 and 8 give six cells, below the boss, which faces down.
               for (int r = 8; r <= 10; ++r)
                   for (int c = 7; c <= 8; ++c) b.cells.push_back({c, r});
           }},
          {"flood", [](core::BossState& b) { b.cells.clear(), b.phase = phase(K::Flood, 30, 60); }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 170); }},
          {"dying-belly-up", [](core::BossState& b) { b.phase = phase(K::Dying, 100); }},
          {"dying-sinking", [](core::BossState& b) { b.phase = phase(K::Dying, 50); }}}},
        {BossKind::MaeKelmita, 7, 5,
         {{"idle", [](core::BossState& b) { b.y = 3 * 256 + 128; }},
          {"intro", [](core::BossState& b) { b.phase = phase(K::Intro, 110); }},
          {"intro-risen", [](core::BossState& b) { b.phase = phase(K::Intro, 40); }},
          {"shift", [](core::BossState& b) { b.phase = phase(K::Shift, 30, 60); }},
          {"crack", [](core::BossState& b) { b.phase = phase(K::Crack, 20, 60); }},
          {"core", [](core::BossState& b) { b.phase = phase(K::Core, 100, 200); }},
          {"core-tentacle-marks", [](core::BossState& b) {
               // The phase is still the open core from the pose before, so this picture shows the
               // core and the marks together. The next pose sets the counter back to 0 but keeps
               // the cells.
               b.counters[4] = 4;
               // Added without clearing, because no earlier pose of this look has put in a cell.
               // It gives columns 3, 5, 7, 9 and 11 on row 10.
               for (int c = 3; c <= 11; c += 2) b.cells.push_back({c, 10});
           }},
          {"tentacle-marks", [](core::BossState& b) { b.counters[4] = 0, b.phase = phase(K::Tentacle, 20, 90); }},
          {"grab-hands", [](core::BossState& b) {
               b.phase = phase(K::Grab, 60, 90);
               b.cells.clear();
               // Each value is the left column of a block two cells wide and two high, so 3 covers
               // columns 3 and 4, and 9 covers columns 9 and 10, on rows 9 and 10: eight cells in
               // all.
               for (const int c0 : {3, 9})
                   for (const core::GridCell c : {core::GridCell{c0, 9}, {c0 + 1, 9}, {c0, 10}, {c0 + 1, 10}})
                       b.cells.push_back(c);
               // These places are small cell-sized numbers, whereas the arm poses that follow
               // multiply theirs by 256. Keep each pose in its own scale.
               b.markers = {{2, 10, 3, 1}, {12, 10, 20, 1}};
           }},
          {"arm-down", [](core::BossState& b) {
               // Removes the hands' cells and phase, since the arm pictures are about the single
               // marker below.
               b.phase = phase(K::Roam), b.cells.clear();
               b.markers = {{6 * 256, 10 * 256, 0, 2}};
           }},
          {"arm-across", [](core::BossState& b) { b.markers = {{9 * 256, 9 * 256, 1, 2}}; }},
          {"hurt", [](core::BossState& b) { b.markers.clear(), b.hits = 1, b.invulnerable = 80; }},
          {"form-2", [](core::BossState& b) { b.invulnerable = 0, b.stage = 1; }},
          {"molt", [](core::BossState& b) { b.phase = phase(K::Molt, 40, 60); }},
          {"molt-late", [](core::BossState& b) { b.phase = phase(K::Molt, 8, 60); }},
          {"form-3", [](core::BossState& b) { b.phase = phase(K::Roam), b.stage = 2; }},
          {"form-3-core", [](core::BossState& b) { b.phase = phase(K::Core, 100, 200); }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 340); }},
          {"dying-cracking", [](core::BossState& b) { b.phase = phase(K::Dying, 250); }},
          {"dying-heap", [](core::BossState& b) { b.phase = phase(K::Dying, 150); }},
          {"dying-dust", [](core::BossState& b) { b.phase = phase(K::Dying, 20); }}}},
        {BossKind::FalsoCoracao, 5, 4,
         {{"beating", [](core::BossState& b) { b.counters[3] = 20; }},
          {"squeeze", [](core::BossState& b) { b.counters[3] = 3; }},
          {"intro", [](core::BossState& b) { b.phase = phase(K::Intro, 120), b.counters[3] = 20; }},
          {"intro-thump", [](core::BossState& b) { b.phase = phase(K::Intro, 80); }},
          {"opening", [](core::BossState& b) { b.phase = phase(K::Opening, 20, 30); }},
          {"opening-late", [](core::BossState& b) { b.phase = phase(K::Opening, 4, 30); }},
          {"ventricle", [](core::BossState& b) { b.phase = phase(K::Ventricle, 100, 200); }},
          {"hurt", [](core::BossState& b) { b.phase = phase(K::Roam), b.hits = 1, b.invulnerable = 84; }},
          {"dying", [](core::BossState& b) { b.phase = phase(K::Dying, 150), b.invulnerable = 0; }},
          {"dying-burst", [](core::BossState& b) { b.phase = phase(K::Dying, 70); }},
          {"dying-dust", [](core::BossState& b) { b.phase = phase(K::Dying, 10); }}}},
    };
    // KESTROVA_RENDER_SHOTS_BOSS names one kind to picture alone.
    const char* only = std::getenv("KESTROVA_RENDER_SHOTS_BOSS");
    for (const Look& look : looks) {
        // The whole name has to match, capitals included. A name that fits no kind passes over
        // every look, and no picture is written.
        if (only && std::string(only) != core::boss_kind_name(look.kind)) continue;
        // Made before the program, which looks up its stage by name while being built, and
        // destroyed after it, as locals go in reverse order.
        const FixtureCampaign fixtures;
        // A new program for each look, so the fields a kind's last pose leaves behind do not reach
        // the next kind.
        BossProgram p(at_centre(look.kind, look.w, look.h));
        for (const Pose& pose : look.poses) {
            p.show(pose.edit);
            // Gives names such as MariaFumaca-dock.png, so the pictures of one kind sort together
            // in the folder.
            p.shot(dir / (std::string(core::boss_kind_name(look.kind)) + "-" + pose.name + ".png"));
        }
    }
}

// Writes two pictures for each kind, one in its intro at stage 0 and one roaming at stage 1. A
// single program serves them all, because only the kind, the phase and the stage need to change
// for the card.
TEST_F(BossShots, TheCardWithEveryPortrait) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "boss-portraits";
    std::filesystem::create_directories(dir);
    const FixtureCampaign fixtures;
    // The first kind and its 3 by 3 size are only a start. The loop replaces the kind but not the
    // size, so the bodies on the floor are not a reference for the looks.
    BossProgram p(at_centre(BossKind::Perfuratriz, 3, 3));
    for (int k = 0; k < core::kBossKindCount; ++k) {
        // Relies on the kinds being numbered from 0 without gaps up to the count.
        const auto kind = static_cast<BossKind>(k);
        p.show([&](core::BossState& b) {
            b.kind = kind;
            b.phase = phase(K::Intro, 75);
            // The previous kind's second picture left the stage at 1, so it has to be put back for
            // this one.
            b.stage = 0;
        });
        p.shot(dir / (std::string(core::boss_kind_name(kind)) + "-0.png"));
        p.show([](core::BossState& b) {
            b.phase = phase(K::Roam);
            b.stage = 1;
            b.stage_steps = 40;
        });
        p.shot(dir / (std::string(core::boss_kind_name(kind)) + "-1.png"));
    }
}

}  // namespace
