// The driver alone in an App, with a match put in place by hand: the ways a
// capture ends on an error.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/log.hpp"
#include "client/autoshot/autoshot.hpp"
#include "client/menu/menu.hpp"
#include "client/net/net.hpp"
#include "core/arena/setup.hpp"
#include "core/game/rules.hpp"
#include "engine/app/app.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace autoshot = kestrova::client::autoshot;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace session = kestrova::client::session;

// The capture driver without the rest of the program: its two systems run in a bare App that holds
// only the plan, the frame events and, when asked for, a local match of four bots. The plan is
// taken by value, so one plan can start several drivers. Other resources, such as Net or the menu
// state, are added by the tests that need them.
struct Driver {
    engine::App app;
    explicit Driver(autoshot::Autoshot plan, bool with_match) {
        app.insert_resource(std::move(plan));
        app.init_resource<session::FrameEvents>();
        if (with_match) {
            core::MatchSetup setup;
            setup.map = core::map_choice::Fixed{core::Trick::Galeria};
            setup.rules = core::default_rules(core::Mode::Classic);
            setup.players = 4;
            setup.bots = 4;
            // The match is created from a fixed seed, 7, so it plays the same from run to run.
            app.insert_resource(session::Match{core::new_match(setup, 7), std::nullopt, 0});
        }
        app.add_systems(engine::Update, autoshot::run_capture);
        app.add_systems(engine::Update, autoshot::fast_forward_match);
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        // With a manual clock each update moves time by 16 ms however long it really took, so
        // exact frame counts can be asserted.
        clock->manual_delta = engine::Duration::millis(16);
    }
    // Frames until the exit is asked for (at most `limit`).
    std::uint32_t run(std::uint32_t limit) {
        // Counting starts at 1, so the result is the number of the frame that asked to exit, and 0
        // is left free to mean that none did.
        for (std::uint32_t i = 1; i <= limit; ++i) {
            app.update();
            if (app.exit_requested()) return i;
        }
        return 0;
    }
};

class CaptureDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        // Switches set in the shell that runs the tests would change the outcome, so they are
        // cleared before a driver exists.
        for (const char* n : {"KELMIT_AUTOSHOT_PAUSE", "KELMIT_AUTOSHOT_RESTART", "KELMIT_AUTOSHOT_REALTIME",
                              "KELMIT_TUTORIAL", "KELMIT_EDITOR_START", "KELMIT_MAP_PLAY"})
            env_.unset(n);
        // Called while this test's own folder, which has the same prefix, does not exist yet.
        kestrova::testing::report_left_behind("kestrova-capture-");
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrova-capture-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder with this very name may remain from a run that was
        // cut short.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    kestrova::testing::ScopedSwitches env_;
    std::filesystem::path dir_;
};

TEST_F(CaptureDriver, AMomentThatNeverComesGivesUpWithStatusOne) {
    autoshot::Autoshot plan;
    plan.out_path = (dir_ / "never.png").string();
    const autoshot::Moment boss = autoshot::parse_moment("boss:ninguem");
    plan.moment = boss.code;
    plan.moment_name = boss.name;
    Driver d(plan, true);
    // The run is allowed four frames more than the expected exit. A late exit then shows as a
    // wrong number, and a missing one as 0.
    EXPECT_EQ(d.run(autoshot::kMomentFrameLimit + 5), autoshot::kMomentFrameLimit + 1);
    EXPECT_EQ(d.app.exit_requested(), 1);
    const auto& shot = d.app.world().resource<autoshot::Autoshot>();
    EXPECT_FALSE(shot.started);
    // With no boss the moment is never near, so the match is pushed on to
    // its end rather than waiting at the normal pace.
    const auto& game = d.app.world().resource<session::Match>().game;
    // The phase kinds are compared by their order: greater than Overtime means that play is over.
    EXPECT_GT(game.phase.kind, core::PhaseKind::Overtime);
}

TEST_F(CaptureDriver, AnEventsFileThatCannotBeWrittenEndsWithStatusOne) {
    // A plain file where the film's folder should be: nothing goes in it,
    // whoever runs the test.
    std::ofstream(dir_ / "film") << "x";
    autoshot::Autoshot plan;
    plan.out_path = (dir_ / "film").string();
    plan.in_menu = true;
    plan.film = 0;
    plan.linger = 3;
    Driver d(plan, false);
    // The terms are the start on frame 31, the delay of 5 that the plan has unless told otherwise,
    // one frame to finish, the linger of 3 and one frame to exit: 41 in all.
    EXPECT_EQ(d.run(100), 31u + 5 + 1 + 3 + 1);
    EXPECT_EQ(d.app.exit_requested(), 1);
    EXPECT_TRUE(d.app.world().resource<autoshot::Autoshot>().finished);
}

