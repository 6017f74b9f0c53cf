#pragma once
// What crates hide: the per-mode item tables scaled by the rules, the bag of
// a generated world, and the live grid made from a layout with its crates
// rolled and filled.

#include <cstdint>
#include <span>
#include <vector>

#include "core/game/item.hpp"
#include "core/game/rules.hpp"
#include "core/game/tile.hpp"
#include "core/maps/layout.hpp"

namespace kestrova::core {

struct ItemCount {
    Item item;
    std::uint8_t count;
};

// Classic, deathmatch and battle royale.
extern const std::span<const ItemCount> kDefaultItemTable;
extern const std::span<const ItemCount> kPaintItemTable;
extern const std::span<const ItemCount> kGoldRushItemTable;

// The table's kinds the rules allow, each repeated by its count scaled by
// the rules' item amount, in table order.
std::vector<Item> item_pool(std::span<const ItemCount> table, const Rules& rules);
// The same into `pool`, which keeps its room.
void item_pool_into(std::span<const ItemCount> table, const Rules& rules, std::vector<Item>& pool);

// About 27.6 % of the crates' worth of the default pool: whole copies, then
// the head of one shuffled copy.
std::vector<Item> drop_bag(std::uint64_t& rng, std::size_t crate_count, const Rules& rules);

// The live tile of a layout cell with no draw involved (everything but Random).
Tile layout_tile(Cell cell);

// The live grid of a layout: Random cells become empty crates by the
// percentage (one draw each), then the crates are shuffled and handed the
// pool's items in order.
std::vector<Tile> tiles_from_layout(const MapLayout& layout, std::uint32_t crate_percentage, std::uint64_t& rng,
                                    std::span<const Item> pool);
// The same into `tiles`, with `crates` for the crates' list: both keep their
// room, so that a round laid again on a grid of one size takes nothing from
// the heap.
void tiles_from_layout_into(const MapLayout& layout, std::uint32_t crate_percentage, std::uint64_t& rng,
                            std::span<const Item> pool, std::vector<std::size_t>& crates,
                            std::vector<Tile>& tiles);

}  // namespace kestrova::core
