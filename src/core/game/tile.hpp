#pragma once
// One live cell of the match grid, four bytes: what stands on the cell, a
// kind-specific byte and a kind-specific count.

#include <cstdint>

#include "core/game/item.hpp"

namespace kestrova::core {

enum class TileKind : std::int8_t {
    BurningEmpty = -1,  // a burning crate that leaves nothing; count = steps left
    BurningItem = 0,    // leaves the Item in data
    BurningGold = 1,    // leaves a gold pile of data nuggets
    BurningGold2 = 2,   // as BurningGold (crate content byte 2)
    Floor = 3,
    Wall = 4,  // also what lies outside the grid
    Crate = 5,
    ItemTile = 7,  // an item lying on the floor; data = Item
    Gold = 8,      // a gold pile; data = nuggets, 1 to 9
    Cart = 9,      // the mine cart where gold is banked
    Barrel = 10,
    Crystal = 11,  // data bit 0: 0 rising, 1 falling
    Lever = 12,
    Prop = 13,
    Switch = 14,  // data 1 when on
    Door = 15,
};

// Crate content bytes (Tile::data of a Crate); the low byte of count then
// holds the item kind or the gold count.
inline constexpr std::uint8_t kCrateEmpty = 255;
inline constexpr std::uint8_t kCrateItem = 0;
inline constexpr std::uint8_t kCrateGold = 1;
inline constexpr std::uint8_t kCrateGold2 = 2;

inline constexpr std::uint16_t kCrateBurnSteps = 36;
inline constexpr std::uint8_t kGoldPileMax = 9;

struct Tile {
    TileKind kind = TileKind::Floor;
    std::uint8_t data = 0;
    std::uint16_t count = 0;

    friend bool operator==(const Tile&, const Tile&) = default;
};
static_assert(sizeof(Tile) == 4);

constexpr Tile floor_tile() { return Tile{TileKind::Floor, 0, 0}; }
constexpr Tile wall_tile() { return Tile{TileKind::Wall, 0, 0}; }
constexpr Tile crate_tile() { return Tile{TileKind::Crate, kCrateEmpty, 0}; }
constexpr Tile crate_with_item(Item item) { return Tile{TileKind::Crate, kCrateItem, static_cast<std::uint16_t>(item)}; }
constexpr Tile crate_with_gold(std::uint8_t nuggets) { return Tile{TileKind::Crate, kCrateGold, nuggets}; }
constexpr Tile item_tile(Item item) { return Tile{TileKind::ItemTile, static_cast<std::uint8_t>(item), 0}; }
constexpr Tile gold_tile(std::uint8_t nuggets) { return Tile{TileKind::Gold, nuggets, 0}; }

constexpr bool is_burning(TileKind kind) { return static_cast<std::int8_t>(kind) <= 2; }

// A burning crate keeps its content: kind = the content byte, data = the item
// or gold count, counting down from 36.
constexpr Tile burning_crate(Tile crate) {
    const auto content = static_cast<std::int8_t>(crate.data == kCrateEmpty ? -1 : crate.data);
    return Tile{static_cast<TileKind>(content), static_cast<std::uint8_t>(crate.count & 0xFF), kCrateBurnSteps};
}

// A key of a key level lies on the tile, in its crate or in its burning crate.
constexpr bool holds_key(Tile t) {
    const auto key = static_cast<std::uint8_t>(Item::Key);
    return (t.kind == TileKind::ItemTile && t.data == key) || (t.kind == TileKind::BurningItem && t.data == key) ||
           (t.kind == TileKind::Crate && t.data == kCrateItem && (t.count & 0xFF) == key);
}

// A miner may stand on floor, a lying item or a gold pile.
constexpr bool passable_for_miner(TileKind kind) {
    return kind == TileKind::Floor || kind == TileKind::ItemTile || kind == TileKind::Gold;
}

}  // namespace kestrova::core
