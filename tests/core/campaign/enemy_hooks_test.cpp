// The enemies' hooks of the step: fire on enemies, their offspring, the
// miners they touch or strike, and the stranded enemies after the time limit.
#include <gtest/gtest.h>

#include "core/campaign/enemies/enemy_stranded.hpp"
#include "core/game/campaign_hooks.hpp"
#include "enemy_fixtures.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemyHooks = FixtureLevels;

// Owner masks with one bit each: bit 0 is the miner in slot 0, bit 31 the enemies' slot.
constexpr std::uint32_t kMinerFire = 1u << 0;
constexpr std::uint32_t kEnemyFire = 1u << 31;

// Keeps the order of the queue and drops the contents, for tests that care only about which event
// came before which.
std::vector<std::string_view> event_names(const std::vector<GameEvent>& events) {
    std::vector<std::string_view> out;
    for (const GameEvent& e : events) out.push_back(event_kind_name(event_kind(e)));
    return out;
}

TEST_F(EnemyHooks, FireOnlyEnemiesLitNeverHurtsEnemies) {
    Game game = open_field();
    add_enemy(game, "toupeira", 6, 6);
    set_fire(game, 6, 6, kEnemyFire, kEnemySlot);
    // Spawning may have queued events of its own, and the check below wants an empty queue.
    game.events.clear();
    campaign_hooks_after_blasts(game);
    EXPECT_EQ(level_of(game).enemies.size(), 1u);
    EXPECT_TRUE(game.events.empty());
}

// The list starts with 21 + 2 = 23 enemies. Two deaths leave 21, which gives room for three
// children under the cap of 24: the first death places two and the second only one.
TEST_F(EnemyHooks, SplittingDeathsFillTheListToTwentyFourAndSplitAfterTheDeaths) {
    Game game = open_field();
    // The bystanders fill columns 2 to 11 from row 8 down, away from the two flames on row 5.
    for (int k = 0; k < 21; ++k) add_enemy(game, "parado", 2 + k % 10, 8 + k / 10);
    add_enemy(game, "lasca", 5, 5);
    add_enemy(game, "lasca", 9, 5);
    set_fire(game, 5, 5, kMinerFire, 0);
    set_fire(game, 9, 5, kMinerFire, 0);
    game.events.clear();
    campaign_hooks_after_blasts(game);
    const LevelState& level = level_of(game);
    ASSERT_EQ(level.enemies.size(), 24u);
    EXPECT_EQ(level.enemies_killed, 2);
    // Both deaths come before the first split. If each enemy split as it died, the dying ones
    // would still take up places and the children would be fewer.
    EXPECT_EQ(event_names(game.events),
              (std::vector<std::string_view>{"EnemyDied", "EnemyDied", "EnemySplit", "EnemySplit"}));
    // The dead are taken out of the list and the children are appended, so the children sit at the
    // indices after the 21 bystanders.
    for (std::size_t i = 21; i < 24; ++i) {
        const Enemy& child = level.enemies[i];
        EXPECT_EQ(child.kind, kind_of(game, "lasquinha"));
        // The children are born with the hurt cooldown running, because the flame that killed
        // their parent is still burning on the cell where they appear.
        EXPECT_EQ(child.hurt, 40);
        EXPECT_EQ(child.state, code(EnemyState::Roaming));
        EXPECT_EQ(child.lives, 1);
    }
    EXPECT_EQ(enemy_cell(level.enemies[23]), (GridCell{9, 5}));  // the second death's first child
}

