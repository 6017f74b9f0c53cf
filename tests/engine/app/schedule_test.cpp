/*
 * Tests the order in which a schedule runs its systems and the conditions that decide whether they
 * run. Small systems append one letter each to ScheduleTrace, and one_frame clears it, runs one
 * update and returns the text, so a case compares a frame with a string. Order constraints outrank
 * registration order, which settles the rest. Some condition tests use Flag to control the outcome
 * and Evaluations to count how often the condition is asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// Each system appends its letter, so a frame's order reads as a string.
struct ScheduleTrace {
    std::string text;
};
void add(World& w, char c) { w.resource_mut<ScheduleTrace>()->text += c; }
void sys_a(World& w) { add(w, 'a'); }
void sys_b(World& w) { add(w, 'b'); }
void sys_c(World& w) { add(w, 'c'); }
void sys_d(World& w) { add(w, 'd'); }
void sys_e(World& w) { add(w, 'e'); }

enum class RenderSet { Prepare, Draw };

std::string one_frame(App& app) {
    app.world().resource_mut<ScheduleTrace>()->text.clear();
    app.update();
    return app.world().resource<ScheduleTrace>().text;
}

TEST(Schedule, OrderFollowsConstraintsThenRegistration) {
    struct Case {
        const char* what;
        // A plain function pointer, so the builders below must be lambdas without captures.
        void (*build)(App&);
        const char* order;
    };
    const Case cases[] = {
        {"registration order", [](App& a) { a.add_systems(Update, sys_c).add_systems(Update, sys_a).add_systems(Update, sys_b); },
         "cab"},
        {"chain", [](App& a) { a.add_systems(Update, chain(sys_c, sys_b, sys_a)); }, "cba"},
        {"after a later one",
         [](App& a) { a.add_systems(Update, SystemConfigs(sys_a).after(sys_b)).add_systems(Update, sys_b); }, "ba"},
        {"before an earlier one",
         [](App& a) { a.add_systems(Update, sys_a).add_systems(Update, SystemConfigs(sys_b).before(sys_a)); }, "ba"},
        {"group keeps registration order", [](App& a) { a.add_systems(Update, group(sys_b, sys_a)); }, "ba"},
        {"whole chain after a system",
         [](App& a) { a.add_systems(Update, chain(sys_a, sys_b).after(sys_c)).add_systems(Update, sys_c); }, "cab"},
        {"set ordered after a system",
         [](App& a) {
             a.add_systems(Update, chain(sys_a, sys_b).in_set(RenderSet::Draw));
             a.add_systems(Update, SystemConfigs(sys_c).in_set(RenderSet::Draw));
             a.add_systems(Update, sys_d);
             // The constraint covers all members of the set, the chain as well as the lone sys_c,
             // so d runs first although it is registered last.
             a.configure_set(Update, SetConfig(RenderSet::Draw).after(sys_d));
         },
         "dabc"},
        {"set before set",
         [](App& a) {
             a.add_systems(Update, SystemConfigs(sys_a).in_set(RenderSet::Draw));
             a.add_systems(Update, SystemConfigs(sys_b).in_set(RenderSet::Prepare));
             // Overrides registration: sys_a is added first, yet its set waits for Prepare, giving
             // "ba".
             a.configure_set(Update, SetConfig(RenderSet::Prepare).before(RenderSet::Draw));
         },
         "ba"},
        {"nested chains", [](App& a) { a.add_systems(Update, chain(group(sys_b, sys_a), sys_e, chain(sys_d, sys_c))); },
         "baedc"},
    };
    for (const auto& c : cases) {
        App app;
        app.init_resource<ScheduleTrace>();
        c.build(app);
        EXPECT_EQ(one_frame(app), c.order) << c.what;
        // A second update checks that the order holds beyond the first frame.
        EXPECT_EQ(one_frame(app), c.order) << c.what << " (second frame)";
    }
}

TEST(Schedule, ACycleStopsTheProgram) {
    App app;
    app.init_resource<ScheduleTrace>();
    app.add_systems(Update, SystemConfigs(sys_a).after(sys_b));
    app.add_systems(Update, SystemConfigs(sys_b).after(sys_a));
    // Registration accepts the two contradicting constraints; the cycle is found when the update
    // runs.
    EXPECT_DEATH(app.update(), "cycle");
}

struct Flag {
    bool on = false;
};
struct Evaluations {
    int count = 0;
};
// Counts its own calls, so a test can tell one evaluation per chain from one per system.
bool flag_on(World& w) {
    w.resource_mut<Evaluations>()->count++;
    return w.resource<Flag>().on;
}
void flip_flag(World& w) { w.resource_mut<Flag>()->on = !w.resource<Flag>().on; }

TEST(Schedule, AGroupConditionIsEvaluatedOnceForTheWholeChain) {
    App app;
    app.init_resource<ScheduleTrace>().init_resource<Evaluations>().insert_resource(Flag{true});
    // The first system turns the flag off; the chain still runs to its end.
    app.add_systems(Update, chain(flip_flag, sys_a, sys_b).run_if(Condition(flag_on)));
    // The condition is asked before flip_flag runs, so the chain finishes although the flag is now
    // off. In the next frame it is false, which skips flip_flag too, so the flag stays off.
    EXPECT_EQ(one_frame(app), "ab");
    EXPECT_EQ(app.world().resource<Evaluations>().count, 1);
    EXPECT_EQ(one_frame(app), "");
    EXPECT_EQ(app.world().resource<Evaluations>().count, 2);
}

TEST(Schedule, ConditionCombinators) {
    struct Present {};
    struct Case {
        bool flag;
        bool present;
        const char* want;  // a: flag && present, b: flag || present, c: !flag
    };
    // With the flag on and Present missing, a needs both and is skipped, b needs either and runs,
    // c needs the flag off and is skipped: "b".
    const Case cases[] = {{false, false, "c"}, {true, false, "b"}, {false, true, "bc"}, {true, true, "ab"}};
    for (const auto& c : cases) {
        App app;
        app.init_resource<ScheduleTrace>().init_resource<Evaluations>().insert_resource(Flag{c.flag});
        if (c.present) app.init_resource<Present>();
        const Condition flag(flag_on);
        app.add_systems(Update, SystemConfigs(sys_a).run_if(flag && resource_exists<Present>()));
        app.add_systems(Update, SystemConfigs(sys_b).run_if(flag || resource_exists<Present>()));
        app.add_systems(Update, SystemConfigs(sys_c).run_if(!flag));
        EXPECT_EQ(one_frame(app), c.want) << c.flag << c.present;
    }
}

TEST(Schedule, ResourceChangedConditionIsPerPlaceOfUse) {
    App app;
    app.init_resource<ScheduleTrace>().init_resource<Flag>();
    app.add_systems(Update, SystemConfigs(sys_a).run_if(resource_changed<Flag>()));
    app.add_systems(Last, SystemConfigs(sys_b).run_if(resource_changed<Flag>()));
    EXPECT_EQ(one_frame(app), "ab");  // the first look sees the insertion
    EXPECT_EQ(one_frame(app), "");
    // Write access marks the flag changed. Both conditions see it, each once, because neither uses
    // up the change for the other.
    app.world().resource_mut<Flag>()->on = true;
    EXPECT_EQ(one_frame(app), "ab");
    EXPECT_EQ(one_frame(app), "");
}

TEST(Schedule, ResourceAddedSeesEveryInsertionButNoMutation) {
    App app;
    app.init_resource<ScheduleTrace>().init_resource<Flag>();
    app.add_systems(Update, SystemConfigs(sys_a).run_if(resource_added<Flag>()));
    EXPECT_EQ(one_frame(app), "a");
    // A mutation is not an insertion, though resource_changed would report it.
    app.world().resource_mut<Flag>()->on = true;
    EXPECT_EQ(one_frame(app), "");
    app.world().insert_resource(Flag{});  // replaces the value in place
    EXPECT_EQ(one_frame(app), "a");
    EXPECT_EQ(one_frame(app), "");
}

}  // namespace
