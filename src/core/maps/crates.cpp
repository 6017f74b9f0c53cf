/*
 * Turns item tables and map layouts into live tiles with items hidden in crates. A table is first
 * filtered and scaled by the rules into a flat pool with one entry per item; the grid builder then
 * rolls the random cells, shuffles the crate positions and deals the pool onto them. Random
 * choices draw from the caller's generator state, so a seed gives the same result again only while
 * the order of draws stays as it is.
 */
#include "core/maps/crates.hpp"

#include "core/game/rng.hpp"

namespace kestrova::core {

namespace {

// Table order becomes pool order: when a grid has fewer crates than the pool has items, the
// entries at the end of a table are left out first.
constexpr ItemCount kDefault[] = {
    {Item::BombUp, 8}, {Item::FireUp, 8},  {Item::SpeedUp, 5}, {Item::Kick, 3},        {Item::Glove, 2},
    {Item::Pierce, 2}, {Item::Remote, 1},  {Item::FullFire, 1}, {Item::Curse, 3},      {Item::Pickaxe, 1},
    {Item::Helmet, 1}, {Item::Canary, 1},  {Item::Boots, 1},   {Item::BlackPowder, 1},
};
constexpr ItemCount kPaint[] = {
    {Item::BombUp, 8},  {Item::FireUp, 10}, {Item::SpeedUp, 5},  {Item::Kick, 3},   {Item::Glove, 2},
    {Item::Pierce, 2},  {Item::Remote, 1},  {Item::FullFire, 1}, {Item::Roller, 3}, {Item::Curse, 2},
    {Item::Pickaxe, 1}, {Item::Helmet, 1},  {Item::Canary, 1},   {Item::Boots, 1},  {Item::BlackPowder, 1},
};
constexpr ItemCount kGoldRush[] = {
    {Item::BombUp, 6}, {Item::FireUp, 6},  {Item::SpeedUp, 5},  {Item::Kick, 2},   {Item::Glove, 2},
    {Item::Pierce, 1}, {Item::Remote, 1},  {Item::FullFire, 0}, {Item::Curse, 2},  {Item::Pickaxe, 1},
    {Item::Helmet, 1}, {Item::Canary, 1},  {Item::Boots, 1},    {Item::BlackPowder, 1},
};

}  // namespace

// The extern declarations in the header give these const spans external linkage; without them a
// const would be private to its source file.
const std::span<const ItemCount> kDefaultItemTable{kDefault};
const std::span<const ItemCount> kPaintItemTable{kPaint};
const std::span<const ItemCount> kGoldRushItemTable{kGoldRush};

void item_pool_into(std::span<const ItemCount> table, const Rules& rules, std::vector<Item>& pool) {
    pool.clear();
    for (const ItemCount& e : table) {
        // Curses answer to their own switch, so listing Item::Curse in items_off has no effect
        // here.
        const bool allowed = e.item == Item::Curse ? rules.curses : !rules.items_off.contains(e.item);
        if (!allowed) continue;
        const std::uint32_t n = scaled_item_count(rules.items, e.count);
        pool.insert(pool.end(), n, e.item);
    }
}

std::vector<Item> item_pool(std::span<const ItemCount> table, const Rules& rules) {
    std::vector<Item> pool;
    item_pool_into(table, rules, pool);
    return pool;
}

std::vector<Item> drop_bag(std::uint64_t& rng, std::size_t crate_count, const Rules& rules) {
    const std::vector<Item> pool = item_pool(kDefaultItemTable, rules);
    std::vector<Item> bag;
    const std::uint64_t length = pool.size();
    // An empty pool would keep the loop below running for ever, since adding nothing never passes
    // the total.
    if (length == 0) return bag;
    // With a pool of 38 and 1000 crates this is 24 * 1000 * 38 / 3300 = 276. Seven whole copies
    // give 266 items, an eighth would pass the total, and the last 10 come from the shuffled copy.
    const std::uint64_t total = 24 * std::uint64_t{crate_count} * length / 3300;
    while (bag.size() + length <= total) bag.insert(bag.end(), pool.begin(), pool.end());
    std::vector<Item> shuffled = pool;
    shuffle(std::span<Item>(shuffled), rng);
    bag.insert(bag.end(), shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(total - bag.size()));
    return bag;
}

Tile layout_tile(Cell cell) {
    switch (cell.kind) {
        case CellKind::Wall: return wall_tile();
        case CellKind::Crate:
        // These three come out as the same tile as a plain crate, so the live grid alone cannot
        // tell them apart.
        case CellKind::AltExit:
        case CellKind::Key:
        case CellKind::Target: return crate_tile();
        case CellKind::Barrel: return Tile{TileKind::Barrel, 0, 0};
        case CellKind::Crystal: return Tile{TileKind::Crystal, cell.payload, 0};
        case CellKind::Lever: return Tile{TileKind::Lever, 0, 0};
        case CellKind::Prop: return Tile{TileKind::Prop, 0, 0};
        case CellKind::Switch: return Tile{TileKind::Switch, 0, 0};
        case CellKind::Door: return Tile{TileKind::Door, 0, 0};
        case CellKind::Nugget: return gold_tile(1);
        case CellKind::Cart: return Tile{TileKind::Cart, 0, 0};
        // Random lands here as floor too; tiles_from_layout_into then replaces it by its own draw.
        default: return floor_tile();
    }
}

void tiles_from_layout_into(const MapLayout& layout, std::uint32_t crate_percentage, std::uint64_t& rng,
                            std::span<const Item> pool, std::vector<std::size_t>& crates,
                            std::vector<Tile>& tiles) {
    tiles.clear();
    crates.clear();
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const Cell cell = layout.cells[i];
        Tile tile = layout_tile(cell);
        // The draw is made even at 0 or 100 percent, so the percentage does not shift the draws of
        // later cells. At 80, a draw of 0 to 79 gives a crate.
        if (cell.kind == CellKind::Random)
            tile = draw_below(rng, 100) < crate_percentage ? crate_tile() : floor_tile();
        if (tile.kind == TileKind::Crate) crates.push_back(i);
        tiles.push_back(tile);
    }
    // The shuffle has to wait until the list holds both rolled and fixed crates. Dealing stops at
    // the shorter of the two lists: spare crates stay empty, spare items are dropped.
    shuffle(std::span<std::size_t>(crates), rng);
    for (std::size_t k = 0; k < crates.size() && k < pool.size(); ++k) tiles[crates[k]] = crate_with_item(pool[k]);
}

std::vector<Tile> tiles_from_layout(const MapLayout& layout, std::uint32_t crate_percentage,
                                    std::uint64_t& rng, std::span<const Item> pool) {
    std::vector<Tile> tiles;
    tiles.reserve(layout.cells.size());
    std::vector<std::size_t> crates;
    tiles_from_layout_into(layout, crate_percentage, rng, pool, crates, tiles);
    return tiles;
}

}  // namespace kestrova::core
