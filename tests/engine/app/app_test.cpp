/*
 * Tests the application's frame loop: the order of schedules, how each clock mode feeds the fixed
 * steps, exit codes, runners and plugins. Systems record what they see in a Log or Frames
 * resource, the test drives frames with update() or run(), and then reads the resource back. On
 * the manual clock a frame advances by manual_delta, which stays in force until it is set again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

struct Log {
    std::vector<std::string> lines;
};
// The text is a template argument, so each name yields a separate plain function. That needs named
// arrays with static storage; a string literal cannot be passed here.
template <const char* Text>
void note(World& w) {
    w.resource_mut<Log>()->lines.push_back(Text);
}
constexpr char kStartup[] = "Startup", kFirst[] = "First", kPreUpdate[] = "PreUpdate",
               kStateTransition[] = "StateTransition", kFixedFirst[] = "FixedFirst", kFixedPreStep[] = "FixedPreStep",
               kFixedUpdate[] = "FixedUpdate", kUpdate[] = "Update", kPostUpdate[] = "PostUpdate", kLast[] = "Last";

// Must run before the first frame: note() dereferences the Log, and the real clock would make the
// number of fixed steps vary.
void make_manual(App& app) {
    app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
    app.init_resource<Log>();
}

// Copies the lines before clearing them, so each call returns only what ran since the last one.
std::vector<std::string> take(App& app) {
    auto lines = app.world().resource<Log>().lines;
    app.world().resource_mut<Log>()->lines.clear();
    return lines;
}

TEST(App, FrameRunsTheSchedulesInOrder) {
    App app;
    make_manual(app);
    // Registered from last to first, so the order in the log can come only from the schedules
    // themselves.
    app.add_systems(Last, note<kLast>)
        .add_systems(PostUpdate, note<kPostUpdate>)
        .add_systems(Update, note<kUpdate>)
        .add_systems(FixedUpdate, note<kFixedUpdate>)
        .add_systems(FixedPreStep, note<kFixedPreStep>)
        .add_systems(FixedFirst, note<kFixedFirst>)
        .add_systems(StateTransition, note<kStateTransition>)
        .add_systems(PreUpdate, note<kPreUpdate>)
        .add_systems(First, note<kFirst>)
        .add_systems(Startup, note<kStartup>);
    const Duration step = app.world().resource<FixedTime>().timestep;
    // Two timesteps make FixedPreStep and FixedUpdate run twice as a pair, while FixedFirst runs
    // once per frame.
    app.world().resource_mut<Clock>()->manual_delta = step + step;
    app.update();
    EXPECT_EQ(take(app), (std::vector<std::string>{"Startup", "First", "PreUpdate", "StateTransition", "FixedFirst",
                                                   "FixedPreStep", "FixedUpdate", "FixedPreStep", "FixedUpdate",
                                                   "Update", "PostUpdate", "Last"}));
    // With no time passed there are no steps, yet FixedFirst still runs. Startup is not repeated.
    app.world().resource_mut<Clock>()->manual_delta = {};
    app.update();
    EXPECT_EQ(take(app), (std::vector<std::string>{"First", "PreUpdate", "StateTransition", "FixedFirst", "Update",
                                                   "PostUpdate", "Last"}));
}

TEST(App, FixedClockAccumulatesAndCapsAFrameAt250ms) {
    struct Frame {
        std::int64_t ms;
        std::uint32_t steps;
    };
    // 1/60 s is 16,666,666 ns; the remainder carries to the next frame.
    const Frame frames[] = {{10, 0}, {10, 1}, {16, 1}, {500, 15}, {250, 15}, {0, 0}, {33, 2}, {1, 0}};
    App app;
    make_manual(app);
    std::uint64_t total = 0;
    Duration carried{};
    for (const auto& f : frames) {
        app.world().resource_mut<Clock>()->manual_delta = Duration::millis(f.ms);
        app.update();
        const FixedTime& fixed = app.world().resource<FixedTime>();
        EXPECT_EQ(fixed.steps_this_frame, f.steps) << f.ms << " ms";
        total += f.steps;
        EXPECT_EQ(fixed.steps, total);
        const Duration advance = Duration::millis(std::min<std::int64_t>(f.ms, 250));
        // Kept in whole nanoseconds, as the clock does, so the remainder can be compared exactly
        // rather than within a tolerance.
        carried = carried + advance - Duration::nanos(fixed.timestep.ns * f.steps);
        EXPECT_EQ(fixed.overstep, carried) << f.ms << " ms";
        EXPECT_FLOAT_EQ(fixed.overstep_fraction(), carried.as_secs_f32() / fixed.timestep.as_secs_f32());
    }
    EXPECT_EQ(app.world().resource<Time>().raw_delta, Duration::millis(1));
}

TEST(App, TheRealClockAfterManualFramesStartsFromNothing) {
    App app;
    make_manual(app);
    app.world().resource_mut<Clock>()->manual_delta = Duration::millis(16);
    for (int i = 0; i < 3; ++i) app.update();
    // Real, manual for a while, real again: neither real frame may carry the
    // time the program spent before it or on the manual clock.
    for (int round = 0; round < 2; ++round) {
        app.world().resource_mut<Clock>()->mode = ClockMode::Real;
        app.update();
        // The first real frame has no earlier real reading to measure from, so its delta is
        // exactly zero.
        EXPECT_EQ(app.world().resource<Time>().raw_delta, Duration{}) << "round " << round;
        app.update();
        // Only a loose bound is possible here, since real time passes between the two updates.
        EXPECT_LT(app.world().resource<Time>().raw_delta, Duration::millis(1000)) << "round " << round;
        app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
        app.update();
        EXPECT_EQ(app.world().resource<Time>().raw_delta, Duration::millis(16));
    }
    EXPECT_LT(app.world().resource<Time>().raw_elapsed, Duration::millis(1000 + 4 * 16));
}

TEST(App, FilmModeRunsExactlyOneStepPerFrame) {
    App app;
    // Film mode advances by one timestep per frame whatever the wall clock says, so five frames
    // give exactly five timesteps and no remainder.
    app.world().resource_mut<Clock>()->mode = ClockMode::Film;
    for (int i = 0; i < 5; ++i) {
        app.update();
        EXPECT_EQ(app.world().resource<FixedTime>().steps_this_frame, 1u);
    }
    EXPECT_EQ(app.world().resource<FixedTime>().overstep, Duration{});
    EXPECT_EQ(app.world().resource<Time>().elapsed.ns, 5 * app.world().resource<FixedTime>().timestep.ns);
}

struct Frames {
    int count = 0;
};
// In the third frame it asks for exit code 0 and then 4; the later error must replace the success
// already asked for.
void count_and_exit(World& w) {
    if (++w.resource_mut<Frames>()->count == 3) w.request_exit(0);
    if (w.resource<Frames>().count == 3) w.request_exit(4);
}

TEST(App, RunReturnsTheExitCodeAndAnErrorWins) {
    App app;
    app.init_resource<Frames>();
    app.add_systems(Update, count_and_exit);
    EXPECT_EQ(app.run(), 4);
    EXPECT_EQ(app.world().resource<Frames>().count, 3);
}

// A plugin that finds nothing to run on ends the app before any frame starts
// the rest of the program.
TEST(App, AnExitAskedWhileBuildingRunsNoFrame) {
    App app;
    app.init_resource<Frames>();
    app.add_systems(Update, [](World& w) { w.resource_mut<Frames>()->count++; });
    // Asked before run(), so run() returns 1 without calling the runner, whose own result would be
    // 0.
    app.world().request_exit(1);
    bool runner_ran = false;
    app.set_runner([&](App&) {
        runner_ran = true;
        return 0;
    });
    EXPECT_EQ(app.run(), 1);
    EXPECT_FALSE(runner_ran);
    EXPECT_EQ(app.world().resource<Frames>().count, 0);
}

TEST(App, ARunnerDrivesTheFrames) {
    App app;
    app.init_resource<Frames>();
    app.add_systems(Update, [](World& w) { w.resource_mut<Frames>()->count++; });
    std::vector<int> seen;
    // The runner takes over the loop: frames happen only when it calls update(), and its return
    // value becomes that of run().
    app.set_runner([&](App& a) {
        for (int i = 0; i < 4; ++i) {
            a.update();
            seen.push_back(a.world().resource<Frames>().count);
        }
        return 17;
    });
    EXPECT_EQ(app.run(), 17);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

// A named function, so that has_plugin() and require_plugin() can be given the same plugin again;
// a lambda written in place could not be.
void plugin_a(App& app) { app.init_resource<Frames>(); }

TEST(App, PluginsRunOnceAndNotAfterStart) {
    App app;
    app.add_plugin(plugin_a);
    EXPECT_TRUE(app.has_plugin(plugin_a));
    int built = 0;
    // Building happens inside add_plugin(), before any frame, which is why the counter is already
    // 1 on the next line.
    app.add_plugin([&](App&) { ++built; });
    EXPECT_EQ(built, 1);
    // EXPECT_DEATH runs the statement in a child process, so this app is unharmed and goes on
    // being used below.
    EXPECT_DEATH(app.add_plugin(plugin_a), "same plugin was added twice");
    app.require_plugin(plugin_a, "a needs its frames");
    EXPECT_DEATH(App().require_plugin(plugin_a, "the counter needs plugin a"), "the counter needs plugin a");
    // The first update counts as the start; from then on adding a plugin ends the program.
    app.update();
    EXPECT_DEATH(app.add_plugin([](App&) {}), "after the application started");
}

}  // namespace
