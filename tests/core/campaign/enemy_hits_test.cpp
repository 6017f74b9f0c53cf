// Blasts on sleeping mimics, rays and crystals, towers taking aim, sappers
// choosing to plant, and what a termite may eat.
#include "core/campaign/enemies/enemy_hits.hpp"

#include <gtest/gtest.h>

#include "enemy_fixtures.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemyHits = FixtureLevels;

// The slot that owns the blast decides what happens. Slot 31 leaves the sleeper as it was, while
// slot 0 takes a life: from two lives the mimic wakes with one left, from one life it is removed
// and player 0 gets the kill.
TEST_F(EnemyHits, ABlastOnASleepingMimicWakesHurtsOrKillsIt) {
    struct Case {
        std::uint8_t owner;
        std::uint8_t lives;
        bool removed;
        std::uint8_t lives_after;
    };
    for (const Case c : {Case{31, 2, false, 2}, Case{0, 2, false, 1}, Case{0, 1, true, 0}}) {
        Game game = open_field();
        Enemy& mimic = add_enemy(game, "falso", 6, 6);
        mimic.lives = c.lives;
        // Whatever placing the mimic queued must not be counted as an effect of the blast.
        game.events.clear();
        hit_enemy_on_cell(game, {6, 6}, c.owner, 0);
        const LevelState& level = level_of(game);
        EXPECT_EQ(level.enemies.empty(), c.removed);
        if (c.owner == 31) {
            EXPECT_TRUE(game.events.empty());
            EXPECT_EQ(level.enemies[0].state, code(EnemyState::Asleep));
            EXPECT_EQ(level.enemies[0].hurt, 0);
        } else if (c.removed) {
            EXPECT_EQ(level.enemies_killed, 1);
            EXPECT_EQ(game.players[0].stats.kills, 1);
            ASSERT_EQ(game.events.size(), 1u);
            EXPECT_EQ(game.events[0], GameEvent(ev::EnemyDied{6, 6, kind_of(game, "falso"), 0}));
        } else {
            const Enemy& e = level.enemies[0];
            EXPECT_EQ(e.lives, c.lives_after);
            EXPECT_EQ(e.state, code(EnemyState::Waking));
            EXPECT_EQ(e.timer, 30);
            EXPECT_EQ(e.hurt, 40);
            EXPECT_EQ(game.players[0].stats.kills, 0);
            ASSERT_EQ(game.events.size(), 2u);
            // The waking is reported before the hurt, and the order of the two is part of what is
            // checked.
            EXPECT_EQ(game.events[0], GameEvent(ev::MimicWoke{6, 6}));
            EXPECT_EQ(game.events[1], GameEvent(ev::EnemyHurt{6, 6, kind_of(game, "falso")}));
        }
    }
}

TEST_F(EnemyHits, OfTwoMimicsOnACellOnlyTheFirstIsHitAndAnAwakeOneIsNoLongerFound) {
    Game game = open_field();
    add_enemy(game, "falso", 6, 6);
    add_enemy(game, "falso", 6, 6);
    hit_enemy_on_cell(game, {6, 6}, 0, 0);
    EXPECT_EQ(level_of(game).enemies[0].lives, 1);
    EXPECT_EQ(level_of(game).enemies[1].lives, 2);
    // The lookup passes over the mimic that is already waking and reaches the second one, so the
    // lives go from 1 and 2 to 1 and 1.
    hit_enemy_on_cell(game, {6, 6}, 0, 0);  // the first is awake now
    EXPECT_EQ(level_of(game).enemies[0].lives, 1);
    EXPECT_EQ(level_of(game).enemies[1].lives, 1);
}

// A bare grid of floor, w x h, outside any campaign.
Game floor_grid(std::int32_t w, std::int32_t h) {
    Game g;
    g.width = w, g.height = h;
    g.tiles.assign(static_cast<std::size_t>(w * h), floor_tile());
    // One cell index serves both lists, so the flames need as many entries as the tiles.
    g.flames.assign(g.tiles.size(), Flame{});
    return g;
}

