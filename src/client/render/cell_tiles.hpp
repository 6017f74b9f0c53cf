#pragma once
// Which sprites one cell of the running match shows: its floor, the piece of
// the arena's trick layer on it, the sprite of its live tile and the shadow
// the walls around cast onto it. Pure rules over the match state, shared by
// the per-frame cell pass and the still pictures so a map looks the same in
// both. Nothing here allocates.

#include <array>
#include <cstdint>
#include <optional>

#include "client/render/br_scenery.hpp"
#include "client/sprites/sprite_table.hpp"
#include "core/game/game.hpp"

namespace kestrova::client::render {

using sprites::SpriteId;

// Wrapping integer mix of a cell; variants pick from its low bits or residues.
constexpr std::uint32_t cell_hash(std::int32_t col, std::int32_t row) {
    std::uint32_t h = static_cast<std::uint32_t>(col) * 0x9e3779b1u ^ static_cast<std::uint32_t>(row) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

struct ThemeTiles {
    std::uint8_t themed = 0;  // the theme has its own trick-layer sprites
    SpriteId trick_base = 0;  // first of 44 trick-layer sprites
    SpriteId floor = 0;       // first of four
    SpriteId border_wall = 0; // first of three
    SpriteId wall = 0;
    SpriteId wall_alt = 0;
    SpriteId crate = 0;
    SpriteId crate_alt = 0;
    SpriteId staged = 0;      // first of four stages of a burning crate
    friend bool operator==(const ThemeTiles&, const ThemeTiles&) = default;
};

namespace detail {
constexpr std::array<ThemeTiles, 10> make_theme_tiles() {
    std::array<ThemeTiles, 10> rows{};
    rows[0] = {0, 0, 0, 25, 23, 24, 28, 29, 30};
    for (std::uint32_t t = 0; t < 9; ++t) {
        const SpriteId f = 3706 + 15 * t;
        rows[t + 1] = {1, 4563 + 44 * t, f, f + 4, f + 7, f + 8, f + 9, f + 10, f + 11};
    }
    return rows;
}
}  // namespace detail

// Row 0: no theme; row t + 1: theme t.
inline constexpr std::array<ThemeTiles, 10> THEME_TILES = detail::make_theme_tiles();

// By Item kind.
inline constexpr std::array<SpriteId, 19> ITEM_SPRITES = {41,   42,   43,   44,   45,   46,   47,   48,   49,  50,
                                                          2406, 2407, 2408, 2409, 2410, 2660, 2661, 2662, 2663};

// A gold pile or flying gold of n nuggets.
constexpr SpriteId gold_sprite(std::int32_t n) { return n < 2 ? 88 : n < 5 ? 89 : 90; }

// The theme row of the match's arena (row 0 without theme).
const ThemeTiles& arena_theme_row(const core::Game& game);
// The theme row of a battle-royale cell from the scenery regions.
const ThemeTiles& br_cell_theme(const br_scenery::BrRegions& regions, std::int32_t col, std::int32_t row);

struct TrickPiece {
    SpriteId sprite = 0;
    bool flip_x = false;
    bool flip_y = false;
    bool animated = false;  // its picture moves on with the match's steps (belts, water)
    friend bool operator==(const TrickPiece&, const TrickPiece&) = default;
};

SpriteId floor_tile_variant(const core::Game& game, std::int32_t col, std::int32_t row, const ThemeTiles& theme);
std::optional<TrickPiece> arena_cell_tile(const core::Game& game, std::int32_t col, std::int32_t row,
                                          std::uint8_t themed, SpriteId trick_base);
std::optional<SpriteId> tile_sprite(const core::Game& game, core::Tile tile, std::int32_t col, std::int32_t row);
std::optional<SpriteId> cell_object_sprite(const core::Game& game, const br_scenery::BrRegions* regions,
                                            core::Tile tile, std::int32_t col, std::int32_t row,
                                            const ThemeTiles& theme);
std::optional<SpriteId> cell_shadow_mask(const core::Game& game, std::int32_t col, std::int32_t row);

// Stage 0..3 of a burning crate from its count (36 down to 0).
constexpr std::uint32_t burn_stage(std::uint16_t count) {
    const std::uint32_t left = count > 36 ? 0u : 36u - count;
    const std::uint32_t stage = (left * 57u) >> 9;
    return stage < 3 ? stage : 3;
}

// Rail piece 0..5 from the link bits (1 up, 2 down, 4 left, 8 right).
constexpr std::uint32_t rail_shape(std::uint8_t bits) {
    const bool b1 = bits & 1, b2 = bits & 2, b4 = bits & 4, b8 = bits & 8;
    if (b4) return b8 ? 0 : b1 ? (b2 ? 1 : 3) : b2 ? 5 : 0;
    if (b1) return (bits & 0x0a) == 0x08 ? 2 : 1;
    if (b2) return b8 ? 4 : 1;
    return b8 ? 0 : 1;
}

// The generated world of a battle royale, as opposed to a registered map.
bool br_generated_world(const core::Game& game);
// The timed-cell list of the prop trick: steps left on a cracked prop there.
std::optional<std::uint16_t> cracked_prop_timer(const core::Game& game, std::int32_t col, std::int32_t row);
// Whether the prop trick's rubble set holds the cell.
bool in_rubble(const core::Game& game, std::int32_t col, std::int32_t row);

}  // namespace kestrova::client::render
