// What the computer players see of the campaign's enemies: the cells to bomb
// and those about to be reached, grease that slows them, and danger in time.
#include "core/campaign/enemies/enemy_threats.hpp"

#include <gtest/gtest.h>

#include "core/bots/bot_campaign.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/bots/bot_math.hpp"
#include "core/bots/bot_tuning.hpp"
#include "enemy_fixtures.hpp"

namespace kestrova::core {

namespace {

using namespace testing;
using EnemyThreats = FixtureLevels;

std::vector<GridCell> threats(const Game& game) {
    std::array<GridCell, 64> cells{};
    const std::size_t n = enemy_threat_cells(game, cells);
    return {cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST_F(EnemyThreats, HarmfulEnemiesAndWhereAWalkerIsHeadedWithin150Steps) {
    Game game = open_field();
    // Speed 5 covers 2 cells in 150 steps; the wall at (9, 3) bends the way down.
    add_enemy(game, "toupeira", 7, 3, Dir::Right);
    for (std::int32_t c = 7; c <= 10; ++c) set_tile(game, c, 2, wall_tile());
    set_tile(game, 9, 3, wall_tile());
    set_tile(game, 9, 4, wall_tile());
    set_tile(game, 7, 4, wall_tile());
    add_enemy(game, "falso", 3, 9);                                     // posing, still a target
    add_enemy(game, "toupeira", 5, 9).state = code(EnemyState::Dazed);  // harmless
    add_enemy(game, "toupeira", 6, 9).hurt = 40;                        // just hit
    add_enemy(game, "aranha", 7, 9);                                    // in the ceiling
    add_enemy(game, "olho", 11, 9);                                     // a tower does not walk
    EXPECT_EQ(threats(game), (std::vector<GridCell>{{7, 3}, {8, 4}, {3, 9}, {11, 9}}));
    Game classic = open_field();
    classic.mode = Mode::Classic;
    EXPECT_TRUE(threats(classic).empty());
}

TEST_F(EnemyThreats, GreaseSlowsTheBotsWayAndAFiringTowerBurnsItsRayInTheirForecast) {
    Game game = open_field();
    level_of(game).grease.push_back({{4, 4}, 100, 1});
    EXPECT_TRUE(slowing_cell(game, 4, 4));
    EXPECT_FALSE(slowing_cell(game, 4, 5));

    Enemy& eye = add_enemy(game, "olho", 3, 6, Dir::Right);
    eye.state = code(EnemyState::Firing);
    eye.timer = 10;
    BotHazards h;
    h.window = bot_window(game, 6, 6);
    h.danger_from.fill(kNever);
    h.danger_until.fill(kNever);
    h.caged.fill(0);
    add_enemy_hazards(game, 0, h);
    EXPECT_EQ(h.danger_until[h.window.index(8, 6)], 14u);  // the ray: now to its end + 4
    EXPECT_EQ(h.danger_from[h.window.index(3, 6)], 0u);    // its body
    EXPECT_TRUE(h.safe(h.window.index(3, 8)));
}

}  // namespace
}  // namespace kestrova::core
