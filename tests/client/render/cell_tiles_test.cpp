/*
 * Checks the rules that pick a sprite for each arena cell: floor variant, shadow piece, object on
 * top, trick layer and flame, plus the small motion curves for items and falling walls. Most tests
 * take an emptied arena from open_arena(), set a few tiles, flames or mode values, and compare the
 * returned sprite number. Variants come from cell_hash, so expected values are either fixed
 * numbers or worked out from the same hash. An empty optional means that nothing is drawn in that
 * layer.
 */
#include <gtest/gtest.h>

#include "client/render/cell_pass.hpp"
#include "client/render/cell_tiles.hpp"
#include "core/arena/setup.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/tricks/britagem.hpp"

#include <cmath>

namespace core = kestrova::core;
namespace render = kestrova::client::render;
namespace br_scenery = kestrova::client::br_scenery;
using render::SpriteId;

namespace {

// The map and the 7 given to new_match are fixed, so the expected sprites do not depend on a
// random layout.
core::Game tiles_match(core::Trick trick, core::Mode mode = core::Mode::Classic) {
    core::MatchSetup setup;
    setup.map = core::map_choice::Fixed{trick};
    setup.mode = mode;
    setup.players = 2;
    return core::new_match(setup, 7);
}

// Every tile floor, so each case sets only the cells it is about.
core::Game open_arena(core::Mode mode = core::Mode::Classic) {
    // Only the live tiles and flames are cleared. The mode state stays, which lets tests fetch
    // GoldRushState or BrState from the result.
    core::Game game = tiles_match(core::Trick::Galeria, mode);
    for (auto& t : game.tiles) t = core::floor_tile();
    for (auto& f : game.flames) f = {};
    return game;
}

// Passes no battle royale regions, so walls are judged by the arena's own layout. The tile is read
// from the game, so callers must set it first.
std::optional<SpriteId> overlay(const core::Game& game, std::int32_t col, std::int32_t row) {
    return render::cell_object_sprite(game, nullptr, game.tiles[core::cell_index(game, col, row)], col, row,
                                       render::arena_theme_row(game));
}

}  // namespace

TEST(RenderCellTiles, HashAndTablesHoldTheirFixedValues) {
    // Floor, wall and crate variants all derive from this hash, so a change to it would redraw
    // every arena. Column and row are not interchangeable, as (1, 0) and (0, 1) show, and negative
    // coordinates are valid input.
    EXPECT_EQ(render::cell_hash(0, 0), 0u);
    EXPECT_EQ(render::cell_hash(1, 0), 3356328931u);
    EXPECT_EQ(render::cell_hash(0, 1), 4131033727u);
    EXPECT_EQ(render::cell_hash(-1, 3), 523393475u);
    EXPECT_EQ(render::THEME_TILES[0], (render::ThemeTiles{0, 0, 0, 25, 23, 24, 28, 29, 30}));
    EXPECT_EQ(render::THEME_TILES[1], (render::ThemeTiles{1, 4563, 3706, 3710, 3713, 3714, 3715, 3716, 3717}));
    EXPECT_EQ(render::THEME_TILES[9].floor, 3826u);
    EXPECT_EQ(render::THEME_TILES[9].trick_base, 4915u);
    EXPECT_EQ(render::ITEM_SPRITES[static_cast<int>(core::Item::Key)], 2663u);
    EXPECT_EQ(render::ITEM_SPRITES[static_cast<int>(core::Item::Pickaxe)], 2406u);
    // The pairs sit on the edges of the three pile sizes: up to 1, 2 to 4, and 5 or more.
    for (auto [n, sprite] : {std::pair{0, 88u}, {1, 88u}, {2, 89u}, {4, 89u}, {5, 90u}, {9, 90u}})
        EXPECT_EQ(render::gold_sprite(n), sprite) << n;
}

