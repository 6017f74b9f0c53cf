// The enemies' run-time on the open fixture level: who may enter which cell,
// turning back at bombs, grease, histories, standing still.
#include <gtest/gtest.h>

#include "core/game/campaign_hooks.hpp"
#include "core/game/speed.hpp"
#include "core/maps/layout_in_force.hpp"
#include "enemy_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemyRun = FixtureLevels;

// Puts one thing on cell (6, 6) and asks enemy_can_enter directly, with the two properties of the
// kind that decide it: its dinamite_segura flag and its brain. No step is run, so the answers do
// not depend on movement.
TEST_F(EnemyRun, OnlyASleepingMimicBlocksAnotherEnemyAndBombsStopWalkersAndCarefulFlyers) {
    enum class Scene { Floor, Crate, Bomb, Mole, Mimic, Wall };
    struct Case {
        const char* kind;
        Scene scene;
        bool enters;
    };
    // A mole passes another mole but not a posing mimic, the bat passes a crate but not a bomb,
    // and alma passes both yet still stops at the mimic. The eel is refused even on bare floor.
    const Case cases[] = {
        {"toupeira", Scene::Floor, true}, {"toupeira", Scene::Crate, false}, {"toupeira", Scene::Bomb, false},
        {"toupeira", Scene::Mole, true},  {"toupeira", Scene::Mimic, false}, {"morcego", Scene::Crate, true},
        {"morcego", Scene::Bomb, false},  {"alma", Scene::Bomb, true},       {"alma", Scene::Crate, true},
        {"alma", Scene::Mimic, false},    {"morcego", Scene::Wall, false},   {"enguia", Scene::Floor, false},
    };
    for (const Case& c : cases) {
        // A new field for each case, so that what the last one left on (6, 6) cannot decide this
        // one.
        Game game = open_field();
        switch (c.scene) {
            case Scene::Floor:
                break;
            case Scene::Crate:
                set_tile(game, 6, 6, crate_tile());
                break;
            case Scene::Bomb:
                lay_bomb(game, 6, 6);
                break;
            case Scene::Mole:
                add_enemy(game, "toupeira", 6, 6);
                break;
            case Scene::Mimic:
                add_enemy(game, "falso", 6, 6);
                break;
            case Scene::Wall:
                set_tile(game, 6, 6, wall_tile());
                break;
        }
        const EnemyDef& def = def_named(game, c.kind);
        EXPECT_EQ(enemy_can_enter(game, def.dinamite_segura, def.cerebro, 6, 6), c.enters)
            << c.kind << " scene " << static_cast<int>(c.scene);
    }
    Game game = open_field();
    // Column -1 lies off the grid and must be refused, even for a brain that flies over crates.
    EXPECT_FALSE(enemy_can_enter(game, false, EnemyBrain::Sobrevoa, -1, 3));
}

TEST_F(EnemyRun, AnEnemyMeetingABombTurnsBackAtOrAfterItsCentreAndAChargeEndsDazed) {
    struct Case {
        std::int32_t past_centre;  // units beyond the centre of (5, 5), heading right
        bool charging;
    };
    // Covers the exact centre, just short of it, and well past it, then the last again as a
    // charge, since only a charge ends in a daze.
    for (const Case c : {Case{0, false}, Case{-3, false}, Case{60, false}, Case{60, true}}) {
        Game game = open_field();
        Enemy& mole = add_enemy(game, "toupeira", 5, 5, Dir::Right);
        mole.x += c.past_centre;
        if (c.charging) mole.state = code(EnemyState::Charging);
        // Walls above and below keep the turn straight back.
        set_tile(game, 5, 4, wall_tile());
        set_tile(game, 5, 6, wall_tile());
        lay_bomb(game, 6, 5);
        // Copied before the step, because the step moves the mole and the start is needed for
        // comparison.
        const std::int32_t start = mole.x;
        const auto events = advance(game);
        const Enemy& e = level_of(game).enemies.back();
        EXPECT_EQ(e.dir, Dir::Left) << c.past_centre;
        // From 3 units short the mole may still come up towards the centre before it turns, so the
        // bound there is the centre. From 60 units past, the bound is the start itself, which
        // proves it moved back in that same step.
        EXPECT_LT(e.x, std::max(start, cell_centre(5))) << c.past_centre;
        EXPECT_EQ(cell_of(e.x), 5);
        EXPECT_EQ(e.state, code(c.charging ? EnemyState::Dazed : EnemyState::Roaming));
        // Only a charge that runs into the bomb tells a bump; a roaming mole turns silently.
        EXPECT_EQ(count_events<ev::EnemyBump>(events), c.charging ? 1u : 0u);
        if (c.charging) {
            EXPECT_EQ(e.timer, 75);
        }
    }
}

