/*
 * Maps one cell of a match to sprite numbers, layer by layer, where an empty result means that the
 * layer draws nothing of its own. cell_object_sprite asks tile_sprite first for looks that no
 * theme changes, then applies campaign rules, and last the theme's walls, crates, items and gold.
 * Variants come from cell_hash and so stay fixed for a cell, while animations follow total_steps
 * and so stand still when the match does. Several rules compare the live tile with the base layout
 * to tell what has changed since the start.
 */
#include "client/render/cell_tiles.hpp"

#include <variant>

#include "core/game/boss_state.hpp"
#include "core/maps/layout.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/match_theme.hpp"
#include "core/modes/gold_rules.hpp"
#include "core/tricks/britagem.hpp"

namespace kestrova::client::render {

using core::Game;
using core::Tile;
using core::TileKind;

namespace {

// A match can run two tricks, each with its own state. The second state counts only while
// second_trick is set, and the first wins if both hold T.
template <typename T>
const T* trick_state_as(const Game& game) {
    if (const T* first = std::get_if<T>(&game.trick_state)) return first;
    if (game.second_trick) return std::get_if<T>(&game.second_trick_state);
    return nullptr;
}

// 0 or 1, used both as the belt direction and as an offset to the lever's sprite. It is 0 when the
// belt trick is not running.
std::uint8_t belt_switch(const Game& game) {
    const auto* belts = trick_state_as<core::trick_state::Britagem>(game);
    return belts && belts->reversed ? 1 : 0;
}

const core::LevelState* level_in_play(const Game& game) {
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return nullptr;
    // A level state alone is not enough: it must come from a map or have a current level.
    return level->from_map || core::current_level(*level) ? level : nullptr;
}

// The boss kind of the campaign level in play, when it has a boss.
std::optional<core::BossKind> boss_kind(const Game& game) {
    const auto* level = level_in_play(game);
    if (!level || !level->boss) return std::nullopt;
    return level->boss->kind;
}

// Tests the layout's cell, not the live tile. Where the layout has no cell this is false, and so
// is base_open, so the outside counts as closed.
bool base_is(const core::MapLayout& layout, std::int32_t col, std::int32_t row, core::CellKind kind) {
    const auto cell = core::layout_cell(layout, col, row);
    return cell && cell->kind == kind;
}
// The base cell exists and is not a wall.
bool base_open(const core::MapLayout& layout, std::int32_t col, std::int32_t row) {
    const auto cell = core::layout_cell(layout, col, row);
    return cell && cell->kind != core::CellKind::Wall;
}

// Lists the exceptions, so any other kind, including burning crates, casts a shadow.
bool casts_shadow(TileKind kind) {
    return kind != TileKind::Floor && kind != TileKind::ItemTile && kind != TileKind::Gold;
}

bool in_br_rect(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* br = core::mode_as<core::BrState>(game);
    if (!br) return false;
    for (const core::CellRect& r : br->rooms)
        if (r.x <= col && col <= r.x + r.w - 1 && r.y <= row && row <= r.y + r.h - 1) return true;
    return false;
}

}  // namespace

bool br_generated_world(const Game& game) {
    return game.mode == core::Mode::BattleRoyale && !std::holds_alternative<core::map_choice::Custom>(game.map_choice);
}

// The first entry for the cell wins; no entry means that the prop there is not cracked.
std::optional<std::uint16_t> cracked_prop_timer(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* props = trick_state_as<core::trick_state::Escorada>(game);
    if (!props) return std::nullopt;
    for (const core::CrackedProp& p : props->props_hit)
        if (p.column == col && p.row == row) return p.timer;
    return std::nullopt;
}

bool in_rubble(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* props = trick_state_as<core::trick_state::Escorada>(game);
    if (!props || !core::in_grid(game, col, row)) return false;
    const std::size_t index = core::cell_index(game, col, row);
    // The set covers indices 0 to 255 only, so cells further on are never rubble.
    return index <= 255 && props->rubble.test(static_cast<std::uint32_t>(index));
}


const ThemeTiles& arena_theme_row(const Game& game) {
    // The byte cast turns a theme of -1 or 255 into row 0, and the modulo keeps any other value
    // inside the table: theme 3 uses row 4.
    return THEME_TILES[static_cast<std::uint8_t>(core::arena_theme(game) + 1) % THEME_TILES.size()];
}

const ThemeTiles& br_cell_theme(const br_scenery::BrRegions& regions, std::int32_t col, std::int32_t row) {
    const auto side = static_cast<std::int64_t>(regions.width);
    // The region map is square, so the width bounds the rows too. Cells outside it get the plain
    // look.
    if (col < 0 || row < 0 || col >= side || row >= side) return THEME_TILES[0];
    std::uint32_t theme = regions.theme;
    // One theme normally holds for the whole map; this marker means that each cell has its own
    // byte in a row-by-row table.
    if (theme == br_scenery::kRegionsNoTheme) {
        const std::size_t index = static_cast<std::size_t>(row) * regions.width + static_cast<std::size_t>(col);
        if (index >= regions.themes.size()) return THEME_TILES[0];
        theme = regions.themes[index];
    }
    // Region bytes above 8 never occur; they fall back to the plain look.
    return theme <= 8 ? THEME_TILES[theme + 1] : THEME_TILES[0];
}

SpriteId floor_tile_variant(const Game& game, std::int32_t col, std::int32_t row, const ThemeTiles& theme) {
    // Three fixed cells of Gold Rush, columns 6 to 8 of row 6, have a floor of their own: sprite 5
    // in the plain look, or one of the first four trick sprites of a theme.
    if (game.mode == core::Mode::GoldRush && row == 6 && col >= 6 && col <= 8)
        return theme.themed == 0 ? 5 : theme.trick_base + (cell_hash(col, 6) & 3);
    // Rooms in the plain look share one sprite. Themed rooms fall through to the usual variants
    // and are told apart by tint in the cell pass.
    if (theme == THEME_TILES[0] && game.mode == core::Mode::BattleRoyale && in_br_rect(game, col, row)) return 4;
    return theme.floor + (cell_hash(col, row) & 3);
}

std::optional<TrickPiece> arena_cell_tile(const Game& game, std::int32_t col, std::int32_t row, std::uint8_t themed,
                                          SpriteId trick_base) {
    // A generated battle-royale cave has no trick layer.
    if (!core::in_grid(game, col, row) || game.mode == core::Mode::BattleRoyale) return std::nullopt;
    const core::TrickCell cell = core::trick_cell(game, col, row);
    if (cell.tag == core::TrickTag::None) return std::nullopt;
    const std::uint32_t h = cell_hash(col, row);
    // Four belt frames of 8 steps each, a loop of 32 steps.
    const std::uint32_t f = (game.total_steps >> 3) & 3;
    switch (cell.tag) {
        case core::TrickTag::Belt: {
            // The switch state goes into the code, so reversing the belts turns the pieces without
            // a change to the layout.
            const std::uint8_t code = core::trick_cell_code(game, col, row, belt_switch(game) != 0);
            switch (code) {
                // Two strips of four frames serve four directions, the opposite ones by a flip.
                case 0: return TrickPiece{2441 + f, false, true, true};
                case 1: return TrickPiece{2441 + f, false, false, true};
                case 2: return TrickPiece{2437 + f, true, false, true};
                case 3: return TrickPiece{2437 + f, false, false, true};
                default: return std::nullopt;
            }
        }
        case core::TrickTag::Rail: {
            // A themed block holds four variants per piece: six rail shapes fill offsets 0 to 23,
            // this piece 24 to 27, and vents start at 28. Shape 2 with variant 1 is trick_base +
            // 9. The plain look has a single sprite per piece.
            if (cell.second != 0) return TrickPiece{themed == 1 ? trick_base + (h & 3) + 24 : 2451u};
            const std::uint32_t shape = rail_shape(cell.first);
            return TrickPiece{themed == 1 ? trick_base + (h & 3) + 4 * shape : 2445 + shape};
        }
        // Two frames of 48 steps each. The hash shifts each cell by up to 63 steps so that the
        // water does not change all at once.
        case core::TrickTag::Water: return TrickPiece{2452 + ((((h & 63) + game.total_steps) / 48) & 1), false, false, true};
        case core::TrickTag::Vent: {
            const std::uint32_t v = cell.second;
            return TrickPiece{themed == 1 ? trick_base + (h & 3) + 4 * v + 28 : 2454 + v};
        }
        case core::TrickTag::Cage: return TrickPiece{2458};
        default: return std::nullopt;
    }
}

std::optional<SpriteId> tile_sprite(const Game& game, Tile tile, std::int32_t col, std::int32_t row) {
    const std::uint32_t step = game.total_steps;
    const auto boss = boss_kind(game);
    const auto timer = cracked_prop_timer(game, col, row);
    // This boss swaps barrels and props for two-frame sprites of 16 steps each. A cell with a
    // cracked timer keeps the normal look, so its warning stages stay visible.
    if (boss == core::BossKind::MaeKelmita && !timer) {
        const std::uint32_t b = (step >> 4) & 1;
        if (tile.kind == TileKind::Barrel) return 4543 + b;
        if (tile.kind == TileKind::Prop) return 4549 + b;
    }
    switch (tile.kind) {
        case TileKind::Crate:
        case TileKind::BurningEmpty:
        case TileKind::BurningItem:
        case TileKind::BurningGold:
        case TileKind::BurningGold2:
            // Outside the rubble these kinds are left to cell_object_sprite, which knows the
            // level's targets and the theme.
            if (!in_rubble(game, col, row)) return std::nullopt;
            if (boss == core::BossKind::CupimRei)
                return 4232 + static_cast<std::uint32_t>(3 * row + 7 * col) % 3;
            return 2431;
        case TileKind::Barrel: return 2418;
        case TileKind::Crystal: {
            // The flame pass skips crystals, so this lit sprite is the only sign of fire on them.
            // The grid test guards the flame index.
            const bool lit = core::in_grid(game, col, row) && game.flames[core::cell_index(game, col, row)].timer != 0;
            if (tile.data & 1) return lit ? 2424 : 2422;
            return lit ? 2423 : 2421;
        }
        case TileKind::Lever: return 2425 + belt_switch(game);
        case TileKind::Prop: {
            // The last 30 steps return to the uncracked sprite, and the cell pass shows them by
            // shaking and darkening it.
            if (!timer || *timer <= 30) return 2427;
            // Each stage lasts 12 steps: a timer of 66 gives 2428, 54 gives 2429, and 42 down to
            // 31 gives 2430.
            const std::uint32_t stage = static_cast<std::uint16_t>(66 - *timer) / 12u;
            return 2428 + (stage < 2 ? stage : 2);
        }
        default: return std::nullopt;
    }
}

std::optional<SpriteId> cell_object_sprite(const Game& game, const br_scenery::BrRegions* regions, Tile tile,
                                            std::int32_t col, std::int32_t row, const ThemeTiles& theme) {
    // Must run first: rubble and boss looks take precedence over targets and themes.
    if (auto s = tile_sprite(game, tile, col, row)) return s;
    const std::uint32_t step = game.total_steps;
    const std::uint32_t h = cell_hash(col, row);
    const bool staged = core::is_burning(tile.kind);
    if (game.mode == core::Mode::Campaign) {
        const core::MapLayout& layout = core::trick_grid(game);
        // The switch and door loops use this pointer unchecked, so a campaign match must hold a
        // LevelState.
        const auto* level = core::mode_as<core::LevelState>(game);
        const bool target = base_is(layout, col, row, core::CellKind::Target);
        // A live floor over a base door is a door that has opened. Its sprites, 2681 and 2687, are
        // the last stages of the two opening strips below, so the picture does not jump when the
        // tile changes.
        if (tile.kind == TileKind::Floor && base_is(layout, col, row, core::CellKind::Door)) {
            const bool left_shut = !base_open(layout, col - 1, row);
            const bool right_shut = !base_open(layout, col + 1, row);
            return left_shut || right_shut ? 2681u : 2687u;
        }
        if (tile.kind == TileKind::Crate && target) return 2774 + ((step / 40) & 1);
        if (staged && target) return 2776 + burn_stage(tile.count);
        if (tile.kind == TileKind::Switch) {
            const bool on = tile.data & 1;
            for (const core::LevelSwitch& s : level->switches) {
                if (s.column != col || s.row != row) continue;
                // Counts 0 to 4 as glow falls from 16 to 0. A switch that is on climbs from 2671
                // to 2675, and one that is off runs the same sprites backwards.
                const std::uint32_t d = (s.glow >= 16 ? 0u : 16u - s.glow) >> 2;
                if (!on) return 2671 + (4 - d);
                // While its timer runs below 180, a lit switch shows 2674 for 8 of every 16 steps
                // as a blink.
                if (s.timer >= 1 && s.timer <= 179 && (step & 8) == 0) return 2674;
                return 2671 + d;
            }
            // A switch without a record rests at the end sprite of its state.
            return on ? 2675u : 2671u;
        }
        if (tile.kind == TileKind::Door) {
            std::uint32_t stage = 0;
            for (const core::DoorOpening& d : level->doors)
                if (d.door_col == col && d.door_row == row) {
                    // Nothing moves until the delay is over, then a stage passes every 6 counts up
                    // to 5: count 20 with delay 5 gives 15 / 6 = 2.
                    const std::uint32_t gap = d.count > d.delay ? d.count - d.delay : 0u;
                    stage = gap / 6 < 5 ? gap / 6 : 5;
                }
            // With both side neighbours open the door uses the second strip; the opened door above
            // makes the same choice.
            return base_open(layout, col - 1, row) && base_open(layout, col + 1, row) ? 2682 + stage : 2676 + stage;
        }
    }
    if (staged) return theme.staged + burn_stage(tile.count);
    switch (tile.kind) {
        case TileKind::Wall: {
            // The outer ring has its own three variants and ignores the rules for inner walls.
            if (col == 0 || row == 0 || col == game.width - 1 || row == game.height - 1)
                return theme.border_wall + h % 3;
            const SpriteId plain = h % 5 == 0 ? theme.wall_alt : theme.wall;
            const bool odd = (col & 1) || (row & 1);
            if (game.mode == core::Mode::BattleRoyale) {
                if (!br_generated_world(game)) return plain;
                // Without region data, walls with an odd column or row are taken as built and the
                // rest as plain.
                if (!regions) return odd ? 34u : plain;
                const auto side = static_cast<std::int64_t>(regions->width);
                const std::size_t index =
                    static_cast<std::size_t>(row) * regions->width + static_cast<std::size_t>(col);
                // In a generated world the rock map decides alone, whatever the parity; cells
                // beyond it count as not rock.
                const bool rock = col < side && row < side && index < regions->rock.size() && regions->rock[index];
                return rock ? plain : 34u;
            }
            // A wall where the base layout is open was added during play and gets sprite 34, but
            // only if its column or row is odd.
            return odd && base_open(core::trick_grid(game), col, row) ? 34u : plain;
        }
        case TileKind::Crate:
            if (tile.data == core::kCrateGold2) return 35 + ((step / 24) & 1);
            return (h & 3) == 0 ? theme.crate_alt : theme.crate;
        // An item number beyond the table falls back to the first sprite.
        case TileKind::ItemTile: return tile.data < ITEM_SPRITES.size() ? ITEM_SPRITES[tile.data] : ITEM_SPRITES[0];
        case TileKind::Gold: return gold_sprite(tile.data);
        case TileKind::Cart: {
            const std::int32_t g = core::gold_total(game);
            // The cart fills in four steps: 0, 1 to 9, 10 to 24, and 25 or more.
            return g <= 0 ? 37u : g < 10 ? 38u : g < 25 ? 39u : 40u;
        }
        default: return std::nullopt;
    }
}

std::optional<SpriteId> cell_shadow_mask(const Game& game, std::int32_t col, std::int32_t row) {
    if (!core::in_grid(game, col, row)) return std::nullopt;
    const auto shades = [&](std::int32_t c, std::int32_t r) {
        // Cells outside the grid count as casting, so the first row and column are shaded as if a
        // wall stood beyond them.
        return !core::in_grid(game, c, r) || casts_shadow(game.tiles[core::cell_index(game, c, r)].kind);
    };
    // A cell that casts a shadow receives none.
    if (shades(col, row)) return std::nullopt;
    // Left, upper and upper-left neighbours give bits 1, 2 and 4. Left and upper-left make 5,
    // which is sprite 15.
    const std::uint32_t mask = (shades(col - 1, row) ? 1u : 0u) | (shades(col, row - 1) ? 2u : 0u) |
                               (shades(col - 1, row - 1) ? 4u : 0u);
    if (mask == 0) return std::nullopt;
    return 10 + mask;
}

}  // namespace kestrova::client::render