TEST(RenderCellTiles, FloorVariantsBankRowAndBattleRoyaleRooms) {
    const core::Game classic = open_arena();
    const auto& plain = render::THEME_TILES[0];
    EXPECT_EQ(render::floor_tile_variant(classic, 0, 0, plain), 0u);
    // The low two bits of the hash pick one of four floors: 3356328931 & 3 is 3, giving 0 + 3 here
    // and 3706 + 3 = 3709 for theme 1.
    EXPECT_EQ(render::floor_tile_variant(classic, 1, 0, plain), 3u);
    EXPECT_EQ(render::floor_tile_variant(classic, 1, 0, render::THEME_TILES[1]), 3709u);

    const core::Game gold = open_arena(core::Mode::GoldRush);
    // The bank row is the three cells around the middle of the 15 by 13 arena. The plain theme has
    // one fixed sprite for it, while a themed arena picks one of four by hash.
    for (std::int32_t col : {6, 7, 8}) {
        EXPECT_EQ(render::floor_tile_variant(gold, col, 6, plain), 5u) << col;
        EXPECT_EQ(render::floor_tile_variant(gold, col, 6, render::THEME_TILES[2]),
                  4563u + 44 + (render::cell_hash(col, 6) & 3))
            << col;
    }
    // Column 5 lies just outside the row, so it falls back to the hashed floors 0 to 3.
    EXPECT_NE(render::floor_tile_variant(gold, 5, 6, plain), 5u);

    core::Game br = open_arena(core::Mode::BattleRoyale);
    // The room covers columns 2 to 3 and rows 3 to 4, so (3, 4) is its last cell and (4, 4) is the
    // first one past it.
    std::get<core::BrState>(br.mode_state).rooms = {core::CellRect{2, 3, 2, 2}};
    EXPECT_EQ(render::floor_tile_variant(br, 3, 4, plain), 4u);
    EXPECT_EQ(render::floor_tile_variant(br, 4, 4, plain), render::cell_hash(4, 4) & 3);
    // A themed region marks rooms by tint, not by sprite.
    EXPECT_EQ(render::floor_tile_variant(br, 3, 4, render::THEME_TILES[3]),
              render::THEME_TILES[3].floor + (render::cell_hash(3, 4) & 3));
}

TEST(RenderCellTiles, ShadowPiecesFollowTheNeighbouringCasters) {
    core::Game game = open_arena();
    using core::TileKind;
    struct Case {
        bool left, up, up_left;
        std::optional<SpriteId> shadow;
    };
    // The sprite is 10 plus a mask in which left counts 1, up 2 and up-left 4. All three together
    // give 10 + 7 = 17.
    const Case cases[] = {
        {false, false, false, std::nullopt}, {true, false, false, 11}, {false, true, false, 12},
        {true, true, false, 13},             {false, false, true, 14}, {true, true, true, 17},
    };
    for (const Case& c : cases) {
        // Clears the casters of the previous case, which would otherwise add to this one's mask.
        game.tiles.assign(game.tiles.size(), core::floor_tile());
        if (c.left) set_tile(game, 4, 5, core::wall_tile());
        if (c.up) set_tile(game, 5, 4, core::crate_tile());
        if (c.up_left) set_tile(game, 4, 4, core::Tile{TileKind::Cart});
        EXPECT_EQ(render::cell_shadow_mask(game, 5, 5), c.shadow) << c.left << c.up << c.up_left;
    }
    // Items and gold cast none; the grid's edge counts as rock; casters get none.
    set_tile(game, 4, 5, core::item_tile(core::Item::Kick));
    set_tile(game, 5, 4, core::gold_tile(3));
    set_tile(game, 4, 4, core::floor_tile());
    EXPECT_EQ(render::cell_shadow_mask(game, 5, 5), std::nullopt);
    // All three neighbours of the corner cell lie off the grid, so it gets the full mask of 7.
    EXPECT_EQ(render::cell_shadow_mask(game, 0, 0), std::optional<SpriteId>{17});
    EXPECT_EQ(render::cell_shadow_mask(game, 5, 4), std::optional<SpriteId>{});  // gold: no caster, no neighbours
    set_tile(game, 6, 6, core::wall_tile());
    EXPECT_EQ(render::cell_shadow_mask(game, 6, 6), std::nullopt);
    // A cell that is itself off the grid gets no shadow, unlike a neighbour that is off the grid.
    EXPECT_EQ(render::cell_shadow_mask(game, -1, 0), std::nullopt);
}