// The hook deals with fire first and with contact afterwards. Each scene places one enemy, calls
// the hook once and looks at the miner at (9, 6).
TEST_F(EnemyHooks, MinersAreHurtByWhatStillStandsAfterTheBlastsAndAHelmetTakesTheBlow) {
    enum class Scene { MoleHere, MoleBurnt, ShardBurnt, RayOfATower, EelBite, Asleep, Helmet };
    struct Case {
        Scene scene;
        bool hurt;
    };
    const Case cases[] = {{Scene::MoleHere, true},    {Scene::MoleBurnt, false}, {Scene::ShardBurnt, false},
                          {Scene::RayOfATower, true}, {Scene::EelBite, true},    {Scene::Asleep, false},
                          {Scene::Helmet, false}};
    for (const Case& c : cases) {
        Game game = open_field();
        put(game, 0, 9, 6);
        Player& miner = game.players[0];
        switch (c.scene) {
            case Scene::MoleHere:
                add_enemy(game, "toupeira", 9, 6);
                break;
            // The miner shares the burning cell, so an unhurt miner shows two things: the burnt
            // mole no longer touches him, and this hook does not apply the flame to him.
            case Scene::MoleBurnt:
                add_enemy(game, "toupeira", 9, 6);
                set_fire(game, 9, 6, kMinerFire, 0);
                break;
            // The shard splits on the miner's own cell, yet its children do not hurt him in the
            // same call.
            case Scene::ShardBurnt:
                add_enemy(game, "lasca", 9, 6);
                set_fire(game, 9, 6, kMinerFire, 0);
                break;
            // The tower is four cells to the left, so it can only hurt him along its ray.
            case Scene::RayOfATower: {
                Enemy& eye = add_enemy(game, "olho", 5, 6, Dir::Right);
                eye.state = code(EnemyState::Firing);
                break;
            }
            // The eel lies one cell below the miner and strikes at its target cell. The target is
            // set by hand because no brain runs in this test.
            case Scene::EelBite: {
                Enemy& eel = add_enemy(game, "enguia", 9, 7);
                eel.state = code(EnemyState::Biting);
                eel.target_col = 9, eel.target_row = 6;
                break;
            }
            case Scene::Asleep:
                add_enemy(game, "falso", 9, 6);
                break;
            // The miner is unhurt, but the helmet is used up and he gets 120 of protection in
            // exchange.
            case Scene::Helmet:
                add_enemy(game, "toupeira", 9, 6);
                miner.helmet = true;
                break;
        }
        game.events.clear();
        campaign_hooks_after_blasts(game);
        // Dead and downed both count as hurt, so the result does not depend on which of the two
        // the rules choose.
        const bool hurt = !miner.alive || miner.downed();
        EXPECT_EQ(hurt, c.hurt) << static_cast<int>(c.scene);
        if (c.scene == Scene::Helmet) {
            EXPECT_FALSE(miner.helmet);
            EXPECT_EQ(miner.protect_timer, 120);
            EXPECT_EQ(count_events<ev::HelmetBroken>(game.events), 1u);
        }
    }
}

TEST_F(EnemyHooks, TheStrandedCountGrowsInOutOfReachStatesAndForEelsOnceTheCollapseEnds) {
    struct Case {
        const char* kind;
        EnemyState state;
        bool collapse_done;
        bool counts;
    };
    // A surfaced eel starts again from 0 until the collapse is done and counts from then on. The
    // crouching mole is reset even after the collapse, so that rule does not extend to it.
    const Case cases[] = {
        {"aranha", EnemyState::Hidden, false, true},      {"toupeira", EnemyState::Roaming, false, false},
        {"toupeira", EnemyState::Leaping, false, true},   {"enguia", EnemyState::Submerged, false, true},
        {"enguia", EnemyState::Surfaced, false, false},   {"enguia", EnemyState::Surfaced, true, true},
        {"toupeira", EnemyState::Crouching, true, false},
    };
    for (const Case& c : cases) {
        Game game = open_field();
        // A copy is enough, since the tracker is given the enemy itself; the one in the level
        // keeps its state.
        Enemy e = add_enemy(game, c.kind, 6, 6);
        e.state = code(c.state);
        // Starting from 7 makes both outcomes visible: 8 when the step counts, 0 when the count
        // starts again.
        std::vector<StrandedEnemy> counters{{e.id, 7}};
        std::vector<StrandedRemoval> removed;
        EXPECT_TRUE(
            track_stranded_enemy(counters, c.collapse_done, match_enemy_defs(game), nullptr, removed, e));
        EXPECT_EQ(counters[0].counter, c.counts ? 8 : 0) << c.kind << " " << int(code(c.state));
    }
}

