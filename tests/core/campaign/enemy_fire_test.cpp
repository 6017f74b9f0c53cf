/*
 * Burns one enemy at a time by calling burn_enemy directly on an open floor, with no level loaded
 * and no step run. FireScene owns the game, the definitions, the kill counter and the drop list,
 * and burn() passes them all on, so a test can read the effects afterwards. A test arranges the
 * enemy, lights the flame under it, burns, and compares lives, state, events, drops and
 * statistics. The returned bool tells whether the enemy stays: true keeps it, false means it died.
 */
#include "core/campaign/enemies/enemy_fire.hpp"

#include <gtest/gtest.h>

#include "core/game/match_fixtures.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

// A campaign level with three players; enemy kind 0 staggers when hurt and
// leaves something behind, kind 1 does neither.
struct FireScene {
    Game game = testing::open_floor(15, 13, 3);
    std::vector<EnemyDef> defs;
    std::uint16_t kills = 0;
    std::vector<EnemyDrop> drops;
    Enemy enemy;

    FireScene() {
        game.mode = Mode::Campaign;
        game.mode_state = LevelState{};
        defs.resize(2);
        defs[0].velocidade_ferido = 12;
        defs[0].ao_morrer = "toupeira";
        defs[1].velocidade_ferido = 0;
        // The enemy stands off the centre of its cell but still inside (4, 6): a cell is 256 units
        // wide, so offsets below 128 do not leave it.
        enemy.x = cell_centre(4) + 60;
        enemy.y = cell_centre(6) - 100;
        enemy.state = 0;
        enemy.lives = 2;
    }
    Flame& flame() { return game.flames[cell_index(game, 4, 6)]; }
    // Bit n of owners stands for slot n, while last_owner is a plain slot number. A second call
    // replaces the mask, it does not add to it.
    void light(std::uint32_t owners, std::uint8_t last_owner) {
        flame().timer = 20;
        flame().owners = owners;
        flame().last_owner = last_owner;
    }
    bool burn() { return burn_enemy(game, enemy, kills, defs, drops); }
};

TEST(QueriesEnemyFire, AHitTakesALifeThenTheCooldownProtects) {
    FireScene s;
    s.light(1u << 1, 1);
    EXPECT_TRUE(s.burn());
    EXPECT_EQ(s.enemy.lives, 1);
    EXPECT_EQ(s.enemy.hurt, 40);
    EXPECT_EQ(s.enemy.state, 4);  // staggered
    EXPECT_EQ(s.enemy.timer, 30);
    ASSERT_EQ(s.game.events.size(), 1u);
    EXPECT_EQ(s.game.events[0], (GameEvent{ev::EnemyHurt{4, 6, 0}}));

    // While the cooldown runs further flames do nothing.
    const Enemy hurt = s.enemy;
    // The flame is still lit with the same owners, so only the hurt cooldown can explain that
    // nothing changes.
    s.game.events.clear();
    EXPECT_TRUE(s.burn());
    EXPECT_EQ(s.enemy, hurt);
    EXPECT_TRUE(s.game.events.empty());

    // At one life the next hit kills and credits the flame's last owner.
    s.enemy.hurt = 0;
    s.light((1u << 1) | (1u << 2), 2);
    EXPECT_FALSE(s.burn());
    EXPECT_EQ(s.kills, 1);
    EXPECT_EQ(s.game.players[2].stats.kills, 1);
    EXPECT_EQ(s.game.players[1].stats.kills, 0);
    EXPECT_EQ(s.game.events, (std::vector<GameEvent>{ev::EnemyDied{4, 6, 0, 2}}));
    EXPECT_EQ(s.drops, (std::vector<EnemyDrop>{{{4, 6}, 0}}));
}

