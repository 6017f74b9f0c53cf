// The brains' own rules on the fixture levels, step by step: chargers,
// clouds, sappers, cogwheels, spiders, ghosts, eels, hounds and brakemen.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/campaign/enemies/enemy_brains.hpp"
#include "core/game/blast_cells.hpp"
#include "core/maps/layout_in_force.hpp"
#include "enemy_fixtures.hpp"

namespace kestrova::core {
namespace {

using namespace testing;
using EnemyBrains = FixtureLevels;

// Checks each kind of enemy as a small state machine: what makes it leave a state, for how many
// steps, and which event marks the change. A test builds a field or level, puts the miners, places
// the enemy and overwrites its timer or state to reach the moment it needs. Most then advance the
// whole match and look the enemy up again by index; some call decide_enemy_move directly to see a
// single decision without the rest of the step. Lengths tuned per enemy come from its EnemyDef, so
// the tests follow a change to those, while fixed lengths stand as plain numbers.
void set(Enemy& e, EnemyState s, std::uint16_t timer) {
    e.state = code(s);
    e.timer = timer;
}

// Players stand still and take no protection into account.
void expose(Game& game) {
    for (Player& p : game.players) p.protect_timer = 0;
}

TEST_F(EnemyBrains, AChargerWarnsOnlyAtAPlayerInItsOpenLineWithinReach) {
    enum class Between { Nothing, Bomb, Crate };
    struct Case {
        std::int32_t player_row;  // the rat stands at (5, 9), facing right
        Between between;
        bool warns;
    };
    // From row 9 the miner on row 3 is 6 cells off and is seen, on row 2 it is 7 off and is not,
    // which puts the reach at 6. The last two cases repeat the near miner with something in the
    // way.
    const Case cases[] = {
        {5, Between::Nothing, true},  {3, Between::Nothing, true},  {2, Between::Nothing, false},
        {5, Between::Bomb, false},    {5, Between::Crate, false},
    };
    for (const Case& c : cases) {
        Game game = open_field();
        put(game, 0, 5, c.player_row);
        expose(game);
        const std::size_t rat = place(game, "rato", 5, 9);
        // Row 7 lies between the rat on row 9 and the miner on row 5.
        if (c.between == Between::Bomb) lay_bomb(game, 5, 7);
        if (c.between == Between::Crate) set_tile(game, 5, 7, crate_tile());
        advance(game);
        const Enemy& e = enemy_at(game, rat);
        EXPECT_EQ(state_of(e) == EnemyState::Warning, c.warns) << "row " << c.player_row;
        if (c.warns) {
            // The rat was placed facing right, so the warning itself turns it toward the miner.
            EXPECT_EQ(e.dir, Dir::Up);
            EXPECT_EQ(e.timer, def_named(game, "rato").aviso);
        }
    }
}

TEST_F(EnemyBrains, AChargeIntoAWallDazesFor75StepsAndTheRatCannotScanForThe90AfterIt) {
    Game game = open_field();
    // Off the rat's row and column, so no miner is in its line while it runs into the wall.
    put(game, 0, 12, 11);
    shield(game);
    const std::size_t rat = place(game, "rato", 5, 3, Dir::Up);
    set(enemy_at(game, rat), EnemyState::Charging, 0);
    const auto bumped = step_until<ev::EnemyBump>(game, 60);
    ASSERT_TRUE(bumped);
    EXPECT_EQ(state_of(enemy_at(game, rat)), EnemyState::Dazed);
    // From row 3 it runs up to row 1, the last open row below the border, and the bump leaves it
    // in that cell.
    EXPECT_EQ(enemy_cell(enemy_at(game, rat)), (GridCell{5, 1}));
    // A miner in plain sight all the while.
    put(game, 0, 5, 5);
    expose(game);
    // The loop makes 74 steps, all still dazed; the single advance after it is the 75th and ends
    // the daze.
    for (int k = 1; k < 75; ++k) {
        advance(game);
        ASSERT_EQ(state_of(enemy_at(game, rat)), EnemyState::Dazed) << k;
    }
    advance(game);
    EXPECT_EQ(state_of(enemy_at(game, rat)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, rat).timer, 90);
    // Stops one short of the timer's 90, since on the last step a new scan would be allowed. The
    // rat wanders meanwhile, so the miner has to be moved into its column before each step.
    for (int k = 0; k < 89; ++k) {
        put(game, 0, enemy_cell(enemy_at(game, rat)).col, 10);  // always in its column
        expose(game);
        advance(game);
        ASSERT_NE(state_of(enemy_at(game, rat)), EnemyState::Warning) << k;
    }
}

TEST_F(EnemyBrains, ASapperNearAMinerPlantsWithoutADrawFleesAndRestsBeforeItPlantsAgain) {
    Game game = open_field();
    put(game, 0, 6, 10);
    shield(game);
    const std::size_t sapper = place(game, "sapador", 6, 6);
    Enemy& e = enemy_at(game, sapper);
    // No rest left, so the decision to plant is open at once.
    e.timer = 0;
    // Kept to show that planting draws no random number: a draw here would shift every later
    // random choice in the match.
    const std::uint64_t rng = game.rng;
    // False means the enemy does not set off this step; it stays on its cell to plant.
    EXPECT_FALSE(decide_enemy_move(game, e, def_named(game, "sapador")));
    EXPECT_EQ(game.rng, rng);
    EXPECT_EQ(state_of(e), EnemyState::Planting);
    EXPECT_EQ(e.timer, 24);

    const auto planted = step_until<ev::EnemyPlanted>(game, 30);
    ASSERT_TRUE(planted);
    ASSERT_EQ(game.bombs.size(), 1u);
    const Bomb& b = game.bombs[0];
    EXPECT_EQ(b.owner, kEnemySlot);
    EXPECT_EQ(b.range, 2);
    EXPECT_GE(b.fuse, 149);  // the fuses may already have counted this step
    EXPECT_EQ((GridCell{cell_of(b.x), cell_of(b.y)}), (GridCell{6, 6}));
    // Flight begins on the very step the bomb is laid, so none of the fuse is lost standing beside
    // it.
    EXPECT_EQ(state_of(enemy_at(game, sapper)), EnemyState::Fleeing);
    EXPECT_EQ(enemy_at(game, sapper).timer, 194);

    // Worked out once, just after planting, so the whole flight is judged against the same cells.
    // Range 2 from (6, 6) reaches at most two cells along row 6 and column 6.
    const BlastCells blast = blast_cells(game, 6, 6, 2, false);
    // Empty until the sapper first stands at the centre of a cell outside the blast; from then on
    // its position must not change by a single unit.
    std::optional<Position> rest;
    for (int k = 1; k < 194; ++k) {
        advance(game);
        const Enemy& s = enemy_at(game, sapper);
        ASSERT_EQ(state_of(s), EnemyState::Fleeing) << k;
        const GridCell c = enemy_cell(s);
        // A cell is 256 units wide with its centre at 128. Without this test a sapper just over
        // the border would count as at rest while still walking.
        const bool centred = (s.x & 255) == 128 && (s.y & 255) == 128;
        if (rest) {
            ASSERT_EQ((Position{s.x, s.y}), *rest) << "it waits where it got out, step " << k;
        } else if (centred && !blast.contains(c.col, c.row)) {
            rest = Position{s.x, s.y};
        }
    }
    // Without this, a sapper that stayed in the blast for the whole flight would pass the loop
    // unnoticed.
    ASSERT_TRUE(rest);
    advance(game);
    EXPECT_EQ(state_of(enemy_at(game, sapper)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, sapper).timer, def_named(game, "sapador").recarga);
    // Runs recarga - 1 steps, because on the last one the rest is over and it may plant again.
    for (int k = 0; k + 1 < def_named(game, "sapador").recarga; ++k) {
        const GridCell c = enemy_cell(enemy_at(game, sapper));
        // Bait two rows away, nearer than the four that set off the first planting. Below row 8 it
        // goes above the sapper to stay inside the field: row 9 gives 7, row 8 gives 10.
        put(game, 0, c.col, c.row > 8 ? c.row - 2 : c.row + 2);
        shield(game);
        advance(game);
        ASSERT_NE(state_of(enemy_at(game, sapper)), EnemyState::Planting) << k;
    }
}

TEST_F(EnemyBrains, ACogwheelKeepsTheWallOnItsRightRoundCornersAndTurnsBackInADeadEnd) {
    {
        Game game = open_field();
        put(game, 0, 13, 11);
        for (std::int32_t r = 5; r <= 7; ++r)
            for (std::int32_t c = 5; c <= 7; ++c) set_tile(game, c, r, wall_tile());
        // Facing up at (4, 5) it has the 3 x 3 block on its right from the start.
        const std::size_t cog = place(game, "engrenagem", 4, 5, Dir::Up);
        std::set<std::pair<std::int32_t, std::int32_t>> seen;
        for (int k = 0; k < 600; ++k) {
            advance(game);
            const GridCell c = enemy_cell(enemy_at(game, cog));
            seen.insert({c.col, c.row});
        }
        std::set<std::pair<std::int32_t, std::int32_t>> ring;
        for (std::int32_t r = 4; r <= 8; ++r)
            for (std::int32_t c = 4; c <= 8; ++c)
                if (r == 4 || r == 8 || c == 4 || c == 8) ring.insert({c, r});
        // Equal sets prove two things at once: it visited all 16 cells around the block, corners
        // included, and strayed into no other.
        EXPECT_EQ(seen, ring);
    }
    {
        Game game = open_field();
        put(game, 0, 13, 11);
        for (std::int32_t c = 3; c <= 10; ++c) {
            set_tile(game, c, 5, wall_tile());
            set_tile(game, c, 7, wall_tile());
        }
        // Closes the corridor at column 10, which makes column 9 the last cell it can enter.
        set_tile(game, 10, 6, wall_tile());
        const std::size_t cog = place(game, "engrenagem", 7, 6, Dir::Right);
        std::int32_t furthest = 0;
        bool turned = false;
        for (int k = 0; k < 200; ++k) {
            advance(game);
            const Enemy& e = enemy_at(game, cog);
            furthest = std::max(furthest, enemy_cell(e).col);
            // Latched, because the leftward facing may be gone again by the time the loop ends.
            turned = turned || e.dir == Dir::Left;
        }
        EXPECT_EQ(furthest, 9);
        EXPECT_TRUE(turned);
        // It started at column 7, so ending left of that shows it went back along the corridor and
        // not just turned round.
        EXPECT_LT(enemy_cell(enemy_at(game, cog)).col, 7);
    }
}

TEST_F(EnemyBrains, ASpiderDropsNearAPlayerButNeverBesideAnyAndRetriesWhenNoCellFits) {
    // The landing cell is drawn at random, so one seed would prove little.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Game game = open_field(2);
        put(game, 0, 4, 4);
        put(game, 1, 6, 5);
        // Unsigned overflow wraps, and an odd multiplier keeps the products distinct, so each
        // small seed gives a different and widely spread starting state.
        game.rng = seed * 0x9E3779B97F4A7C15ull;
        const std::size_t spider = place(game, "aranha", 10, 10);
        enemy_at(game, spider).timer = 1;
        const auto events = advance(game);
        const auto shadow = find_event<ev::SpiderShadow>(events);
        ASSERT_TRUE(shadow) << seed;
        const GridCell at{shadow->x, shadow->y};
        EXPECT_EQ(enemy_cell(enemy_at(game, spider)), at);
        EXPECT_EQ(state_of(enemy_at(game, spider)), EnemyState::Shadow);
        EXPECT_EQ(enemy_at(game, spider).timer, def_named(game, "aranha").aviso);
        // Steps along rows and columns from the landing cell to the miner in that slot.
        const auto d = [&](std::uint8_t s) {
            return std::abs(at.col - cell_of(game.players[s].x)) + std::abs(at.row - cell_of(game.players[s].y));
        };
        // Both miners must be at least 2 steps off. Cell (5, 5) is 2 from the miner at (4, 4) but
        // 1 from the one at (6, 5), so it is refused.
        EXPECT_GE(d(0), 2) << seed;
        EXPECT_GE(d(1), 2) << seed;
        // Near means within 4 steps of one miner; the other may be farther.
        EXPECT_TRUE(d(0) <= 4 || d(1) <= 4) << seed;
    }
    // The failing case: the floor that remains is 0 or 1 step from the miner, and both are too
    // close to land on.
    Game game = open_field();
    put(game, 0, 3, 3);
    // Nothing but the miner's cell and its four neighbours is floor near it.
    for (std::int32_t r = 1; r <= 11; ++r)
        for (std::int32_t c = 1; c <= 13; ++c)
            if (std::abs(c - 3) + std::abs(r - 3) > 1) set_tile(game, c, r, crate_tile());
    const std::size_t spider = place(game, "aranha", 10, 10);
    enemy_at(game, spider).timer = 1;
    for (int round = 0; round < 3; ++round) {
        const auto events = advance(game);
        EXPECT_FALSE(find_event<ev::SpiderShadow>(events));
        EXPECT_EQ(state_of(enemy_at(game, spider)), EnemyState::Hidden);
        EXPECT_EQ(enemy_at(game, spider).timer, 30);
        // A failed try sets the timer to 30. These 29 steps bring it down to 1, so the advance at
        // the top of the next round is the next try.
        for (int k = 0; k < 29; ++k) advance(game);
    }
}

TEST_F(EnemyBrains, AGhostVanishesWhenItsTimeEndsAndStaysGoneWhileAMinerIsBesideIt) {
    Game game = open_field();
    shield(game);
    put(game, 0, 12, 11);
    const std::size_t ghost = place(game, "alma", 6, 6);
    enemy_at(game, ghost).timer = 1;
    const auto gone = advance(game);
    EXPECT_TRUE(find_event<ev::GhostVanished>(gone));
    EXPECT_EQ(state_of(enemy_at(game, ghost)), EnemyState::Vanished);
    EXPECT_EQ(enemy_at(game, ghost).timer, def_named(game, "alma").ausencia);
    // Read after the step, as the ghost may have moved, and kept because it must come back in this
    // same cell.
    const GridCell where = enemy_cell(enemy_at(game, ghost));
    // Cuts the absence to one step, so that from here on the miner alone keeps it away.
    enemy_at(game, ghost).timer = 1;
    put(game, 0, where.col, where.row + 1);
    for (int k = 0; k < 20; ++k) {
        EXPECT_FALSE(find_event<ev::GhostAppeared>(advance(game))) << k;
        EXPECT_EQ(state_of(enemy_at(game, ghost)), EnemyState::Vanished);
    }
    // Two rows off is far enough. It returns on the very next step, so the blocked return is not
    // put off by a fresh absence.
    put(game, 0, where.col, where.row + 2);
    const auto back = find_event<ev::GhostAppeared>(advance(game));
    ASSERT_TRUE(back);
    EXPECT_EQ((GridCell{back->x, back->y}), where);
    EXPECT_EQ(state_of(enemy_at(game, ghost)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, ghost).timer, def_named(game, "alma").recarga);
}

TEST_F(EnemyBrains, AnEelSwimsOnlyInWaterAndBitesAMinerBesideItWhenItsDiveEnds) {
    Game game = level_match("lago");
    shield(game);
    put(game, 0, 12, 11);
    const std::size_t eel = place(game, "enguia", 6, 7);
    // A long swim, checked at each step, so that a single cell off the water fails with its step
    // number.
    for (int k = 0; k < 1500; ++k) {
        advance(game);
        const GridCell c = enemy_cell(enemy_at(game, eel));
        ASSERT_EQ(trick_cell(game, c.col, c.row).tag, TrickTag::Water) << "step " << k;
    }
    Game bite = level_match("lago");
    // Directly left of the eel's cell (4, 7), so it has a miner to bite as soon as it comes up.
    put(bite, 0, 3, 7);
    shield(bite);
    const std::size_t b = place(bite, "enguia", 4, 7);
    set(enemy_at(bite, b), EnemyState::Submerged, 1);
    const auto surfaced = find_event<ev::EelSurfaced>(advance(bite));
    ASSERT_TRUE(surfaced);
    // The event carries two cells, the eel's own and then that of the miner it is after.
    EXPECT_EQ((std::array{surfaced->x, surfaced->y, surfaced->ax, surfaced->ay}), (std::array{4, 7, 3, 7}));
    EXPECT_EQ(state_of(enemy_at(bite, b)), EnemyState::Surfaced);
    EXPECT_EQ(enemy_at(bite, b).dir, Dir::Left);
    const auto bit = step_until<ev::EelBit>(bite, 60);
    ASSERT_TRUE(bit);
    EXPECT_EQ(state_of(enemy_at(bite, b)), EnemyState::Biting);
    // The bite lasts disparo steps, after which the eel dives again and waits out recarga.
    for (int k = 0; k < def_named(bite, "enguia").disparo; ++k) advance(bite);
    EXPECT_EQ(state_of(enemy_at(bite, b)), EnemyState::Submerged);
    EXPECT_EQ(enemy_at(bite, b).timer, def_named(bite, "enguia").recarga);
}

TEST_F(EnemyBrains, AHoundKeepsItsPreyUnlessAnotherIsMoreThanTwoStepsNearerAndGrowlsAtEachChange) {
    struct Case {
        std::int16_t prey;         // -1: none yet
        std::int32_t other_steps;  // player 1 this far left of the hound; the prey 5 below it
        bool growls;
        std::int16_t link_after;
    };
    // The hound is at (7, 5) and player 0 five steps below. A rival takes over if its distance
    // plus 2 is still less than the distance to the present prey.
    const Case cases[] = {
        {0, 3, false, 0},   // 3 + 2 is not below 5
        {0, 2, true, 1},    // 2 + 2 is
        {-1, 3, true, 1},   // the first prey is a change too
        {1, 3, false, 1},   // the nearest is the prey
    };
    for (const Case& c : cases) {
        Game game = open_field(2);
        put(game, 0, 7, 10);
        put(game, 1, 7 - c.other_steps, 5);
        const std::size_t hound = place(game, "cao", 7, 5, Dir::Right);
        Enemy& e = enemy_at(game, hound);
        e.link = c.prey;
        // A new choice of prey is due at once.
        e.timer = 0;
        const bool moves = decide_enemy_move(game, e, def_named(game, "cao"));
        // A growl holds the hound in place, so the decision reports a move only when the prey
        // stays the same.
        EXPECT_EQ(moves, !c.growls) << c.prey << " " << c.other_steps;
        EXPECT_EQ(e.link, c.link_after) << c.prey << " " << c.other_steps;
        // The decision was called outside advance, so its events are read from the match itself.
        EXPECT_EQ(find_event<ev::HoundGrowled>(game.events).has_value(), c.growls);
        if (c.growls) {
            EXPECT_EQ(state_of(e), EnemyState::Growling);
            EXPECT_EQ(e.timer, def_named(game, "cao").aviso);
        } else {
            EXPECT_EQ(state_of(e), EnemyState::Roaming);
            EXPECT_EQ(e.timer, def_named(game, "cao").recalcula);
            // Player 0 lies below and player 1 to the left, so the first step shows whose path was
            // taken.
            EXPECT_EQ(e.dir, c.link_after == 0 ? Dir::Down : Dir::Left);
        }
    }
}

TEST_F(EnemyBrains, AHoundWithNoWayToAMinerHeadsForItPastABombAndWaitsAtTheBomb) {
    Game game = open_field();
    shield(game);
    // A corridor along row 6 closed by a bomb, the miner beyond it.
    for (std::int32_t c = 1; c <= 13; ++c) {
        set_tile(game, c, 5, wall_tile());
        set_tile(game, c, 7, wall_tile());
    }
    put(game, 0, 12, 6);
    lay_bomb(game, 9, 6, 0, 1);
    // Placed facing away from the miner, so the final facing to the right has to come from its
    // search.
    const std::size_t hound = place(game, "cao", 6, 6, Dir::Left);
    for (int k = 0; k < 120; ++k) advance(game);
    const Enemy& e = enemy_at(game, hound);
    // Column 8 is the last free cell before the bomb at 9. The exact centre shows that it stopped
    // there and is not pushing against the bomb.
    EXPECT_EQ((Position{e.x, e.y}), (Position{cell_centre(8), cell_centre(6)}));
    EXPECT_EQ(e.dir, Dir::Right);
}

TEST_F(EnemyBrains, AHoundWithNoPathEvenPastBombsForgetsItsPreyAndWanders) {
    Game game = open_field();
    shield(game);
    for (std::int32_t c = 1; c <= 13; ++c) {
        set_tile(game, c, 5, wall_tile());
        set_tile(game, c, 7, wall_tile());
    }
    put(game, 0, 12, 6);
    place(game, "falso", 9, 6);  // a sleeping mimic closes every way
    const std::size_t hound = place(game, "cao", 6, 6, Dir::Left);
    // Given a prey beforehand, or a link of -1 afterwards would prove nothing.
    enemy_at(game, hound).link = 0;
    advance(game);
    EXPECT_EQ(enemy_at(game, hound).link, -1);
    // The miner is to the right, so still facing left shows it no longer heads for it.
    EXPECT_EQ(enemy_at(game, hound).dir, Dir::Left);
}

TEST_F(EnemyBrains, ASteamCloudStopsWarnsScaldsAndRestsBeforeItCanStopAgain) {
    Game game = open_field();
    shield(game);
    put(game, 0, 12, 11);
    const std::size_t cloud = place(game, "nuvem", 6, 6);
    const EnemyDef& def = def_named(game, "nuvem");
    enemy_at(game, cloud).timer = 0;
    const auto stopped = [&] { return state_of(enemy_at(game, cloud)) == EnemyState::CloudWarning; };
    // The moment it stops is not fixed, so the wait is open but capped: a cloud that does not stop
    // fails the assertion below instead of hanging the test.
    int k = 0;
    while (!stopped() && k++ < 2000) advance(game);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(enemy_at(game, cloud).timer, def.aviso);
    // One step more than the warning lasts, enough to catch the hiss that ends it.
    const auto hissed = step_until<ev::CloudHisses>(game, def.aviso + 1);
    ASSERT_TRUE(hissed);
    EXPECT_EQ(state_of(enemy_at(game, cloud)), EnemyState::Scalding);
    for (int s = 0; s < def.escalda; ++s) advance(game);
    EXPECT_EQ(state_of(enemy_at(game, cloud)), EnemyState::Roaming);
    EXPECT_EQ(enemy_at(game, cloud).timer, def.recarga);
    // One step short of the full rest, the span in which a new stop is ruled out.
    for (int s = 0; s + 1 < def.recarga; ++s) {
        advance(game);
        ASSERT_EQ(state_of(enemy_at(game, cloud)), EnemyState::Roaming) << s;
    }
}

TEST_F(EnemyBrains, ABrakemanWhistlesAtAMinerInReachChasesItAndKeepsToTheRails) {
    Game game = level_match("trilhos");
    shield(game);
    put(game, 0, 6, 2);
    // Four cells below the miner and facing right, so the upward facing checked later comes from
    // the whistle.
    const std::size_t brake = place(game, "guarda", 6, 6, Dir::Right);
    const auto whistle = find_event<ev::RailWhistle>(advance(game));
    ASSERT_TRUE(whistle);
    const Enemy& e = enemy_at(game, brake);
    EXPECT_EQ(state_of(e), EnemyState::Whistling);
    // The link holds the slot of the miner it will chase.
    EXPECT_EQ(e.link, 0);
    EXPECT_EQ(e.dir, Dir::Up);
    for (int k = 0; k < def_named(game, "guarda").aviso; ++k) advance(game);
    EXPECT_EQ(state_of(enemy_at(game, brake)), EnemyState::Chasing);
    EXPECT_EQ(enemy_at(game, brake).timer, def_named(game, "guarda").persegue);

    // Far from every miner, on the rails it stays on them; off them it heads
    // for the nearest.
    Game rails = level_match("trilhos");
    put(rails, 0, 13, 1);
    shield(rails);
    const std::size_t off = place(rails, "guarda", 6, 8, Dir::Left);
    // Far more than the 400 steps below, so the timer cannot run out during the walk.
    enemy_at(rails, off).timer = 60000;
    bool reached = false;
    for (int k = 0; k < 400; ++k) {
        advance(rails);
        const Enemy& b = enemy_at(rails, off);
        const GridCell c = enemy_cell(b);
        const bool centred = (b.x & 255) == 128 && (b.y & 255) == 128;
        const bool on_rail = trick_cell(rails, c.col, c.row).tag == TrickTag::Rail;
        // Judged at cell centres, and only after an earlier step has found it on a rail, since it
        // starts off them and must first get there.
        if (reached && centred) {
            ASSERT_TRUE(on_rail) << "left the rails at step " << k;
        }
        reached = reached || (centred && on_rail);
    }
    // Had it not reached a rail, the check inside the loop would not have run at all.
    EXPECT_TRUE(reached);
}

TEST_F(EnemyBrains, ATowerAimsThenFiresItsRayOrCracksItsWhipThenRests) {
    struct Case {
        const char* kind;
        bool whip;
    };
    // Both towers go through the same states on their own def's times; they differ in the event
    // that marks the shot.
    for (const Case c : {Case{"olho", false}, Case{"cabo", true}}) {
        Game game = open_field();
        expose(game);
        put(game, 0, 6, 3);
        const std::size_t tower = place(game, c.kind, 6, 6, Dir::Left);
        const EnemyDef& def = def_named(game, c.kind);
        advance(game);
        ASSERT_EQ(state_of(enemy_at(game, tower)), EnemyState::Aiming) << c.kind;
        shield(game);  // the ray's own harm is the contact hook's
        EXPECT_EQ(enemy_at(game, tower).dir, Dir::Up);
        // One step short of the full aim. The next advance is made separately to keep the events
        // of the shot.
        for (int k = 1; k < def.aviso; ++k) advance(game);
        const auto fired = advance(game);
        EXPECT_EQ(state_of(enemy_at(game, tower)), EnemyState::Firing) << c.kind;
        EXPECT_EQ(enemy_at(game, tower).timer, def.disparo);
        // Exactly one of the two events may appear: the whip for one kind, the ray for the other.
        EXPECT_EQ(find_event<ev::WhipCracked>(fired).has_value(), c.whip) << c.kind;
        EXPECT_EQ(find_event<ev::RayFired>(fired).has_value(), !c.whip) << c.kind;
        for (int k = 0; k < def.disparo; ++k) advance(game);
        EXPECT_EQ(state_of(enemy_at(game, tower)), EnemyState::Roaming) << c.kind;
        EXPECT_EQ(enemy_at(game, tower).timer, def.recarga);
        EXPECT_EQ(enemy_cell(enemy_at(game, tower)), (GridCell{6, 6})) << "a tower never moves";
    }
}

TEST_F(EnemyBrains, AFireflyLightsTheFirstBarrelBesideItWithEnemyDynamite) {
    Game game = open_field();
    shield(game);
    put(game, 0, 12, 11);
    set_tile(game, 7, 6, Tile{TileKind::Barrel, 0, 0});
    // The barrel below is set after the one on the right, so its being lit first comes from the
    // firefly's own order of directions.
    set_tile(game, 6, 7, Tile{TileKind::Barrel, 0, 0});
    const std::size_t fly = place(game, "vagalume", 6, 6, Dir::Up);
    const auto events = advance(game);
    ASSERT_TRUE(find_event<ev::EnemyIgnited>(events));
    const Enemy& e = enemy_at(game, fly);
    EXPECT_EQ(state_of(e), EnemyState::Igniting);
    EXPECT_EQ(e.timer, 24);
    EXPECT_EQ(e.dir, Dir::Down) << "down comes before right";
    // The lit barrel's tile turns to floor and one bomb takes its place in the match; the other
    // barrel is left as it was.
    EXPECT_EQ(tile_at(game, 6, 7).kind, TileKind::Floor);
    EXPECT_EQ(tile_at(game, 7, 6).kind, TileKind::Barrel);
    ASSERT_EQ(game.bombs.size(), 1u);
    EXPECT_EQ(game.bombs[0].owner, kEnemySlot);
}

TEST_F(EnemyBrains, ABrakemanTurnsBackAtRandomOnlyOnAStation) {
    int back = 0, on = 0;
    for (std::uint64_t seed = 1; seed <= 32; ++seed) {
        Game game = level_match("trilhos");
        put(game, 0, 13, 1);
        // Coming up the left side into the station corner: on is right, back is down.
        const std::size_t b = place(game, "guarda", 2, 6, Dir::Up);
        Enemy& e = enemy_at(game, b);
        // Holds off anything that waits on the timer, leaving the choice of way as the one
        // decision.
        e.timer = 60000;
        game.rng = seed * 0x9E3779B97F4A7C15ull;
        // A copy, so that looking ahead at the draw does not use it up for the brakeman.
        std::uint64_t probe = game.rng;
        const bool bit = (splitmix64_next(probe) & 1) != 0;
        ASSERT_TRUE(decide_enemy_move(game, e, def_named(game, "guarda")));
        // The lowest bit of the draw decides: 1 goes on to the right, 0 turns back down.
        EXPECT_EQ(e.dir, bit ? Dir::Right : Dir::Down) << seed;
        (e.dir == Dir::Down ? back : on) += 1;
    }
    // Makes sure the 32 seeds gave both outcomes, or one branch would have gone unchecked.
    EXPECT_GT(back, 0);
    EXPECT_GT(on, 0);
    // A plain corner: no draw, it follows the rail.
    Game game = level_match("trilhos");
    put(game, 0, 13, 1);
    const std::size_t b = place(game, "guarda", 12, 6, Dir::Right);
    Enemy& e = enemy_at(game, b);
    e.timer = 60000;
    const std::uint64_t rng = game.rng;
    ASSERT_TRUE(decide_enemy_move(game, e, def_named(game, "guarda")));
    EXPECT_EQ(e.dir, Dir::Down);
    // An unchanged state proves that nothing was drawn, not merely that the result happened to
    // follow the rail.
    EXPECT_EQ(game.rng, rng);
}

TEST_F(EnemyBrains, ASpidersShadowFallsAndLandsOnItsTimes) {
    Game game = open_field();
    shield(game);
    put(game, 0, 3, 3);
    const std::size_t spider = place(game, "aranha", 10, 10);
    enemy_at(game, spider).timer = 1;
    ASSERT_TRUE(find_event<ev::SpiderShadow>(advance(game)));
    const std::uint16_t aviso = def_named(game, "aranha").aviso;
    struct Phase {
        int steps;
        EnemyState then;
    };
    // The stages run one after the other: the shadow for aviso steps, the fall for 16, then 24 on
    // the ground before it roams.
    for (const Phase p : {Phase{aviso, EnemyState::Falling}, Phase{16, EnemyState::Landed}, Phase{24, EnemyState::Roaming}}) {
        // Leaves out the last step of the stage, which is made separately so that its events can
        // be examined.
        for (int k = 1; k < p.steps; ++k) advance(game);
        const auto events = advance(game);
        EXPECT_EQ(state_of(enemy_at(game, spider)), p.then);
        // The landing event must come with the change to Landed and be absent at the other two
        // changes.
        EXPECT_EQ(find_event<ev::SpiderLanded>(events).has_value(), p.then == EnemyState::Landed);
    }
}

}  // namespace
}  // namespace kestrova::core
