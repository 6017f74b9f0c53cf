/*
 * Drives single steps of a match and checks where the miner ends up, what it holds and which
 * events it leaves. The movement tests call player_turn through a small wrapper, the item tests
 * call pick_up directly, and the tick tests check the order of work within a whole step. Positions
 * are in units of 256 to a cell, measured from cell centres. Most tests place one miner in a
 * walled 15 by 13 room, so the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "core/game/match_fixtures.hpp"
#include "core/game/player_turn.hpp"
#include "core/game/speed.hpp"
#include "core/game/tick.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// Runs one step for slot 0 alone. Clearing first leaves just this step's events to inspect. The
// counter must advance because player_turn compares it with last_move_step to judge how recent a
// move was.
void turn(Game& g) {
    g.events.clear();
    player_turn(g, 0);
    ++g.total_steps;
}

Game one_miner(std::int32_t col, std::int32_t row) {
    Game g = walled(15, 13, 1);
    place(g.players[0], col, row);
    return g;
}

// A level adds 2 units to a base of 11, so level 6 gives 11 + 6 * 2 = 23 units in a step. The
// moved flag has to agree with the distance, so pressing against a wall leaves it false.
TEST(PlayerTurn, WalksAtItsSpeedAndStopsAtWalls) {
    struct Case { std::uint8_t speed; PlayerInput in; std::int32_t dx, dy; };
    const Case cases[] = {
        {0, input::kRight, 11, 0}, {6, input::kRight, 23, 0}, {0, input::kUp, 0, -11},
        {0, input::kLeft | input::kUp, 0, -11},  // up is tried first
        {0, input::kLeft, 0, 0},  // the wall at column 0: stops at the centre
    };
    for (const auto& c : cases) {
        Game g = one_miner(1, 5);
        g.players[0].speed = c.speed;
        g.players[0].input = c.in;
        turn(g);
        EXPECT_EQ(g.players[0].x - cell_centre(1), c.dx) << int(c.in);
        EXPECT_EQ(g.players[0].y - cell_centre(5), c.dy) << int(c.in);
        EXPECT_EQ(g.players[0].moved, c.dx != 0 || c.dy != 0);
    }
}

TEST(PlayerTurn, StopsAtTheCentreBeforeAWallAndIsNotPushedBack) {
    Game g = one_miner(1, 5);
    set_tile(g, 3, 5, wall_tile());
    g.players[0].input = input::kRight;
    // The way to the next centre is 256 units, which takes 24 steps at 11 units, the last one cut
    // to 3. Forty steps leave the miner waiting at the wall, and one more shows that it rests
    // there without jitter.
    for (int i = 0; i < 40; ++i) turn(g);
    EXPECT_EQ(g.players[0].x, cell_centre(2));
    turn(g);
    EXPECT_EQ(g.players[0].x, cell_centre(2));
    EXPECT_FALSE(g.players[0].moved);
}

TEST(PlayerTurn, SlidesRoundCorners) {
    // Moving right into a wall at (2, 5) while off the lane: the miner slides
    // toward the side it leans to when both side cells are open.
    struct Case { std::int32_t offset; std::optional<Dir> recent; std::int32_t dy; };
    const Case cases[] = {
        {100, std::nullopt, 11},  // far enough off the lane to slide on its own
        {90, std::nullopt, 0},    // near the lane: needs a recent turn that way
        {90, Dir::Down, 11},
        {90, Dir::Up, -11},  // turn buffering carries it on up instead
        {-100, std::nullopt, -11},
    };
    for (const auto& c : cases) {
        Game g = one_miner(1, 5);
        set_tile(g, 2, 5, wall_tile());
        // Positive offsets put the miner below the lane, so 100 slides it down by a full step of
        // 11 and -100 slides it up. The limit for sliding without a recent move lies above 90 and
        // at or below 100. In all cases x stays put, because the wall still blocks the way right.
        g.players[0].y += c.offset;
        g.players[0].last_move_dir = c.recent;
        g.total_steps = 100;
        // One step before the current count of 100, so a direction given in the case is recent.
        g.players[0].last_move_step = 99;
        g.players[0].input = input::kRight;
        turn(g);
        EXPECT_EQ(g.players[0].y - cell_centre(5) - c.offset, c.dy) << c.offset;
        EXPECT_EQ(g.players[0].x, cell_centre(1));
    }
}

TEST(PlayerTurn, AlignsToTheLaneThenTurnsWithinTheSameStep) {
    Game g = one_miner(3, 5);
    // Five of the step's 11 units bring x back to the centre of the lane, and the remaining six go
    // downwards. The step's length is shared between the two legs, so turning a corner costs no
    // speed.
    g.players[0].x -= 5;
    g.players[0].input = input::kDown;
    turn(g);
    EXPECT_EQ(g.players[0].x, cell_centre(3));
    EXPECT_EQ(g.players[0].y, cell_centre(5) + 6);
    EXPECT_EQ(g.players[0].facing, Dir::Down);
    EXPECT_EQ(g.players[0].last_move_dir, Dir::Down);
}

TEST(PlayerTurn, LeaningAwayFromTheLaneStopsAlignment) {
    Game g = one_miner(3, 5);
    g.players[0].y += 70;  // below the lane, moving right and leaning down
    g.players[0].input = input::kRight | input::kDown;
    // Right cannot align (leaning away); down is blocked by nothing, so the
    // second candidate moves.
    set_tile(g, 3, 6, wall_tile());
    turn(g);
    EXPECT_EQ(g.players[0].y, cell_centre(5) + 70);
    EXPECT_FALSE(g.players[0].moved);
}

TEST(PlayerTurn, BuffersATurnWhileTheWayIsClosed) {
    // Heading right along row 5, down is pressed a little early: the miner
    // carries on right until the turn opens.
    Game g = one_miner(1, 5);
    set_tile(g, 1, 6, wall_tile());
    g.total_steps = 50;
    g.players[0].last_move_dir = Dir::Right;
    // The last move was one step ago, so the miner keeps going right for a full 11 units while the
    // way down is walled. Its facing stays with the direction it moves in, not with the key.
    g.players[0].last_move_step = 49;
    g.players[0].input = input::kDown;
    turn(g);
    EXPECT_EQ(g.players[0].x, cell_centre(1) + 11);
    EXPECT_EQ(g.players[0].facing, Dir::Right);

    Game stale = one_miner(1, 5);
    set_tile(stale, 1, 6, wall_tile());
    stale.total_steps = 60;
    stale.players[0].last_move_dir = Dir::Right;
    stale.players[0].last_move_step = 50;  // nine steps ago: no longer recent
    stale.players[0].input = input::kDown;
    turn(stale);
    // With the last move at step 50 and the count at 60, nothing carries the miner on, and the
    // press against the wall leaves it standing.
    EXPECT_EQ(stale.players[0].x, cell_centre(1));
}

// The swap works on what the turn reads, not on the stored byte: up moves the miner down by 11 and
// is remembered in last_pressed as down. Writing the swapped value back would reverse it again on
// the next step while the key is held.
TEST(PlayerTurn, ReverseCurseSwapsDirectionsAndPresses) {
    Game g = one_miner(3, 5);
    g.players[0].curse = Curse::Reverse;
    g.players[0].input = input::kUp;
    turn(g);
    EXPECT_EQ(g.players[0].y, cell_centre(5) + 11);
    EXPECT_EQ(g.players[0].last_pressed, Dir::Down);
    EXPECT_EQ(g.players[0].input, input::kUp);  // the stored byte is untouched
}

TEST(PlayerTurn, FrozenMinersInputIsIgnoredAndCleared) {
    Game g = one_miner(3, 5);
    g.players[0].frozen = true;
    // The action bit is set too, so the empty bomb list at the end shows that a frozen miner does
    // not place a bomb. Digging under way is dropped along with both input bytes.
    g.players[0].input = input::kRight | input::kAction;
    g.players[0].digging = true;
    turn(g);
    EXPECT_EQ(g.players[0].x, cell_centre(3));
    EXPECT_EQ(g.players[0].input, 0);
    EXPECT_EQ(g.players[0].prev_input, 0);
    EXPECT_FALSE(g.players[0].digging);
    EXPECT_TRUE(g.bombs.empty());
}

TEST(PlayerTurn, StunnedMinerCountsDownAndDoesNotMove) {
    Game g = one_miner(3, 5);
    g.players[0].stun_timer = 2;
    g.players[0].input = input::kRight;
    turn(g);
    EXPECT_EQ(g.players[0].stun_timer, 1);
    EXPECT_EQ(g.players[0].x, cell_centre(3));
    // Unlike freezing, a stun still records the held keys in prev_input. The timer goes down by
    // one and the miner stays where it is.
    EXPECT_EQ(g.players[0].prev_input, input::kRight);
}

TEST(PlayerTurn, PickaxeDigsACrateInFortyFiveSteps) {
    Game g = one_miner(1, 5);
    g.players[0].pickaxe = true;
    g.players[0].facing = Dir::Right;
    set_tile(g, 2, 5, crate_with_item(Item::Kick));
    std::vector<int> hits;  // steps with a PickaxeHit
    for (int step = 1; step <= 45; ++step) {
        g.players[0].input = input::kRight;
        turn(g);
        for (const auto& e : g.events) {
            if (const auto* h = std::get_if<ev::PickaxeHit>(&e)) {
                hits.push_back(step);
                EXPECT_EQ(h->done, step == 45);
            }
        }
    }
    // A hit is reported on the first step and every 15 steps after it, at 16 and 31. The fourth
    // would fall on step 46, but the crate gives way on step 45, which reports the hit marked
    // done.
    EXPECT_EQ(hits, (std::vector<int>{1, 16, 31, 45}));
    // The crate opens straight into its item, without burning, and the item waits on the floor.
    EXPECT_EQ(tile_at(g, 2, 5), item_tile(Item::Kick));
    EXPECT_FALSE(g.players[0].digging);

    // Left after 44 steps, the crate stays whole and digging starts afresh.
    Game h = one_miner(1, 5);
    h.players[0].pickaxe = true;
    h.players[0].facing = Dir::Right;
    set_tile(h, 2, 5, crate_tile());
    for (int step = 0; step < 44; ++step) {
        h.players[0].input = input::kRight;
        turn(h);
    }
    // A single step without the key is enough to reset the progress from 44 to 0, so the next
    // press starts again at 1.
    h.players[0].input = 0;
    turn(h);
    EXPECT_EQ(h.players[0].dig_progress, 0);
    h.players[0].input = input::kRight;
    turn(h);
    EXPECT_EQ(h.players[0].dig_progress, 1);
    EXPECT_EQ(tile_at(h, 2, 5).kind, TileKind::Crate);
}

// Each row prepares the miner, lets it pick up one item and checks the result. The rows also pin
// the limits: 8 bombs, speed level 6, and fire 8 in classic but 6 in battle royale. Of the remote,
// pierce and powder upgrades, the one picked up replaces the one held before in the pairs tried
// here.
TEST(PickUp, EveryItemKind) {
    struct Case {
        Item item;
        Mode mode;
        void (*setup)(Player&);
        bool (*check)(const Game&);
    };
    // A lambda without captures converts to a plain function pointer, which lets the rows share
    // one table type.
    const auto none = [](Player&) {};
    const Case cases[] = {
        {Item::BombUp, Mode::Classic, none, [](const Game& g) { return g.players[0].bombs == 2; }},
        {Item::BombUp, Mode::Classic, [](Player& p) { p.bombs = 8; }, [](const Game& g) { return g.players[0].bombs == 8; }},
        {Item::FireUp, Mode::Classic, none, [](const Game& g) { return g.players[0].fire == 3; }},
        {Item::FireUp, Mode::BattleRoyale, [](Player& p) { p.fire = 6; }, [](const Game& g) { return g.players[0].fire == 6; }},
        {Item::FullFire, Mode::Classic, none, [](const Game& g) { return g.players[0].fire == 8; }},
        {Item::FullFire, Mode::BattleRoyale, none, [](const Game& g) { return g.players[0].fire == 6; }},
        {Item::SpeedUp, Mode::Classic, [](Player& p) { p.speed = 6; }, [](const Game& g) { return g.players[0].speed == 6; }},
        {Item::Kick, Mode::Classic, none, [](const Game& g) { return g.players[0].kick; }},
        {Item::Glove, Mode::Classic, none, [](const Game& g) { return g.players[0].glove; }},
        {Item::Pickaxe, Mode::Classic, none, [](const Game& g) { return g.players[0].pickaxe; }},
        {Item::Helmet, Mode::Classic, none, [](const Game& g) { return g.players[0].helmet; }},
        {Item::Canary, Mode::Classic, none, [](const Game& g) { return g.players[0].canary; }},
        {Item::Boots, Mode::Classic, none, [](const Game& g) { return g.players[0].boots; }},
        {Item::Remote, Mode::Classic, [](Player& p) { p.pierce = true; },
         [](const Game& g) { return g.players[0].remote && !g.players[0].pierce; }},
        {Item::Pierce, Mode::Classic, [](Player& p) { p.powder = true; },
         [](const Game& g) { return g.players[0].pierce && !g.players[0].powder; }},
        {Item::BlackPowder, Mode::Classic, [](Player& p) { p.remote = true; },
         [](const Game& g) { return g.players[0].powder && !g.players[0].remote; }},
        {Item::Roller, Mode::Classic, none, [](const Game& g) { return g.players[0].roller_timer == 480; }},
        {Item::Curse, Mode::Classic, none, [](const Game& g) { return g.players[0].curse.has_value(); }},
        {Item::Curse, Mode::Classic, [](Player& p) { p.protect_timer = 5; },
         [](const Game& g) { return !g.players[0].curse && g.rng != 0; }},  // drawn, not applied
        {Item::Life, Mode::Classic, none, [](const Game&) { return true; }},
        {Item::Life, Mode::Campaign, none, [](const Game& g) { return std::get<LevelState>(g.mode_state).lives == 4; }},
        {Item::Clock, Mode::Campaign, none, [](const Game& g) { return g.rules.time_secs == 65535; }},
        {Item::Clock, Mode::Classic, none, [](const Game& g) { return g.rules.time_secs == 65530; }},
        {Item::Sample, Mode::Campaign, none, [](const Game& g) { return std::get<LevelState>(g.mode_state).sample_taken; }},
        {Item::Key, Mode::Campaign, none, [](const Game& g) { return std::get<LevelState>(g.mode_state).keys_taken == 1; }},
    };
    for (const auto& c : cases) {
        Game g = one_miner(3, 5);
        g.mode = c.mode;
        // This is 5 below 65535, the largest 16-bit value. In a campaign the Clock must bring the
        // time to that value and not wrap past it, while in classic it leaves the time as it was.
        g.rules.time_secs = 65530;
        // The mode and the state held in mode_state have to agree, because the campaign rows read
        // the state back with std::get. Starting from 3 lives makes the gain from a Life visible
        // as 4.
        if (c.mode == Mode::Campaign) {
            LevelState level;
            level.lives = 3;
            g.mode_state = level;
        } else if (c.mode == Mode::BattleRoyale) {
            g.mode_state = BrState{};
        }
        c.setup(g.players[0]);
        set_tile(g, 3, 5, item_tile(c.item));
        pick_up(g, 0);
        EXPECT_TRUE(c.check(g)) << item_name(c.item) << " in " << mode_name(c.mode);
        EXPECT_EQ(tile_at(g, 3, 5).kind, TileKind::Floor);
        ASSERT_FALSE(g.events.empty());
        // The pick-up comes first in the list, ahead of anything the item sets off in turn.
        EXPECT_EQ(g.events.front(), (GameEvent{ev::ItemPicked{0, c.item}}));
    }
}

TEST(PickUp, PierceAndPowderDefuseWaitingRemoteBombs) {
    Game g = one_miner(3, 5);
    for (int i = 0; i < 2; ++i) {
        Bomb b = bomb_on(5 + i, 5, 0);
        b.remote = true;
        b.fuse = 7;
        g.bombs.push_back(b);
    }
    set_tile(g, 3, 5, item_tile(Item::Pierce));
    pick_up(g, 0);
    for (const Bomb& b : g.bombs) {
        EXPECT_FALSE(b.remote);
        // The bombs stop waiting for the remote and get a fuse of 150. Starting from 7 shows that
        // the old value is replaced and not carried on.
        EXPECT_EQ(b.fuse, 150);
    }
}

// The miner takes what fits: with 7 in the bag and a pile of 5 there is room for 3, so the bag
// reaches 10 and 2 stay on the floor. A full bag takes nothing and makes no event. An emptied pile
// becomes plain floor, not a gold tile of 0.
TEST(PickUp, GoldFillsTheBagUpToTen) {
    struct Case { std::uint8_t bag, pile, bag_after, pile_after; bool event; };
    const Case cases[] = {{7, 5, 10, 2, true}, {10, 4, 10, 4, false}, {0, 3, 3, 0, true}};
    for (const auto& c : cases) {
        Game g = one_miner(3, 5);
        g.mode = Mode::GoldRush;
        GoldRushState gold;
        gold.bag[0] = c.bag;
        g.mode_state = gold;
        set_tile(g, 3, 5, gold_tile(c.pile));
        pick_up(g, 0);
        const auto& after = std::get<GoldRushState>(g.mode_state);
        EXPECT_EQ(after.bag[0], c.bag_after);
        // picked counts the amount taken, not the bag's content, so it is 3 in the first case
        // although the bag holds 10.
        EXPECT_EQ(after.picked[0], c.bag_after - c.bag);
        if (c.pile_after == 0) EXPECT_EQ(tile_at(g, 3, 5), floor_tile());
        else EXPECT_EQ(tile_at(g, 3, 5), gold_tile(c.pile_after));
        EXPECT_EQ(g.events.size(), c.event ? 1u : 0u);
    }
    // Outside gold rush a pile is left alone.
    Game g = one_miner(3, 5);
    set_tile(g, 3, 5, gold_tile(3));
    pick_up(g, 0);
    EXPECT_EQ(tile_at(g, 3, 5), gold_tile(3));
}

TEST(Tick, BurningCrateExpiresIntoItsContentAndIsPickedUpThatStep) {
    Game g = one_miner(3, 5);
    set_tile(g, 3, 5, Tile{TileKind::BurningItem, static_cast<std::uint8_t>(Item::Boots), 1});
    set_tile(g, 4, 5, Tile{TileKind::BurningGold, 2, 1});
    set_tile(g, 5, 5, Tile{TileKind::BurningEmpty, 0, 3});
    // A timer of 1 runs out in this tick and one of 3 drops to 2. Burning crates must be handled
    // before the pick-up, or the boots would lie on the floor until the next step.
    tick(g);
    EXPECT_TRUE(g.players[0].boots);
    EXPECT_EQ(tile_at(g, 3, 5), floor_tile());
    EXPECT_EQ(tile_at(g, 4, 5), gold_tile(2));
    EXPECT_EQ(tile_at(g, 5, 5), (Tile{TileKind::BurningEmpty, 0, 2}));
}

TEST(Tick, EmptyMatchStillRunsTheClockFlamesAndCrates) {
    Game g = walled();
    // The flame is due to go out in this step. Its owners, shape, timer and powder mark are all
    // cleared, so a later blast on the cell starts afresh.
    g.flames[cell_index(g, 2, 2)] = Flame{1u << 3, 1, 16, 3, true};
    set_tile(g, 4, 4, Tile{TileKind::BurningEmpty, 0, 1});
    tick(g);
    // tick advances round_steps itself, even with no players, whereas total_steps is left to the
    // caller in the loops that keep it.
    EXPECT_EQ(g.round_steps, 1u);
    EXPECT_EQ(g.flames[cell_index(g, 2, 2)], (Flame{0, 0, 0, 3, false}));  // last_owner stays
    EXPECT_EQ(tile_at(g, 4, 4), floor_tile());
    EXPECT_TRUE(g.events.empty());
}

TEST(Tick, CursesSpreadInSlotOrder) {
    // A chain along a row, 100 units apart: 0 (cursed), 2, 3, 1, 4. The curse
    // runs 0 -> 2 -> 3 -> 1 in one pass; 1 caught it after its own turn, so
    // 4 stays clean this step.
    Game g = walled(15, 13, 5);
    // Slots are out of order along the row so that the position of a neighbour and its place in
    // the pass differ. Slot 1 has its turn while slot 3 beside it is still clean; slot 3 then
    // hands the curse back to it, too late for slot 1 to pass it to 4.
    const std::int32_t order[] = {0, 2, 3, 1, 4};
    for (int k = 0; k < 5; ++k) {
        place(g.players[static_cast<std::size_t>(order[k])], 5, 5);
        g.players[static_cast<std::size_t>(order[k])].x += 100 * k;
    }
    g.players[0].curse = Curse::Slow;
    g.players[0].curse_timer = 100;
    spread_curses(g);
    for (int s : {1, 2, 3}) EXPECT_EQ(g.players[static_cast<std::size_t>(s)].curse, Curse::Slow) << s;
    EXPECT_FALSE(g.players[4].curse);
    // The old curse loses a step, but slot 2 holds 600 although its own turn comes after it was
    // caught. A fresh curse therefore loses no time in the pass that spreads it.
    EXPECT_EQ(g.players[0].curse_timer, 99);
    EXPECT_EQ(g.players[2].curse_timer, 600);
    EXPECT_EQ(testing::count_events<ev::Cursed>(g), 3u);

    // A curse with one step left ends.
    Game h = walled(15, 13, 1);
    h.players[0].curse = Curse::Fast;
    h.players[0].curse_timer = 1;
    spread_curses(h);
    EXPECT_FALSE(h.players[0].curse);
}

// Slow gives 5 and Fast 32 whatever the level, while Reverse leaves the speed alone. Being downed
// outranks a curse: level 6 with Fast still gives 5.
TEST(Speed, BaseSpeedOfTheMiner) {
    Game g = walled(15, 13, 1);
    struct Case { std::uint8_t level; std::optional<Curse> curse; bool downed; std::uint32_t speed; };
    const Case cases[] = {
        {0, std::nullopt, false, 11}, {6, std::nullopt, false, 23}, {6, Curse::Slow, false, 5},
        {0, Curse::Fast, false, 32},  {3, Curse::Reverse, false, 17}, {6, Curse::Fast, true, 5},
    };
    for (const auto& c : cases) {
        g.players[0].speed = c.level;
        g.players[0].curse = c.curse;
        g.players[0].downed_cause = c.downed ? std::optional<DeathCause>{DeathCause{}} : std::nullopt;
        EXPECT_EQ(player_speed(g, 0, 1, 1), c.speed);
    }
    // The last row leaves the miner cursed and downed, and either would hide the effect of the
    // grease checked below.
    g.players[0].curse.reset();
    g.players[0].downed_cause.reset();
    g.players[0].speed = 3;  // 17
    LevelState level;
    level.grease.push_back({{2, 2}, 10, 1});
    g.mode_state = level;
    // The cell passed in decides, not the miner's position: on the greased cell (2, 2) the speed
    // falls from 17 to 11, and at (1, 1) it stays 17.
    EXPECT_EQ(player_speed(g, 0, 2, 2), 11u);
    EXPECT_EQ(player_speed(g, 0, 1, 1), 17u);
}

// lane_dir looks at the offset across the direction of travel, x for up and down and y for left
// and right. Up to 64 units, a quarter of a cell, the direction stands; at 65 it becomes the way
// back to the lane, so too far right gives Left.
TEST(LaneHelpers, LaneAndCentreDirections) {
    EXPECT_EQ(lane_dir(cell_centre(2) + 64, cell_centre(2), Dir::Up), Dir::Up);
    EXPECT_EQ(lane_dir(cell_centre(2) + 65, cell_centre(2), Dir::Up), Dir::Left);
    EXPECT_EQ(lane_dir(cell_centre(2) - 65, cell_centre(2), Dir::Down), Dir::Right);
    EXPECT_EQ(lane_dir(cell_centre(2), cell_centre(2) - 65, Dir::Left), Dir::Down);
    EXPECT_EQ(lane_dir(cell_centre(2), cell_centre(2) + 65, Dir::Right), Dir::Up);
    // The third argument is a tolerance per axis: with 4, an offset of 10 is corrected and one of
    // 3 is ignored. Even with 0, an offset of a single unit counts as centred and gives no
    // direction.
    EXPECT_EQ(centre_dir(cell_centre(2) + 10, cell_centre(2) + 3, 4), Dir::Left);
    EXPECT_EQ(centre_dir(cell_centre(2) + 3, cell_centre(2) - 10, 4), Dir::Down);
    EXPECT_EQ(centre_dir(cell_centre(2) + 1, cell_centre(2) + 1, 0), std::nullopt);
}

}  // namespace
}  // namespace kestrova::core