TEST(QueriesEnemyFire, HurtWithoutStaggerAndDeathWithoutDrop) {
    FireScene s;
    s.enemy.kind = 1;
    s.light(1u << 0, 0);
    EXPECT_TRUE(s.burn());
    EXPECT_EQ(s.enemy.state, 0);
    EXPECT_EQ(s.enemy.timer, 0);
    // Cleared by hand, or the cooldown of 40 would swallow the second burn.
    s.enemy.hurt = 0;
    s.enemy.lives = 0;  // no lives left still dies
    EXPECT_FALSE(s.burn());
    EXPECT_EQ(s.enemy.lives, 0);
    EXPECT_TRUE(s.drops.empty());
    EXPECT_EQ(s.game.players[0].stats.kills, 1);
}

TEST(QueriesEnemyFire, KillerFallsBackToTheLowestMinerBitOfTheFlame) {
    struct Case {
        std::uint32_t owners;
        std::uint8_t last_owner;
        std::uint8_t by;
        int credited;
    };
    // With last owner 31 the miner bits decide: of bits 1 and 2 the lower is named. The last row
    // keeps last owner 5 although bit 5 is not set, and as the players are 0 to 2 nobody is
    // credited.
    const Case cases[] = {
        {(1u << 31) | (1u << 2) | (1u << 1), 31, 1, 1},
        {(1u << 31) | (1u << 7), 31, 7, -1},  // slot 7 is no player of this match
        {1u << 0, 5, 5, -1},
    };
    for (const auto& c : cases) {
        FireScene s;
        s.enemy.lives = 1;
        s.light(c.owners, c.last_owner);
        EXPECT_FALSE(s.burn());
        // The shared counter rises even when no player gets the kill.
        EXPECT_EQ(s.kills, 1);
        EXPECT_EQ(s.game.events, (std::vector<GameEvent>{ev::EnemyDied{4, 6, 0, c.by}})) << c.owners;
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_EQ(s.game.players[p].stats.kills, static_cast<int>(p) == c.credited ? 1 : 0) << c.owners;
    }
}

TEST(QueriesEnemyFire, UntouchedByEnemyFireOutOfReachStatesAndShields) {
    // Enemy dynamite alone, no fire, or an enemy out of the grid: nothing happens.
    const auto unchanged = [](auto&& setup) {
        FireScene s;
        setup(s);
        // Copied after the setup, so the comparison covers the burn alone.
        const Game before = s.game;
        const Enemy enemy = s.enemy;
        const bool keep = s.burn();
        return keep && s.game == before && s.enemy == enemy && s.kills == 0 && s.drops.empty();
    };
    EXPECT_TRUE(unchanged([](FireScene& s) { s.light(1u << 31, 31); }));
    EXPECT_TRUE(unchanged([](FireScene& s) {
        s.light(1u << 0, 0);
        s.flame().timer = 0;
    }));
    EXPECT_TRUE(unchanged([](FireScene& s) {
        s.light(1u << 0, 0);
        s.enemy.x = -10;
    }));
    for (const std::uint8_t state : {11, 12, 13, 17, 18, 19, 22, 26, 29})
        EXPECT_TRUE(unchanged([&](FireScene& s) {
            s.light(1u << 0, 0);
            s.enemy.state = state;
        })) << int{state};
    for (const std::uint8_t state : {25, 27})  // a crouching toad, a sleeping mimic
        EXPECT_FALSE(unchanged([&](FireScene& s) {
            s.light(1u << 0, 0);
            s.enemy.state = state;
        })) << int{state};

    // A hot enemy shrugs the flame off once per cooldown and loses nothing.
    FireScene s;
    // The immune enemy still starts its cooldown, which is why the second burn raises no further
    // event.
    s.enemy.hot = 100;
    s.light(1u << 0, 0);
    EXPECT_TRUE(s.burn());
    EXPECT_EQ(s.enemy.lives, 2);
    EXPECT_EQ(s.enemy.hurt, 40);
    EXPECT_EQ(s.game.events, (std::vector<GameEvent>{ev::EnemyImmune{4, 6}}));
    s.game.events.clear();
    EXPECT_TRUE(s.burn());
    EXPECT_TRUE(s.game.events.empty());
}

}  // namespace
}  // namespace kestrova::core
