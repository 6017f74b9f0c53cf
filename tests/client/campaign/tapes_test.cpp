// Recorded tapes: a step's inputs held through a pause, the file names, a
// recorded level written once (at its end or when the game is left), the
// write failures, and a won test run's tape checked before the editor gets it.
#include "client/campaign/tapes.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/level_start.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "client/testrun/testrun.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/stages/stage.hpp"
#include "core/game/item.hpp"
#include "core/game/level_state.hpp"
#include "core/game/player.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/map_ids.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace fs = std::filesystem;
using client::AppState;

// A folder that doesn't exist gives an empty list, where directory_iterator alone would throw.
// Tests can therefore ask before the first tape is written.
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> out;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

// Steps with the pause flag add nothing to the tape and only overwrite held_input: 5 is replaced
// by 6. The next running step first flushes the held word, then records its own.
TEST(TapeRecording, APauseHoldsItsLastWordForTheNextStep) {
    cc::Recorder r;
    cc::record_step(r, false, 0);
    cc::record_step(r, false, 0);
    cc::record_step(r, true, 5);
    cc::record_step(r, true, 6);
    EXPECT_EQ(r.held_input, 6u) << "only the last word seen in the pause";
    cc::record_step(r, false, 8);
    cc::record_step(r, false, 8);
    EXPECT_FALSE(r.held_input);
    // Each entry is a step count and an input word. The held 6 becomes {0, 6}, an entry of zero
    // steps, so the pause's word is kept while the counts still add up to the four steps that ran.
    EXPECT_EQ(r.tape.inputs, (std::vector<core::TapeEntry>{{2, 0}, {0, 6}, {2, 8}}));
}

TEST(TapeRecording, FileNamesKeepOnlyWhatCannotLeaveTheFolder) {
    // ASCII letters, digits, hyphen, underscore and dot survive in these cases. Slashes,
    // backslashes, spaces and the two UTF-8 bytes of the last name are dropped, so "a/b\\c d"
    // becomes "abcd". A stage that is exactly ".." loses its dots too, while "../x" keeps them
    // because an x follows. A negative time is written as 0.
    const struct {
        const char* stage;
        std::int64_t secs;
        const char* name;
    } cases[] = {
        {"1-1", 1700000000, "1-1-1700000000.tape"},
        {"caverna_2.b", 9, "caverna_2.b-9.tape"},
        {"../x", 5, "..x-5.tape"},
        {"a/b\\c d", 5, "abcd-5.tape"},
        {"..", 5, "-5.tape"},
        {"", 5, "-5.tape"},
        {"mina", -3, "mina-0.tape"},
        {"fa\xc3\xa7", 1, "fa-1.tape"},
    };
    for (const auto& c : cases) EXPECT_EQ(cc::tape_file_name(c.stage, c.secs), c.name) << c.stage;
}