TEST_F(CaptureDriver, APictureNeverWrittenEndsWithStatusOne) {
    // No renderer here: the picture asked for never comes.
    autoshot::Autoshot plan;
    plan.out_path = (dir_ / "menu.png").string();
    plan.in_menu = true;
    plan.delay = 0;
    plan.linger = 0;
    Driver d(plan, false);
    // The same sum with no delay and no linger: 31 + 0 + 1 + 0 + 1 = 33.
    EXPECT_EQ(d.run(100), 33u);
    EXPECT_EQ(d.app.exit_requested(), 1);
    // A picture from an earlier run does not count either.
    std::ofstream(dir_ / "menu.png") << "old";
    // The file has only just been written, so it is dated an hour back to be plainly older than
    // the capture that follows.
    std::filesystem::last_write_time(dir_ / "menu.png",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Driver again(plan, false);
    EXPECT_EQ(again.run(100), 33u);
    EXPECT_EQ(again.app.exit_requested(), 1);
}

TEST_F(CaptureDriver, ALobbyWhoseRoomNeverComesEndsWithStatusOneAfterFrame6000) {
    // Both lobby values must give up in the same way, each with a new App so that no frame count
    // carries over.
    for (const std::uint8_t lobby : {std::uint8_t{0}, std::uint8_t{1}}) {
        autoshot::Autoshot plan;
        plan.out_path = (dir_ / "lobby.png").string();
        plan.in_menu = true;
        plan.lobby = lobby;
        Driver d(plan, false);
        kestrova::client::net::Net net;
        net.server_url = "wss://127.0.0.1:9/ws";
        d.app.insert_resource(std::move(net));
        d.app.init_resource<kestrova::client::menu::MenuState>();
        // The menu already stands on the room page, so the room itself is what the capture still
        // waits for.
        d.app.world().resource_mut<kestrova::client::menu::MenuState>()->page = kestrova::client::menu::MenuPage::Room;
        // The log is captured around the run alone and taken back before the checks, so a failing
        // check cannot leave the capture open.
        kestrova::log::begin_capture();
        const std::uint32_t exit_frame = d.run(autoshot::kRoomFrameLimit + 5);
        const std::string logged = kestrova::log::end_capture();
        EXPECT_EQ(exit_frame, autoshot::kRoomFrameLimit + 1);
        EXPECT_EQ(d.app.exit_requested(), 1);
        EXPECT_FALSE(d.app.world().resource<autoshot::Autoshot>().started);
        // The message has to name the server address given above, so that whoever reads it knows
        // which server did not answer.
        EXPECT_NE(logged.find("a sala não chegou a tempo (o servidor está no ar? KELMIT_SERVER=wss://127.0.0.1:9/ws)"),
                  std::string::npos)
            << logged;
    }
}

TEST_F(CaptureDriver, ALobbyIsReadyOnceTheLiveRoomHasItsMembersReady) {
    autoshot::Autoshot plan;
    plan.out_path = (dir_ / "lobby.png").string();
    plan.in_menu = true;
    plan.lobby = 0;
    plan.members = 2;
    Driver d(plan, false);
    d.app.init_resource<kestrova::client::net::Net>();
    d.app.init_resource<kestrova::client::menu::MenuState>();
    d.app.world().resource_mut<kestrova::client::menu::MenuState>()->page = kestrova::client::menu::MenuPage::Room;
    kestrova::protocol::RoomView room;
    // Two default members satisfy the member count but leave the guest, member 1, not ready. Host
    // and player are both member 0.
    room.members.resize(2);
    room.host = 0;
    room.you = 0;
    d.app.world().resource_mut<kestrova::client::net::Net>()->room = room;
    // Forty frames go past frame 31, where the other menu captures here start, so only the lobby's
    // own conditions can still hold it back.
    for (int i = 0; i < 40; ++i) d.app.update();
    EXPECT_FALSE(d.app.world().resource<autoshot::Autoshot>().started) << "no live link, no latency sample";
    d.app.world().resource_mut<kestrova::client::net::Net>()->ping = 20;
    d.app.update();
    EXPECT_FALSE(d.app.world().resource<autoshot::Autoshot>().started) << "the guest is not ready";
    d.app.world().resource_mut<kestrova::client::net::Net>()->room->members[1].ready = true;
    d.app.update();
    // Forty frames, one with the latency sample and one with the guest ready: the capture starts
    // on the first frame, 42, on which everything holds.
    EXPECT_EQ(d.app.world().resource<autoshot::Autoshot>().started, 42u);
}

}  // namespace
