// Blast cells, the danger map, the bots' hazard picture and their escape
// search, on small hand-built scenes.

#include <gtest/gtest.h>

#include "core/bots/blast_forecast.hpp"
#include "core/bots/bot_escape.hpp"
#include "core/bots/bot_hazards.hpp"
#include "core/game/blast_cells.hpp"
#include "core/game/match_fixtures.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/termal.hpp"

namespace kestrova::core {
namespace {

using testing::bomb_on;
using testing::open_floor;
using testing::place;
using testing::set_tile;
using testing::walled;

// Copied into vectors so that the tests compare the order of the cells too, not just which ones
// are there.
std::vector<GridCell> cells_of(const BlastCells& b) { return {b.begin(), b.end()}; }
std::vector<GridCell> chain_of(const BlastCells& b) { return {b.chain_begin(), b.chain_end()}; }

TEST(BlastCells, RangeZeroIsTheCentreAlone) {
    Game g = walled();
    set_tile(g, 6, 5, Tile{TileKind::Barrel, 0, 0});
    // The barrel next door would join the chain if an arm reached it, but range 0 sends out no
    // arms, so the chain stays empty.
    const BlastCells b = blast_cells(g, 5, 5, 0, false);
    EXPECT_EQ(cells_of(b), (std::vector<GridCell>{{5, 5}}));
    EXPECT_TRUE(chain_of(b).empty());
}

TEST(BlastCells, ArmsInOrderCratesBarrelsAndBombs) {
    Game g = walled();
    set_tile(g, 5, 5, Tile{TileKind::Barrel, 0, 0});  // the centre's own tile is never examined
    set_tile(g, 5, 4, crate_tile());                 // up: a crate stops the arm
    set_tile(g, 6, 5, Tile{TileKind::Barrel, 0, 0});  // right: a barrel, in chain
    g.bombs.push_back(bomb_on(4, 5, 0));              // left: a bomb ends the arm after its cell
    const BlastCells b = blast_cells(g, 5, 5, 3, false);
    // The order is centre, up, down, left, right. Only the arm down runs its full three cells, to
    // (5,8); each of the others ends on the first cell it meets, which still counts as hit.
    EXPECT_EQ(cells_of(b), (std::vector<GridCell>{{5, 5}, {5, 4}, {5, 6}, {5, 7}, {5, 8}, {4, 5}, {6, 5}}));
    // The centre's barrel is missing here: only barrels met by an arm join the chain.
    EXPECT_EQ(chain_of(b), (std::vector<GridCell>{{6, 5}}));

    const BlastCells p = blast_cells(g, 5, 5, 3, true);
    EXPECT_TRUE(p.contains(5, 2));   // through the crate
    EXPECT_TRUE(p.contains(8, 5));   // through the barrel
    EXPECT_FALSE(p.contains(3, 5));  // still not past the bomb
}

TEST(BlastCells, LongRangeStopsAtSixtyFourCellsAndTheBorder) {
    // From (0,1) on a floor three cells high there is one cell up, one down and none to the left,
    // so the arm to the right alone shows the limit: range 200 ends at column 64.
    Game g = open_floor(100, 3);
    const BlastCells b = blast_cells(g, 0, 1, 200, false);
    std::int32_t right = 0;
    for (const GridCell& c : b) right = std::max(right, c.col);
    EXPECT_EQ(right, 64);
    EXPECT_FALSE(b.contains(-1, 1));
    EXPECT_EQ(b.size(), 1u + 1u + 1u + 64u);  // centre, one up, one down, 64 right
}

TEST(DangerMap, ChainsRemoteBombsAndUncountedStates) {
    Game g = walled();
    EXPECT_EQ(danger_map(g), DangerGrid(g.tiles.size(), kDangerNone));

    Bomb a = bomb_on(3, 3, 0);
    a.fuse = 90;
    a.range = 2;
    Bomb b = bomb_on(5, 3, 1);
    b.fuse = 40;
    // b's left arm covers columns 4 and 3, so it hits a, and a's 90 becomes 40. Cell (1,3) is
    // reached by a alone (3 - 2 = 1), which is why its 40 proves the chain.
    b.range = 2;  // reaches a: a goes off with it
    Bomb remote = bomb_on(3, 7, 2);
    remote.remote = true;
    remote.range = 1;
    Bomb held = bomb_on(11, 9, 3, bomb_state::Held{3});
    Bomb flying = bomb_on(11, 11, 3, bomb_state::Flying{});
    g.bombs = {a, b, remote, held, flying};
    DangerGrid d = danger_map(g);
    const auto at = [&](std::int32_t c, std::int32_t r) { return d[cell_index(g, c, r)]; };
    EXPECT_EQ(at(1, 3), 40);  // a's blast takes b's earlier time through the chain
    EXPECT_EQ(at(7, 3), 40);
    EXPECT_EQ(at(3, 7), kDangerRemote);
    EXPECT_EQ(at(3, 8), kDangerRemote);
    EXPECT_EQ(at(11, 9), kDangerNone);
    EXPECT_EQ(at(11, 11), kDangerNone);

    g.bombs[0].fuse = 30;      // now a is earlier: b takes 30 too
    g.bombs[0].y = cell_centre(5);  // and a's blast reaches the remote bomb's column
    g.bombs[0].x = cell_centre(3);
    d = danger_map(g);
    EXPECT_EQ(at(3, 7), 30);   // the remote bomb is set off at a's time
    EXPECT_EQ(at(3, 8), 30);
    // b keeps its own 40: a now lies on (3,5), off b's row and column, so neither blast reaches
    // the other bomb.
    EXPECT_EQ(at(5, 3), 40);
}

// Two bots on a walled 15 by 13 floor, slot 0 at (3,3) and slot 1 at (9,9). The hazards are worked
// out anew from g at each call, so a test may change g between calls, but a BotHazards taken
// earlier does not follow.
struct Scene {
    Game g = walled(15, 13, 2);
    Scene() {
        place(g.players[0], 3, 3);
        place(g.players[1], 9, 9);
        g.players[0].bot = BotMemory{};
        g.players[1].bot = BotMemory{};
    }
    BotHazards hazards(BotLevel level, BotBombPlan plan = BotBombPlan::none(), std::uint8_t slot = 0) const {
        BotHazards h;
        const Player& p = g.players[slot];
        bot_hazards(g, slot, plan, bot_window(g, cell_of(p.x), cell_of(p.y)), bot_tuning(level, false), h);
        return h;
    }
};

// Takes grid coordinates and turns them into the window's own index, so the cell asked for must
// lie inside that window.
std::uint32_t from_at(const BotHazards& h, std::int32_t c, std::int32_t r) { return h.danger_from[h.window.index(c, r)]; }
std::uint32_t until_at(const BotHazards& h, std::int32_t c, std::int32_t r) { return h.danger_until[h.window.index(c, r)]; }

TEST(BotHazards, RookieNoticesLateAndCapsOthersRange) {
    Scene s;
    Bomb theirs = bomb_on(7, 5, 1);
    theirs.range = 6;
    theirs.fuse = 100;
    theirs.age = 30;
    Bomb mine = bomb_on(3, 9, 0);
    mine.range = 5;
    mine.fuse = 80;
    s.g.bombs = {theirs, mine};
    BotHazards r = s.hazards(BotLevel::Rookie);
    EXPECT_EQ(from_at(r, 7, 5), kNever);  // fresh: not seen yet
    EXPECT_EQ(from_at(r, 8, 9), 80);      // own bombs at their real range
    // Fire stays for 32 steps after the blast: 80 + 32 = 112.
    EXPECT_EQ(until_at(r, 8, 9), 112);
    // Unnoticed at age 30, the bomb is noticed at 52. With range 2 assumed the Rookie expects fire
    // up to column 7 + 2 = 9, while Normal takes the real range 6 and expects it up to column 13.
    s.g.bombs[0].age = 52;
    r = s.hazards(BotLevel::Rookie);
    EXPECT_EQ(from_at(r, 9, 5), 100);
    EXPECT_EQ(from_at(r, 10, 5), kNever);  // range 2 assumed
    EXPECT_EQ(from_at(s.hazards(BotLevel::Normal), 13, 5), 100);
}

TEST(BotHazards, PlannedBombTimesAndChains) {
    Scene s;
    // Column, row, range and pierce flag: a bomb on the bot's own cell with range 2, whose arm
    // down just reaches (3,5).
    const BotBombPlan plan{3, 3, 2, 0};
    EXPECT_EQ(from_at(s.hazards(BotLevel::Normal, plan), 3, 5), 150u);
    s.g.players[0].curse = Curse::ShortFuse;
    EXPECT_EQ(from_at(s.hazards(BotLevel::Normal, plan), 3, 5), 60u);
    s.g.players[0].curse.reset();
    s.g.players[0].powder = true;
    // Ordinary fire from a blast at 150 would be over at 150 + 32 = 182; with powder the cell
    // stays dangerous until 230.
    EXPECT_EQ(until_at(s.hazards(BotLevel::Normal, plan), 3, 5), 230u);
    s.g.players[0].powder = false;

    Bomb lying = bomb_on(3, 1, 1);  // its blast reaches the planned cell
    lying.fuse = 30;
    lying.range = 3;
    lying.age = 100;
    s.g.bombs = {lying};
    // Cell (5,3) is off the lying bomb's column, so only the planned bomb can burn it. Normal and
    // Hard see that the planned bomb is set off at 30; the two lower levels keep to its own 150,
    // though even a range cut to 2 would reach it from (3,1).
    for (BotLevel level : {BotLevel::Normal, BotLevel::Hard})
        EXPECT_EQ(from_at(s.hazards(level, plan), 5, 3), 30u) << bot_level_name(level);
    for (BotLevel level : {BotLevel::Rookie, BotLevel::Easy})
        EXPECT_EQ(from_at(s.hazards(level, plan), 5, 3), 150u) << bot_level_name(level);
}

TEST(BotHazards, RemoteBombsAndBarrels) {
    Scene s;
    Bomb theirs = bomb_on(9, 3, 1);
    theirs.remote = true;
    theirs.age = 100;
    Bomb mine = bomb_on(3, 9, 0);
    mine.remote = true;
    s.g.bombs = {theirs, mine};
    const BotHazards h = s.hazards(BotLevel::Normal);
    // A remote bomb has no fuse to read. Another player's is expected from step 12 on with no end,
    // the bot's own only from step 120.
    EXPECT_EQ(from_at(h, 9, 4), 12u);
    EXPECT_EQ(until_at(h, 9, 4), kForever);
    EXPECT_EQ(from_at(h, 3, 10), 120u);

    Scene b;
    Bomb timed = bomb_on(5, 7, 1);
    timed.fuse = 40;
    timed.range = 2;
    timed.age = 100;
    b.g.bombs = {timed};
    set_tile(b.g, 7, 7, Tile{TileKind::Barrel, 0, 0});
    const BotHazards bh = b.hazards(BotLevel::Normal);
    // The timed bomb reaches the barrel at step 40 (5 + 2 = 7) and the barrel goes off 21 steps
    // later, at 61. Its range 3 ends at column 10, so column 11 stays free.
    EXPECT_EQ(from_at(bh, 10, 7), 61u);  // the barrel's own blast, range 3
    EXPECT_EQ(until_at(bh, 10, 7), 61u + 32u);
    EXPECT_EQ(from_at(bh, 11, 7), kNever);
}

TEST(BotHazards, BurningCellsAndSuddenDeath) {
    Scene s;
    s.g.flames[cell_index(s.g, 4, 3)].timer = 17;
    BotHazards h = s.hazards(BotLevel::Normal);
    EXPECT_EQ(from_at(h, 4, 3), 0u);
    EXPECT_EQ(until_at(h, 4, 3), 17u);
    s.g.rules.time_secs = 10;
    s.g.round_steps = 600;
    h = s.hazards(BotLevel::Normal);
    // The cell already on fire is not counted, since its danger ends; what is counted is danger
    // from now on without end, which at this round step holds for exactly one cell.
    std::size_t forever_from_zero = 0;
    for (std::size_t i = 0; i < h.window.size(); ++i)
        forever_from_zero += h.danger_from[i] == 0 && h.danger_until[i] == kForever;
    EXPECT_EQ(forever_from_zero, 1u);
}

TEST(BotPlan, NeedsANeverDangerousCellOtherThanItsOwn) {
    // A corridor one cell wide: the bot at its end cannot outrun its own blast.
    Game g = walled(15, 3, 1);
    g.players[0].bot = BotMemory{};
    place(g.players[0], 1, 1);
    const BotWindow w = bot_window(g, 1, 1);
    // Range 2 burns up to column 3, so the bot can wait at column 4 or beyond. Range 13 below
    // covers the whole corridor up to its last floor cell, column 13, and leaves nowhere to go.
    EXPECT_TRUE(bot_plan(g, 0, {g.players[0].x, g.players[0].y}, 11, 2, false, w));
    EXPECT_FALSE(bot_plan(g, 0, {g.players[0].x, g.players[0].y}, 11, 13, false, w));
    // Walled in on all sides: only the own cell, which never counts.
    Game box = walled(3, 3, 1);
    box.players[0].bot = BotMemory{};
    place(box.players[0], 1, 1);
    EXPECT_FALSE(bot_plan(box, 0, {box.players[0].x, box.players[0].y}, 11, 1, false, bot_window(box, 1, 1)));
}

TEST(BotEscape, ArrivalFromTheStartCell) {
    Scene s;
    BotHazards h = s.hazards(BotLevel::Normal);
    BotReach r;
    bot_escape_path(s.g, 0, {cell_centre(3), cell_centre(3)}, 5, h, false, r);
    // Arrival counts from crossing into a cell, so the first takes half a cell's walk, 26 steps,
    // and each further one a whole cell's, 52.
    EXPECT_EQ(r.arrival_at(4, 3), 26u);
    EXPECT_EQ(r.first_dir[h.window.index(4, 3)], static_cast<std::uint8_t>(Dir::Right));
    EXPECT_EQ(r.arrival_at(5, 3), 26u + 52u);
    EXPECT_EQ(r.arrival_at(3, 3), 0u);
    bot_escape_path(s.g, 0, {cell_centre(3) + 100, cell_centre(3)}, 5, h, false, r);
    // Starting 100 units nearer at 5 units a step saves 20 steps: 26 - 20 = 6.
    EXPECT_EQ(r.arrival_at(4, 3), 6u);
    EXPECT_EQ(r.arrival_at(0, 0), kNever);  // a wall
}

TEST(BotEscape, SafeEntryAroundADangerInterval) {
    BotHazards h;
    h.window = {0, 0, 1, 1};
    h.danger_from[0] = 40;
    h.danger_until[0] = 30;  // only the bounds matter here
    // The results fit 8 steps of slack on top of the 13 passed in: 18 + 13 + 8 = 39 is still
    // before 40, while 19 gives 40 and fails. After a danger ending at 30, entry must come later
    // than 30 + 8, so 39 passes and 38 does not.
    EXPECT_FALSE(entered_safely(h, 0, 19, 13));
    EXPECT_TRUE(entered_safely(h, 0, 18, 13));
    h.danger_from[0] = 10;
    EXPECT_TRUE(entered_safely(h, 0, 39, 13));
    EXPECT_FALSE(entered_safely(h, 0, 38, 13));
    h.danger_until[0] = kForever;
    // A danger without end has no time after it, so even a huge arrival must fail.
    EXPECT_FALSE(entered_safely(h, 0, 4000000000u, 13));
}

TEST(BotEscape, CurseItemsAndBombsBlockUnlessAllowed) {
    Scene s;
    set_tile(s.g, 4, 3, item_tile(Item::Curse));
    EXPECT_FALSE(bot_passable(s.g, 4, 3, false, false));
    EXPECT_TRUE(bot_passable(s.g, 4, 3, true, false));
    s.g.bombs.push_back(bomb_on(3, 4, 1));
    EXPECT_FALSE(bot_passable(s.g, 3, 4, false, false));
    EXPECT_TRUE(bot_passable(s.g, 3, 4, false, true));
    // The two permissions open curse items and bombs only: walls and cells outside the grid stay
    // closed with both given.
    EXPECT_FALSE(bot_passable(s.g, 0, 0, true, true));
    EXPECT_FALSE(bot_passable(s.g, -1, 3, true, true));
}

TEST(BotEscape, ApproachCellIsNearerButNeverTheOwnCell) {
    Scene s;
    const BotHazards h = s.hazards(BotLevel::Normal);
    BotReach r;
    bot_escape_path(s.g, 0, {s.g.players[0].x, s.g.players[0].y}, 11, h, false, r);
    const auto c = bot_approach_cell(r, h, {3, 3}, {9, 3}, 3);
    ASSERT_TRUE(c);
    // (6,3) is three cells from the goal, where the bot itself is six away.
    EXPECT_EQ(*c, (GridCell{6, 3}));
    EXPECT_FALSE(bot_approach_cell(r, h, {3, 3}, {3, 3}, 0));
    // The bot is already two cells from (5,3), so moving to a cell three away would take it
    // further off.
    EXPECT_FALSE(bot_approach_cell(r, h, {3, 3}, {5, 3}, 3));  // nothing nearer than the bot at distance 3
}

TEST(BotEscape, TrapsAnOpponentInACorridor) {
    Game g = walled(15, 3, 2);
    place(g.players[0], 5, 1);
    place(g.players[1], 1, 1);  // the dead end behind the planned bomb
    g.players[0].bot = BotMemory{};
    // The blast from (2,1) covers up to column 8, so the opponent at column 1 would have to run
    // eight cells to column 9. From (3,1) with range 3 it ends at column 6, and six cells are
    // enough.
    EXPECT_TRUE(bot_traps_opponent(g, 0, 2, 1, 6, false));
    EXPECT_FALSE(bot_traps_opponent(g, 0, 3, 1, 3, false));  // it runs past the planned bomb in time
    place(g.players[1], 9, 1);  // on the open side
    // The blast covers columns 6 to 8 and the opponent stands at 9, outside it already.
    EXPECT_FALSE(bot_traps_opponent(g, 0, 7, 1, 1, false));
}

TEST(BlastForecast, RemoteTimesAndRangeCap) {
    Game g = walled(15, 13, 3);
    Bomb a = bomb_on(3, 3, 1);
    a.remote = true;
    Bomb b = bomb_on(5, 5, 0);
    b.remote = true;
    b.age = 400;
    Bomb c = bomb_on(7, 7, 2);
    c.range = 6;
    c.fuse = 77;
    g.bombs = {a, b, c};
    // The walk remembers how far it has come: each call gives the next bomb in the order of
    // g.bombs, and the call after the last returns false. A new pass needs a fresh walk.
    BlastForecastWalk walk;
    walk.slot = 0;
    walk.judged_slot = 0;
    walk.range_cap = 2;
    BlastForecast f;
    ASSERT_TRUE(next_blast_forecast(g, walk, f));
    EXPECT_EQ(f.eta, 12u);
    EXPECT_EQ(f.fuse, kNever);
    ASSERT_TRUE(next_blast_forecast(g, walk, f));
    // The bot's own remote bomb gets the full 120 steps even at age 400.
    EXPECT_EQ(f.eta, 120u);
    ASSERT_TRUE(next_blast_forecast(g, walk, f));
    EXPECT_EQ(f.eta, 77u);
    EXPECT_TRUE(f.blast.contains(9, 7));
    EXPECT_FALSE(f.blast.contains(10, 7));
    EXPECT_FALSE(next_blast_forecast(g, walk, f));

    // The same two bombs under other settings: a moves from 12 to 120 and b from 120 to 0, so a
    // forecast depends on who is walking and how, not on the bomb alone.
    BlastForecastWalk firing = BlastForecastWalk{};
    firing.firing_old = true;
    firing.remote_mask = 1u << 1;
    ASSERT_TRUE(next_blast_forecast(g, firing, f));
    EXPECT_EQ(f.eta, 120u);
    ASSERT_TRUE(next_blast_forecast(g, firing, f));
    EXPECT_EQ(f.eta, 0u);
}

}  // namespace
}  // namespace kestrova::core

