/*
 * Checks how crates get their contents: item_pool scales an item table by the rules, drop_bag
 * builds a bag from that pool for a number of crates, and tiles_from_layout rolls the Random cells
 * and hides a pool in the crates. Beside the results, the tests compare the generator's state
 * after each call with one advanced by hand. The number of draws is thus part of the contract,
 * since one draw more or less would shift every later roll from the same state.
 */
#include "core/maps/crates.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game/rng.hpp"
#include "core/maps/builtin.hpp"

namespace kestrova::core {
namespace {

std::size_t count_of(const std::vector<Item>& pool, Item item) {
    return static_cast<std::size_t>(std::count(pool.begin(), pool.end(), item));
}

TEST(ItemPool, ScalesAndFiltersByTheRules) {
    Rules rules;
    // The default table gives 38 entries under default rules. The bag test below builds its
    // offsets and draw counts on this number.
    EXPECT_EQ(item_pool(kDefaultItemTable, rules).size(), 38u);

    struct Case {
        ItemAmount amount;
        Item item;
        std::size_t count;
    };
    const Case cases[] = {
        {ItemAmount::Few, Item::BlackPowder, 1}, {ItemAmount::Few, Item::SpeedUp, 3},
        {ItemAmount::Many, Item::SpeedUp, 8},    {ItemAmount::Many, Item::Helmet, 2},
        {ItemAmount::Normal, Item::Curse, 3},
    };
    for (const auto& c : cases) {
        rules.items = c.amount;
        EXPECT_EQ(count_of(item_pool(kDefaultItemTable, rules), c.item), c.count);
    }
    // None empties the pool whatever the table holds.
    rules.items = ItemAmount::None;
    EXPECT_TRUE(item_pool(kPaintItemTable, rules).empty());

    // Curses follow `curses` only, never the Curse bit of items_off.
    Rules curses;
    curses.items_off.insert(Item::Curse);
    EXPECT_EQ(count_of(item_pool(kDefaultItemTable, curses), Item::Curse), 3u);
    curses.curses = false;
    EXPECT_EQ(count_of(item_pool(kDefaultItemTable, curses), Item::Curse), 0u);
    Rules no_kick;
    no_kick.items_off.insert(Item::Kick);
    EXPECT_EQ(count_of(item_pool(kDefaultItemTable, no_kick), Item::Kick), 0u);

    Rules many;
    many.items = ItemAmount::Many;
    // Asking for Many does not bring in an item that this pool leaves out.
    EXPECT_EQ(count_of(item_pool(kGoldRushItemTable, many), Item::FullFire), 0u);
    // Pool order follows the table.
    const auto paint = item_pool(kPaintItemTable, Rules{});
    EXPECT_EQ(paint.front(), Item::BombUp);
    EXPECT_EQ(paint.back(), Item::BlackPowder);
}

TEST(DropBag, CopiesThenAShuffledHead) {
    const Rules rules;
    struct Case {
        std::size_t crates;
        std::size_t size;
    };
    // A pool copy has 38 entries, so 27 is only part of a shuffled copy, while 55 is one whole
    // copy plus 17 entries of a shuffled one.
    for (const Case c : {Case{100, 27}, Case{200, 55}, Case{0, 0}}) {
        std::uint64_t rng = 42;
        const auto bag = drop_bag(rng, c.crates, rules);
        EXPECT_EQ(bag.size(), c.size) << c.crates;
        // Every bag spends the 37 draws of shuffling a 38-kind copy.
        std::uint64_t expected = 42;
        // A shuffle of n entries takes n - 1 draws. The cost is the same for 0 crates, so the
        // state afterwards does not depend on the crate count.
        for (int i = 0; i < 37; ++i) splitmix64_next(expected);
        EXPECT_EQ(rng, expected) << c.crates;
    }
    std::uint64_t rng = 7;
    const auto bag = drop_bag(rng, 200, rules);
    const auto pool = item_pool(kDefaultItemTable, rules);
    EXPECT_TRUE(std::equal(pool.begin(), pool.end(), bag.begin()));  // one whole copy first
    // The shuffled head repeats no kind more often than the pool does.
    for (const Item kind : pool) EXPECT_LE(count_of({bag.begin() + 38, bag.end()}, kind), count_of(pool, kind));

    Rules none;
    none.items = ItemAmount::None;
    // With no items the function returns before it shuffles, so the generator keeps its starting
    // value.
    std::uint64_t untouched = 9;
    EXPECT_TRUE(drop_bag(untouched, 500, none).empty());
    EXPECT_EQ(untouched, 9u);
}

TEST(TilesFromLayout, RollsCratesAndHidesThePool) {
    const MapLayout& layout = builtin_trick_layout(1);  // paiol: barrels
    const auto random_cells = static_cast<std::size_t>(
        std::count_if(layout.cells.begin(), layout.cells.end(), [](Cell c) { return c.kind == CellKind::Random; }));
    // The two extremes make the crate count certain: at 0 no Random cell turns into a crate, at
    // 100 each one does.
    for (std::uint32_t p : {0u, 100u}) {
        std::uint64_t rng = 1;
        const auto tiles = tiles_from_layout(layout, p, rng, {});
        const auto crates = static_cast<std::size_t>(
            std::count_if(tiles.begin(), tiles.end(), [](Tile t) { return t.kind == TileKind::Crate; }));
        EXPECT_EQ(crates, p == 0 ? 0u : random_cells);
        std::uint64_t expected = 1;  // one draw per Random cell, then the crate shuffle
        // Shuffling n crates takes n - 1 draws, and the guard keeps 0 crates from wrapping below
        // zero. The shuffle is spent even though the pool passed here is empty.
        for (std::size_t i = 0; i < random_cells + (crates > 1 ? crates - 1 : 0); ++i) splitmix64_next(expected);
        EXPECT_EQ(rng, expected) << p;
    }
    std::uint64_t rng = 5;
    // Three items for many crates: each is hidden once, duplicates included, and the remaining
    // crates stay empty.
    const std::vector<Item> pool = {Item::Kick, Item::Kick, Item::Remote};
    const auto tiles = tiles_from_layout(layout, 100, rng, pool);
    std::size_t kicks = 0, remotes = 0, empty = 0, barrels = 0;
    for (const Tile t : tiles) {
        if (t.kind == TileKind::Barrel) ++barrels;
        if (t.kind != TileKind::Crate) continue;
        // Emptiness is told by data, so it is tested before count is read as an item number.
        if (t.data == kCrateEmpty) ++empty;
        else if (t.count == static_cast<std::uint16_t>(Item::Kick)) ++kicks;
        else if (t.count == static_cast<std::uint16_t>(Item::Remote)) ++remotes;
    }
    EXPECT_EQ(kicks, 2u);
    EXPECT_EQ(remotes, 1u);
    EXPECT_EQ(empty, random_cells - 3);
    EXPECT_GT(barrels, 0u);
}

TEST(LayoutTile, SpecialCells) {
    struct Case {
        Cell cell;
        Tile tile;
    };
    // Key, Target and AltExit look like plain crates on the tile grid, and Spawn, Water and Belt
    // become floor, so what sets them apart has to be read from the layout. Crystal keeps its
    // variant in the tile.
    const Case cases[] = {
        {{CellKind::Wall}, wall_tile()},
        {{CellKind::Free}, floor_tile()},
        {{CellKind::Spawn, 2}, floor_tile()},
        {{CellKind::Crate}, crate_tile()},
        {{CellKind::Key}, crate_tile()},
        {{CellKind::Target}, crate_tile()},
        {{CellKind::AltExit}, crate_tile()},
        {{CellKind::Crystal, 1}, {TileKind::Crystal, 1, 0}},
        {{CellKind::Switch}, {TileKind::Switch, 0, 0}},
        {{CellKind::Nugget}, gold_tile(1)},
        {{CellKind::Cart}, {TileKind::Cart, 0, 0}},
        {{CellKind::Water}, floor_tile()},
        {{CellKind::Belt, 3}, floor_tile()},
    };
    for (const auto& c : cases) EXPECT_EQ(layout_tile(c.cell), c.tile) << int(c.cell.kind);
}

}  // namespace
}  // namespace kestrova::core