TEST(RenderCellTiles, LiveTileSprites) {
    using core::TileKind;
    core::Game game = open_arena();
    struct Case {
        std::int32_t col, row;
        core::Tile tile;
        std::uint32_t step;
        std::optional<SpriteId> sprite;
    };
    // One crate in four uses the alternate sprite, chosen when the low two hash bits are zero.
    const std::uint32_t h35 = render::cell_hash(3, 5);
    // The crate with kCrateGold2 shows 35, 36 and 35 at steps 0, 24 and 48, which fits a swap
    // every 24 steps. Burning tiles go by their remaining timer, from 30 at 36 steps left to 33 at
    // 9.
    const Case cases[] = {
        {3, 5, core::floor_tile(), 0, std::nullopt},
        {3, 5, core::item_tile(core::Item::Remote), 0, 47},
        {3, 5, core::gold_tile(3), 0, 89},
        {3, 5, core::crate_with_gold(2), 0, (h35 & 3) == 0 ? 29u : 28u},
        {3, 5, core::Tile{TileKind::Crate, core::kCrateGold2, 4}, 0, 35},
        {3, 5, core::Tile{TileKind::Crate, core::kCrateGold2, 4}, 24, 36},
        {3, 5, core::Tile{TileKind::Crate, core::kCrateGold2, 4}, 48, 35},
        {3, 5, core::Tile{TileKind::BurningItem, 2, 36}, 0, 30},
        {3, 5, core::Tile{TileKind::BurningEmpty, 0, 19}, 0, 31},
        {3, 5, core::Tile{TileKind::BurningGold, 1, 10}, 0, 32},
        {3, 5, core::Tile{TileKind::BurningGold2, 1, 9}, 0, 33},
        {3, 5, core::Tile{TileKind::Barrel}, 0, 2418},
        {3, 5, core::Tile{TileKind::Lever}, 0, 2425},
        {3, 5, core::Tile{TileKind::Prop}, 0, 2427},
        {3, 5, core::Tile{TileKind::Cart}, 0, 37},
        // Border walls keep their border pieces; inner walls pick by hash.
        {0, 5, core::wall_tile(), 0, 25 + render::cell_hash(0, 5) % 3},
        {14, 12, core::wall_tile(), 0, 25 + render::cell_hash(14, 12) % 3},
        {2, 2, core::wall_tile(), 0, render::cell_hash(2, 2) % 5 == 0 ? 24u : 23u},
    };
    for (const Case& c : cases) {
        // Cases share one game and mostly one cell, so each overwrites the tile left by the one
        // before.
        set_tile(game, c.col, c.row, c.tile);
        game.total_steps = c.step;
        EXPECT_EQ(overlay(game, c.col, c.row), c.sprite)
            << c.col << "," << c.row << " kind " << int(c.tile.kind) << " step " << c.step;
    }
}

TEST(RenderCellTiles, InnerWallOnAnOpenBaseCellIsADroppedBlock) {
    // This needs the real map, because the rule compares the live wall with the map's base cell.
    // The loops skip the border, which has its own wall pieces.
    core::Game game = tiles_match(core::Trick::Galeria);
    const core::MapLayout& layout = core::trick_grid(game);
    // Find an odd cell whose base cell is open: a wall there was dropped.
    for (std::int32_t row = 1; row < game.height - 1; ++row)
        for (std::int32_t col = 1; col < game.width - 1; ++col) {
            const auto base = core::layout_cell(layout, col, row);
            // Walls from earlier passes stay in place. They do not disturb later cells, since the
            // rule reads the base layout and not the live neighbours.
            set_tile(game, col, row, core::wall_tile());
            const bool odd = (col & 1) || (row & 1);
            // All three parts are needed: an even-even cell is a pillar position, a missing base
            // cell proves nothing, and a base wall was there from the start.
            const bool dropped = odd && base && base->kind != core::CellKind::Wall;
            const SpriteId plain = render::cell_hash(col, row) % 5 == 0 ? 24 : 23;
            EXPECT_EQ(overlay(game, col, row), dropped ? 34u : plain) << col << "," << row;
        }
}