namespace kestrova::core {
namespace {

// The first vent cell of the hot-springs arena, and its parity.
std::optional<GridCell> first_vent(const Game& g) {
    for (std::int32_t r = 0; r < g.height; ++r) {
        for (std::int32_t c = 0; c < g.width; ++c) {
            const TrickCell tc = trick_cell(g, c, r);
            // A vent cell covered by a wall is passed over, since the test needs one where a bomb
            // can lie.
            if (tc.tag == TrickTag::Vent && tc.second < 4 && g.tiles[cell_index(g, c, r)].kind != TileKind::Wall)
                return GridCell{c, r};
        }
    }
    // The caller must check for this before it uses the cell; the test below stops there.
    return std::nullopt;
}

TEST(BlastForecast, AVentFlingsABombThatWouldStillBeLying) {
    Game g = walled(15, 13, 1);
    g.trick = Trick::Termal;
    g.trick_state = trick_state::Termal{};
    const auto vent = first_vent(g);
    ASSERT_TRUE(vent);
    // Whatever tile the arena has on the vent is cleared, so that the bomb lies on bare floor.
    set_tile(g, vent->col, vent->row, floor_tile());
    const std::uint32_t erupts = steps_to_eruption(g, trick_cell(g, vent->col, vent->row).first);
    Bomb b = bomb_on(vent->col, vent->row, 0);
    // One step longer than the wait for the eruption, so the bomb is still lying there when the
    // vent goes. It must then go off on another cell, and later than its fuse alone says.
    b.fuse = static_cast<std::uint16_t>(erupts + 1);
    g.bombs = {b};
    BlastForecastWalk walk;
    BlastForecast f;
    ASSERT_TRUE(next_blast_forecast(g, walk, f));
    EXPECT_NE(f.cell, *vent);
    EXPECT_GT(f.eta, erupts + 1u);

    // On a tie the fuse wins: the bomb goes off on the vent at its own time and is not thrown.
    g.bombs[0].fuse = static_cast<std::uint16_t>(erupts);  // goes off before the vent does
    walk = BlastForecastWalk{};
    ASSERT_TRUE(next_blast_forecast(g, walk, f));
    EXPECT_EQ(f.cell, *vent);
    EXPECT_EQ(f.eta, erupts);
}

}  // namespace
}  // namespace kestrova::core
