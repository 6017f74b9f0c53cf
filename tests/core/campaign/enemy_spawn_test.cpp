// Bringing enemies in: the cap of 24 counting the announced arrivals, the
// first state and timer of each kind, and the round's placed actors.
#include <gtest/gtest.h>

#include "enemy_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemySpawn = FixtureLevels;

TEST_F(EnemySpawn, TheCapCountsTheEnemiesStillToArrive) {
    struct Case {
        int present, pending;
        bool added;
    };
    // The sum decides: 20 + 4 is already 24 and is refused, 19 + 4 leaves one place, and either
    // part alone can fill the cap.
    for (const Case c : {Case{20, 4, false}, Case{19, 4, true}, Case{24, 0, false}, Case{0, 24, false}}) {
        Game game = open_field();
        // Lays them out ten to a row from (2, 3), so even the 24th, at (5, 5), stays clear of the
        // new enemy's cell (9, 9).
        for (int k = 0; k < c.present; ++k) add_enemy(game, "parado", 2 + k % 10, 3 + k / 10);
        PendingWave wave;
        wave.spawns.assign(static_cast<std::size_t>(c.pending), WaveSpawn{{5, 5}, 0});
        level_of(game).pending_waves.push_back(wave);
        EXPECT_EQ(spawn_enemy(game, kind_of(game, "toupeira"), 9, 9, Dir::Up), c.added)
            << c.present << " + " << c.pending;
    }
    Game game = open_field();
    // Refused on an empty field, where the cap cannot be the reason.
    EXPECT_FALSE(spawn_enemy(game, 200, 9, 9, Dir::Up));
    // Looked up while the match is still a campaign, so that the refusal below comes from the mode
    // and not from a wrong kind.
    const std::uint8_t mole = kind_of(game, "toupeira");
    game.mode = Mode::Classic;
    EXPECT_FALSE(spawn_enemy(game, mole, 9, 9, Dir::Up));
}

TEST_F(EnemySpawn, EachKindStartsInItsOwnStateStaggeredByItsId) {
    struct Case {
        const char* kind;
        EnemyState state;
        std::uint16_t timers[4];  // ids 0 to 3
    };
    // The first three kinds add 15, 20 and 30 steps for each id, so alma with id 3 starts at 480 +
    // 3 x 30 = 570. The other kinds start alike whatever their id.
    const Case cases[] = {
        {"enguia", EnemyState::Submerged, {30, 45, 60, 75}},
        {"aranha", EnemyState::Hidden, {120, 140, 160, 180}},
        {"alma", EnemyState::Roaming, {480, 510, 540, 570}},
        {"sapador", EnemyState::Roaming, {120, 120, 120, 120}},
        {"falso", EnemyState::Asleep, {0, 0, 0, 0}},
        {"ninho", EnemyState::Roaming, {100, 100, 100, 100}},
        {"toupeira", EnemyState::Roaming, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Game game = open_field();
        // Ids are handed out from 0 in order of arrival, so k is also the id.
        for (int k = 0; k < 4; ++k) {
            const Enemy& e = add_enemy(game, c.kind, 3 + k, 5, Dir::Left);
            EXPECT_EQ(e.state, code(c.state)) << c.kind;
            EXPECT_EQ(e.timer, c.timers[k]) << c.kind << " id " << k;
            EXPECT_EQ(e.id, k);
            EXPECT_EQ(e.link, -1);
            EXPECT_EQ(e.lives, def_named(game, c.kind).vida);
            // The target begins as the enemy's own cell, so it is not heading anywhere yet.
            EXPECT_EQ((GridCell{e.target_col, e.target_row}), (GridCell{3 + k, 5}));
            EXPECT_EQ((Position{e.x, e.y}), (Position{cell_centre(3 + k), cell_centre(5)}));
        }
    }
    Game game = open_field(2);
    put(game, 1, 9, 9);
    EXPECT_EQ(add_enemy(game, "eco", 10, 10).link, 1);  // an echo follows the nearest standing miner
    EXPECT_EQ(level_of(game).enemies.back().state, code(EnemyState::EchoWaiting));
}

TEST_F(EnemySpawn, TheRoundPlacesItsActorsWithOneFacingDrawEach) {
    const Game game = level_match("enxame", 1, 3);
    const LevelState& level = std::get<LevelState>(game.mode_state);
    ASSERT_EQ(level.enemies.size(), 24u);
    // Ids 0 to 23 are used up, so the serial stands at 24.
    EXPECT_EQ(level.enemy_serial, 24);
    const Enemy& first = level.enemies.front();
    EXPECT_EQ(enemy_cell(first), (GridCell{3, 3}));
    EXPECT_EQ(first.kind, kind_of(game, "toupeira"));
    // First and last cell together show that the actors keep their order in the list.
    EXPECT_EQ(enemy_cell(level.enemies.back()), (GridCell{17, 7}));
}

}  // namespace
}  // namespace kestrova::core