TEST(RenderCellTiles, GoldBankFillsWithBankedGold) {
    core::Game game = open_arena(core::Mode::GoldRush);
    set_tile(game, 7, 6, core::Tile{core::TileKind::Cart});
    // The sprite changes on reaching 10 and again on reaching 25, so 9 and 24 still show the stage
    // below.
    for (auto [banked, sprite] : {std::pair{0, 37u}, {9, 38u}, {10, 39u}, {24, 39u}, {25, 40u}}) {
        std::get<core::GoldRushState>(game.mode_state).banked = {banked, 0, 0, 0};
        EXPECT_EQ(overlay(game, 7, 6), std::optional<SpriteId>{sprite}) << banked;
    }
}

TEST(RenderCellTiles, MirrorsLightExactlyWhileFireBurnsOnThem) {
    core::Game game = open_arena();
    for (std::uint8_t slant : {0, 1}) {
        set_tile(game, 4, 4, core::Tile{core::TileKind::Crystal, slant, 0});
        // The flame set at the end of the previous slant's pass is still there, so it must be
        // cleared before the unlit check.
        game.flames[core::cell_index(game, 4, 4)].timer = 0;
        // The slant adds 1 and fire adds 2: slant 1 with a burning flame gives 2421 + 1 + 2 =
        // 2424.
        EXPECT_EQ(overlay(game, 4, 4), slant ? 2422u : 2421u);
        game.flames[core::cell_index(game, 4, 4)].timer = 5;
        EXPECT_EQ(overlay(game, 4, 4), slant ? 2424u : 2423u);
    }
}

TEST(RenderCellTiles, CrackedPropsCountDownThroughTheirStages) {
    core::Game game = open_arena();
    // The arena was built for another trick. Without this state the std::get calls below would
    // throw.
    game.trick_state = core::trick_state::Escorada{};
    set_tile(game, 4, 4, core::Tile{core::TileKind::Prop});
    // From 66 downward each stage lasts 12 steps: 66 to 55, 54 to 43 and 42 to 31. From 30 on the
    // prop shows 2427 again, the same sprite as an uncracked one. A timer above 66 gives the third
    // stage.
    for (auto [timer, sprite] : {std::pair{66, 2428u}, {67, 2430u}, {60, 2428u}, {54, 2429u}, {43, 2429u},
                                 {42, 2430u}, {31, 2430u}, {30, 2427u}, {1, 2427u}}) {
        std::get<core::trick_state::Escorada>(game.trick_state).props_hit = {
            core::CrackedProp{4, 4, static_cast<std::uint16_t>(timer), 0}};
        EXPECT_EQ(overlay(game, 4, 4), std::optional<SpriteId>{sprite}) << timer;
    }
    // Rubble over a crate shows the debris sprite.
    auto& props = std::get<core::trick_state::Escorada>(game.trick_state);
    set_tile(game, 2, 1, core::crate_tile());
    // Rubble is a set of bits keyed by flat cell index, not by column and row.
    props.rubble.set(static_cast<std::uint32_t>(core::cell_index(game, 2, 1)));
    EXPECT_EQ(overlay(game, 2, 1), std::optional<SpriteId>{2431});
}