// The campaign plugin in a test App on the match screen, with slot 0 on the
// carried campaign and the tapes going to a scratch folder.
class RecordedLevel : public kestrova::testing::DataFolderTest {
  protected:
    // The record switch is set before the plugin is added, and the first update runs before slot 0
    // is filled, so nothing the plugin sets up on that frame can replace the run placed here.
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* s : {"CAMPAIGN_NO_SAVE", "SEED", "CAMPAIGN", "CAMPAIGN_PILOT", "RECORD"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        env_.set("KELMIT_SEED", "7");
        env_.set("KELMIT_RECORD", tapes().string());
        app.init_state(AppState::InGame);
        app.insert_resource(client::settings::default_settings());
        app.add_message<client::session::MatchStarted>();
        app.add_plugin(cc::plugin);
        app.update();
        campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        campaign().selected = 0;
    }
    // Asking for a file with no name and taking its parent gives the folder without a trailing
    // separator. That form compares equal to the parent_path of a tape found inside it.
    fs::path tapes() const { return file("tapes", "").parent_path(); }
    // Bypassing change detection lets a test read or edit the resource without marking it as
    // changed, so its own access doesn't set off code that reacts to changes.
    cc::Campaign& campaign() { return app.world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    core::Game& game() { return app.world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Null once the recorder has been removed. Call it again after an update instead of keeping
    // the pointer.
    const cc::Recorder* recorder() { return app.world().get_resource<cc::Recorder>(); }
    // Needs a running campaign level, since the result of mode_as is dereferenced unchecked. The
    // outcome and the phase are both set before the update, so the plugin sees a finished level
    // with its result in the same frame.
    void end_level(bool won) {
        auto& level = *core::mode_as<core::LevelState>(game());
        level.outcome = won ? core::kLevelCleared : core::kLevelFailed;
        game().phase = core::Phase::match_over(std::nullopt);
        app.update();
    }
    // set_next_state only files a request. The updates carry out the change of state and let the
    // code that reacts to it run.
    void leave_game() {
        engine::set_next_state(app.world(), AppState::Campaign);
        app.update();
        app.update();
    }

    engine::App app;
};

// The level can be closed twice, once by its outcome and once by leaving. The written flag set by
// the first must keep the second from adding another file.
TEST_F(RecordedLevel, ALevelWonThenLeftWritesOneTapeOfItsStage) {
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    ASSERT_TRUE(recorder());
    const std::string stage = recorder()->tape.stage;
    EXPECT_FALSE(stage.empty());
    EXPECT_EQ(recorder()->tape.seed, 7u);
    // The inputs are planted instead of played, so the file can be compared word for word after
    // parsing: 30 steps of 0, then 12 of 4.
    app.world().resource_mut<cc::Recorder>()->tape.inputs = {{30, 0}, {12, 4}};

    end_level(true);
    ASSERT_EQ(files_in(tapes()).size(), 1u) << "the outcome writes the tape";
    EXPECT_TRUE(recorder()->written);
    leave_game();
    const auto written = files_in(tapes());
    ASSERT_EQ(written.size(), 1u) << "leaving finds it written";
    EXPECT_FALSE(recorder()) << "the recorder goes with the game";
    EXPECT_TRUE(written[0].filename().string().starts_with(stage + "-"));
    // Reading the file back through the parser proves that it is a complete challenge text, not
    // merely that some file exists.
    const auto tape = core::parse_challenge(read(written[0]));
    ASSERT_TRUE(tape) << tape.error();
    EXPECT_EQ(tape->stage, stage);
    EXPECT_EQ(tape->inputs, (std::vector<core::TapeEntry>{{30, 0}, {12, 4}}));
}

// With no outcome to trigger the write, leaving the game is what saves the tape. The update before
// it shows that an ordinary frame writes nothing.
TEST_F(RecordedLevel, ALevelLeftBeforeItsEndKeepsItsPartialTape) {
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    app.world().resource_mut<cc::Recorder>()->tape.inputs = {{90, 1}};
    app.update();
    EXPECT_TRUE(files_in(tapes()).empty()) << "nothing while the level runs";
    leave_game();
    const auto written = files_in(tapes());
    ASSERT_EQ(written.size(), 1u);
    const auto tape = core::parse_challenge(read(written[0]));
    ASSERT_TRUE(tape) << tape.error();
    EXPECT_EQ(tape->inputs, (std::vector<core::TapeEntry>{{90, 1}}));
}

TEST_F(RecordedLevel, AnUnwritableFolderIsToldOnceAndPlayGoesOn) {
    // A regular file stands where the tape folder's parent should be, so creating the folder fails
    // whatever the user's permissions are.
    write(file("plain", "file"), "not a folder");
    env_.set("KELMIT_RECORD", (file("plain", "file") / "tapes").string());
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    kestrova::log::begin_capture();
    // Ending and then leaving gives the writer two occasions to fail. The failed attempt must
    // still count as handled, or the warning would come twice.
    end_level(false);
    leave_game();
    const std::string logged = kestrova::log::end_capture();
    const std::string warning = "não foi possível gravar a fita: ";
    const auto first = logged.find(warning);
    ASSERT_NE(first, std::string::npos) << logged;
    // The search restarts one character after the first hit, so any second warning would be found.
    EXPECT_EQ(logged.find(warning, first + 1), std::string::npos) << "once: " << logged;
}

// write_tape is called directly on a recorder built by hand, so the stage id reaches it without
// passing through the campaign's own stage list.
TEST_F(RecordedLevel, AStageIdFromOutsideStaysInsideTheFolder) {
    cc::Recorder r;
    r.tape.stage = "../../x";
    cc::write_tape(r);
    const auto written = files_in(tapes());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path(), tapes());
    // With the slashes gone, "../../x" shrinks to "....x": four dots and a letter, which is a
    // plain file name and no longer a path.
    EXPECT_TRUE(written[0].filename().string().starts_with("....x-"));
    cc::write_tape(r);
    EXPECT_EQ(files_in(tapes()).size(), 1u) << "a written tape is not written again";
}

// Only the other prefix is set here, and it must not start a recording.
TEST_F(RecordedLevel, WithoutTheSwitchNothingIsRecorded) {
    env_.unset("KELMIT_RECORD");
    env_.set("KESTROVA_RECORD", tapes().string());
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    EXPECT_FALSE(recorder()) << "the switch is read under its one name";
    cc::Recorder r;
    cc::write_tape(r);
    // With no folder to write to, the recorder is still marked as written, so later calls have
    // nothing left to try.
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(files_in(tapes()).empty());
}

// A won test run of a player-made escape: the recorder's tape, the test-run
// record and the editor's hook in a test App with the test runs' plugin.
class VictoryTape : public kestrova::testing::DataFolderTest {
  protected:
    // The campaign plugin is not added. Each test inserts the match, the recorder and the test-run
    // record itself, and the test-run plugin judges them on the next update.
    void SetUp() override {
        DataFolderTest::SetUp();
        env_.unset("KELMIT_RECORD");
        app.init_state(AppState::InGame);
        app.add_plugin(client::testrun::plugin);
        app.world().insert_resource(cc::Hooks{[](engine::World&, std::string text) { handed().push_back(text); }});
        // The list is static and outlives the fixture, so texts from an earlier test have to be
        // cleared.
        handed().clear();
    }
    // The hook's lambda captures nothing and can't reach the fixture, so the texts it receives go
    // into a function-local static.
    static std::vector<std::string>& handed() {
        static std::vector<std::string> texts;
        return texts;
    }
    // A walled room whose exit lies two cells right of spawn 1.
    static const core::MapDef& escape() {
        // Built and registered on first use, then shared by the tests in this process. The
        // reference points at the object register_map returns, so the map isn't registered again
        // for each run.
        static const core::MapDef& def = [] {
            core::CustomMap map;
            map.kind = core::MapKind::Desafio;
            map.width = 15;
            map.height = 13;
            // The top wall and four rows make 75 glyphs. The loop adds seven empty rows to reach
            // 180, and the bottom wall brings the total to 195, which is 15 by 13. A row of the
            // wrong length would shift the ones after it.
            map.glyphs = std::u32string(U"###############") + U"#1_X__________#" + U"#2____________#" +
                         U"#3____________#" + U"#4____________#";
            while (map.glyphs.size() < 15 * 12) map.glyphs += U"#_____________#";
            map.glyphs += U"###############";
            core::CustomLevel level;
            level.objetivo = core::objective::Fuga{core::Side::Esquerda, 10, 50};
            level.tempo = 45;
            level.semente = 4;
            map.level = std::move(level);
            auto built = core::check_custom_legend(map);
            EXPECT_TRUE(built.has_value());
            return std::cref(core::register_map(std::move(built).value()));
        }();
        return def;
    }
    // Idle through the countdown, then right until the exit: the run and its tape.
    void win_a_run() {
        // Starts with no held word and not yet written, as a recorder must be for a new run.
        cc::Recorder rec{core::new_map_tape(escape().id, core::new_campaign_run(core::Difficulty::Normal, false, 1),
                                            1, 0, 4),
                         std::nullopt, false};
        // The match is built from the tape itself, so the run played here and the later replay
        // begin from the same state.
        std::optional<core::Game> g = core::tape_match(rec.tape);
        ASSERT_TRUE(g);
        // Stops as soon as the game reports an end. The bound of 2000 steps makes a run that never
        // reaches the exit fail at the assertion below.
        for (int n = 0; n < 2000 && !core::end_kits(*g); ++n) {
            const std::uint32_t word = g->phase.kind == core::PhaseKind::Countdown ? 0 : core::input::kRight;
            core::set_input(*g, 0, static_cast<core::PlayerInput>(word));
            // The word given to the game is the word recorded, once per step and before the step
            // runs. Any difference between the two would make the tape's check fail.
            cc::record_step(rec, false, word);
            core::step(*g);
        }
        ASSERT_TRUE(core::end_kits(*g) && core::end_kits(*g)->won);
        // The game and the recorder are moved into the world, so neither local may be used after
        // this point.
        app.world().insert_resource(client::session::Match{std::move(*g), std::nullopt, 1});
        app.world().insert_resource(std::move(rec));
        // A new record with its victory at None marks the run as not judged. That is why a second
        // call to this helper in one test is judged afresh.
        app.world().insert_resource(client::testrun::TestRun{
            client::testrun::plan::CampaignRules{true, 1, client::testrun::VictoryTape::None, escape().id, 1},
            client::testrun::TestOrigin::Editor});
    }
    // 0 not judged, 1 saved, 2 its check failed; 255 for a test of another kind.
    std::uint8_t tape_state() {
        // The plan is a variant, so get_if gives null for a plan that isn't CampaignRules, and the
        // null becomes 255 instead of an exception.
        const auto& plan = app.world().resource<client::testrun::TestRun>().plan;
        const auto* rules = std::get_if<client::testrun::plan::CampaignRules>(&plan);
        return rules ? static_cast<std::uint8_t>(rules->victory) : 255;
    }

