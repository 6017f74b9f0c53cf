// The captures of the editor and its hub, in the whole program headless: the
// editor opens from its switches on the capture's third frame, the invented
// community answers the level requests, and a test started from the
// switches is a running test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <utility>

#include "client/api/transport/api.hpp"
#include "client/app/app.hpp"
#include "client/editor/editor.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"

namespace {

namespace api = kestrova::client::api;
namespace client = kestrova::client;
namespace editor = kestrova::client::editor;
namespace engine = kestrova::engine;
namespace testrun = kestrova::client::testrun;
using client::AppState;
using Switches = std::initializer_list<std::pair<const char*, const char*>>;

// Builds the whole program headless from environment switches and steps it by hand. A test calls
// start once, then frames, and reads the resulting state through the short accessors.
class CaptureEditor : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Leftover window, seed, film or editor switches would alter what start builds, so they
        // are cleared before the fixed ones are set.
        for (const char* n :
             {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED", "KESTROVA_SEED",
              "KELMIT_BENCH", "KESTROVA_BENCH", "KELMIT_DRIVE", "KELMIT_AUTOSHOT_FILM", "KESTROVA_AUTOSHOT_FILM",
              "KELMIT_AUTOSHOT_LIVE", "KELMIT_AUTOSHOT_MAP", "KELMIT_EDITOR_KIND", "KESTROVA_EDITOR_KIND",
              "KELMIT_EDITOR_TAB", "KELMIT_EDITOR_START", "KELMIT_EDITOR_DRAFTS", "KELMIT_EDITOR_MODAL"})
            env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KESTROVA_WINDOW", "320x180");
        // This value lives outside the App and outlasts it, so it is put back to 0 both before and
        // after each test. Otherwise the 1 expected after a test run begins might come from an
        // earlier test.
        testrun::set_test_play_origin(0);
    }
    void TearDown() override { testrun::set_test_play_origin(0); }
    // The order matters: the switches go into the environment first, because building the program
    // is what acts on them, and the clock can be changed only once the build has made it.
    void start(const char* screen, Switches switches = {}) {
        env_.set("KELMIT_AUTOSHOT", (root_ / "shot.png").string());
        env_.set("KELMIT_AUTOSHOT_SCREEN", screen);
        for (const auto& [name, value] : switches) env_.set(name, value);
        client::app::build(app_, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(app_);
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // One update advances time by exactly one fixed timestep, so frames(n) also means n steps
        // of the simulation, whatever the speed of the machine.
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.update();
    }
    engine::World& world() { return app_.world(); }
    // Looks the resource up on each call, so the checks made after more frames read the present
    // state.
    const editor::Editor& ed() { return world().resource<editor::Editor>(); }
    AppState state() { return engine::current_state<AppState>(world()); }

    engine::App app_;
};

TEST_F(CaptureEditor, TheHubOpensOnItsThirdFrameWithDemoDraftsAndTheInventedCommunity) {
    start("editor-hub");
    ASSERT_TRUE(world().resource<api::Api>().answer_hook) << "the level requests are answered here";
    // Two frames are still too early. The next two cover the third frame, on which the editor
    // opens, and one more before the state is read.
    frames(2);
    EXPECT_EQ(state(), AppState::Menu);
    frames(2);
    EXPECT_EQ(state(), AppState::Editor);
    EXPECT_FALSE(ed().doc_page);
    EXPECT_EQ(ed().hub_tab, editor::HubTab::MyMaps);
    // Stops the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(world().resource<editor::Drafts>().list.size(), 3u);
    EXPECT_EQ(world().resource<editor::Drafts>().list.front().name, "Mina velha") << "the newest first";

    // A level list goes through the client and comes back from the hook.
    const std::uint64_t id = api::submit_api_request(*world().resource_mut<api::Api>(),
                                                     world().resource<client::settings::Settings>(),
                                                     api::ApiRequest{api::ListLevels{}});
    bool answered = false;
    // The answer arrives as a message on a later frame, so up to three frames are tried, and the
    // loop ends as soon as it is seen.
    for (int i = 0; i < 3 && !answered; ++i) {
        frames(1);
        for (const api::ApiEvent& e : world().read_messages<api::ApiEvent>()) {
            // Other requests of the program may be answered in the same frames, so only the reply
            // with this request's id counts.
            if (e.id != id) continue;
            answered = true;
            ASSERT_TRUE(e.result);
            // A reply of another kind would make std::get throw, which fails the test as well.
            EXPECT_EQ(std::get<api::reply::LevelPage>(e.result.value()).value.mapas.size(), 12u);
        }
    }
    EXPECT_TRUE(answered);
    EXPECT_FALSE(std::filesystem::exists(file("kestrova", "editor.json"))) << "a capture writes no drafts";
}

TEST_F(CaptureEditor, TheDocumentCaptureCanStartItsTest) {
    start("editor", {{"KELMIT_EDITOR_START", ""}});
    // Six frames leave room for the editor to open on the third and for the test run to start and
    // change the state after it.
    frames(6);
    ASSERT_TRUE(ed().doc);
    EXPECT_EQ(ed().doc->name, "Encruzilhada");
    // get_resource gives a null pointer when there is no test run, so its absence becomes a
    // readable failure.
    const auto* run = world().get_resource<testrun::TestRun>();
    ASSERT_NE(run, nullptr) << "the classic arena is testable";
    const auto& local = std::get<testrun::plan::Local>(run->plan).setup;
    EXPECT_EQ(local.mode, kestrova::core::Mode::Classic);
    EXPECT_EQ(local.bots, 3);
    EXPECT_EQ(ed().dialog, editor::EditorDialog{editor::dialog::None{}}) << "the test dialog closed";
    EXPECT_EQ(testrun::test_play_origin(), 1);

    // The session plays the test's own set-up, with one person.
    EXPECT_EQ(state(), AppState::InGame);
    const auto& match = world().resource<client::session::Match>();
    EXPECT_EQ(match.local_players, 1u);
    EXPECT_EQ(match.game.map_choice, local.map);
    EXPECT_EQ(match.game.rules, local.rules);
    // Three bots from the set-up and one local person make four players.
    EXPECT_EQ(match.game.player_count, 4);
}

}  // namespace
