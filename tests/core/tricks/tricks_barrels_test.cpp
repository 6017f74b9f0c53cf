/*
 * Checks what happens to barrels when they are broken, by a real blast and by direct calls to
 * break_tile. In the blast test a barrel tile turns into a bomb with its own fuse, whose explosion
 * reaches the next barrel, so the chain runs through the ordinary tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game/tick.hpp"
#include "core/game/trick_hooks.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

TEST(TricksBarrels, OneBlastLightsABarrelChainThatGoesOffInARipple) {
    Game g = trick_arena(Trick::Paiol);
    place(g.players[0], 13, 11);
    for (std::int32_t c = 3; c <= 5; ++c) set_tile(g, c, 6, Tile{TileKind::Barrel, 0, 0});
    Bomb b = bomb_on(2, 6, 0);
    // A fuse of 1 makes the bomb go off in the first tick, so the first barrel is lit at round
    // step 1.
    b.fuse = 1;
    b.id = 0;
    g.bombs.push_back(b);
    g.next_bomb_id = 1;
    std::vector<std::pair<std::uint32_t, std::int32_t>> lit;
    for (int i = 0; i < 60; ++i) {
        g.events.clear();
        tick(g);
        for (const auto& e : g.events) {
            if (const auto* l = std::get_if<ev::BarrelLit>(&e)) lit.emplace_back(g.round_steps, l->x);
        }
        // One bomb in the list means the first bomb is gone and only the nearest barrel was lit.
        // That barrel takes its owner from the bomb and its id from next_bomb_id.
        if (g.round_steps == 1) {
            ASSERT_EQ(g.bombs.size(), 1u);
            const Bomb& barrel = g.bombs[0];
            EXPECT_TRUE(barrel.barrel);
            EXPECT_EQ(barrel.fuse, kBarrelFuse);
            EXPECT_EQ(barrel.range, 3);
            EXPECT_EQ(barrel.owner, 0);
            EXPECT_EQ(barrel.id, 1u);
            EXPECT_EQ(tile_at(g, 3, 6).kind, TileKind::Floor);
        }
    }
    // Each barrel lights the next 20 steps after being lit itself: 1, 21, 41.
    const std::vector<std::pair<std::uint32_t, std::int32_t>> expected = {{1, 3}, {21, 4}, {41, 5}};
    EXPECT_EQ(lit, expected);
}

TEST(TricksBarrels, BreakTileLeavesOtherTilesAndCellsAlone) {
    Game g = trick_arena(Trick::Paiol);
    const Game before = g;
    break_tile(g, 3, 3, 0);   // floor
    break_tile(g, 0, 0, 0);   // wall
    break_tile(g, -1, 99, 0); // outside the grid
    set_tile(g, 2, 3, Tile{TileKind::Prop, 0, 0});
    break_tile(g, 2, 3, 0);   // a prop without the prop trick
    set_tile(g, 2, 3, floor_tile());
    EXPECT_TRUE(g == before);
}

}  // namespace
}  // namespace kestrova::core