    engine::App app;
};

TEST_F(VictoryTape, AWonRunIsCheckedAndHandedOnOncePerRun) {
    env_.set("KELMIT_RECORD", file("tapes", "").string());
    win_a_run();
    app.update();
    EXPECT_EQ(tape_state(), 1);
    ASSERT_EQ(handed().size(), 1u);
    // The hook gets the recorder's own tape in its written form, and the file below must hold the
    // same text.
    EXPECT_EQ(handed()[0], core::write_challenge(app.world().resource<cc::Recorder>().tape));
    // The file is named after the map's key with no time in it, so another win on the same map
    // goes to the same name.
    EXPECT_EQ(read(file("tapes", "desafio-" + core::key_hex(escape().id) + ".tape")), handed()[0]);
    app.update();
    EXPECT_EQ(handed().size(), 1u) << "judged once";

    // Play again: a new run and a new recorder are judged again.
    win_a_run();
    app.update();
    EXPECT_EQ(handed().size(), 2u);
}

TEST_F(VictoryTape, AFailingCheckIsLoggedAndHandsNothingOn) {
    win_a_run();
    // A hundred steps without input replace the winning inputs. The player never walks to the
    // exit, so the replay can't confirm the win that the match shows.
    app.world().resource_mut<cc::Recorder>()->tape.inputs = {{100, 0}};
    kestrova::log::begin_capture();
    app.update();
    const std::string logged = kestrova::log::end_capture();
    EXPECT_NE(logged.find("a fita da vitória não passou na conferência: "), std::string::npos) << logged;
    EXPECT_EQ(tape_state(), 2);
    EXPECT_TRUE(handed().empty());
}

TEST_F(VictoryTape, OnlyAnEditorTestThatRecordsIsJudged) {
    // Wins a fresh run, alters one thing in its test record and lets one update judge it. A result
    // of 0 or 255 counts as not judged, so the helper also covers plans without a victory field.
    const auto judged = [&](auto change) {
        win_a_run();
        change(*app.world().resource_mut<client::testrun::TestRun>());
        app.update();
        return tape_state() == 1 || tape_state() == 2;
    };
    namespace tr = client::testrun;
    // Each of the three cases breaks a single condition: the kind of plan, the record flag, and
    // the origin of the test.
    EXPECT_FALSE(judged([](tr::TestRun& r) { r.plan = tr::plan::Local{}; }));
    EXPECT_FALSE(judged([](tr::TestRun& r) { std::get<tr::plan::CampaignRules>(r.plan).record = false; }));
    EXPECT_FALSE(judged([](tr::TestRun& r) { r.origin = tr::TestOrigin::Maps; }));
    EXPECT_TRUE(handed().empty());
    // With no hook the checked text is dropped, and the run still counts as passed.
    app.world().remove_resource<cc::Hooks>();
    // An unchanged record shows that the refusals above come from the changes and not from the
    // helper.
    EXPECT_TRUE(judged([](client::testrun::TestRun&) {}));
    EXPECT_EQ(tape_state(), 1);
}

}  // namespace
