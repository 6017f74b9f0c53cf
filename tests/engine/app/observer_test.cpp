/*
 * Tests code that the world runs in response to events: hooks on adding, inserting and removing
 * components, observers of triggered events, and systems run by id. Triggers start at one entity
 * and, for bubbling events, climb the parent links made by set_parent. Removal hooks run while the
 * component can still be read, and despawn goes through them in type id order. The callbacks
 * append to local logs or counters captured by reference, and the tests compare these with the
 * expected result. Systems run by id keep their own locals between runs and have their commands
 * applied before run_system returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

struct Health {
    int value = 0;
};
struct Label {
    std::string text;
};

TEST(Observers, LifecycleHooksFireAtTheRightMoments) {
    World w;
    std::vector<std::string> log;
    w.on_add<Health>([&](World&, Entity) { log.push_back("add"); });
    w.on_insert<Health>([&](World& world, Entity e) { log.push_back("insert " + std::to_string(world.get<Health>(e)->value)); });
    w.on_remove<Health>([&](World& world, Entity e) { log.push_back("remove " + std::to_string(world.get<Health>(e)->value)); });

    const Entity e = w.spawn(Health{1});
    // Health is already present, so this replaces the value and fires insert without add. The
    // remove below fires while the value 2 can still be read, and the next insert counts as an add
    // again.
    w.insert(e, Health{2});
    w.remove<Health>(e);
    w.insert(e, Health{3});
    w.despawn(e);
    w.spawn(Label{"no hooks for other types"});
    EXPECT_EQ(log, (std::vector<std::string>{"add", "insert 1", "insert 2", "remove 2", "add", "insert 3", "remove 3"}));
}

// A pointer event that travels up the tree, as UI presses do.
struct Press {
    // This member makes a trigger climb from child to parent. Hover has no such member and stays
    // on its target.
    static constexpr bool bubbles = true;
    int button = 0;
};
// One that stays on its target.
struct Hover {};

TEST(Observers, TriggersBubbleToAncestorsUntilStopped) {
    struct Case {
        const char* what;
        bool stop_at_panel;
        bool hover;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"bubbles to the root, globals at each hop", false, false,
         {"button", "global@button", "panel", "global@panel", "root", "global@root"}},
        {"stopped at the panel", true, false, {"button", "global@button", "panel", "global@panel"}},
        {"a non-bubbling event stays on its target", false, true, {"button hover"}},
    };
    for (const auto& c : cases) {
        World w;
        const Entity root = w.spawn(Label{"root"});
        const Entity panel = w.spawn(Label{"panel"});
        const Entity button = w.spawn(Label{"button"});
        w.set_parent(panel, root);
        w.set_parent(button, panel);
        std::vector<std::string> log;
        for (Entity e : {root, panel, button}) {
            w.observe<Press>(e, [&, stop = c.stop_at_panel](Trigger<Press>& t, World& world) {
                EXPECT_EQ(t.original_target(), button);
                EXPECT_EQ(t->button, 2);
                log.push_back(world.get<Label>(t.target())->text);
                // Stopping ends the climb after this hop: the global observer still runs for the
                // panel, but the root gets nothing.
                if (stop && t.target() == panel) t.stop_propagation();
            });
        }
        w.observe<Hover>(button, [&](Trigger<Hover>&, World&) { log.push_back("button hover"); });
        // Bound to no entity, so it runs at each hop, after the observer of the entity at that
        // hop.
        w.add_observer<Press>([&](Trigger<Press>& t, World& world) {
            log.push_back("global@" + world.get<Label>(t.target())->text);
        });
        if (c.hover)
            w.trigger(button, Hover{});
        else
            w.trigger(button, Press{2});
        EXPECT_EQ(log, c.want) << c.what;
    }
}

TEST(Observers, EntityObserversGoWithTheirEntity) {
    World w;
    int calls = 0;
    const Entity a = w.spawn();
    w.observe<Hover>(a, [&](Trigger<Hover>&, World&) { ++calls; });
    w.trigger(a, Hover{});
    w.despawn(a);
    const Entity b = w.spawn();  // reuses a's index
    // Without a shared index the check below would prove nothing about observers left over from a.
    ASSERT_EQ(a.index, b.index);
    w.trigger(b, Hover{});
    EXPECT_EQ(calls, 1);
}

TEST(Observers, AnObserverMayDespawnItsTargetMidBubble) {
    World w;
    const Entity parent = w.spawn(), child = w.spawn();
    w.set_parent(child, parent);
    int parent_calls = 0;
    w.observe<Press>(child, [](Trigger<Press>& t, World& world) { world.despawn(t.target()); });
    w.observe<Press>(parent, [&](Trigger<Press>&, World&) { ++parent_calls; });
    w.trigger(child, Press{});
    EXPECT_FALSE(w.alive(child));
    EXPECT_EQ(parent_calls, 0);  // the link to the parent went with the child
}

// Three component types for the despawn cases; which of them has the lowest
// id depends on first use, so the cases sort them by id.
struct Ore {};
struct Gem {};
struct Dust {};

TEST(Observers, DespawnRunsEachRemoveObserverOnceInTypeOrderAndLeavesNoComponentBehind) {
    struct Kind {
        TypeId id;
        const char* name;
    };
    std::vector<Kind> kinds = {{type_id<Ore>(), "ore"}, {type_id<Gem>(), "gem"}, {type_id<Dust>(), "dust"}};
    // Places in this id order, 0 to 2, are what the cases and the ran log use.
    std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.id < b.id; });
    // Component types are template arguments, so a name known at run time has to be mapped to a
    // type by hand.
    const auto give = [](World& w, Entity e, const char* name) {
        const std::string n = name;
        if (n == "ore") w.insert(e, Ore{});
        if (n == "gem") w.insert(e, Gem{});
        if (n == "dust") w.insert(e, Dust{});
    };
    const auto take = [](World& w, Entity e, const char* name) {
        const std::string n = name;
        if (n == "ore") w.remove<Ore>(e);
        if (n == "gem") w.remove<Gem>(e);
        if (n == "dust") w.remove<Dust>(e);
    };
    const auto held = [](World& w) {
        return w.query<const Ore>().entities().size() + w.query<const Gem>().entities().size() +
               w.query<const Dust>().entities().size();
    };
    // What the remove observer of one kind (by its place in id order) does to
    // the dying entity.
    enum class Act { Nothing, GiveFirst, GiveLast, TakeLast };
    struct Case {
        const char* what;
        std::size_t given;  // the entity has the first `given` kinds in id order
        std::size_t observer_of;
        Act act;
        std::vector<std::size_t> want;  // the kinds' places, in the order their observers run
    };
    // In the second case the entity holds places 0 and 1. Observer 0 runs, then observer 1 gives
    // kind 0 back; that copy goes without a second call, hence {0, 1}. In the last case observer 0
    // removes kind 2 itself, so observer 2 runs inside that call, before 1, and despawn does not
    // run it again: {0, 2, 1}.
    const Case cases[] = {
        {"plain", 3, 0, Act::Nothing, {0, 1, 2}},
        {"the second gives back the first, which goes without its observer", 2, 1, Act::GiveFirst, {0, 1}},
        {"the first gives a kind not reached yet, which goes in turn", 2, 0, Act::GiveLast, {0, 1, 2}},
        {"the first takes the last, whose observer runs then", 3, 0, Act::TakeLast, {0, 2, 1}},
    };
    for (const auto& c : cases) {
        World w;
        std::vector<std::size_t> ran;
        bool acted = false;
        const Entity keep = w.spawn();
        const Entity e = w.spawn();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            // k is captured by value because the loop variable changes while the observer lives
            // on. Every run is logged before the guard, which then lets the act happen once and
            // only for e, never for keep.
            const auto observer = [&, k](World& world, Entity target) {
                ran.push_back(k);
                if (k != c.observer_of || acted || target != e) return;
                acted = true;
                if (c.act == Act::GiveFirst) give(world, target, kinds.front().name);
                if (c.act == Act::GiveLast) give(world, target, kinds.back().name);
                if (c.act == Act::TakeLast) take(world, target, kinds.back().name);
            };
            const std::string n = kinds[k].name;
            if (n == "ore") w.on_remove<Ore>(observer);
            if (n == "gem") w.on_remove<Gem>(observer);
            if (n == "dust") w.on_remove<Dust>(observer);
            // Given in reverse id order, so the order of insertion is not the
            // order the observers see.
            if (kinds.size() - 1 - k < c.given) give(w, e, kinds[kinds.size() - 1 - k].name);
            // keep holds all three kinds, so a despawn that touched another entity's components
            // would show in the checks.
            give(w, keep, kinds[k].name);
        }
        w.despawn(e);
        EXPECT_EQ(ran, c.want) << c.what;
        EXPECT_EQ(held(w), 3u) << c.what;  // only `keep`'s
        EXPECT_TRUE(w.has<Ore>(keep) && w.has<Gem>(keep) && w.has<Dust>(keep)) << c.what;
        // Takes over the index of e, where a component left behind would show up.
        const Entity reuse = w.spawn();
        ASSERT_EQ(reuse.index, e.index) << c.what;
        EXPECT_FALSE(w.has<Ore>(reuse) || w.has<Gem>(reuse) || w.has<Dust>(reuse)) << c.what;
    }
}

struct Calls {
    int count = 0;
    int locals_seen = 0;
};
void counted(World& w, Commands& c) {
    // The local belongs to this system and lasts between runs, so the second run sees 2.
    int& runs = w.local<int>();
    ++runs;
    w.resource_mut<Calls>()->count++;
    w.resource_mut<Calls>()->locals_seen = runs;
    c.spawn(Health{runs});
}

TEST(OneShotSystems, RunNowWithTheirOwnLocalsAndApplyTheirCommands) {
    App app;
    app.init_resource<Calls>();
    const SystemId id = app.register_system(counted);
    World& w = app.world();
    w.run_system(id);
    w.run_system(id);
    EXPECT_EQ(w.resource<Calls>().count, 2);
    EXPECT_EQ(w.resource<Calls>().locals_seen, 2);
    EXPECT_EQ(w.query<const Health>().count(), 2u);  // applied before run_system returned

    void (*fade)(World&) = [](World& world) { world.resource_mut<Calls>()->count += 10; };
    const SystemId cached = w.register_system_cached(fade);
    // Registering the same function pointer again returns the existing id.
    EXPECT_EQ(w.register_system_cached(fade), cached);
    // Queued only: the count stays 2 until apply_commands runs the system and adds 10.
    w.commands().run_system(cached);
    EXPECT_EQ(w.resource<Calls>().count, 2);
    w.apply_commands();
    EXPECT_EQ(w.resource<Calls>().count, 12);
}

}  // namespace
