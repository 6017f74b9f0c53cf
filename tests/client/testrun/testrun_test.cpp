/*
 * Drives test runs of custom maps from their start to the judging of a recorded win, in an App
 * that holds the test run, the editor and the custom map names. A start puts the run, its match
 * and, where the win is to be recorded, a recorder into the world and requests the game state; the
 * change itself happens in the next `app.update()`, so the tests read the request before that
 * frame and the state after it. Editor tests begin from the open draft and its dialog, and their
 * results go back to that draft and its file. The test's origin lies outside the world, so the
 * fixture resets it around each test.
 */
#include "client/testrun/testrun.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/log.hpp"
#include "client/records/app_state.hpp"
#include "client/camera/resources.hpp"
#include "client/campaign/tapes.hpp"
#include "client/custom_meta.hpp"
#include "client/editor/draft_ops.hpp"
#include "client/editor/editor.hpp"
#include "client/editor/editor_fixture.hpp"
#include "client/editor/test_play.hpp"
#include "client/records/match.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/match_phases.hpp"
#include "core/game/player.hpp"
#include "core/maps/map_ids.hpp"
#include "core/modes/match_step.hpp"
#include "core/game/level_state.hpp"
#include "core/campaign/run/custom_check.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/world.hpp"

namespace {

namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace client = kestrova::client;
namespace testrun = kestrova::client::testrun;
namespace editor = kestrova::client::editor;
using client::AppState;

// A challenge level with a campaign stage, `width` columns wide.
core::CustomMap challenge_map(std::int32_t width, std::int32_t height = 13) {
    // A hunt for one mole, with an exit by the right wall.
    core::CustomMap map = core::classic_layout(core::MapKind::Desafio, width, height);
    // Cells are stored row by row, so this is row 7, column `width - 2`: at width 15 the index is
    // 7 * 15 + 13 = 118, one cell in from the last column.
    map.glyphs[static_cast<std::size_t>(7 * width + width - 2)] = U'X';
    map.level->objetivo = core::objective::Cacada{};
    map.level->atores = {{"toupeira", width - 4, 5, false, 1}};
    map.level->tempo = 120;
    map.level->alvo = 60;
    map.level->semente = 7;
    return map;
}

// The findings of a map, for a failing case's message.
std::string findings_of(const core::CustomMap& map) {
    // The list of problems comes back either way: beside the built map when it passed, where it
    // can still hold advice, or as the error when it was refused.
    auto checked = core::build_and_check_custom_map(map);
    std::string out;
    for (const core::MapProblem& p : checked ? checked->problems : checked.error())
        out += (p.warning ? " [advice] " : " [error] ") + p.message;
    return out;
}

// Checks the map and registers it, and returns the id by which a test run finds it. Registration
// takes no world, so it isn't tied to this test's App.
core::MapId registered(const core::CustomMap& map) {
    auto built = core::check_custom_legend(map);
    EXPECT_TRUE(built) << (built ? "" : built.error().front().message);
    return core::register_map(std::move(*built)).id;
}

// The test runs with the editor and the custom map names, in the menu.
class TestRunApp : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        // The data folder has to be set up before the editor's plugin is added, as the tests
        // expect the drafts in that folder.
        DataFolderTest::SetUp();
        // The origin is process-wide, so a value left by an earlier test would be seen here;
        // TearDown clears it again for the tests that follow.
        testrun::set_test_play_origin(0);
        app.init_state(AppState::Menu);
        app.insert_resource(client::settings::default_settings());
        app.insert_resource(client::camera::View{});
        app.add_message<client::session::MatchStarted>();
        app.add_plugin(client::custom_meta::plugin);
        app.add_plugin(testrun::plugin);
        app.add_plugin(editor::plugin);
        // Notes the restart flag of each announced match in order, so an empty list means that
        // nothing was announced.
        app.world().add_observer<client::session::MatchStarted>(
            [this](engine::Trigger<client::session::MatchStarted>& started, engine::World&) {
                announced.push_back(started->restart);
            });
        // One frame runs before the test body, so each test begins with the app already started in
        // the menu.
        app.update();
    }
    void TearDown() override { testrun::set_test_play_origin(0); }
    engine::World& world() { return app.world(); }
    // The state asked for but not yet entered; empty when no change is pending, which is how the
    // tests show that something left the state alone.
    std::optional<AppState> requested() { return world().resource<engine::NextState<AppState>>().pending; }
    AppState state() { return world().resource<engine::State<AppState>>().value; }
    // Null when no test is running, which several tests use as the sign that a start was refused
    // or a test has ended.
    const testrun::TestRun* run() { return world().get_resource<testrun::TestRun>(); }
    // Needs a match in the world, so it can only be called after a start that succeeded.
    const core::Game& game() { return world().resource<client::session::Match>().game; }
    // Requests the state and runs the frame that makes the change.
    void enter(AppState s) {
        engine::set_next_state(world(), s);
        app.update();
    }
    // Opens a new draft of `map` on the editor's document page.
    void open(core::CustomMap map, std::string name = "Teste") {
        editor::new_draft(world(), std::move(name), "", std::move(map));
    }
    // Writes the dialog straight into the editor, past the code that opens it, so that tests can
    // give it values out of range.
    void test_dialog(std::uint8_t mode_index, std::uint8_t bots, std::uint8_t people) {
        world().resource_mut<editor::Editor>()->dialog = editor::dialog::Test{{mode_index, bots, people}};
    }

    engine::App app;
    // One entry for each announced match, true for a restart.
    std::vector<bool> announced;
};