TEST(RenderCellTiles, TrickLayerPieces) {
    // Bits 1 and 2 lie on one axis and 4 and 8 on the other. Shapes 1 and 0 are the straights
    // along them, and 2 to 5 are the corners. No bits at all, or the three-way 4 | 1 | 2, falls
    // back to straight shape 1.
    for (auto [bits, shape] : {std::pair{0, 1u}, {1, 1u}, {1 | 8, 2u}, {1 | 2, 1u}, {2 | 8, 4u}, {2, 1u}, {8, 0u},
                               {4 | 8, 0u}, {4 | 1 | 2, 1u}, {4 | 1, 3u}, {4 | 2, 5u}, {4, 0u}})
        EXPECT_EQ(render::rail_shape(static_cast<std::uint8_t>(bits)), shape) << bits;

    // Belts: four frames of eight steps, by direction.
    core::Game belts = tiles_match(core::Trick::Britagem);
    int seen = 0;
    for (std::int32_t row = 0; row < belts.height; ++row)
        for (std::int32_t col = 0; col < belts.width; ++col) {
            const core::TrickCell cell = core::trick_cell(belts, col, row);
            if (cell.tag != core::TrickTag::Belt) continue;
            // The steps give frames 0, 1, 2, 3 and then 0 again, so 32 checks that the cycle
            // wraps.
            for (std::uint32_t step : {0u, 8u, 16u, 24u, 32u}) {
                belts.total_steps = step;
                const auto piece = render::arena_cell_tile(belts, col, row, 0, 0);
                const std::uint8_t code = core::trick_cell_code(belts, col, row, false);
                // Code 255 marks a belt cell with no piece to draw, so it is left out of the
                // count.
                if (code == 255) {
                    EXPECT_FALSE(piece);
                    continue;
                }
                ASSERT_TRUE(piece) << col << "," << row;
                const std::uint32_t f = (step >> 3) & 3;
                // Two strips serve four directions: codes 0 and 1 share the one at 2441 and the
                // others the one at 2437, with a flip telling each pair apart.
                const SpriteId first = code <= 1 ? 2441 : 2437;
                EXPECT_EQ(piece->sprite, first + f);
                EXPECT_EQ(piece->flip_y, code == 0);
                EXPECT_EQ(piece->flip_x, code == 2);
                ++seen;
            }
        }
    // Without this the test would also pass on a map where no belt was ever compared.
    EXPECT_GT(seen, 0);
    // A plain arena and battle royale have no trick layer.
    EXPECT_FALSE(render::arena_cell_tile(open_arena(), 3, 3, 0, 0));
}

TEST(RenderCellTiles, BattleRoyaleWallsAndThemes) {
    core::Game game = open_arena(core::Mode::BattleRoyale);
    br_scenery::BrRegions regions;
    regions.width = 15;
    regions.theme = br_scenery::kRegionsNoTheme;
    regions.themes.assign(15 * 15, 2);
    regions.themes[3 * 15 + 4] = 7;
    regions.rock.assign(15 * 13, 0);
    regions.rock[3 * 15 + 3] = 1;
    // Region themes count from 0 while row 0 of the table is the plain theme, so region theme 7
    // reads row 8 and region theme 2 reads row 3.
    EXPECT_EQ(render::br_cell_theme(regions, 4, 3), render::THEME_TILES[8]);
    EXPECT_EQ(render::br_cell_theme(regions, 5, 3), render::THEME_TILES[3]);
    // The column needs its own check: 3 * 15 + 15 is still a valid flat index, but it belongs to
    // the first cell of row 4.
    EXPECT_EQ(render::br_cell_theme(regions, 15, 3), render::THEME_TILES[0]);
    EXPECT_EQ(render::br_cell_theme(regions, -1, 3), render::THEME_TILES[0]);
    // A theme set for the whole world overrides the per-cell list, which still holds 7 for this
    // cell.
    regions.theme = 5;
    EXPECT_EQ(render::br_cell_theme(regions, 4, 3), render::THEME_TILES[6]);

    const auto& theme = render::THEME_TILES[3];
    set_tile(game, 3, 3, core::wall_tile());
    set_tile(game, 4, 3, core::wall_tile());
    const std::uint32_t h = render::cell_hash(3, 3);
    const SpriteId rock = h % 5 == 0 ? theme.wall_alt : theme.wall;
    // Cell (3, 3) is off the pillar lattice, so only its rock entry of 1 makes it natural rock.
    // Its neighbour has 0 and is drawn as a dropped block.
    EXPECT_EQ(render::cell_object_sprite(game, &regions, core::wall_tile(), 3, 3, theme), rock);
    EXPECT_EQ(render::cell_object_sprite(game, &regions, core::wall_tile(), 4, 3, theme), 34u);
    // Without regions the pillar lattice decides.
    EXPECT_EQ(render::cell_object_sprite(game, nullptr, core::wall_tile(), 3, 3, theme), 34u);
    EXPECT_EQ(render::cell_object_sprite(game, nullptr, core::wall_tile(), 4, 4, theme),
              render::cell_hash(4, 4) % 5 == 0 ? theme.wall_alt : theme.wall);
}