// The starting cell is not part of the ray: from (5, 10) upwards the first entry is (5, 9). Each
// entry holds the way the ray enters a cell and the way it leaves it, and these differ only where
// a crystal turns it.
TEST_F(EnemyHits, RaysRunStraightTurnAtCrystalsAndStopBeforeSolidTiles) {
    struct Case {
        const char* what;
        Tile at_3;  // the tile three cells up from (5, 10)
        std::int32_t range;
        bool may_turn;
        std::size_t cells;
        Dir last_out;
    };
    const Tile rising{TileKind::Crystal, 0, 0};
    // Above row 10 lie ten cells, rows 9 to 0, so a range of 100 ends at the edge with 10. Items
    // and gold on row 7 are passed over. A crate or door there is not entered, which leaves rows 9
    // and 8, hence 2.
    const Case cases[] = {
        {"range 0", floor_tile(), 0, true, 0, Dir::Up},
        {"to the edge", floor_tile(), 100, true, 10, Dir::Up},
        {"over an item", item_tile(Item::BombUp), 100, true, 10, Dir::Up},
        {"over gold", gold_tile(3), 100, true, 10, Dir::Up},
        {"a crate", crate_tile(), 100, true, 2, Dir::Up},
        {"a breaking crate", burning_crate(crate_tile()), 100, true, 2, Dir::Up},
        {"a door", Tile{TileKind::Door, 0, 0}, 100, true, 2, Dir::Up},
        {"a rising crystal turns right", rising, 100, true, 3 + 64, Dir::Right},
        {"a straight ray ends at the crystal", rising, 100, false, 2, Dir::Up},
    };
    for (const Case& c : cases) {
        // The width makes the turned ray run out of list before it runs out of floor: 3 cells up
        // and columns 6 to 79 would give 77 cells, more than the 64 a ray holds.
        Game g = floor_grid(80, 11);
        g.tiles[cell_index(g, 5, 7)] = c.at_3;
        const Ray ray = ray_cells(g, {5, 10}, Dir::Up, c.range, c.may_turn);
        // The crystal row's 3 + 64 = 67 is cut to 64 here, the most cells a ray lists.
        const std::size_t expected = std::min<std::size_t>(c.cells, 64);
        ASSERT_EQ(ray.size(), expected) << c.what;
        // An empty ray has no first or last entry, and expected - 1 would wrap round to a huge
        // index.
        if (expected == 0) continue;
        EXPECT_EQ(ray.list[0], (RayCell{5, 9, Dir::Up, Dir::Up})) << c.what;
        EXPECT_EQ(ray.list[expected - 1].out, c.last_out) << c.what;
        if (c.at_3.kind == TileKind::Crystal && c.may_turn) {
            // The crystal's own cell belongs to the ray, entered upwards and left to the right.
            EXPECT_EQ(ray.list[2], (RayCell{5, 7, Dir::Up, Dir::Right}));
            EXPECT_EQ(ray.list[3], (RayCell{6, 7, Dir::Right, Dir::Right}));
        }
    }
    Game g = floor_grid(80, 3);
    // There are 79 cells to the right of column 0, again cut to 64. To the left the first step
    // already leaves the grid, so the ray is empty.
    EXPECT_EQ(ray_cells(g, {0, 1}, Dir::Right, 100, true).size(), 64u);
    EXPECT_TRUE(ray_cells(g, {0, 1}, Dir::Left, 5, true).empty());
}