TEST_F(TestRunApp, ACampaignRulesTestPutsItsMatchInPlace) {
    const core::MapId id = registered(challenge_map(15));
    // The first three fields go into the start, the last two are what should come out: how many
    // people play, and whether a recorder is left in the world.
    struct Case {
        std::uint8_t people, difficulty;
        bool record;
        std::uint8_t played;
        bool recorder;
    };
    // People are held to the range 1 to 4. A recorder is made only for one person at difficulty 1
    // with recording asked for, and the last three rows each break just one of those conditions.
    const Case cases[] = {
        {0, 1, true, 1, true},   // nobody plays as one
        {6, 1, true, 4, false},  // more than four as four
        {1, 1, true, 1, true},
        {2, 1, true, 2, false},
        {1, 0, true, 1, false},
        {1, 1, false, 1, false},
    };
    for (const Case& c : cases) {
        client::campaign::Recorder earlier;  // an earlier test's, with inputs
        earlier.tape.inputs.resize(3);
        // The leftover recorder serves both outcomes: where one is expected it has to be replaced
        // by an empty one, and where none is expected it has to be removed.
        world().insert_resource(earlier);
        testrun::start_test_run(world(), id, c.people, c.difficulty, c.record, testrun::TestOrigin::Maps);
        const std::string label = "people " + std::to_string(c.people) + " difficulty " +
                                  std::to_string(c.difficulty) + " record " + std::to_string(c.record);
        ASSERT_NE(run(), nullptr) << label;
        const auto& rules = std::get<testrun::plan::CampaignRules>(run()->plan);
        // The plan keeps the wish to record as it was given, even where no recorder is made, and
        // holds the people after clamping. The win starts out unjudged.
        EXPECT_EQ(rules, (testrun::plan::CampaignRules{c.record, c.difficulty, testrun::VictoryTape::None, id, c.played}))
            << label;
        EXPECT_EQ(world().resource<client::session::Match>().local_players, c.played) << label;
        EXPECT_EQ(core::mode_as<core::LevelState>(game())->player_count, c.played) << label;
        EXPECT_EQ(game().bot_count, 0) << label;
        // The branch follows the expectation, not the pointer, so a recorder that is wrongly
        // missing or wrongly present fails the case.
        if (const auto* rec = world().get_resource<client::campaign::Recorder>(); c.recorder) {
            ASSERT_NE(rec, nullptr) << label;
            // The earlier recorder held three inputs, so an empty tape shows that this is a new
            // one.
            EXPECT_TRUE(rec->tape.inputs.empty()) << label;
            EXPECT_EQ(rec->tape.map, id) << label;
            EXPECT_TRUE(rec->tape.on_map) << label;
            EXPECT_EQ(rec->tape.humans, 1) << label;
            EXPECT_EQ(rec->tape.bots, 0) << label;
            EXPECT_EQ(rec->tape.difficulty, core::Difficulty::Normal) << label;
        } else {
            EXPECT_EQ(rec, nullptr) << label;
        }
        // A start from the maps gives 2; the editor's test further down gives 1, and 0 means that
        // no test play is on.
        EXPECT_EQ(testrun::test_play_origin(), 2) << label;
        // No frame runs inside the loop, so the request is still pending and each case starts from
        // the menu.
        EXPECT_EQ(requested(), AppState::InGame) << label;
    }
    EXPECT_TRUE(announced.empty()) << "the match screen announces what it finds in place";
}