TEST_F(EnemyRun, AStandingSlugRegreasesItsCellAndItsOldestGreaseGoesAfterItsLimit) {
    Game game = open_field();
    Enemy& slug = add_enemy(game, "lesma", 7, 7);
    // Resting with a long timer keeps the slug in place, so that only the test moves it.
    slug.state = code(EnemyState::Resting);
    slug.timer = 500;
    EXPECT_EQ(count_events<ev::GreaseLaid>(advance(game)), 1u);
    // The event is told when a cell is newly greased. Refreshing the same cell is silent and adds
    // no second entry, hence one grease cell after 21 steps.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(count_events<ev::GreaseLaid>(advance(game)), 0u);
    ASSERT_EQ(level_of(game).grease.size(), 1u);
    EXPECT_EQ(level_of(game).grease[0].steps, 479);  // refreshed to 480, then aged once by the hooks

    // rastro_max 3: the fourth new cell drops the first.
    for (std::int32_t col = 8; col <= 10; ++col) {
        // The slug is set down by hand on 8, 9 and 10. With column 7 that makes four cells against
        // a limit of three, so 7 has to go.
        level_of(game).enemies.back().x = cell_centre(col);
        EXPECT_EQ(count_events<ev::GreaseLaid>(advance(game)), 1u);
    }
    std::vector<std::int32_t> cols;
    for (const GreaseCell& g : level_of(game).grease) cols.push_back(g.cell.col);
    EXPECT_EQ(cols, (std::vector<std::int32_t>{8, 9, 10}));
}

TEST_F(EnemyRun, GreaseSlowsAMinerForSixtyStepsAfterAndBurnsAway) {
    Game game = open_field();
    // The first patch lies where player 0 starts and the second is kept for the fire below. Both
    // have 400 steps left, more than the 62 this test runs, so neither can vanish through age.
    level_of(game).grease.push_back({{1, 1}, 400, 9});
    level_of(game).grease.push_back({{4, 4}, 400, 9});
    // The speed before any grease was stepped in, taken at (3, 3) so that later readings differ
    // only by the grease.
    const std::uint32_t plain = player_speed(game, 0, 3, 3);
    advance(game);
    EXPECT_EQ(level_of(game).greased[0], 60);
    // Off the grease the count can run down: 60 less 59 steps leaves 1, which still slows, and the
    // next step brings 0 and full speed.
    put(game, 0, 3, 3);
    for (int i = 0; i < 59; ++i) advance(game);
    EXPECT_EQ(level_of(game).greased[0], 1);
    EXPECT_LT(player_speed(game, 0, 3, 3), plain);
    advance(game);
    EXPECT_EQ(level_of(game).greased[0], 0);
    EXPECT_EQ(player_speed(game, 0, 3, 3), plain);

    // The fire stands on (4, 4) only, so the patch at (1, 1) must survive it.
    set_fire(game, 4, 4, 1, 0);
    advance(game);
    ASSERT_EQ(level_of(game).grease.size(), 1u);
    EXPECT_EQ(level_of(game).grease[0].cell, (GridCell{1, 1}));
}

