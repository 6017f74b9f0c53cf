// One table per rule of src/engine/app/README.md. Each case builds a small app,
// runs a few frames and compares a trace of what the systems saw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// One line of words for a whole frame, so a single string comparison checks both what ran and in
// which order.
struct Trace {
    std::string text;
};
// The space goes only between words, so a frame in which nothing spoke leaves an empty string,
// written as "" in the tables.
void say(World& w, const std::string& s) {
    auto t = w.resource_mut<Trace>();
    if (!t->text.empty()) t->text += ' ';
    t->text += s;
}

// Runs frames with the given number of fixed steps each and returns the trace
// of every frame.
std::vector<std::string> run_frames(App& app, const std::vector<int>& steps_per_frame) {
    std::vector<std::string> out;
    const Duration step = app.world().resource<FixedTime>().timestep;
    for (int steps : steps_per_frame) {
        // An exact multiple of the timestep leaves no remainder, so each frame runs precisely the
        // number of steps asked for and nothing carries into the next.
        app.world().resource_mut<Clock>()->manual_delta = Duration::nanos(step.ns * steps);
        app.world().resource_mut<Trace>()->text.clear();
        app.update();
        out.push_back(app.world().resource<Trace>().text);
    }
    return out;
}

// Has to come before the case builds its app and runs frames, because say() needs the Trace to
// exist.
void prepare(App& app) {
    app.world().resource_mut<Clock>()->mode = ClockMode::Manual;
    app.init_resource<Trace>();
}

// The lists steps and want go together, one entry per frame. build is a plain function pointer, so
// the lambdas in the tables cannot capture anything.
struct Case {
    const char* rule;
    void (*build)(App&);
    std::vector<int> steps;
    std::vector<std::string> want;
};

// Every case gets its own App, so no state, message or change mark leaks from one case to the
// next.
void check(const Case& c) {
    App app;
    prepare(app);
    c.build(app);
    EXPECT_EQ(run_frames(app, c.steps), c.want) << c.rule;
}

struct Thing {
    int value = 0;
    friend bool operator==(const Thing&, const Thing&) = default;
};
struct Mark {};

std::string count_things(World& w) { return std::to_string(w.query<const Thing>().count()); }

// ---- rule 1 -----------------------------------------------------------------

