// The component arrays hold values of types they do not know, moving them by
// hand as they grow and as removals fill holes: every value must be moved
// whole, ended exactly once and kept at its type's alignment. Deferred inserts
// hold their values the same way until the commands are applied.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.hpp"

namespace {

using namespace kestrova::engine;

// Counts the values alive, so that a value ended twice or never shows.
struct Tracked {
    static inline int alive = 0;
    std::string text;
    explicit Tracked(std::string t) : text(std::move(t)) { ++alive; }
    Tracked(const Tracked& o) : text(o.text) { ++alive; }
    Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++alive; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked() { --alive; }
};

struct alignas(64) Wide {
    int value = 0;
};

struct Cell {
    int value = 0;
};

// Copying throws on demand, as a copy that runs out of memory would.
struct Fragile {
    static inline bool fail = false;
    int value = 0;
    explicit Fragile(int v) : value(v) {}
    Fragile(const Fragile& o) : value(o.value) {
        if (fail) throw std::runtime_error("copy failed");
    }
    Fragile(Fragile&&) noexcept = default;
    Fragile& operator=(const Fragile&) = default;
    Fragile& operator=(Fragile&&) noexcept = default;
};

TEST(Storage, ValuesSurviveGrowthRemovalAndDespawnAndEndOnce) {
    {
        World w;
        std::vector<Entity> ids;
        for (int i = 0; i < 100; ++i) ids.push_back(w.spawn(Tracked(std::string(40, char('a' + i % 26)) + std::to_string(i))));
        EXPECT_EQ(Tracked::alive, 100);
        // Removal fills the hole with the last value; despawn goes through the same path.
        for (int i = 0; i < 100; i += 3) w.remove<Tracked>(ids[i]);
        for (int i = 1; i < 100; i += 7) w.despawn(ids[i]);
        w.insert(ids[2], Tracked("replaced"));  // replacing assigns, it adds no value
        int expected = 0;
        for (int i = 0; i < 100; ++i) {
            const Tracked* t = w.get<Tracked>(ids[i]);
            if (i % 3 == 0 || i % 7 == 1) {
                EXPECT_EQ(t, nullptr) << i;
                continue;
            }
            ++expected;
            ASSERT_NE(t, nullptr) << i;
            EXPECT_EQ(t->text, i == 2 ? "replaced" : std::string(40, char('a' + i % 26)) + std::to_string(i)) << i;
        }
        EXPECT_EQ(Tracked::alive, expected);
        EXPECT_EQ(w.query<const Tracked>().count(), std::size_t(expected));
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Storage, OverAlignedValuesKeepTheirAlignment) {
    World w;
    std::vector<Entity> ids;
    for (int i = 0; i < 33; ++i) ids.push_back(w.spawn(Wide{i}));
    w.despawn(ids[0]);
    w.query<const Wide>().each([](const Wide& v) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&v) % 64, 0u) << v.value;
    });
    EXPECT_EQ(w.get<Wide>(ids[32])->value, 32);
}

TEST(Storage, AValueWhoseCopyThrowsLeavesNothingBehind) {
    World w;
    const Entity a = w.spawn(Fragile(1));
    const Entity b = w.spawn_empty();
    const Fragile source(2);
    Fragile::fail = true;
    EXPECT_THROW(w.insert(b, source), std::runtime_error);
    Fragile::fail = false;
    EXPECT_FALSE(w.has<Fragile>(b));
    EXPECT_EQ(w.query<const Fragile>().count(), 1u);
    w.insert(b, source);
    ASSERT_NE(w.get<Fragile>(b), nullptr);
    EXPECT_EQ(w.get<Fragile>(b)->value, 2);
    EXPECT_EQ(w.get<Fragile>(a)->value, 1);
}

TEST(Storage, DeferredInsertsMoveTheirValuesInOrEndThemOnce) {
    {
        World w;
        const Entity parent = w.spawn_empty();
        const Entity replaced = w.spawn(Tracked("old"), Cell{1});
        const Entity doomed = w.spawn_empty();
        Commands commands(w);
        const Tracked kept("kept");
        const Tracked big(std::string(300, 'x'));
        const Entity fresh = commands.spawn(Cell{7}, kept, ChildOf{parent}, Tracked(big)).id();
        commands.entity(replaced).insert(Tracked("new"), Cell{2});
        commands.entity(doomed).insert(Tracked("never"), Fragile(3));
        EXPECT_EQ(Tracked::alive, 7);  // "kept", "old" and the big one, and four queued
        w.despawn(doomed);
        w.apply_commands();
        // A second value of a type in one insert replaces the first, as it would inserted directly.
        ASSERT_NE(w.get<Tracked>(fresh), nullptr);
        EXPECT_EQ(w.get<Tracked>(fresh)->text, std::string(300, 'x'));
        EXPECT_EQ(w.get<Cell>(fresh)->value, 7);
        EXPECT_EQ(w.parent_of(fresh), parent);
        EXPECT_EQ(w.get<Tracked>(replaced)->text, "new");
        EXPECT_EQ(w.get<Cell>(replaced)->value, 2);
        EXPECT_EQ(Tracked::alive, 4);  // "kept", the big one, and one in each of the two entities
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Storage, ADeferredInsertWhoseCopyThrowsQueuesNothing) {
    World w;
    const Entity e = w.spawn_empty();
    const Fragile source(4);
    Fragile::fail = true;
    EXPECT_THROW(Commands(w).entity(e).insert(Tracked("first"), source), std::runtime_error);
    Fragile::fail = false;
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_FALSE(w.has_pending_commands());
}

}  // namespace
