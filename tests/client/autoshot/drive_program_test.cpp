// Drive scripts in the whole program, built headless over a scratch data
// folder, one fixed step a frame: the keys reach the menus, the extra match
// steps go unheard, the first player quits, the pointer and the menu row
// move, and a waiting "until" holds the script.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "client/app/app.hpp"
#include "client/autoshot/drive.hpp"
#include "client/headless_program.hpp"
#include "client/menu/menu.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/tutorial/tutorial.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/window/window_plugin.hpp"
#include "support/event_printer.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;
using client::menu::MenuPage;
using engine::KeyCode;

// What the frame's listeners heard: the session's events, kept before the
// frame's end empties them.
struct Heard {
    std::vector<core::GameEvent> events;
};

class DriveProgram : public kestrova::testing::DataFolderTest {
protected:
    void start(const char* script, const char* bench = nullptr) {
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED",
                              "KESTROVA_BENCH", "KELMIT_BENCH", "KESTROVA_EFFECTS", "KELMIT_EFFECTS"})
            env_.unset(n);
        env_.set("KESTROVA_WINDOW", "480x270");
        env_.set("KELMIT_DRIVE", script);
        if (bench) env_.set("KELMIT_BENCH", bench);
        client::app::build(app_, {.headless = true, .before_plugin = {}});
        kestrova::testing::draw_no_pictures(app_);
        app_.init_resource<Heard>();
        app_.add_systems(engine::PostUpdate, [](engine::World& w) {
            const auto& frame = w.resource<client::session::FrameEvents>().events;
            auto heard = w.resource_mut<Heard>();
            heard->events.insert(heard->events.end(), frame.begin(), frame.end());
        });
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.update();
    }
    engine::World& world() { return app_.world(); }
    const engine::KeyInput& keys() { return world().resource<engine::KeyInput>(); }
    const client::menu::MenuState& menu() { return world().resource<client::menu::MenuState>(); }
    const client::session::Match* match() { return world().get_resource<client::session::Match>(); }

    engine::App app_;
};

TEST_F(DriveProgram, ATapIsLetGoAtTheNextRunAndTheMenuTakesIt) {
    // Play lies left of the campaign's card, where Home's focus starts.
    start("k:ArrowLeft,k:Enter,k:Enter,until,q");
    frames(2);
    EXPECT_TRUE(keys().pressed(KeyCode::Enter));
    EXPECT_TRUE(keys().just_pressed(KeyCode::Enter));
    EXPECT_EQ(menu().page, MenuPage::NewMatch) << "this frame's menu took the press";
    frames(1);
    EXPECT_TRUE(keys().just_released(KeyCode::Enter)) << "let go at the start of the run";
    EXPECT_TRUE(keys().just_pressed(KeyCode::Enter)) << "and pressed again";
    EXPECT_TRUE(keys().pressed(KeyCode::Enter));
    frames(1);
    EXPECT_FALSE(keys().pressed(KeyCode::Enter));
    EXPECT_TRUE(keys().just_released(KeyCode::Enter));
    // "until" with no match never finishes.
    frames(60);
    EXPECT_EQ(world().resource<client::autoshot::drive::DriveScript>().cursor, 3u);
    EXPECT_EQ(world().exit_requested(), std::nullopt);
}

TEST_F(DriveProgram, SelectPicksARowOfNewMatch) {
    start("w:5,k:ArrowLeft,k:Enter,w:5,sel:2");
    frames(15);
    EXPECT_EQ(menu().page, MenuPage::NewMatch);
    EXPECT_EQ(menu().selected, 2u);
    frames(2);
    EXPECT_EQ(world().resource<client::menu::MenuView>().selected, 2u) << "the page drawn with it";
}

TEST_F(DriveProgram, TapsStayApartWhenTheClockCatchesUpWithSeveralStepsAFrame) {
    // After a slow frame (a screenshot, a page build) the fixed clock runs
    // several steps at once: each tap still gets a frame of its own.
    start("k:ArrowLeft,k:Enter,w:1,k:ArrowDown,w:1,k:ArrowDown");
    frames(3);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    ASSERT_EQ(menu().selected, 0u);
    world().resource_mut<engine::Clock>()->manual_delta = engine::Duration::nanos(world().resource<engine::FixedTime>().timestep.ns * 6);
    frames(1);
    EXPECT_EQ(menu().selected, 1u) << "one tap heard";
    frames(1);
    EXPECT_EQ(menu().selected, 2u) << "the second tap heard in the next frame, not merged into the first";
}