TEST_F(EnemyRun, HistoriesGrowOnlyWhileAnEchoExistsAndKeepTheirLast200) {
    Game game = open_field(2);
    // Without an echo on the level nothing is recorded, however many steps pass.
    for (int i = 0; i < 5; ++i) advance(game);
    EXPECT_TRUE(level_of(game).histories[0].empty());
    add_enemy(game, "eco", 10, 10);
    std::vector<Position> seen;
    for (int i = 0; i < 250; ++i) {
        advance(game);
        // Read after the step, because a history entry has to hold the position at the end of its
        // step.
        seen.push_back({game.players[1].x, game.players[1].y});
    }
    EXPECT_EQ(level_of(game).histories[0].size(), 200u);
    // Of the 250 positions the first 50 have been dropped, so the history equals seen[50] to
    // seen[249], oldest first.
    EXPECT_EQ(level_of(game).histories[1], std::vector<Position>(seen.end() - 200, seen.end()));
    // Slot 2 has no player in a match of two, so its history stays empty.
    EXPECT_TRUE(level_of(game).histories[2].empty());
    // Removing the last echo stops the recording but does not wipe it: one more step leaves the
    // 200 entries as they were.
    level_of(game).enemies.clear();
    advance(game);
    EXPECT_EQ(level_of(game).histories[0].size(), 200u);
    EXPECT_EQ(level_of(game).histories[1], std::vector<Position>(seen.end() - 200, seen.end()));
}

TEST_F(EnemyRun, SpeedZeroNeverDecidesAndRoamersWanderEatAndPause) {
    Game with = open_field(), without = open_field();
    // A copy, so that the starting x is still there to compare after 100 steps.
    const Enemy still = add_enemy(with, "parado", 6, 6);
    // The two fields differ only by the still enemy. If it drew even one random number, the
    // generators would no longer be equal.
    for (int i = 0; i < 100; ++i) advance(with), advance(without);
    EXPECT_EQ(with.rng, without.rng);  // no pause draw, no wander draw
    EXPECT_EQ(level_of(with).enemies.back().x, still.x);

    // A termite facing an empty crate starts eating it, and eats it.
    Game game = open_field();
    set_tile(game, 8, 8, crate_tile());
    add_enemy(game, "cupim", 7, 8, Dir::Right);
    const auto events = advance(game);
    EXPECT_EQ(find_event<ev::TermiteEating>(events), (ev::TermiteEating{8, 8}));
    EXPECT_EQ(level_of(game).enemies.back().state, code(EnemyState::Eating));
    // The crate becomes floor only when the meal ends, so the test steps until that event before
    // it looks at the tile.
    EXPECT_TRUE(step_until<ev::TermiteAte>(game, 100));
    EXPECT_EQ(tile_at(game, 8, 8).kind, TileKind::Floor);

    // A mole left alone walks off its cell.
    Game walk = open_field();
    add_enemy(walk, "toupeira", 7, 6);
    bool left = false;
    // Stops as soon as the mole is off its cell, since it could wander back before 200 steps are
    // over.
    for (int i = 0; i < 200 && !left; ++i) {
        advance(walk);
        left = enemy_cell(level_of(walk).enemies.back()) != GridCell{7, 6};
    }
    EXPECT_TRUE(left);
}

