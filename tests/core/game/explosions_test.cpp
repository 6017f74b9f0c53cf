/*
 * Sets bombs on small hand-built grids, passes the ids of those due to explode_bombs, and then
 * reads the outcome from the events, tiles and flames of the same Game. No step of the match runs
 * in between, so timers still hold the values the blast wrote. The cases cover how far an arm
 * reaches, what stops or turns it, the order of chained bombs and how overlapping flames merge.
 * The last test repeats the bounds check on random grids.
 */
#include <gtest/gtest.h>

#include "core/game/bombs.hpp"
#include "core/game/explosions.hpp"
#include "core/game/match_fixtures.hpp"
#include "support/event_printer.hpp"

namespace kestrova::core {
namespace {

using namespace testing;

// explode_bombs picks bombs by id, so a test that places several must give each its own. The range
// defaults to 1 and the owner to slot 0.
Bomb numbered(std::int32_t col, std::int32_t row, std::uint32_t id, std::uint8_t range = 1, std::uint8_t owner = 0) {
    Bomb b = bomb_on(col, row, owner);
    b.id = id;
    b.range = range;
    return b;
}

// The reference points into g.flames, so it must not outlive the game or a resize of that list.
const Flame& flame(const Game& g, std::int32_t col, std::int32_t row) { return g.flames[cell_index(g, col, row)]; }

// The centre links to all four sides, and each end links back towards it: the cell above at (5, 4)
// holds only kFlameDown. Owners are one bit per slot, so owner 2 gives 1 << 2 = 4, while
// last_owner keeps the plain slot number. (7, 5) is two cells away and stays unlit.
TEST(Explosion, RangeOneOnOpenFloor) {
    Game g = walled();
    g.bombs.push_back(numbered(5, 5, 1, 1, 2));
    explode_bombs(g, {1});
    ASSERT_EQ(g.events.size(), 1u);
    EXPECT_EQ(g.events[0], (GameEvent{ev::Explosion{5, 5}}));
    EXPECT_TRUE(g.bombs.empty());
    EXPECT_EQ(flame(g, 5, 5).shape, kFlameCentre | kFlameUp | kFlameDown | kFlameLeft | kFlameRight);
    EXPECT_EQ(flame(g, 5, 4).shape, kFlameDown);
    EXPECT_EQ(flame(g, 5, 6).shape, kFlameUp);
    EXPECT_EQ(flame(g, 4, 5).shape, kFlameRight);
    EXPECT_EQ(flame(g, 6, 5).shape, kFlameLeft);
    EXPECT_EQ(flame(g, 6, 5).timer, kFlameSteps);
    EXPECT_EQ(flame(g, 6, 5).owners, 1u << 2);
    EXPECT_EQ(flame(g, 6, 5).last_owner, 2);
    EXPECT_EQ(flame(g, 7, 5).timer, 0);
}

TEST(Explosion, ChainsRunDepthFirst) {
    // The due list is taken from its end: B goes first, then A; A's arm
    // reaches C, which explodes next, before D that was due all along.
    Game g = walled();
    g.bombs.push_back(numbered(3, 3, 10));         // A
    g.bombs.push_back(numbered(9, 9, 11));         // B
    g.bombs.push_back(numbered(4, 3, 12));         // C, next to A
    g.bombs.push_back(numbered(3, 9, 13, 1));      // D, due too, first in the list
    // Bomb 12 is left out of the list, so it can explode only through the chain from bomb 10.
    explode_bombs(g, {13, 10, 11});
    std::vector<GridCell> order;
    for (const auto& e : g.events) {
        if (const auto* x = std::get_if<ev::Explosion>(&e)) order.push_back({x->x, x->y});
    }
    const std::vector<GridCell> expected = {{9, 9}, {3, 3}, {4, 3}, {3, 9}};
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(g.bombs.empty());
}

// Crates use up range like open cells: range 4 from (5, 5) spends two cells on the crates, lights
// (8, 5) and (9, 5), and ends before (10, 5). The crates turn into burning tiles with a timer of
// 36 in place of a flame. (8, 5) still links left, back across them, and (9, 5) as the end links
// left alone.
TEST(Explosion, PierceBreaksEveryCrateAndLinksFlamesPastThem) {
    Game g = walled();
    set_tile(g, 6, 5, crate_tile());
    set_tile(g, 7, 5, crate_with_item(Item::Boots));
    Bomb b = numbered(5, 5, 1, 4);
    b.pierce = true;
    g.bombs.push_back(b);
    explode_bombs(g, {1});
    EXPECT_EQ(count_events<ev::BlockDestroyed>(g), 2u);
    EXPECT_EQ(tile_at(g, 6, 5), (Tile{TileKind::BurningEmpty, 0, 36}));
    EXPECT_EQ(tile_at(g, 7, 5), (Tile{TileKind::BurningItem, static_cast<std::uint8_t>(Item::Boots), 36}));
    EXPECT_EQ(flame(g, 6, 5).timer, 0);
    EXPECT_EQ(flame(g, 7, 5).timer, 0);
    EXPECT_EQ(flame(g, 8, 5).timer, kFlameSteps);
    EXPECT_EQ(flame(g, 8, 5).shape, kFlameLeft | kFlameRight);
    EXPECT_EQ(flame(g, 9, 5).shape, kFlameLeft);
    EXPECT_EQ(flame(g, 10, 5).timer, 0);
    // The centre links right even though the crates hold no flame.
    EXPECT_TRUE(flame(g, 5, 5).shape & kFlameRight);
}

TEST(Explosion, PlainBombStopsAtTheFirstCrateAndAnAlreadyBurningOne) {
    Game g = walled();
    set_tile(g, 6, 5, crate_tile());
    set_tile(g, 7, 5, crate_tile());
    g.bombs.push_back(numbered(5, 5, 1, 4));
    g.bombs.push_back(numbered(5, 4, 2, 4));  // second blast: its arm down hits the first bomb's cell
    // Bomb 2 is not due but sits one cell above bomb 1, so the upward arm sets it off. Neither
    // blast gets past the crate at (6, 5), which leaves the one at (7, 5) whole.
    explode_bombs(g, {1});
    EXPECT_EQ(count_events<ev::BlockDestroyed>(g), 1u);
    EXPECT_EQ(tile_at(g, 7, 5).kind, TileKind::Crate);

    Game h = walled();
    set_tile(h, 6, 5, crate_tile());
    h.bombs.push_back(numbered(5, 5, 1, 2));
    h.bombs.push_back(numbered(6, 4, 2, 2));
    // Bomb 2's arms do not cross (5, 5), so bomb 1 explodes from its own entry in the list, after
    // the crate has already begun to burn.
    explode_bombs(h, {1, 2});  // 2 first: its arm down breaks (6, 5)
    EXPECT_EQ(count_events<ev::BlockDestroyed>(h), 1u);  // bomb 1's arm meets a burning crate: no record
}

TEST(Explosion, ItemsBurnExceptSamplesAndKeys) {
    struct Case { Item item; bool burns; };
    const Case cases[] = {{Item::FireUp, true}, {Item::Sample, false}, {Item::Key, false}, {Item::Curse, true}};
    for (const auto& c : cases) {
        Game g = walled();
        set_tile(g, 6, 5, item_tile(c.item));
        g.bombs.push_back(numbered(5, 5, 1, 3));
        explode_bombs(g, {1});
        EXPECT_EQ(count_events<ev::ItemDestroyed>(g), c.burns ? 1u : 0u) << item_name(c.item);
        // A burnt item leaves plain floor, while a spared one keeps its tile. Either way the arm
        // runs on to (7, 5), so unlike a crate an item does not stop a plain bomb.
        EXPECT_EQ(tile_at(g, 6, 5).kind, c.burns ? TileKind::Floor : TileKind::ItemTile);
        EXPECT_EQ(flame(g, 7, 5).timer, kFlameSteps) << "the flames go on";
    }
}

TEST(Explosion, CrystalTurnsTheArm) {
    // A falling crystal turns an arm heading right downwards; range 3 with
    // the crystal on the first cell runs two more cells.
    Game g = walled();
    set_tile(g, 6, 5, Tile{TileKind::Crystal, 1, 0});
    g.bombs.push_back(numbered(5, 5, 1, 3));
    explode_bombs(g, {1});
    EXPECT_EQ(count_events<ev::CrystalHit>(g), 1u);
    // The flame on the crystal links left, where the arm came in, and down, where it leaves. The
    // crystal counts as the first of the three cells, so (6, 6) and (6, 7) burn and (6, 8) does
    // not.
    EXPECT_EQ(flame(g, 6, 5).shape, kFlameLeft | kFlameDown);
    EXPECT_EQ(flame(g, 6, 6).timer, kFlameSteps);
    EXPECT_EQ(flame(g, 6, 7).timer, kFlameSteps);
    EXPECT_EQ(flame(g, 6, 8).timer, 0);
    EXPECT_EQ(flame(g, 7, 5).timer, 0);
    // The crystal is still in place after the blast, so blast_arms finds the same turn again.
    // Index 3 is the arm that sets out to the right, and its turning cell records both the old and
    // the new direction.
    const BlastArms arms = blast_arms(g, 5, 5, 3, false);
    ASSERT_EQ(arms[3].size, 3);
    EXPECT_EQ(arms[3].cells[0], (ArmCell{6, 5, ArmEffect::Turn, Dir::Right, Dir::Down}));
}

TEST(Explosion, BlackPowderIsNotShortenedByALaterBlast) {
    Game g = walled();
    Bomb powder = numbered(5, 5, 1, 2, 0);
    powder.powder = true;
    g.bombs.push_back(powder);
    explode_bombs(g, {1});
    EXPECT_EQ(flame(g, 6, 5).timer, kPowderFlameSteps);
    EXPECT_TRUE(flame(g, 6, 5).powder);
    // The plain bomb's left arm crosses (6, 5) while the powder flame burns there. The longer
    // timer wins, but ownership still moves on: last_owner becomes 1 and the owner bits join as 1
    // | 2 = 3.
    g.bombs.push_back(numbered(7, 5, 2, 1, 1));
    explode_bombs(g, {2});
    EXPECT_EQ(flame(g, 6, 5).timer, kPowderFlameSteps);
    EXPECT_EQ(flame(g, 6, 5).last_owner, 1);
    EXPECT_EQ(flame(g, 6, 5).owners, 3u);
}

TEST(Explosion, ArmsStayInsideTheGrid) {
    // Random grids with random bombs: no arm cell lies outside the grid and
    // explosions never write outside it.
    std::uint64_t r = 5;
    for (int round = 0; round < 200; ++round) {
        const auto w = static_cast<std::int32_t>(3 + splitmix64_next(r) % 20);
        const auto h = static_cast<std::int32_t>(3 + splitmix64_next(r) % 20);
        // There is no ring of walls here, so arms can run right up to the edge of the grid. Sides
        // range from 3 to 22 cells and bomb ranges from 1 to 12, so many arms are longer than the
        // room they have.
        Game g = open_floor(w, h);
        const TileKind kinds[] = {TileKind::Floor, TileKind::Crate, TileKind::Crystal, TileKind::ItemTile,
                                  TileKind::Wall, TileKind::Gold, TileKind::Prop, TileKind::Door};
        // Data of 0 or 1 gives crystals both values, so that arms can bend as well as run
        // straight.
        for (Tile& t : g.tiles) t = Tile{kinds[splitmix64_next(r) % 8], static_cast<std::uint8_t>(splitmix64_next(r) % 2), 0};
        std::vector<std::uint32_t> due;
        for (std::uint32_t id = 0; id < 6; ++id) {
            Bomb b = numbered(static_cast<std::int32_t>(splitmix64_next(r) % static_cast<std::uint64_t>(w)),
                              static_cast<std::int32_t>(splitmix64_next(r) % static_cast<std::uint64_t>(h)), id,
                              static_cast<std::uint8_t>(1 + splitmix64_next(r) % 12));
            b.pierce = splitmix64_next(r) % 2;
            g.bombs.push_back(b);
            due.push_back(id);
            for (const Arm& arm : blast_arms(g, cell_of(b.x), cell_of(b.y), b.range, b.pierce)) {
                for (const ArmCell& c : arm) ASSERT_TRUE(in_grid(g, c.x, c.y)) << c.x << "," << c.y;
            }
        }
        // All six ids are due, yet a chain may set off a bomb before its own entry comes up, and
        // two bombs may share a cell. explode_bombs has to cope with ids that are already gone and
        // still leave no bomb behind.
        explode_bombs(g, due);
        EXPECT_TRUE(g.bombs.empty());
        EXPECT_EQ(g.flames.size(), g.tiles.size());
    }
}

}  // namespace
}  // namespace kestrova::core
