/*
 * Tests the small read-only lookups on a Game, along with set_input and the change of a crate into
 * a burning one. Most tests walk a table of cases, building a fresh open floor for a case where
 * the state differs. They pin the edges that callers lean on: negative positions, cells outside
 * the grid, slots that do not exist, and bombs that have a position but do not occupy their cell.
 */
#include <gtest/gtest.h>

#include "core/game/game.hpp"
#include "core/game/match_fixtures.hpp"

namespace kestrova::core {
namespace {

using testing::bomb_on;
using testing::open_floor;

// A cell is 256 units wide and its centre lies 128 in, so cell 7 is centred at 7 * 256 + 128 =
// 1920. Positions round down rather than towards zero: -1 is in cell -1 and -257 in cell -2. Plain
// integer division would put -1 in cell 0 and make that cell twice as wide.
TEST(CellOf, FloorsNegativePositions) {
    struct Case { std::int32_t pos, cell; };
    const Case cases[] = {
        {0, 0}, {255, 0}, {256, 1}, {-1, -1}, {-128, -1}, {-256, -1}, {-257, -2}, {cell_centre(7), 7},
    };
    for (const auto& c : cases) EXPECT_EQ(cell_of(c.pos), c.cell) << c.pos;
    EXPECT_EQ(cell_centre(-1), -128);
}

TEST(TileAt, OutsideTheGridIsAWall) {
    Game g = open_floor(15, 13);
    // (14, 12) is the last cell of a 15 by 13 grid, so the table can probe both the corner itself
    // and the first column and row past it.
    g.tiles[cell_index(g, 14, 12)] = gold_tile(4);
    struct Case { std::int32_t col, row; TileKind kind; };
    const Case cases[] = {
        {-1, 0, TileKind::Wall}, {0, -1, TileKind::Wall}, {-1, -1, TileKind::Wall}, {15, 0, TileKind::Wall},
        {0, 13, TileKind::Wall}, {15, 13, TileKind::Wall}, {0, 0, TileKind::Floor}, {14, 12, TileKind::Gold},
    };
    for (const auto& c : cases) EXPECT_EQ(tile_at(g, c.col, c.row).kind, c.kind) << c.col << "," << c.row;
    EXPECT_EQ(tile_at(g, 14, 12).data, 4);
}

// The bomb has the same position in all seven cases, so only its state decides. Lying, sliding and
// conveyed bombs fill the cell; held, flying, boarded and caged ones do not.
TEST(BombAt, SeesOnlyBombsThatOccupyTheCell) {
    struct Case { BombState state; bool found; };
    const Case cases[] = {
        {bomb_state::Lying{}, true},         {bomb_state::Sliding{Dir::Left}, true},
        {bomb_state::Conveyed{Dir::Up}, true}, {bomb_state::Held{0}, false},
        {bomb_state::Flying{}, false},       {bomb_state::Boarded{1}, false},
        {bomb_state::Caged{}, false},
    };
    for (const auto& c : cases) {
        Game g = open_floor();
        g.bombs.push_back(bomb_on(3, 4, 0, c.state));
        EXPECT_EQ(bomb_at(g, 3, 4) != nullptr, c.found) << c.state.index();
        // The swapped coordinates would find the bomb if column and row were mixed up.
        EXPECT_EQ(bomb_at(g, 4, 3), nullptr);
    }
}

TEST(BombAt, FindsTheFirstLiveBombInListOrder) {
    Game g = open_floor();
    g.bombs.push_back(bomb_on(2, 2, 0, bomb_state::Held{0}));
    g.bombs.push_back(bomb_on(2, 2, 1));
    g.bombs.push_back(bomb_on(2, 2, 2));
    g.bombs[1].id = 11;
    g.bombs[2].id = 12;
    // The held bomb comes first in the list but is passed over, so the search goes on to id 11 and
    // stops before id 12.
    ASSERT_NE(bomb_at(g, 2, 2), nullptr);
    EXPECT_EQ(bomb_at(g, 2, 2)->id, 11u);
    // A bomb a quarter cell left of column 0 lies in column -1.
    Game edge = open_floor();
    edge.bombs.push_back(bomb_on(0, 0, 0));
    edge.bombs[0].x = -64;
    EXPECT_EQ(bomb_at(edge, 0, 0), nullptr);
    EXPECT_NE(bomb_at(edge, -1, 0), nullptr);
}

TEST(OwnLiveBombs, CountsEveryStateButBarrels) {
    Game g = open_floor(15, 13, 2);
    g.bombs.push_back(bomb_on(1, 1, 0));
    g.bombs.push_back(bomb_on(1, 1, 0, bomb_state::Flying{}));
    g.bombs.push_back(bomb_on(1, 1, 0, bomb_state::Caged{}));
    g.bombs.push_back(bomb_on(2, 1, 1));
    Bomb barrel = bomb_on(3, 1, 0);
    barrel.barrel = true;
    g.bombs.push_back(barrel);
    // The lying, flying and caged bombs make three. The barrel has owner 0 as well but does not
    // count, and the bomb of owner 1 goes to the other player.
    EXPECT_EQ(own_live_bombs(g.bombs, g.players[0]), 3u);
    EXPECT_EQ(own_live_bombs(g.bombs, g.players[1]), 1u);
}

// A credit needs both a cause of Flame or Collapse and an owner other than the victim's own slot.
// An owner of 1 stored beside Wall, Enemy or Trolley changes nothing.
TEST(KilledByOther, OnlyFlameAndCollapseCreditedElsewhere) {
    struct Case { std::optional<DeathCause> cause; bool expected; };
    const Case cases[] = {
        {std::nullopt, false},
        {DeathCause{DeathCauseKind::Flame, 1}, true},
        {DeathCause{DeathCauseKind::Flame, 0}, false},  // own blast
        {DeathCause{DeathCauseKind::Collapse, 1}, true},
        {DeathCause{DeathCauseKind::Collapse, 0}, false},
        {DeathCause{DeathCauseKind::Wall, 1}, false},
        {DeathCause{DeathCauseKind::Enemy, 1}, false},
        {DeathCause{DeathCauseKind::Trolley, 1}, false},
    };
    for (const auto& c : cases) {
        Game g = open_floor(15, 13, 2);
        g.players[0].death_cause = c.cause;
        EXPECT_EQ(killed_by_other(g, 0), c.expected) << (c.cause ? death_cause_text(*c.cause) : "none");
    }
    Game g = open_floor(15, 13, 1);
    EXPECT_FALSE(killed_by_other(g, 5));  // no such slot
}

TEST(SetInput, IgnoresFrozenAndMissingPlayers) {
    Game g = open_floor(15, 13, 2);
    g.players[1].frozen = true;
    set_input(g, 0, input::kUp | input::kAction);
    set_input(g, 1, input::kDown);
    // Slot 7 is past the end of the two players, so the call must leave the list alone instead of
    // writing beyond it.
    set_input(g, 7, input::kLeft);
    EXPECT_EQ(g.players[0].input, input::kUp | input::kAction);
    EXPECT_EQ(g.players[1].input, 0);
}

// The data byte passes through unchanged, as an item number or a gold amount, so the tile can turn
// back into its content once the 36 steps are over.
TEST(Tile, BurningCrateKeepsItsContent) {
    struct Case { Tile crate; Tile burning; };
    const Case cases[] = {
        {crate_tile(), {TileKind::BurningEmpty, 0, 36}},
        {crate_with_item(Item::Kick), {TileKind::BurningItem, static_cast<std::uint8_t>(Item::Kick), 36}},
        {crate_with_gold(3), {TileKind::BurningGold, 3, 36}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(burning_crate(c.crate), c.burning);
        EXPECT_TRUE(is_burning(burning_crate(c.crate).kind));
    }
    EXPECT_FALSE(is_burning(TileKind::Floor));
    EXPECT_FALSE(is_burning(TileKind::Door));
}

}  // namespace
}  // namespace kestrova::core