TEST(Contract, CommandsApply) {
    const Case cases[] = {
        {"the next system of a chain sees the spawn",
         [](App& a) {
             // The spawn is only queued while the first system runs, so it still counts 0.
             // Commands are applied before the next system of the chain, which counts 1.
             a.add_systems(Update, chain([](World& w, Commands& c) {
                 if (w.resource<Time>().frame == 1) c.spawn(Thing{});
                 say(w, "queued:" + count_things(w));
             }, [](World& w) { say(w, "next:" + count_things(w)); }));
         },
         {0, 0},
         {"queued:0 next:1", "queued:1 next:1"}},
        {"an unordered later system sees it too, and so does the next schedule",
         [](App& a) {
             // Nothing orders these two Update systems explicitly, yet the one added later already
             // sees the spawn, as does PostUpdate.
             a.add_systems(Update, [](World&, Commands& c) { c.spawn(Thing{}); });
             a.add_systems(Update, [](World& w) { say(w, "later:" + count_things(w)); });
             a.add_systems(PostUpdate, [](World& w) { say(w, "post:" + count_things(w)); });
         },
         {0},
         {"later:1 post:1"}},
        {"commands queued by a command run right after it",
         [](App& a) {
             a.add_systems(Update, [](World& w, Commands& c) {
                 if (w.resource<Time>().frame != 1) return;
                 c.queue([](World& world) {
                     say(world, "1");
                     // Queued from inside a running command, this one goes ahead of the sibling
                     // that was already waiting, giving "1 1a 2" rather than "1 2 1a".
                     world.commands().queue([](World& inner) { say(inner, "1a"); });
                 });
                 c.queue([](World& world) { say(world, "2"); });
             });
         },
         {0},
         {"1 1a 2"}},
        {"a command for an entity already gone is skipped",
         [](App& a) {
             a.add_systems(Update, [](World& w, Commands& c) {
                 const Entity e = c.spawn().id();
                 c.entity(e).despawn();
                 // By the time this is applied the despawn before it has taken the entity away, so
                 // the insert is dropped without failing.
                 c.entity(e).insert(Thing{});
                 // The count is itself queued, so that it runs after the despawn and the insert
                 // and not while they are still waiting.
                 w.queue([](World& world) { say(world, "things:" + count_things(world)); });
             });
         },
         {0},
         {"things:0"}},
        {"a system does not see its own commands as changes",
         [](App& a) {
             a.add_systems(Update, [](World& w, Commands& c) {
                 // Asked before the spawn in the same system. In the second frame it still reports
                 // 0, since the spawn came from this system's own commands, while the system in
                 // Last sees it once, in the first frame.
                 say(w, "own:" + std::to_string(w.query<With<Thing>, Added<Thing>>().count()));
                 if (w.resource<Time>().frame == 1) c.spawn(Thing{});
             });
             a.add_systems(Last, [](World& w) {
                 say(w, "other:" + std::to_string(w.query<With<Thing>, Added<Thing>>().count()));
             });
         },
         {0, 0},
         {"own:0 other:1", "own:0 other:0"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- rule 2 -----------------------------------------------------------------

enum class Screen : std::uint8_t { Menu, Game };

// Common ground for the cases below: the state starts at Menu, and each transition and each fixed
// step adds a word. Entering the initial state counts as a transition, so traces begin with
// "enter:Menu". Cases add their requesting system after this call.
void log_steps_and_transitions(App& a) {
    a.init_state(Screen::Menu);
    a.on_enter(Screen::Menu, [](World& w) { say(w, "enter:Menu"); });
    a.on_exit(Screen::Menu, [](World& w) { say(w, "exit:Menu"); });
    a.on_enter(Screen::Game, [](World& w) { say(w, "enter:Game"); });
    a.add_systems(FixedUpdate, [](World& w) {
        say(w, current_state<Screen>(w) == Screen::Menu ? "step:Menu" : "step:Game");
    });
}
template <int Frame>
void request_game_on(World& w) {
    // Asks only while Menu is current and no request is pending. Without the pending check, a
    // frame with two fixed steps would log "request" twice, because the state does not change
    // between them.
    if (w.resource<Time>().frame == Frame && current_state<Screen>(w) == Screen::Menu &&
        !w.resource<NextState<Screen>>().pending) {
        set_next_state(w, Screen::Game);
        say(w, "request");
    }
}

TEST(Contract, StatesAgainstSteps) {
    const Case cases[] = {
        {"request in Update: next frame's steps run in the new state",
         [](App& a) {
             log_steps_and_transitions(a);
             // Update comes after both StateTransition and the fixed steps, so the request waits
             // for the next frame, whose steps then all run in Game.
             a.add_systems(Update, request_game_on<1>);
         },
         {2, 2},
         {"enter:Menu step:Menu step:Menu request", "exit:Menu enter:Game step:Game step:Game"}},
        {"request in a fixed step: the frame's later steps keep the old state",
         [](App& a) {
             log_steps_and_transitions(a);
             // StateTransition has already run when the steps begin, so the second step of the
             // frame still sees Menu.
             a.add_systems(FixedUpdate, request_game_on<1>);
         },
         {2, 1},
         {"enter:Menu step:Menu request step:Menu", "exit:Menu enter:Game step:Game"}},
        {"request in PreUpdate: the same frame's steps run in the new state",
         [](App& a) {
             log_steps_and_transitions(a);
             // PreUpdate comes before StateTransition, so the request is taken in the frame that
             // makes it. Frame 2 is used because the first frame goes to entering Menu.
             a.add_systems(PreUpdate, request_game_on<2>);
         },
         {1, 1},
         {"enter:Menu step:Menu", "request exit:Menu enter:Game step:Game"}},
        {"request at Startup is taken in the second frame",
         [](App& a) {
             log_steps_and_transitions(a);
             // Although Startup runs before the first StateTransition, that one only enters the
             // initial state; the request is taken one frame later.
             a.add_systems(Startup, [](World& w) { set_next_state(w, Screen::Game); });
         },
         {1, 1},
         {"enter:Menu step:Menu", "exit:Menu enter:Game step:Game"}},
        {"a frame without steps still transitions",
         [](App& a) {
             log_steps_and_transitions(a);
             // The transition happens in frame 2, which has no steps; the first step, in frame 3,
             // already runs in Game.
             a.add_systems(Update, request_game_on<1>);
         },
         {0, 0, 1},
         {"enter:Menu request", "exit:Menu enter:Game", "step:Game"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- rule 3 -----------------------------------------------------------------

struct Ping {
    int n = 0;
};
// Each system keeps its own place in the message stream, so one message is counted once by every
// reader. The template argument makes the three readers separate functions.
template <const char* Who>
void read_pings(World& w) {
    say(w, std::string(Who) + ":" + std::to_string(w.read_messages<Ping>().size()));
}
constexpr char kPre[] = "pre", kFix[] = "fix", kPost[] = "post";

void readers(App& a) {
    a.add_message<Ping>();
    a.add_systems(PreUpdate, read_pings<kPre>);
    a.add_systems(FixedUpdate, read_pings<kFix>);
    a.add_systems(PostUpdate, read_pings<kPost>);
}
// Used from Update, after this frame's PreUpdate and fixed steps have read. Only PostUpdate sees
// the message in the same frame; the other two readers get it later.
template <int Frame>
void write_ping_on(World& w) {
    if (w.resource<Time>().frame == Frame) w.write_message(Ping{});
}

TEST(Contract, MessagesAcrossSteps) {
    const Case cases[] = {
        {"one step a frame",
         [](App& a) {
             readers(a);
             a.add_systems(Update, write_ping_on<1>);
         },
         {1, 1, 1},
         {"pre:0 fix:0 post:1", "pre:1 fix:1 post:0", "pre:0 fix:0 post:0"}},
        {"fifteen steps: only the first step reads it",
         [](App& a) {
             readers(a);
             // The first of the fifteen steps reads the message and moves the fixed reader past
             // it, so the other fourteen get 0.
             a.add_systems(Update, write_ping_on<1>);
         },
         {1, 15},
         {"pre:0 fix:0 post:1",
          "pre:1 fix:1 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 fix:0 post:0"}},
        {"frames without steps keep it for the fixed reader",
         [](App& a) {
             readers(a);
             // The other readers are done with the message by frame 2, but the fixed reader first
             // runs again in frame 4. The message has to live through two frames without steps to
             // reach it.
             a.add_systems(Update, write_ping_on<1>);
         },
         {1, 0, 0, 2, 1},
         {"pre:0 fix:0 post:1", "pre:1 post:0", "pre:0 post:0", "pre:0 fix:1 fix:0 post:0", "pre:0 fix:0 post:0"}},
        {"written in each of three steps",
         [](App& a) {
             a.add_message<Ping>();
             // Writer and reader are chained, so each step reads just the message written in it.
             // PostUpdate, running once, finds all three together, and none in the next frame.
             a.add_systems(FixedUpdate, chain([](World& w) { w.write_message(Ping{}); }, read_pings<kFix>));
             a.add_systems(PostUpdate, read_pings<kPost>);
         },
         {3, 0},
         {"fix:1 fix:1 fix:1 post:3", "post:0"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- rule 4 -----------------------------------------------------------------

struct Counter {
    int value = 0;
};
// Incrementing through resource_mut marks the Counter as changed; systems are then told so
// relative to their own last run.
template <int Frame>
void bump_on(World& w) {
    if (w.resource<Time>().frame == Frame) w.resource_mut<Counter>()->value++;
}
// On its first run a system has no earlier run to compare with, so the insertion of the Counter
// itself shows as a change. That is why these traces begin with "fix:changed".
void fixed_sees_change(World& w) { say(w, w.resource_changed<Counter>() ? "fix:changed" : "fix:-"); }

TEST(Contract, ChangedForFixedSteps) {
    const Case cases[] = {
        {"a change in Update is seen by the next frame's first step only",
         [](App& a) {
             a.init_resource<Counter>();
             a.add_systems(FixedUpdate, fixed_sees_change);
             // The change is made after frame 2's step, so the first step of frame 3 reports it
             // and the two after it do not.
             a.add_systems(Update, bump_on<2>);
         },
         {1, 1, 3},
         {"fix:changed", "fix:-", "fix:changed fix:- fix:-"}},
        {"frames without steps keep the change for the next step",
         [](App& a) {
             a.init_resource<Counter>();
             a.add_systems(FixedUpdate, fixed_sees_change);
             // Frames 2 and 3 have no steps. What counts is the fixed system's last run and not
             // the frame, so the change is still new to it in frame 4.
             a.add_systems(Update, bump_on<2>);
         },
         {1, 0, 0, 2},
         {"fix:changed", "", "", "fix:changed fix:-"}},
        {"a write in a step: the writer never sees it, a later fixed system sees it at once",
         [](App& a) {
             a.init_resource<Counter>();
             a.add_systems(FixedUpdate, chain(
                 [](World& w) {
                     // Step 1 reports the insertion. In step 2 the check comes before the write,
                     // so it says "own:-", while the next system reports the change at once. In
                     // step 3 the writer still does not see its own write.
                     say(w, w.resource_changed<Counter>() ? "own:changed" : "own:-");
                     if (w.resource<FixedTime>().steps == 2) w.resource_mut<Counter>()->value++;
                 },
                 fixed_sees_change));
         },
         {3},
         {"own:changed fix:changed own:- fix:changed own:- fix:-"}},
        {"reading and equal set_if_neq do not mark; a differing one does",
         [](App& a) {
             a.init_resource<Counter>();
             a.init_resource<Thing>();
             a.add_systems(FixedUpdate, [](World& w) {
                 say(w, w.resource_changed<Thing>() ? "fix:changed" : "fix:-");
             });
             a.add_systems(Update, [](World& w) {
                 const std::uint64_t f = w.resource<Time>().frame;
                 (void)w.resource<Thing>().value;
                 // Takes mutable access without writing, which must not mark the resource.
                 // Otherwise every step after the first would report a change.
                 w.resource_mut<Thing>().get();
                 // Equal to the stored value, so nothing is marked; Thing{5} one frame later
                 // differs, and the step of frame 4 reports it.
                 if (f == 2) set_if_neq(w.resource_mut<Thing>(), Thing{0});
                 if (f == 3) set_if_neq(w.resource_mut<Thing>(), Thing{5});
             });
         },
         {1, 1, 1, 1},
         {"fix:changed", "fix:-", "fix:-", "fix:changed"}},
        {"a component written through a query is Changed for a later system",
         [](App& a) {
             a.add_systems(Startup, [](World& w) { w.spawn(Thing{}); });
             a.add_systems(Update, [](World& w) {
                 // Assigned in Update of frame 2, so the step of frame 3 counts it. The 1 in frame
                 // 1 comes from the spawn at Startup.
                 if (w.resource<Time>().frame == 2) w.query<Thing>().each([](Thing& t) { t.value = 1; });
             });
             a.add_systems(FixedUpdate, [](World& w) {
                 say(w, "fix:" + std::to_string(w.query<With<Thing>, Changed<Thing>>().count()));
             });
         },
         {1, 1, 1, 1},
         {"fix:1", "fix:0", "fix:1", "fix:0"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- rule 5 -----------------------------------------------------------------

struct Target {
    Entity e;
};
// Runs the action only in the given frame, which lets one system spell out a script over several
// frames.
template <int Frame, typename F>
void on_frame(World& w, F f) {
    if (w.resource<Time>().frame == Frame) f(w, w.resource<Target>().e);
}
// Both counts are relative to this system's last run. An added component counts as changed too, so
// "added:1" comes with "changed:1".
void report_added(World& w) {
    say(w, "added:" + std::to_string(w.query<With<Thing>, Added<Thing>>().count()) +
               " changed:" + std::to_string(w.query<With<Thing>, Changed<Thing>>().count()));
}

TEST(Contract, AddedFilter) {
    const Case cases[] = {
        {"insert, then replace, then remove and insert again",
         [](App& a) {
             // Spawned empty, so that the insert in frame 1 is what adds the component.
             a.add_systems(Startup, [](World& w) { w.insert_resource(Target{w.spawn()}); });
             a.add_systems(Update, [](World& w) {
                 on_frame<1>(w, [](World& world, Entity e) { world.insert(e, Thing{1}); });
                 // The entity already has a Thing, so this replaces its value: changed, but not
                 // added.
                 on_frame<2>(w, [](World& world, Entity e) { world.insert(e, Thing{2}); });
                 on_frame<3>(w, [](World& world, Entity e) {
                     // Removing first makes the insert count as an addition again, even though
                     // both happen in one frame.
                     world.remove<Thing>(e);
                     world.insert(e, Thing{3});
                 });
             });
             a.add_systems(Last, report_added);
         },
         {0, 0, 0, 0},
         {"added:1 changed:1", "added:0 changed:1", "added:1 changed:1", "added:0 changed:0"}},
        {"inserted by an earlier system's commands in the same frame",
         [](App& a) {
             // The chain applies the spawn before report_added runs, so it is reported in the same
             // frame, and no longer in the next.
             a.add_systems(Update, chain(
                 [](World& w, Commands& c) {
                     if (w.resource<Time>().frame == 1) c.spawn(Thing{});
                 },
                 report_added));
         },
         {0, 0},
         {"added:1 changed:1", "added:0 changed:0"}},
    };
    for (const auto& c : cases) check(c);
}

// ---- rule 6 -----------------------------------------------------------------

TEST(Contract, SingleLookup) {
    struct Row {
        int marked, unmarked;
        bool found;
    };
    // single() finds something only when exactly one entity matches: two marked ones give nothing,
    // just as none do, and unmarked ones do not disturb the count.
    const Row rows[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {1, 3, true}, {0, 3, false}};
    for (const auto& r : rows) {
        World w;
        Entity last;
        for (int i = 0; i < r.unmarked; ++i) w.spawn(Thing{});
        // Compared only when the lookup succeeds, which means one marked entity, so the last
        // spawned is the one sought.
        for (int i = 0; i < r.marked; ++i) last = w.spawn(Thing{i}, Mark{});
        const auto one = w.query<const Thing, With<Mark>>().single();
        EXPECT_EQ(bool(one), r.found) << r.marked << "/" << r.unmarked;
        if (one) {
            EXPECT_EQ(*one, last);
        }
        // get() on one entity: runs only when that entity matches.
        int ran = 0;
        // The first row spawns nothing, and front() on an empty list would be undefined.
        if (!w.query<const Thing>().entities().empty()) {
            const Entity any = w.query<const Thing>().entities().front();
            w.query<const Thing, With<Mark>>().get(any, [&](const Thing&) { ++ran; });
            // The entity picked may or may not carry the Mark, so the expected count is taken from
            // the world and not from the row.
            EXPECT_EQ(ran, w.has<Mark>(any) ? 1 : 0);
        }
    }
}

// ---- rule 7 -----------------------------------------------------------------

void scoped_world(App& a) {
    a.init_state(Screen::Menu);
    a.on_enter(Screen::Game, [](World& w) {
        const Entity game = w.spawn(Thing{1}, StateScoped<Screen>{Screen::Game});
        // The child has no scope of its own; it goes because its parent does.
        w.set_parent(w.spawn(Thing{2}), game);
        w.spawn(Thing{3}, StateScoped<Screen>{Screen::Menu});
        w.spawn(Thing{4});
    });
    // Counts while leaving Game, when the scoped entities are still there (4). The enter hook of
    // Menu then counts 2, so the despawning happens between the two hooks.
    a.on_exit(Screen::Game, [](World& w) { say(w, "exit:" + count_things(w)); });
    a.on_enter(Screen::Menu, [](World& w) { say(w, "enter:" + count_things(w)); });
    a.add_systems(Update, [](World& w) {
        const std::uint64_t f = w.resource<Time>().frame;
        // Each request is taken in the following frame: Game in frame 2, Menu in frame 3 and Game
        // again in frame 4.
        if (f == 1) set_next_state(w, Screen::Game);
        if (f == 2) set_next_state(w, Screen::Menu);
        if (f == 3) set_next_state(w, Screen::Game);
    });
}

TEST(Contract, ScopedDespawn) {
    const Case cases[] = {
        {"leaving Game takes its scoped entity and child; Menu-scoped one goes when Menu is left",
         scoped_world,
         {0, 0, 0, 0},
         // frame 1: initial enter (nothing yet); 2: enter Game spawns 4;
         // 3: exit Game sees 4, Menu enter sees 2 (Menu-scoped and plain);
         // 4: leaving Menu takes the Menu-scoped one, entering Game adds 4 more.
         {"enter:0", "", "exit:4 enter:2", ""}},
    };
    for (const auto& c : cases) check(c);
    App app;
    prepare(app);
    scoped_world(app);
    // The trace was checked above; this second app is run only for the entities it leaves behind.
    run_frames(app, {0, 0, 0, 0});
    std::vector<int> values;
    app.world().query<const Thing>().each([&](const Thing& t) { values.push_back(t.value); });
    // Sorted so that the comparison does not depend on the order in which the query visits
    // entities.
    std::sort(values.begin(), values.end());
    // The first visit to Game leaves only its unscoped 4: values 1 and 2 went with Game and 3 with
    // Menu. The second visit adds 1, 2, 3 and 4.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 4}));
}

}  // namespace