TEST_F(TestRunApp, MapsThatCannotBePlayedThatWayChangeNothing) {
    const core::MapId arena = registered(core::classic_layout(core::MapKind::Arena, 15, 13));
    const core::MapId unknown{{9, 9, 9}};
    // One id is registered but is an arena, which is neither a campaign level nor a battle royale;
    // the other is not registered at all. Both ways of starting have to turn both down.
    for (const core::MapId& id : {arena, unknown}) {
        testrun::start_test_run(world(), id, 1, 1, true, testrun::TestOrigin::Editor);
        testrun::royale_test_request(world(), id, testrun::TestOrigin::Editor);
    }
    // A refusal must come before anything is changed: no run, no match, no origin and no request
    // for the game state.
    EXPECT_EQ(run(), nullptr);
    EXPECT_FALSE(world().has_resource<client::session::Match>());
    EXPECT_EQ(testrun::test_play_origin(), 0);
    EXPECT_EQ(requested(), std::nullopt);
}

TEST_F(TestRunApp, TheViewFollowsTheLevelsWidth) {
    // Levels wider than the arena's fifteen columns are framed whole.
    struct Case {
        std::int32_t width, height;
        std::int32_t cols, rows;
    };
    for (const Case c : {Case{21, 13, 21, 13}, Case{15, 13, 15, 13}}) {
        // The view begins with values no start would give, moved, 40 by 40 and with its flag set,
        // so each field that is not reset shows up in the comparison. The spectating state is
        // spoiled in the same way.
        world().insert_resource(client::camera::View{{}, {5, 5}, {5, 5}, 40, 40, true});
        world().insert_resource(client::camera::Spectate{3, 2});
        testrun::start_test_run(world(), registered(challenge_map(c.width, c.height)), 1, 1, false,
                                testrun::TestOrigin::Editor);
        const auto& view = world().resource<client::camera::View>();
        // The size comes from the level itself: 21 columns for the wide one and 15 for the other,
        // both 13 rows high.
        EXPECT_EQ(view, (client::camera::View{{}, {0, 0}, {0, 0}, c.cols, c.rows, false})) << c.width;
        EXPECT_EQ(world().resource<client::camera::Spectate>(), client::camera::Spectate{}) << c.width;
    }
}

TEST_F(TestRunApp, PlayAgainStaysInTheMatchAndStartsOver) {
    const core::MapId id = registered(challenge_map(15));
    testrun::start_test_run(world(), id, 1, 1, true, testrun::TestOrigin::Editor);
    // Enters the game. Starting over is only tried from inside a running match.
    app.update();
    ASSERT_EQ(state(), AppState::InGame);
    // A judged win is judged again in the new match.
    std::get<testrun::plan::CampaignRules>(world().resource_mut<testrun::TestRun>()->plan).victory =
        testrun::VictoryTape::Saved;
    // Marks the old match, so that a count of 0 afterwards can come only from a new one.
    world().resource_mut<client::session::Match>()->game.round_steps = 500;
    client::session::restart_session_command()(world());
    EXPECT_EQ(requested(), std::nullopt) << "no change of state";
    // The single entry also shows that the first start was not announced through this message.
    EXPECT_EQ(announced, std::vector<bool>{true}) << "announced as a restart, which fades";
    // The verdict belongs to one match. If it were kept, a win in the new match would count as
    // already judged.
    EXPECT_EQ(std::get<testrun::plan::CampaignRules>(run()->plan).victory, testrun::VictoryTape::None);
    EXPECT_EQ(game().round_steps, 0u) << "a new match replaced the old";
    EXPECT_TRUE(world().has_resource<client::campaign::Recorder>());

    // Entering the menu ends the test.
    enter(AppState::Menu);
    app.update();
    EXPECT_EQ(run(), nullptr);
    EXPECT_EQ(testrun::test_play_origin(), 0);
}

