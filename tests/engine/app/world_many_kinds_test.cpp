// A world that meets many component types after its entities exist: apart
// from the other world tests, since its seventy types are a
// compile of their own.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/world.hpp"

namespace {

using namespace kestrova::engine;

struct EarlyPlace {
    int x = 0, y = 0;
};
struct LateName {
    std::string text;
};

template <int N>
struct WideKind {
    int value = N;
};
template <int... N>
void give_wide_kinds(World& w, Entity e, std::integer_sequence<int, N...>) {
    (w.insert(e, WideKind<N>{}), ...);
}
template <int... N>
std::size_t count_wide_kinds(const World& w, std::initializer_list<Entity> es,
                             std::integer_sequence<int, N...>) {
    std::size_t n = 0;
    for (const Entity e : es) n += (std::size_t{w.has<WideKind<N>>(e)} + ...);
    return n;
}

// Entities made while the world knew few component types keep what they are
// given after many more types appear, and lose all of it when despawned.
TEST(World, DespawnTakesEveryComponentHoweverManyTypesAppearedAfterTheEntity) {
    World w;
    const Entity early = w.spawn(EarlyPlace{1, 1});
    const Entity keep = w.spawn(EarlyPlace{2, 2});
    constexpr auto kinds = std::make_integer_sequence<int, 70>{};
    give_wide_kinds(w, early, kinds);
    give_wide_kinds(w, keep, kinds);
    const Entity late = w.spawn(LateName{"late"});
    give_wide_kinds(w, late, kinds);
    EXPECT_EQ(count_wide_kinds(w, {early, keep, late}, kinds), 3u * 70u);
    w.despawn(early);
    w.despawn(late);
    EXPECT_EQ(count_wide_kinds(w, {early, keep, late}, kinds), 70u);
    EXPECT_EQ(w.query<const EarlyPlace>().entities(), (std::vector<Entity>{keep}));
    EXPECT_TRUE(w.query<const LateName>().entities().empty());
    EXPECT_EQ(w.get<WideKind<69>>(keep)->value, 69);
}

}  // namespace