TEST_F(DriveProgram, ExtraStepsRunBesideTheSessionsAndAreNotHeard) {
    start("f:5", "1");  // the benchmark's bots' match, from the first frame
    frames(3);
    ASSERT_NE(match(), nullptr);
    std::size_t heard_total = 0, made_total = 0;
    for (int frame = 0; frame < 300; ++frame) {
        core::Game reference = match()->game;
        world().resource_mut<Heard>()->events.clear();
        frames(1);
        // The same match stepped six times alone: the frame heard one of
        // those steps, the session's.
        std::array<std::vector<core::GameEvent>, 6> made;
        for (auto& events : made) {
            core::step(reference);
            events = reference.events;
            reference.events.clear();
            made_total += events.size();
        }
        ASSERT_EQ(match()->game.total_steps, reference.total_steps) << "frame " << frame;
        const auto& heard = world().resource<Heard>().events;
        heard_total += heard.size();
        const int matching = int(std::count(made.begin(), made.end(), heard));
        ASSERT_GE(matching, 1) << "frame " << frame << ": heard events of no single step";
        if (match()->game.phase.kind == core::PhaseKind::MatchOver) break;
    }
    EXPECT_GT(heard_total, 0u);
    EXPECT_LT(heard_total * 3, made_total) << "the extra steps' events went unheard";
}

// The first match on a fresh data folder opens its help pages, which hold
// it still: the fast-forward waits behind them as the session does, and
// plays on once they close.
TEST_F(DriveProgram, ExtraStepsWaitBehindTheHelpPages) {
    for (const char* n : {"KESTROVA_TUTORIAL", "KELMIT_TUTORIAL", "KESTROVA_AUTOSHOT", "KELMIT_AUTOSHOT",
                          "KESTROVA_CAMPAIGN_PILOT", "KELMIT_CAMPAIGN_PILOT"})
        env_.unset(n);
    start("k:ArrowLeft,k:Enter,w:2,sel:5,k:Enter,f:30");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120; ++i, frames(1))
            if (match() && world().resource<client::tutorial::Tutorial>().open) return true;
        return false;
    }()) << "the match opened with its help pages";
    frames(2);  // the script's last step, "f:30", has run
    const std::uint32_t held = match()->game.total_steps;
    frames(30);
    EXPECT_EQ(match()->game.total_steps, held) << "nothing played behind the pages";
    client::tutorial::close_tutorial(world());
    frames(3);
    EXPECT_GE(match()->game.total_steps, held + 60) << "thirty extra steps a frame once they closed";
}

TEST_F(DriveProgram, QuitGivesTheFirstPlayerTheQuitDeath) {
    start("w:3,x", "1");
    frames(6);
    ASSERT_NE(match(), nullptr);
    const auto& first = match()->game.players.at(0);
    EXPECT_FALSE(first.alive);
    ASSERT_TRUE(first.death_cause);
    EXPECT_EQ(first.death_cause->kind, core::DeathCauseKind::Quit);
    EXPECT_TRUE(match()->game.players.at(1).alive);
}

TEST_F(DriveProgram, ThePointerGoesToTheLogicalPosition) {
    start("w:1,m:100:50");
    world().resource_mut<engine::Window>()->scale_factor = 1.5f;
    frames(5);
    const auto& window = world().resource<engine::Window>();
    ASSERT_EQ(window.scale_factor, 1.5f);
    ASSERT_TRUE(window.cursor_position);
    EXPECT_EQ(*window.cursor_position, (engine::WindowPoint{100, 50}));
    EXPECT_EQ(window.cursor_position->x * window.scale_factor, 150.0f);
    EXPECT_EQ(window.cursor_position->y * window.scale_factor, 75.0f);
}

}  // namespace