TEST(TestRunRequest, WhatCanBeTestedAndInWhichModes) {
    using core::Mode;
    // The item's name is one the game doesn't know, and that is the only change to a level that
    // can otherwise be tested.
    core::CustomMap unknown_item = challenge_map(15);
    unknown_item.level->sorteio.push_back({"dinamite_dourada", 2});
    core::CustomMap wide_arena = core::classic_layout(core::MapKind::Arena, 17, 13);
    core::CustomMap no_starts = core::blank_layout(core::MapKind::Br, 31, 31);
    // An empty list of modes stands for a refusal, and `no_mode` then tells which kind: true when
    // no mode fits the map, false when the map has findings.
    struct Case {
        const char* name;
        core::CustomMap map;
        std::vector<Mode> modes;  // empty: no test
        bool no_mode;
    };
    const Case cases[] = {
        {"pillar arena", core::classic_layout(core::MapKind::Arena, 15, 13), {Mode::Classic, Mode::Deathmatch, Mode::Paint, Mode::GoldRush}, false},
        {"copy of an official arena", core::sample_custom_map(core::Trick::Paiol), {Mode::Classic, Mode::Deathmatch, Mode::Paint, Mode::GoldRush}, false},
        {"challenge level", challenge_map(15), {Mode::Campaign}, false},
        {"battle royale 45", core::br_world_layout(45, 11), {Mode::BattleRoyale}, false},
        {"unknown item", unknown_item, {}, false},
        {"arena of a size no arena has", wide_arena, {}, false},
        // Every map the validation passes has a mode: a battle royale with
        // too few starts is refused for its findings.
        {"battle royale without starts", no_starts, {}, false},
    };
    for (const Case& c : cases) {
        const auto prep = testrun::custom_map_test_request(c.map);
        if (c.modes.empty()) {
            // Stops the test here, because the next line reads the error, which exists only when
            // the request was refused.
            ASSERT_FALSE(prep) << c.name;
            EXPECT_EQ(prep.error().no_mode, c.no_mode) << c.name;
        } else {
            EXPECT_TRUE(prep) << c.name << (prep ? "" : prep.error().no_mode ? ": no mode" : ": findings")
                              << findings_of(c.map);
            // The check above lets the test go on, so this guard keeps the modes from being read
            // after a refusal and the remaining cases still run.
            if (prep) {
                // The order counts as well as the contents: the editor's dialog picks a mode by
                // its position in this list.
                EXPECT_EQ(prep->modes, c.modes) << c.name;
            }
        }
    }
}

TEST(TestRunRules, EditorTestsByMode) {
    using core::Mode;
    // The four things that depend on the mode: the wins needed, the seconds, whether the score is
    // hidden at the end, and the bots' level. The other rules are the same for each mode.
    struct Case {
        Mode mode;
        std::uint8_t wins;
        std::uint16_t secs;
        bool hide;
        core::BotLevel level;
    };
    const Case cases[] = {
        {Mode::Classic, 1, 90, false, core::BotLevel::Normal},     {Mode::Deathmatch, 3, 180, false, core::BotLevel::Normal},
        {Mode::GoldRush, 3, 180, false, core::BotLevel::Normal},   {Mode::Paint, 3, 120, true, core::BotLevel::Normal},
        {Mode::BattleRoyale, 3, 90, false, core::BotLevel::Easy},  {Mode::Campaign, 3, 90, false, core::BotLevel::Normal},
    };
    for (const Case& c : cases) {
        const core::Rules r = testrun::editor_test_rules(c.mode);
        // Starts from the default rules and compares the whole record, so a rule that is not set
        // below has to keep its default.
        core::Rules want;
        want.wins_to_match = c.wins;
        want.time_secs = c.secs;
        want.sudden_death = true;
        want.respawn_secs = 3;
        want.items = core::ItemAmount::Many;
        want.curses = true;
        want.items_off = {};
        want.arsenal = false;
        want.hide_score_at_end = c.hide;
        want.slots = 32;
        want.team_size = 1;
        want.bot_level = c.level;
        EXPECT_EQ(r, want) << static_cast<int>(c.mode);
    }
    // A battle royale started without the editor's dialog plays by the same rules.
    EXPECT_EQ(testrun::royale_test_rules(), testrun::editor_test_rules(Mode::BattleRoyale));
}