TEST(RenderCellPass, FlameSpritesByShapeAndTimer) {
    struct Case {
        std::uint8_t bits;
        std::uint16_t timer;
        bool powder;
        SpriteId sprite;
    };
    // Each fade stage holds the same seven shapes, so the centre flame moves from 60 to 67, 74 or
    // 81, in steps of 7. Unusual bit sets have a fallback: 1 | 4 draws as the centre and 0 draws
    // like 4. Powder flames go back and forth in the middle: 67 at 50, 74 at 47 and 42, then 67
    // again at 36.
    const Case cases[] = {
        {16, 32, false, 60},      {1 | 2, 32, false, 62}, {4 | 8, 32, false, 61}, {1, 32, false, 64},
        {2, 32, false, 63},       {8, 32, false, 65},     {4, 32, false, 66},     {0, 32, false, 66},
        {1 | 4, 32, false, 60},   {16, 29, false, 60},    {16, 28, false, 74},    {16, 26, false, 67},
        {16, 8, false, 81},       {16, 78, true, 60},     {16, 50, true, 67},     {16, 47, true, 74},     {16, 36, true, 67},
        {16, 42, true, 74},       {16, 8, true, 81},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render::flame_sprite(c.bits, c.timer, c.powder), c.sprite)
            << int(c.bits) << " t " << c.timer << " powder " << c.powder;
}

TEST(RenderCellPass, PopInWallDropAndWindow) {
    // Pop-in starts tiny, overshoots above 1 and settles at 1 with the bob.
    const auto start = render::item_lift(2, 3, 10.0f, 10.0f);
    EXPECT_FLOAT_EQ(start.scale, 0.05f);
    float peak = 0;
    // Samples the first 0.3 of the item's age in steps of 0.01, since the overshoot lies between
    // the tiny start and the settled size.
    for (int i = 0; i <= 30; ++i) peak = std::max(peak, render::item_lift(2, 3, 10.0f + 0.01f * i, 10.0f).scale);
    EXPECT_GT(peak, 1.0f);
    const auto settled = render::item_lift(2, 3, 11.0f, 10.0f);
    EXPECT_FLOAT_EQ(settled.scale, 1.0f);
    // A settled item keeps bobbing between 6 and 8, so only a range can be checked.
    EXPECT_GE(settled.lift, 6.0f);
    EXPECT_LE(settled.lift, 8.0f);
    const auto hop = render::item_lift(2, 3, 10.15f, 10.0f);
    // The hop adds at least 8 to the bob's lowest value of 6, so the result holds wherever the bob
    // happens to be.
    EXPECT_GE(hop.lift, 6.0f + 8.0f);

    EXPECT_FLOAT_EQ(render::wall_drop_lift(5.0f, 5.0f), 90.0f);
    EXPECT_FLOAT_EQ(render::wall_drop_lift(5.22f, 5.0f), 0.0f);
    // Long after landing the lift stays at 0 instead of running on below the floor.
    EXPECT_FLOAT_EQ(render::wall_drop_lift(9.0f, 5.0f), 0.0f);

    EXPECT_EQ(render::first_visible_cell(0.0f), 0);
    EXPECT_EQ(render::first_visible_cell(15.9f), 0);
    EXPECT_EQ(render::first_visible_cell(16.0f), 1);
    // Cells are 16 units wide and the result rounds down. Plain truncation would give 0 here and
    // miss the partly visible cell at the left or top edge.
    EXPECT_EQ(render::first_visible_cell(-0.5f), -1);
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so both need a
    // set answer: 0 for NaN and the largest int32 for a huge value.
    EXPECT_EQ(render::first_visible_cell(std::nanf("")), 0);
    EXPECT_EQ(render::first_visible_cell(1e30f), std::numeric_limits<std::int32_t>::max());

    for (auto level : {kestrova::client::settings::EffectsLevel::Minimal}) {
        const auto c = render::effects_glow(level);
        // Takes the brightest of the three channels, so a single one above 1 is enough to fail.
        EXPECT_LE(std::max({c.r, c.g, c.b}), 1.0f);
    }
}
