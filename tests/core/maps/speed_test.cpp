/*
 * Checks the speed value a miner gets from its level, curse, downed state, cell, the arena's trick
 * and the mode. Each test edits a bare Game and passes player_speed an explicit cell, so nothing
 * has to be stepped. The last check uses player_speed_here instead, which works out the cell from
 * the player's own position.
 */
#include "core/game/speed.hpp"

#include <gtest/gtest.h>

namespace kestrova::core {
namespace {

// (5, 1) of the alagada arena is shallow water; (3, 1) is dry.
Game water_game(Mode mode = Mode::Classic) {
    Game game;
    game.mode = mode;
    // The fixture fills in neither tiles nor a map size, so water has to follow from the trick and
    // the cell alone.
    game.trick = Trick::Alagada;
    if (mode == Mode::BattleRoyale) game.mode_state = BrState{};
    game.players.resize(1);
    return game;
}

TEST(PlayerSpeed, ByMinerAndCell) {
    struct Case {
        std::uint8_t speed;
        std::optional<Curse> curse;
        bool downed;
        std::int32_t column;
        std::uint32_t expected;
        const char* what;
    };
    // A level gives 11 + 2 * level. Water keeps two thirds, rounded down but at least 5: 32
    // becomes 21 and 11 becomes 7. Being downed overrides both level 6 and the fast curse. Reverse
    // leaves the level's 15, which water turns into 10.
    const Case cases[] = {
        {0, {}, false, 3, 11, "level 0"},
        {6, {}, false, 3, 23, "level 6"},
        {6, Curse::Fast, true, 3, 5, "downed"},
        {3, Curse::Slow, false, 3, 5, "slow curse"},
        {0, Curse::Fast, false, 3, 32, "fast curse"},
        {0, Curse::Fast, false, 5, 21, "fast in water"},
        {0, {}, false, 5, 7, "level 0 in water"},
        {0, Curse::Slow, false, 5, 5, "5 stays 5 in water"},
        {2, Curse::Reverse, false, 5, 10, "other curse in water"},
        {0, {}, false, -1, 11, "left of the map"},
    };
    for (const auto& c : cases) {
        Game game = water_game();
        game.players[0].speed = c.speed;
        game.players[0].curse = c.curse;
        if (c.downed) game.players[0].downed_cause = DeathCause{};
        EXPECT_EQ(player_speed(game, 0, c.column, 1), c.expected) << c.what;
    }
}

TEST(PlayerSpeed, WaterTwiceBattleRoyaleNeverAndGrease) {
    Game both = water_game();
    both.second_trick = Trick::Alagada;
    EXPECT_EQ(player_speed(both, 0, 5, 1), 5u);  // 11 -> 7 -> 5 (at least 5)
    both.players[0].speed = 6;
    EXPECT_EQ(player_speed(both, 0, 5, 1), 10u);  // 23 -> 15 -> 10

    EXPECT_EQ(player_speed(water_game(Mode::BattleRoyale), 0, 5, 1), 11u);

    Game level = water_game(Mode::Campaign);
    level.trick = Trick::Galeria;
    LevelState state;
    // Grease slows by the same two thirds as water: 17 * 2 / 3 = 11, on the greased cell only.
    state.grease.push_back(GreaseCell{{4, 2}, 30, 0});
    level.mode_state = state;
    level.players[0].speed = 3;  // 17
    EXPECT_EQ(player_speed(level, 0, 4, 2), 11u);
    EXPECT_EQ(player_speed(level, 0, 3, 2), 17u);
    EXPECT_EQ(player_speed(level, 0, -1, -1), 17u);
    std::get<LevelState>(level.mode_state).greased[0] = 5;
    EXPECT_EQ(player_speed(level, 0, -1, -1), 11u);  // coordinates outside skip water, not grease

    Game here = water_game();
    // Cells are 256 units wide, so x = 1290 is column 5 and y = 456 is row 1, the shallow cell.
    here.players[0].x = 5 * 256 + 10;
    here.players[0].y = 256 + 200;
    EXPECT_EQ(player_speed_here(here, 0), 7u);
}

}  // namespace
}  // namespace kestrova::core
