/*
 * Checks that a bomb resting in water gets a longer fuse and a shorter range, once per bomb, and
 * that dry cells and battle royale leave it alone. Most cases call settle_bomb() directly; the
 * last lets a sliding bomb reach the water through tick. The trick state remembers wetted bombs by
 * id, so bombs need distinct ids.
 */
#include <gtest/gtest.h>

#include "core/game/tick.hpp"
#include "core/game/trick_hooks.hpp"
#include "tricks_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// The built-in flood arena has water at (5, 1) and (6, 1); (3, 1) is dry.
TEST(TricksWater, ABombComingToRestInWaterIsWettedOnce) {
    struct Case { std::uint16_t fuse; bool remote; std::uint8_t range; std::uint16_t fuse_after; std::uint8_t range_after; };
    // The fuse grows by half, rounded down: 150 becomes 225, 1 stays 1, and 50000 would be 75000
    // but stops at 65535, the most 16 bits hold. A remote bomb keeps its fuse. Range drops by one
    // but ends no lower than 1, even from 0.
    const Case cases[] = {
        {150, false, 3, 225, 2}, {150, true, 3, 150, 2}, {150, false, 1, 225, 1},
        {150, false, 0, 225, 1}, {50000, false, 4, 65535, 3}, {1, false, 2, 1, 1},
    };
    for (const auto& c : cases) {
        Game g = trick_arena(Trick::Alagada);
        Bomb b = bomb_on(5, 1, 0);
        b.fuse = c.fuse;
        b.remote = c.remote;
        b.range = c.range;
        b.id = 4;
        g.bombs.push_back(b);
        settle_bomb(g, 0);
        EXPECT_EQ(g.bombs[0].fuse, c.fuse_after) << c.fuse;
        EXPECT_EQ(g.bombs[0].range, c.range_after) << c.fuse;
        EXPECT_EQ(count_events<ev::BombWetted>(g), 1u);
        settle_bomb(g, 0);  // kicked into water again later
        EXPECT_EQ(g.bombs[0].fuse, c.fuse_after);
        EXPECT_EQ(g.bombs[0].range, c.range_after);
        EXPECT_EQ(count_events<ev::BombWetted>(g), 1u);
    }
}

TEST(TricksWater, DryCellsRoyaleAndVanishedBombs) {
    Game g = trick_arena(Trick::Alagada);
    g.bombs.push_back(bomb_on(3, 1, 0));
    settle_bomb(g, 0);
    EXPECT_EQ(g.bombs[0].fuse, kBombFuse);

    Game royale = trick_arena(Trick::Alagada);
    royale.mode = Mode::BattleRoyale;
    royale.bombs.push_back(bomb_on(5, 1, 0));
    settle_bomb(royale, 0);
    EXPECT_EQ(royale.bombs[0].fuse, kBombFuse);
    EXPECT_FALSE(water_at(royale, 5, 1));

    // The wetted list forgets bombs that have gone whenever another is wetted.
    Bomb a = bomb_on(5, 1, 0), b = bomb_on(6, 1, 0);
    a.id = 1;
    b.id = 2;
    g.bombs = {a};
    settle_bomb(g, 0);
    g.bombs = {b};
    settle_bomb(g, 0);
    EXPECT_EQ(std::get<trick_state::Alagada>(g.trick_state).wetted, std::vector<std::uint32_t>{2});
}

TEST(TricksWater, AKickedBombStopsInWaterAndIsWetted) {
    Game g = trick_arena(Trick::Alagada);
    place(g.players[0], 13, 11);
    g.bombs.push_back(bomb_on(3, 1, 0, bomb_state::Sliding{Dir::Right}));
    // Long enough for the slide to end at (5, 1), the first water cell on its way; it must not run
    // on to (6, 1).
    run_steps(g, tick, 25);
    ASSERT_EQ(g.bombs.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<bomb_state::Lying>(g.bombs[0].state));
    EXPECT_EQ(g.bombs[0].x, cell_centre(5));
    EXPECT_EQ(g.bombs[0].range, 1);
    EXPECT_GT(g.bombs[0].fuse, kBombFuse);  // 125 had it stayed dry
}

}  // namespace
}  // namespace kestrova::core