TEST_F(EnemyHooks, AfterTheTimeLimitAHiddenSpiderGoesOnTheTwelveHundredthPass) {
    Game game = open_field();
    // Sixty steps make a second.
    const std::uint32_t limit = std::uint32_t{game.rules.time_secs} * 60;
    add_enemy(game, "aranha", 8, 8);
    // Neither condition is enough alone: the step before the limit with sudden death on, and a
    // step past the limit with it off, both leave the list of counters empty.
    for (const auto& [step, sudden] : {std::pair{limit - 1, true}, std::pair{limit + 5, false}}) {
        game.round_steps = step;
        game.rules.sudden_death = sudden;
        step_stranded(game);
        EXPECT_TRUE(level_of(game).stranded.empty()) << step;
    }
    game.rules.sudden_death = true;
    // Pass 1 falls on the limit itself, so pass 1200 runs at limit + 1199.
    for (std::uint32_t pass = 1; pass <= 1200; ++pass) {
        game.round_steps = limit + pass - 1;
        game.events.clear();
        step_stranded(game);
        if (pass < 1200) {
            ASSERT_EQ(level_of(game).enemies.size(), 1u) << pass;
        }
    }
    EXPECT_TRUE(level_of(game).enemies.empty());
    EXPECT_EQ(level_of(game).enemies_killed, 1);
    // The death is put down to slot 31, so no miner is named as the killer.
    EXPECT_EQ(game.events, (std::vector<GameEvent>{ev::EnemyDied{8, 8, kind_of(game, "aranha"), 31}}));
    add_enemy(game, "toupeira", 3, 3);  // the next pass drops the spider's counter
    step_stranded(game);
    ASSERT_EQ(level_of(game).stranded.size(), 1u);
    EXPECT_EQ(level_of(game).stranded[0].id, level_of(game).enemies[0].id);
}

TEST_F(EnemyHooks, EnemiesWalledOffGoAtTheNextMultipleOfThirtyInListOrder) {
    Game game = open_field();
    const std::uint32_t limit = std::uint32_t{game.rules.time_secs} * 60;
    add_enemy(game, "toupeira", 6, 6);
    add_enemy(game, "toupeira", 11, 9);
    add_enemy(game, "toupeira", 11, 7);
    game.rules.sudden_death = true;
    // The limit is a multiple of 30 as well, so this step would already remove a walled-off enemy.
    // The field is still open, and all three stay.
    game.round_steps = limit;
    step_stranded(game);
    ASSERT_EQ(level_of(game).enemies.size(), 3u);
    // Seven walls shut in two cells, because (11, 8) lies between (11, 9) and (11, 7) and serves
    // both. The mole at (6, 6) stays connected to the miner.
    for (const GridCell c : {GridCell{10, 9}, GridCell{12, 9}, GridCell{11, 8}, GridCell{11, 10},
                             GridCell{10, 7}, GridCell{12, 7}, GridCell{11, 6}})
        set_tile(game, c.col, c.row, wall_tile());
    for (std::uint32_t s = limit + 1; s < limit + 30; ++s) {
        game.round_steps = s;
        step_stranded(game);
    }
    ASSERT_EQ(level_of(game).enemies.size(), 3u);
    game.round_steps = limit + 30;
    game.events.clear();
    step_stranded(game);
    ASSERT_EQ(level_of(game).enemies.size(), 1u);
    EXPECT_EQ(level_of(game).enemies_killed, 2);
    const std::uint8_t mole = kind_of(game, "toupeira");
    // The mole at (11, 9) was added first and goes first, although (11, 7) lies higher on the map.
    EXPECT_EQ(game.events,
              (std::vector<GameEvent>{ev::EnemyDied{11, 9, mole, 31}, ev::EnemyDied{11, 7, mole, 31}}));
}

}  // namespace
}  // namespace kestrova::core