TEST_F(TestRunApp, TheEditorsTestStartsByTheMapsKind) {
    // An arena: the dialog's mode index past the end plays the last mode,
    // and no bots are one bot.
    open(core::classic_layout(core::MapKind::Arena, 15, 13), "Praça");
    // Index 7 is past the four modes and becomes the last, index 3, which is gold rush. The zero
    // bots become one, so there is someone to play against.
    test_dialog(7, 0, 1);
    editor::launch_test_run(world());
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->origin, testrun::TestOrigin::Editor);
    const auto& local = std::get<testrun::plan::Local>(run()->plan).setup;
    EXPECT_EQ(local.mode, core::Mode::GoldRush) << "the last of the pillar arena's four modes";
    EXPECT_EQ(local.bots, 1);
    // The one person and the one bot.
    EXPECT_EQ(local.players, 2);
    EXPECT_EQ(local.rules, testrun::editor_test_rules(core::Mode::GoldRush));
    // Read from the plan, since the launch registers the draft itself and hands no id back.
    const core::MapId arena = std::get<core::map_choice::Custom>(local.map).id;
    EXPECT_NE(core::find_map(arena), nullptr) << "registered for the match";
    // The draft's name is filed under the registered id, so the match can show it.
    EXPECT_EQ(world().resource<client::custom_meta::CustomMeta>().names.at(arena), "Praça");
    // A launch that succeeds closes the dialog; the refused one at the end of this test leaves it
    // open.
    EXPECT_EQ(world().resource<editor::Editor>().dialog, editor::EditorDialog{editor::dialog::None{}});
    EXPECT_EQ(testrun::test_play_origin(), 1);
    EXPECT_EQ(requested(), AppState::InGame);
    // Launching writes the drafts to disk without a separate save.
    EXPECT_NE(read(file("kestrova", "editor.json")).find("Praça"), std::string::npos) << "the drafts were saved";

    // Index 7 of three modes is the third: a paint test hides the score; a
    // classic test plays one won round; more than three bots are three.
    const std::vector<core::Mode> three = {core::Mode::Classic, core::Mode::Deathmatch, core::Mode::Paint};
    // Two bots are within the limit, so the players are 1 + 2 = 3.
    const testrun::LocalSetup paint = testrun::arena_test_setup(arena, three, 7, 2);
    EXPECT_EQ(paint.mode, core::Mode::Paint);
    EXPECT_TRUE(paint.rules.hide_score_at_end);
    EXPECT_EQ(paint.players, 3);
    const testrun::LocalSetup classic = testrun::arena_test_setup(arena, three, 0, 9);
    EXPECT_EQ(classic.rules.wins_to_match, 1);
    // Nine bots asked for are cut to three, the most an arena test takes.
    EXPECT_EQ(classic.bots, 3);
    EXPECT_EQ(classic.map, core::MapChoice{core::map_choice::Custom{arena}});

    // A battle royale 45 cells wide: the person and fifteen bots.
    world().remove_resource<testrun::TestRun>();
    open(core::br_world_layout(45, 11));
    // The dialog's three bots have no effect here: the number of bots comes with the battle
    // royale.
    test_dialog(0, 3, 1);
    editor::launch_test_run(world());
    ASSERT_NE(run(), nullptr);
    const auto& royale = std::get<testrun::plan::Local>(run()->plan).setup;
    EXPECT_EQ(royale.mode, core::Mode::BattleRoyale);
    EXPECT_EQ(royale.players, 16);
    EXPECT_EQ(royale.bots, 15);
    EXPECT_EQ(royale.rules, testrun::royale_test_rules());

    // A challenge level: campaign rules, recorded, at normal, with the dialog's people.
    world().remove_resource<testrun::TestRun>();
    open(challenge_map(15));
    test_dialog(0, 3, 2);
    editor::launch_test_run(world());
    ASSERT_NE(run(), nullptr);
    const auto& rules = std::get<testrun::plan::CampaignRules>(run()->plan);
    // The plan still asks for a recording although two people play. By the first test's table,
    // such a start makes no recorder.
    EXPECT_TRUE(rules.record);
    EXPECT_EQ(rules.difficulty, 1);
    EXPECT_EQ(rules.people, 2);
    // For a campaign level the match is already made by the start itself, before any frame has
    // run.
    EXPECT_TRUE(world().has_resource<client::session::Match>());

    // No dialog, or a map that cannot be tested: nothing.
    world().remove_resource<testrun::TestRun>();
    open(core::blank_layout(core::MapKind::Br, 31, 31));
    // The launch before this closed its dialog, so this one has a document but no dialog. The
    // second launch has a dialog, but a map that is refused.
    editor::launch_test_run(world());
    test_dialog(0, 3, 1);
    editor::launch_test_run(world());
    EXPECT_EQ(run(), nullptr);
    EXPECT_EQ(world().resource<editor::Editor>().dialog, (editor::EditorDialog{editor::dialog::Test{{0, 3, 1}}}))
        << "the sheet stays up to say why";
}