TEST_F(EnemyRun, AVentHeatsAnEnemyAndTellsItOnlyWhenItArrivesCold) {
    Game game = level_match("quente");
    ASSERT_EQ(trick_cell(game, 6, 6).tag, TrickTag::Vent);
    Enemy& e = add_enemy(game, "fogareu", 6, 6);
    // Rest lasting 2000 steps outlives the 245 run here, so the enemy moves only when step_at
    // moves it.
    e.state = code(EnemyState::Resting);
    e.timer = 2000;
    std::vector<std::size_t> told;
    // Sets the enemy down, runs one step and notes how often it was told as heated. Entry 0 of
    // told is the cold arrival, 1 the stay, 2 the step off and 3 the return while hot.
    const auto step_at = [&](std::int32_t col) {
        level_of(game).enemies.back().x = cell_centre(col);
        told.push_back(count_events<ev::EnemyHeated>(advance(game)));
    };
    step_at(6), step_at(6);  // arrives cold, then stays
    // Standing on the vent holds the heat at 240; it starts to fall only away from it.
    EXPECT_EQ(level_of(game).enemies.back().hot, 240);
    step_at(7);
    EXPECT_EQ(level_of(game).enemies.back().hot, 239);
    step_at(6);  // back while still hot
    // Takes the heat from 240 down to exactly 0, so that the next arrival counts as cold and is
    // told again.
    for (int i = 0; i < 240; ++i) step_at(7);
    EXPECT_EQ(level_of(game).enemies.back().hot, 0);
    step_at(6);
    EXPECT_EQ(told.front(), 1u);
    EXPECT_EQ(told[3], 0u);
    EXPECT_EQ(told.back(), 1u);
    EXPECT_EQ(std::count(told.begin(), told.end(), 1u), 2);
}

TEST_F(EnemyRun, ANestAnnouncesItsChildFortyStepsAheadAndWaitsWhileItHasEnough) {
    Game game = open_field();
    Enemy& nest = add_enemy(game, "ninho", 7, 7);
    nest.timer = 1;  // due this step
    // Taken out now, because the child's parent is compared with it after steps that add to the
    // enemy list.
    const std::uint16_t id = nest.id;
    EXPECT_EQ(find_event<ev::NestSpawning>(advance(game)), (ev::NestSpawning{7, 7}));
    EXPECT_EQ(level_of(game).enemies[0].state, code(EnemyState::Spawning));
    for (int i = 0; i < 40; ++i) advance(game);
    const LevelState& level = level_of(game);
    ASSERT_EQ(level.enemies.size(), 2u);
    const Enemy& child = level.enemies[1];
    EXPECT_EQ(child.kind, kind_of(game, "parado"));  // the unknown name is skipped
    EXPECT_EQ(child.parent, std::optional<std::uint16_t>(id));
    // The child stands on one of the four cells next to the nest: the column and row distances add
    // up to 1.
    EXPECT_EQ(std::abs(enemy_cell(child).col - 7) + std::abs(enemy_cell(child).row - 7), 1);
    EXPECT_EQ(level.enemies[0].state, code(EnemyState::Roaming));
    EXPECT_EQ(level.enemies[0].timer, 100);
    // With its one child alive it looks again every 60 steps, announcing nothing.
    std::size_t told = 0;
    // 300 steps cover the nest's 100-step timer and several of the 60-step looks after it, so
    // silence here is not just waiting.
    for (int i = 0; i < 300; ++i) told += count_events<ev::NestSpawning>(advance(game));
    EXPECT_EQ(told, 0u);
    EXPECT_EQ(level_of(game).enemies.size(), 2u);
}

TEST_F(EnemyRun, StandingPlayersAndTheNearestOne) {
    Game game = open_field(3);
    put(game, 0, 1, 1), put(game, 1, 5, 5), put(game, 2, 9, 9);
    EXPECT_EQ(nearest_player(game.players, 7, 7), std::optional<std::uint8_t>(1));  // 4 and 4: the lower slot
    // With slot 1 out, slot 2 at distance 4 beats slot 0 at distance 12.
    game.players[1].alive = false;
    EXPECT_EQ(nearest_player(game.players, 7, 7), std::optional<std::uint8_t>(2));
    const StandingPlayers standing = standing_players(game.players);
    ASSERT_EQ(standing.count, 2u);
    // The list has no gaps: the fallen slot 1 is skipped, so entry 1 belongs to slot 2.
    EXPECT_EQ(standing.list[1].cell, (GridCell{9, 9}));
    // With nobody standing there is no nearest player, and the result is empty instead of some
    // default slot.
    for (Player& p : game.players) p.alive = false;
    EXPECT_FALSE(nearest_player(game.players, 7, 7));
}

}  // namespace
}  // namespace kestrova::core
