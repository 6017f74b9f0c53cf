// The drive script's reader and its runner, in an application of the
// runner alone: one fixed step a frame.
#include "client/autoshot/drive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.hpp"
#include "client/menu/menu.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/input.hpp"
#include "support/scoped_switches.hpp"

namespace {

namespace drive = kestrova::client::autoshot::drive;
namespace engine = kestrova::engine;
namespace log = kestrova::log;
using engine::KeyCode;

TEST(DriveScriptText, SplitsAtCommasAndTrims) {
    struct Row {
        const char* text;
        std::vector<std::string> steps;
    };
    // A comma ends a step, and pieces left blank by trimming are dropped. Trimming takes tabs and
    // newlines as well as spaces, but only at the ends: the space in "s:a b.png" and the colons of
    // "m:1.5:2" stay for the step itself.
    const Row rows[] = {
        {" k:Enter , ,w:2", {"k:Enter", "w:2"}},
        {" , ,, \t,", {}},
        {"", {}},
        {"q", {"q"}},
        {"\tw:60,\nk:Enter ,sel:2,until,s:a b.png,q,", {"w:60", "k:Enter", "sel:2", "until", "s:a b.png", "q"}},
        {"m:1.5:2", {"m:1.5:2"}},
    };
    for (const Row& r : rows) EXPECT_EQ(drive::split_script(r.text), r.steps) << '"' << r.text << '"';
}

// The whole text has to be a count that fits 32 bits. A leading plus and leading zeros are
// accepted; 4294967296, one past the largest value, is refused rather than wrapped to 0.
TEST(DriveScriptText, Counts) {
    EXPECT_EQ(drive::parse_count("+5"), 5u);
    EXPECT_EQ(drive::parse_count("007"), 7u);
    EXPECT_EQ(drive::parse_count("4294967295"), 4294967295u);
    for (const char* bad : {"", "+", "-1", "abc", "5x", " 5", "4294967296", "1.5"})
        EXPECT_EQ(drive::parse_count(bad), std::nullopt) << bad;
}

// An application with the runner and the resources it steers.
class ScriptRun {
public:
    explicit ScriptRun(const char* script) {
        // The switch has to be set before the plugin is added: without it the plugin adds no
        // DriveScript for script() to return.
        env_.set("KELMIT_DRIVE", script);
        env_.unset("KESTROVA_DRIVE");
        app_.init_resource<engine::KeyInput>();
        app_.init_resource<kestrova::client::menu::MenuState>();
        drive::plugin(app_);
        // Manual time advances by one fixed timestep an update, so frames(n) gives the script n
        // runs and the frame counts below are exact.
        auto clock = app_.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = app_.world().resource<engine::FixedTime>().timestep;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_.update();
    }
    const drive::DriveScript& script() const { return app_.world().resource<drive::DriveScript>(); }
    const engine::KeyInput& keys() const { return app_.world().resource<engine::KeyInput>(); }
    std::size_t selected() const { return app_.world().resource<kestrova::client::menu::MenuState>().selected; }
    void select(std::size_t row) { app_.world().resource_mut<kestrova::client::menu::MenuState>()->selected = row; }
    engine::World& world() { return app_.world(); }

private:
    kestrova::testing::ScopedSwitches env_;
    engine::App app_;
};

TEST(DriveScriptRun, WaitsHoldTheNextStep) {
    struct Row {
        const char* script;
        int frames_to_select;  // the frame whose fixed step runs "sel:1"
    };
    // Each step takes a run of its own, and a wait of n then passes n more: "w:+2" runs in frame
    // 1, frames 2 and 3 wait, and "sel:1" runs in frame 4. "w:0" still costs its own frame, and an
    // unreadable count waits as long as a count of 1.
    for (const Row& r : {Row{"sel:1", 1}, Row{"w:0,sel:1", 2}, Row{"w:abc,sel:1", 3}, Row{"w:+2,sel:1", 4},
                         Row{"w:60,sel:1", 62}}) {
        ScriptRun run(r.script);
        run.frames(r.frames_to_select - 1);
        EXPECT_EQ(run.selected(), 0u) << r.script;
        run.frames(1);
        EXPECT_EQ(run.selected(), 1u) << r.script;
    }
}

TEST(DriveScriptRun, CountsAndRowsFallBack) {
    struct Row {
        const char* script;
        std::uint32_t fast;
        std::size_t selected;
    };
    // An unreadable count becomes 0 for both steps, so "sel:x" moves to row 0 instead of staying
    // put. A later "f" replaces the earlier value.
    for (const Row& r : {Row{"f:+5", 5, 3}, Row{"f:x", 0, 3}, Row{"f:4294967296", 0, 3}, Row{"sel:x", 0, 0},
                         Row{"sel:+12", 0, 12}, Row{"f:2,f:0", 0, 3}}) {
        ScriptRun run(r.script);
        // Starting on row 3 tells a row left alone from one that fell back to 0.
        run.select(3);
        run.frames(3);
        EXPECT_EQ(run.script().fast, r.fast) << r.script;
        EXPECT_EQ(run.selected(), r.selected) << r.script;
    }
}

TEST(DriveScriptRun, UnknownStepsAndKeysAreReportedAndPassedOver) {
    struct Row {
        const char* script;
        const char* warning;
    };
    // Step letters and key names match by exact case, so "K:Enter" is an unknown step and "k:keyw"
    // an unknown key. "h:" looks up an empty name, hence the warning that ends after the space.
    const Row rows[] = {
        {"jump:1,sel:1", "roteiro: passo desconhecido jump:1"},
        {"K:Enter,sel:1", "roteiro: passo desconhecido K:Enter"},
        {"k:KeyZ,sel:1", "roteiro: tecla desconhecida KeyZ"},
        {"k:keyw,sel:1", "roteiro: tecla desconhecida keyw"},
        {"h:,sel:1", "roteiro: tecla desconhecida "},
    };
    for (const Row& r : rows) {
        ScriptRun run(r.script);
        log::begin_capture();
        run.frames(2);
        const std::string lines = log::end_capture();
        EXPECT_NE(lines.find(r.warning), std::string::npos) << r.script << '\n' << lines;
        EXPECT_EQ(run.selected(), 1u) << r.script << ": the next step runs";
        EXPECT_TRUE(run.keys().get_pressed().empty()) << r.script;
        EXPECT_NE(lines.find("roteiro: sel:1"), std::string::npos) << lines;
    }
}

TEST(DriveScriptRun, AScriptOfNothingDoesNothing) {
    ScriptRun run(" , ,,");
    log::begin_capture();
    run.frames(5);
    EXPECT_EQ(log::end_capture(), "");
    EXPECT_TRUE(run.script().steps.empty());
    EXPECT_EQ(run.world().exit_requested(), std::nullopt);
}

TEST(DriveScriptRun, WithoutTheSwitchNothingIsAdded) {
    kestrova::testing::ScopedSwitches env;
    env.unset("KELMIT_DRIVE");
    // Were this name read, its "q" would request an exit in the first update.
    env.set("KESTROVA_DRIVE", "q");  // the legacy name only
    engine::App app;
    drive::plugin(app);
    app.update();
    EXPECT_FALSE(app.world().has_resource<drive::DriveScript>());
    EXPECT_EQ(app.world().exit_requested(), std::nullopt);
}

TEST(DriveScriptRun, HeldKeysStayDownUntilLetGo) {
    // Frame 1 holds W, frame 2 taps Space, and frame 3 lets Space go and starts the wait. Frames 4
    // to 6 pass, frame 7 lets W go and frame 8 runs "u:KeyA", which leaves the cursor past all
    // five steps.
    ScriptRun run("h:KeyW,k:Space,w:3,u:KeyW,u:KeyA");
    run.frames(1);
    EXPECT_TRUE(run.keys().pressed(KeyCode::KeyW));
    run.frames(1);
    EXPECT_TRUE(run.keys().pressed(KeyCode::Space));
    run.frames(1);
    EXPECT_FALSE(run.keys().pressed(KeyCode::Space)) << "a tap is let go at the next run";
    run.frames(3);
    EXPECT_TRUE(run.keys().pressed(KeyCode::KeyW));
    run.frames(1);
    EXPECT_FALSE(run.keys().pressed(KeyCode::KeyW));
    run.frames(1);
    EXPECT_EQ(run.script().cursor, 5u) << "letting go of a key not held is no fault";
}

TEST(DriveScriptRun, UntilWithoutAMatchWaitsForEverAndQuitEnds) {
    {
        ScriptRun run("until,q");
        log::begin_capture();
        run.frames(120);
        const std::string lines = log::end_capture();
        // The cursor moves only when a step finishes, so the waiting "until" keeps it at 0 and the
        // "q" behind it is not reached.
        EXPECT_EQ(run.script().cursor, 0u);
        EXPECT_EQ(run.world().exit_requested(), std::nullopt);
        EXPECT_EQ(lines.find("roteiro: until"), std::string::npos) << "a waiting until is not logged";
    }
    ScriptRun run("w:1,q");
    run.frames(3);
    EXPECT_EQ(run.world().exit_requested(), 0);
}

TEST(DriveScriptRun, APointerMoveNeedsAWindowAndTwoNumbers) {
    // No window here: the steps pass and nothing is queued.
    ScriptRun run("m:100:50,m:1,m:a:2");
    // Only the first step has two readable numbers, and without a window even that one leaves no
    // InjectedInput behind. All three still use up a frame each.
    run.frames(3);
    EXPECT_EQ(run.script().cursor, 3u);
    EXPECT_FALSE(run.world().has_resource<engine::InjectedInput>());
}

}  // namespace