TEST_F(TestRunApp, TheTestDialogOpensOverTheUsersOwnDocument) {
    editor::open_test_dialog(world());
    EXPECT_EQ(world().resource<editor::Editor>().dialog, editor::EditorDialog{editor::dialog::None{}}) << "no document";
    open(core::classic_layout(core::MapKind::Arena, 15, 13));
    // The same document is tried twice, so only this flag can explain why the dialog stays shut
    // and then opens.
    world().resource_mut<editor::Editor>()->doc->read_only = true;
    editor::open_test_dialog(world());
    EXPECT_EQ(world().resource<editor::Editor>().dialog, editor::EditorDialog{editor::dialog::None{}}) << "view only";
    world().resource_mut<editor::Editor>()->doc->read_only = false;
    editor::run_action(world(), editor::action::OpenTest{});
    // The dialog opens with the first mode, three bots and one person. It is opened through the
    // editor's action this time, which has to lead to the same dialog.
    EXPECT_EQ(world().resource<editor::Editor>().dialog, (editor::EditorDialog{editor::dialog::Test{{0, 3, 1}}}));
}

TEST_F(TestRunApp, TheWayBackEndsTheTestAndReopensTheEditor) {
    open(core::classic_layout(core::MapKind::Arena, 15, 13), "Volta");
    test_dialog(0, 3, 1);
    editor::launch_test_run(world());
    // The frame that enters the game, so that the way back starts from a running test and not from
    // a pending request.
    app.update();
    ASSERT_EQ(state(), AppState::InGame);
    editor::return_from_test_play(world());
    // The request to return is carried out here; the run and the origin are checked only after
    // this frame.
    app.update();
    EXPECT_EQ(state(), AppState::Editor);
    EXPECT_EQ(run(), nullptr);
    EXPECT_EQ(testrun::test_play_origin(), 0);
    ASSERT_TRUE(world().resource<editor::Editor>().doc);
    EXPECT_EQ(world().resource<editor::Editor>().doc->name, "Volta") << "the same document";
}

TEST_F(TestRunApp, AStoredWinIsTheDocumentsChallengeText) {
    open(challenge_map(15), "Fita");
    // Storing doesn't ask whether the text is a challenge. It is kept as given, and whether it is
    // any good shows only in the tape state.
    editor::store_victory_tape(world(), "not a challenge");
    const editor::EditorDoc& doc = *world().resource<editor::Editor>().doc;
    EXPECT_EQ(doc.tape, "not a challenge");
    // The state is worked out afresh from the draft's map and the new text, so it can't stay
    // behind from an earlier tape.
    EXPECT_EQ(doc.tape_state, editor::draft_tape_state(doc.map, doc.tape));
    EXPECT_NE(read(file("kestrova", "editor.json")).find("not a challenge"), std::string::npos);
}

}  // namespace