TEST_F(EnemyHits, ATowerAimsAtTheNearestTargetOnItsRaysInTheOrderOfTheWays) {
    struct Case {
        GridCell a, b;  // the two miners
        std::uint16_t timer;
        std::optional<Dir> aims;
    };
    // The third row repeats the second with a timer of 5, so only the running timer keeps the
    // tower from aiming. In the last row neither miner shares a row or column with the tower at
    // (6, 6).
    const Case cases[] = {
        {{6, 9}, {3, 6}, 0, Dir::Down},   // both 3 cells off: down before left
        {{8, 6}, {6, 2}, 0, Dir::Right},  // right at position 1 beats up at 3
        {{8, 6}, {6, 2}, 5, std::nullopt},
        {{9, 9}, {2, 2}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        Game game = open_field(2);
        put(game, 0, c.a.col, c.a.row), put(game, 1, c.b.col, c.b.row);
        // Facing up at first, so that the expected down or right can only come from the aiming.
        Enemy& eye = add_enemy(game, "olho", 6, 6, Dir::Up);
        eye.timer = c.timer;
        game.events.clear();
        tower_aim(game, eye, def_named(game, "olho"));
        if (!c.aims) {
            EXPECT_EQ(eye.state, code(EnemyState::Roaming));
            EXPECT_TRUE(game.events.empty());
            continue;
        }
        EXPECT_EQ(eye.dir, *c.aims);
        EXPECT_EQ(eye.state, code(EnemyState::Aiming));
        EXPECT_EQ(eye.timer, 70);
        EXPECT_EQ(game.events, (std::vector<GameEvent>{ev::RayAiming{6, 6}}));
    }
}

// The random state serves as the witness here: if it is unchanged, the sapper was turned away
// before its draw. What the draw then decides is left out of the test.
TEST_F(EnemyHits, ASapperDrawsOnlyWithNoMinerWithinSixCells) {
    for (const std::int32_t away : {6, 7}) {
        Game game = open_field();
        // The sapper stands at column 1, so the miner goes to column 7 for six cells and to column
        // 8 for seven.
        put(game, 0, 1 + away, 1);
        Enemy& sapper = add_enemy(game, "sapador", 1, 1);
        const std::uint64_t before = game.rng;
        (void)sapper_try_plant(game, sapper, def_named(game, "sapador"));
        EXPECT_EQ(game.rng != before, away == 7) << away;
    }
}

TEST_F(EnemyHits, ASapperPlantsOnlyWhereItOutrunsItsOwnDynamite) {
    // A corridor along row 5 from column 1, closed at column 1: the first
    // cell outside a blast of range f lies f + 1 cells away.
    struct Case {
        // With fire 3 the first cell out of the blast is (5, 5), four cells from the plant at (1,
        // 5), and the sapper makes it. With fire 4 it is five cells away, which is too far.
        std::uint8_t fire;
        int enemy_dynamite;
        bool barrel_out;
        bool plants;
    };
    // The enemy dynamite lies on row 9, behind the corridor's wall, so one
    // stick leaves the way out as it was and only the count of two forbids.
    for (const Case c : {Case{3, 0, false, true}, Case{4, 0, false, false}, Case{3, 1, false, true},
                         Case{3, 2, false, false}, Case{3, 1, true, true}}) {
        Game game = open_field();
        put(game, 0, 13, 11);
        // Walls on rows 4 and 6 leave rightwards as the only way out, so the distance to cover
        // depends on the fire alone.
        for (std::int32_t col = 1; col <= 13; ++col)
            set_tile(game, col, 4, wall_tile()), set_tile(game, col, 6, wall_tile());
        // With range 1 these sticks reach no further than row 8, well clear of the corridor.
        for (int k = 0; k < c.enemy_dynamite; ++k) lay_bomb(game, 10 + k, 9, kEnemySlot, 1);
        // The barrel belongs to the enemy slot too but is not counted: one stick and one barrel
        // still allow planting where two sticks forbid it.
        if (c.barrel_out) {
            lay_bomb(game, 12, 9, kEnemySlot, 1);
            game.bombs.back().barrel = true;
        }
        // A copy, so that changing the fire leaves the match's own definitions alone.
        EnemyDef def = def_named(game, "sapador");
        def.fogo = c.fire;
        EXPECT_EQ(can_plant_here(game, {1, 5}, def), c.plants) << int(c.fire) << " " << c.enemy_dynamite;
    }
    Game game = open_field();
    const EnemyDef& def = def_named(game, "sapador");
    // On open floor the way out is no obstacle, so the refusals below come from the cell itself: a
    // bomb on it, a crate on it, or a column outside the grid.
    lay_bomb(game, 6, 6);
    EXPECT_FALSE(can_plant_here(game, {6, 6}, def));
    set_tile(game, 7, 7, crate_tile());
    EXPECT_FALSE(can_plant_here(game, {7, 7}, def));
    EXPECT_FALSE(can_plant_here(game, {-1, 7}, def));
}

TEST_F(EnemyHits, ATermiteEatsPropsAndEmptyCratesThatHideNothingOfTheLevel) {
    Game game = open_field();
    set_tile(game, 3, 3, Tile{TileKind::Prop, 0, 0});
    set_tile(game, 4, 3, crate_tile());
    set_tile(game, 5, 3, crate_with_item(Item::BombUp));
    EXPECT_TRUE(termite_can_eat(game, {3, 3}));
    EXPECT_TRUE(termite_can_eat(game, {4, 3}));
    // A crate with an item is refused, and so are plain floor and a cell outside the grid.
    EXPECT_FALSE(termite_can_eat(game, {5, 3}));
    EXPECT_FALSE(termite_can_eat(game, {6, 3}));
    EXPECT_FALSE(termite_can_eat(game, {-1, 3}));
    Game escape = level_match("fuga");
    set_tile(escape, 13, 11, crate_tile());  // the hidden exit
    EXPECT_FALSE(termite_can_eat(escape, {13, 11}));
}

}  // namespace
}  // namespace kestrova::core
