/*
 * Exercises the entity world through its public calls: spawning, removal, queries, the parent and
 * child links and the resources. Each test builds its own World, so ids, storages and counters
 * start fresh and no test depends on another. Components are small local structs, and a value is
 * often tied to its entity so that a mix-up shows. Misuse that stops the program is checked with
 * EXPECT_DEATH, which runs the statement in a child process and matches its error output, so the
 * world in the test itself stays unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// The defaulted comparison lets a test check a whole value at once, both coordinates together.
struct Position {
    int x = 0, y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};
struct Velocity {
    int dx = 0, dy = 0;
};
// Empty types carry no value; they serve as tags that With and Without terms select by.
struct Player {};
struct Dead {};
struct Name {
    std::string text;
};

TEST(World, DespawnedIdsNeverReachTheEntityThatReusesTheIndex) {
    World w;
    const Entity a = w.spawn(Position{1, 1});
    w.despawn(a);
    // Takes over the index that a has just freed, so the generation alone tells the two ids apart.
    const Entity b = w.spawn(Position{2, 2});
    EXPECT_EQ(a.index, b.index);
    EXPECT_NE(a.generation, b.generation);
    EXPECT_FALSE(w.alive(a));
    EXPECT_TRUE(w.alive(b));
    EXPECT_EQ(w.get<Position>(a), nullptr);
    ASSERT_NE(w.get<Position>(b), nullptr);
    EXPECT_EQ(w.get<Position>(b)->x, 2);
    w.despawn(a);  // a stale id is ignored
    EXPECT_TRUE(w.alive(b));
    EXPECT_EQ(w.entity_count(), 1u);
}

TEST(World, RemovalKeepsTheOtherEntitiesComponents) {
    World w;
    std::vector<Entity> es;
    // The value is derived from the loop index, so a component that ends up with the wrong entity
    // is caught: entity 4 must still hold {4, -4}.
    for (int i = 0; i < 10; ++i) es.push_back(w.spawn(Position{i, -i}));
    // Takes the component from entities 0, 3, 6 and 9. The call reports whether there was anything
    // to take, which is why a second removal from entity 0 gives false.
    for (int i = 0; i < 10; i += 3) EXPECT_TRUE(w.remove<Position>(es[i]));
    EXPECT_FALSE(w.remove<Position>(es[0]));
    for (int i = 0; i < 10; ++i) {
        if (i % 3 == 0) {
            EXPECT_FALSE(w.has<Position>(es[i]));
        } else {
            ASSERT_TRUE(w.has<Position>(es[i]));
            EXPECT_EQ(*w.get<Position>(es[i]), (Position{i, -i}));
        }
    }
}

TEST(World, QueryFiltersSelectTheRightEntities) {
    World w;
    const Entity alive_player = w.spawn(Position{1, 0}, Velocity{1, 0}, Player{});
    const Entity dead_player = w.spawn(Position{2, 0}, Velocity{1, 0}, Player{}, Dead{});
    const Entity rock = w.spawn(Position{3, 0});
    const Entity named = w.spawn(Position{4, 0}, Velocity{0, 1}, Name{"n"});

    struct Case {
        const char* what;
        // Filled while the table is built, so every query has run before the first comparison.
        std::vector<Entity> got;
        std::vector<Entity> want;
    };
    auto ids = [](auto q) { return q.entities(); };
    const Case cases[] = {
        {"Position", ids(w.query<const Position>()), {alive_player, dead_player, rock, named}},
        {"Position+Velocity", ids(w.query<const Position, const Velocity>()), {alive_player, dead_player, named}},
        {"With<Player>", ids(w.query<const Position, With<Player>>()), {alive_player, dead_player}},
        {"With<Player> Without<Dead>", ids(w.query<const Position, With<Player>, Without<Dead>>()), {alive_player}},
        {"Without<Velocity>", ids(w.query<const Position, Without<Velocity>>()), {rock}},
        {"Name only", ids(w.query<const Name>()), {named}},
        {"never used type", ids(w.query<const Position, With<Children>>()), {}},
    };
    for (const auto& c : cases) {
        auto got = c.got;
        auto want = c.want;
        // Both sides are sorted because the order in which a query visits entities is not part of
        // what is tested here.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(World, OptionalTermsAndMutation) {
    World w;
    const Entity a = w.spawn(Position{0, 0}, Velocity{2, 3});
    const Entity b = w.spawn(Position{5, 5});
    int with_name = 0, without_name = 0;
    // Has a Name but no Position. Optional terms do not widen the match, so this entity is not
    // visited and with_name stays 0, while a and b both count as without_name.
    w.spawn(Name{"x"});
    w.query<Position, Opt<const Velocity>, Opt<const Name>>().each(
        [&](Position& p, const Velocity* v, const Name* n) {
            // The pointer is null for b, which has no Velocity and keeps {5, 5}; a moves from {0,
            // 0} to {2, 3}.
            if (v) p.x += v->dx, p.y += v->dy;
            (n ? with_name : without_name)++;
        });
    EXPECT_EQ(*w.get<Position>(a), (Position{2, 3}));
    EXPECT_EQ(*w.get<Position>(b), (Position{5, 5}));
    EXPECT_EQ(with_name, 0);
    EXPECT_EQ(without_name, 2);
}

TEST(World, SingleIsExactlyOneOrNothing) {
    World w;
    EXPECT_FALSE(w.query<const Player>().single());
    // One match gives its entity. Zero matches, before this line, and two, further down, both give
    // an empty result, so a caller cannot tell those two apart from it.
    const Entity p = w.spawn(Player{});
    EXPECT_EQ(w.query<const Player>().single(), p);
    w.spawn(Player{});
    EXPECT_FALSE(w.query<const Player>().single());
}

TEST(World, StructuralChangeInsideAQueryStops) {
    World w;
    w.spawn(Position{});
    EXPECT_DEATH(w.query<const Position>().each([&](Entity e, const Position&) { w.remove<Position>(e); }),
                 "queue a command");
}

TEST(World, RecursiveDespawnTakesTheWholeSubtree) {
    World w;
    const Entity root = w.spawn(Name{"root"});
    const Entity a = w.spawn(Name{"a"});
    const Entity b = w.spawn(Name{"b"});
    const Entity a1 = w.spawn(Name{"a1"});
    const Entity other = w.spawn(Name{"other"});
    w.set_parent(a, root);
    w.set_parent(b, root);
    w.set_parent(a1, a);
    EXPECT_EQ(w.children_of(root), (std::vector<Entity>{a, b}));
    EXPECT_EQ(w.parent_of(a1), a);

    std::vector<std::string> removed;
    // The observer reads the Name through the world, so it has to run while the component is still
    // in place; run any later, get would have nothing to return.
    w.on_remove<Name>([&](World& world, Entity e) { removed.push_back(world.get<Name>(e)->text); });
    w.despawn(a);
    EXPECT_EQ(removed, (std::vector<std::string>{"a1", "a"}));  // deepest first
    // Despawning a child also takes it out of its parent's list; otherwise root would keep a dead
    // id beside b.
    EXPECT_EQ(w.children_of(root), (std::vector<Entity>{b}));
    w.despawn(root);
    EXPECT_FALSE(w.alive(b));
    EXPECT_TRUE(w.alive(other));
    EXPECT_EQ(w.entity_count(), 1u);
}

TEST(World, ReparentingMovesTheChild) {
    World w;
    const Entity p1 = w.spawn(), p2 = w.spawn(), c = w.spawn();
    w.insert(c, ChildOf{p1});  // inserting the link keeps both sides
    EXPECT_EQ(w.children_of(p1), (std::vector<Entity>{c}));
    w.set_parent(c, p2);
    EXPECT_TRUE(w.children_of(p1).empty());
    // When the last child leaves, the parent loses the Children component itself, not just the
    // entry, so a query for With<Children> finds only real parents.
    EXPECT_FALSE(w.has<Children>(p1));
    EXPECT_EQ(w.children_of(p2), (std::vector<Entity>{c}));
    w.remove<ChildOf>(c);
    EXPECT_TRUE(w.children_of(p2).empty());
    EXPECT_DEATH(w.set_parent(p2, p2), "own parent");
    w.set_parent(c, p2);
    // c is already a child of p2, so this link would close a loop and a walk up the parents would
    // not end.
    EXPECT_DEATH(w.set_parent(p2, c), "cycle");
}

// Only a component taken from an entity that lives on is counted: a system
// keeping values worked out from it has nothing else to tell it went.
TEST(World, RemovalsFromLivingEntitiesAreCounted) {
    World w;
    const Entity p1 = w.spawn(Position{}), p2 = w.spawn(Position{});
    const auto counts = [&] {
        // A type the world has not stored yet has no storage, which counts as zero removals.
        const auto of = [&](TypeId t) { return w.find_storage(t) ? w.find_storage(t)->removals() : 0u; };
        return std::pair{of(type_id<Position>()), of(type_id<ChildOf>())};
    };
    // The steps share one world and the counts add up, so their order matters: the child spawned
    // under p1 in the first step is moved to p2 in the third and despawned in the fourth.
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture; they find the child again
        // through children_of.
        void (*act)(World&, Entity p1, Entity p2);
        std::uint64_t positions, links;  // counted after the step
    };
    const Step steps[] = {
        {"a child given a parent", [](World& w, Entity p1, Entity) { w.set_parent(w.spawn(Position{}), p1); }, 0, 0},
        {"a value replaced", [](World& w, Entity p1, Entity) { w.insert(p1, Position{1, 1}); }, 0, 0},
        {"a child moved to another parent",
         [](World& w, Entity p1, Entity p2) { w.set_parent(w.children_of(p1).front(), p2); }, 0, 0},
        {"a subtree despawned", [](World& w, Entity, Entity p2) { w.despawn(w.children_of(p2).front()); }, 0, 0},
        {"a component removed", [](World& w, Entity p1, Entity) { w.remove<Position>(p1); }, 1, 0},
        {"a missing component removed", [](World& w, Entity p1, Entity) { w.remove<Position>(p1); }, 1, 0},
        {"a link removed", [](World& w, Entity p1, Entity p2) {
             w.set_parent(p1, p2);
             w.remove_parent(p1);
         }, 1, 1},
        {"a link removed as a component", [](World& w, Entity p1, Entity p2) {
             w.insert(p1, ChildOf{p2});
             w.remove<ChildOf>(p1);
         }, 1, 2},
    };
    for (const Step& s : steps) {
        s.act(w, p1, p2);
        EXPECT_EQ(counts(), std::pair(s.positions, s.links)) << s.what;
    }
}

struct Score {
    int value = 0;
};
namespace session {
struct Match {
    int id = 0;
};
}  // namespace session

TEST(World, ResourcesAndTheirReadableNames) {
    World w;
    EXPECT_EQ(w.init_resource<Score>().value, 0);
    w.resource_mut<Score>()->value = 7;
    // The value 7 survives because the resource exists by now; a second init that overwrote it
    // would give 0.
    EXPECT_EQ(w.init_resource<Score>().value, 7);  // only if absent
    w.insert_resource(Score{9});
    EXPECT_EQ(w.resource<Score>().value, 9);
    EXPECT_TRUE(w.remove_resource<Score>());
    // Asking with get_resource gives null for an absent resource, while resource, used at the end
    // of this test, stops the program.
    EXPECT_EQ(w.get_resource<Score>(), nullptr);
    // Looks for the scoped name inside the text, since enclosing namespaces may come before it.
    EXPECT_NE(std::string(type_name<session::Match>()).find("session::Match"), std::string::npos);
    EXPECT_DEATH(w.resource<session::Match>(), "required resource `.*session::Match` does not exist");
}

}  // namespace