namespace {

using kestrova::client::editor::testing::escape_map;

// Adds a way to win the running test and to read what became of the win. The steps are played
// directly on the match, outside the App's frames, so the win waits unjudged until the test calls
// `app.update()`.
class TestRunWin : public TestRunApp {
protected:
    // The running test played to its end by holding right, recorded as the
    // session records it.
    void win() {
        core::Game& g = world().resource_mut<client::session::Match>()->game;
        auto rec = world().resource_mut<client::campaign::Recorder>();
        // The limit of 3000 steps ends the loop on a map that can't be won this way; the check
        // below then fails instead of the test hanging.
        for (int n = 0; n < 3000 && !core::end_kits(g); ++n) {
            // Nothing is held during the countdown. The same word goes to the game and to the
            // tape, and both before the step, so that a replay sees the inputs the match saw.
            const std::uint32_t word = g.phase.kind == core::PhaseKind::Countdown ? 0 : core::input::kRight;
            core::set_input(g, 0, static_cast<core::PlayerInput>(word));
            client::campaign::record_step(*rec, false, word);
            core::step(g);
        }
        // Ending is not enough: the level could also have been lost.
        ASSERT_TRUE(core::end_kits(g) && core::end_kits(g)->won);
    }
    // Needs a run under campaign rules; for a plan of the other kind `std::get` throws.
    testrun::VictoryTape victory() {
        return std::get<testrun::plan::CampaignRules>(world().resource<testrun::TestRun>().plan).victory;
    }
    // Needs an open document. It is read again at each call, so it shows the draft as it is after
    // the latest frame.
    const editor::EditorDoc& doc() { return *world().resource<editor::Editor>().doc; }
};

TEST_F(TestRunWin, ASoloWinAtNormalBecomesTheDraftsCheckedTape) {
    // Names the folder in which the winning tape is also expected as a file; it is set before the
    // launch and read back below.
    env_.set("KELMIT_RECORD", file("fitas", "").string());
    // Checks the map on its own first, so that a map with findings is reported as such and not as
    // a launch that did nothing.
    ASSERT_TRUE(testrun::custom_map_test_request(escape_map())) << findings_of(escape_map());
    open(escape_map(), "Fuga");
    // One person at the editor's normal difficulty is the combination for which a recorder is
    // made.
    test_dialog(0, 3, 1);
    editor::launch_test_run(world());
    app.update();
    ASSERT_EQ(state(), AppState::InGame);
    win();
    // Taken before the frame that judges the win, so the expected text doesn't depend on what the
    // judging does to the recorder.
    const std::string text = core::write_challenge(world().resource<client::campaign::Recorder>().tape);
    app.update();
    EXPECT_EQ(victory(), testrun::VictoryTape::Saved);
    EXPECT_EQ(doc().tape, text) << "the challenge text, not the tape's bytes";
    EXPECT_EQ(doc().tape_state, 1);
    // Reads the file back through the editor's own parser, so this covers what was written and not
    // just the draft in memory.
    const auto drafts = editor::parse_drafts(read(file("kestrova", "editor.json")));
    ASSERT_TRUE(drafts);
    ASSERT_FALSE(drafts->empty());
    EXPECT_EQ(drafts->front().tape, text) << "the drafts were saved";
    const core::MapId id = std::get<testrun::plan::CampaignRules>(run()->plan).map;
    // The file is named after the registered map's key and holds the same challenge text as the
    // draft.
    EXPECT_EQ(read(file("fitas", "desafio-" + core::key_hex(id) + ".tape")), text);

    // Judged once: a later frame of the same run stores nothing more.
    world().resource_mut<editor::Editor>()->doc->tape = "";
    // The draft's tape was emptied just before, so a second store would fill it again.
    app.update();
    EXPECT_EQ(doc().tape, "");

    // Play again checks anew; a tape that fails its check leaves the draft as it was.
    client::session::restart_session_command()(world());
    // The same run goes on with a new match, and the saved verdict is taken back so that the next
    // win can be judged.
    EXPECT_EQ(victory(), testrun::VictoryTape::None);
    win();
    // The match has been won, but its inputs are replaced by a single entry, so replaying the tape
    // no longer gives that win.
    world().resource_mut<client::campaign::Recorder>()->tape.inputs = {{100, 0}};
    // Captures the log only around the frame that judges, so the message found below comes from
    // this check.
    kestrova::log::begin_capture();
    app.update();
    const std::string logged = kestrova::log::end_capture();
    EXPECT_EQ(victory(), testrun::VictoryTape::CheckFailed);
    // Only the fixed beginning of the message is compared; the reason that follows it is left
    // open.
    EXPECT_NE(logged.find("a fita da vitória não passou na conferência: "), std::string::npos) << logged;
    // Still the empty text from above: a tape that fails is not stored, and neither is the earlier
    // good one put back.
    EXPECT_EQ(doc().tape, "");
    EXPECT_EQ(testrun::publish_verdict(world()), std::optional<std::uint8_t>{2});
}

}  // namespace
