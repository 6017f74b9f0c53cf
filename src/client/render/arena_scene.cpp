/*
 * Builds the match an arena picture shows and paints its unlit scene. picture_match makes a real
 * match from the request, or a question mark of crates for a Random choice; picture_origin and
 * picture_theme then derive the window and the look from that match alone. paint_scene draws from
 * back to front: cave, floor, ground marks and shadows, then all upright objects in one sorted
 * pass. Draw positions are in world pixels, 16 to a cell, and the canvas has to carry the same
 * origin as the window.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <variant>

#include "client/render/arena_painter.hpp"
#include "client/render/br_scenery.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/exit_hatches.hpp"
#include "client/ui/palette.hpp"
#include "core/arena/setup.hpp"
#include "core/maps/layout_in_force.hpp"
#include "core/maps/layout_queries.hpp"
#include "core/maps/match_theme.hpp"
#include "core/maps/registry.hpp"
#include "engine/render/color.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::render {

namespace {

using core::Game;
using core::Mode;
using core::TileKind;
namespace er = engine::render;

struct Rgb {
    float r, g, b;
};

// Cave tints per theme 0..8, sRGB.
constexpr std::array<Rgb, 9> kCaveTints{{{1.10f, 0.93f, 0.84f},
                                         {0.82f, 1.04f, 1.15f},
                                         {0.95f, 0.98f, 1.06f},
                                         {1.08f, 0.95f, 0.84f},
                                         {0.90f, 0.96f, 1.10f},
                                         {0.88f, 1.02f, 0.94f},
                                         {1.16f, 0.86f, 0.78f},
                                         {0.80f, 1.00f, 1.08f},
                                         {1.05f, 0.86f, 1.14f}}};

// The colour goes into the draw as given; the callers here build it with er::srgb.
SpriteDraw tinted(sprites::SpriteId id, std::int32_t x, std::int32_t y, er::Color c, float opacity = 1.0f) {
    SpriteDraw d;
    d.sprite = id;
    d.x = x;
    d.y = y;
    d.r = c.r;
    d.g = c.g;
    d.b = c.b;
    d.opacity = opacity;
    return d;
}

// Leaves colour and opacity at the defaults of SpriteDraw.
SpriteDraw white(sprites::SpriteId id, std::int32_t x, std::int32_t y) {
    SpriteDraw d;
    d.sprite = id;
    d.x = x;
    d.y = y;
    return d;
}

// Fills in the rules the request does not carry. The asked team size counts only in battle royale,
// where the slots also equal the number of players; elsewhere they are 1 and 32.
core::Rules picture_rules(const PreviewRequest& q, std::uint8_t players) {
    core::Rules r;
    switch (q.mode) {
        case Mode::Paint: r.time_secs = 120; break;
        case Mode::Deathmatch:
        case Mode::GoldRush: r.time_secs = 180; break;
        default: r.time_secs = 90;
    }
    const bool br = q.mode == Mode::BattleRoyale;
    r.wins_to_match = 3;
    r.respawn_secs = 3;
    r.items_off = {};
    r.items = core::ItemAmount::Many;
    r.bot_level = br ? core::BotLevel::Easy : core::BotLevel::Normal;
    r.sudden_death = true;
    r.curses = true;
    r.arsenal = false;
    r.hide_score_at_end = q.mode == Mode::Paint;
    r.slots = br ? players : 32;
    r.team_size = br ? q.team_size : 1;
    return r;
}

// Both ends are inclusive: x = 3 with w = 2 covers columns 3 and 4, and a width of zero covers
// none.
bool in_rect(const core::CellRect& r, std::int32_t col, std::int32_t row) {
    return r.x <= col && col <= r.x + r.w - 1 && r.y <= row && row <= r.y + r.h - 1;
}

// Looks in the first trick, then in the second if one is set; null when neither holds a T. The
// pointer leads into the game and is good only as long as that state is unchanged.
template <typename T>
const T* trick_slot(const Game& game) {
    if (const auto* s = std::get_if<T>(&game.trick_state)) return s;
    if (game.second_trick) return std::get_if<T>(&game.second_trick_state);
    return nullptr;
}

struct Mark {
    std::int32_t x, y;
};

// Converts fixed-point positions, 256 units to a cell and 16 to a pixel, into the point where a
// player is drawn, 4 pixels below the position. The centre of cell (1, 1) is 384, 384 and gives
// 24, 28.
Mark player_mark(const core::Player& p) {
    return {static_cast<std::int32_t>(std::lround(static_cast<double>(p.x) / 16.0)),
            static_cast<std::int32_t>(std::lround(static_cast<double>(p.y) / 16.0 + 4.0))};
}

// Teams share a colour only in battle royale with a team size above 1; otherwise the slot decides.
Rgb look_colour(const Game& game, const core::Player& p) {
    const ui::Rgb& c = game.mode == Mode::BattleRoyale
                           ? ui::palette_rgb(game.rules.team_size > 1 ? p.team : p.slot)
                           : ui::slot_rgb(p.slot);
    return {c[0], c[1], c[2]};
}

// Left and right share the frames at 32; the caller mirrors them for left.
std::uint32_t facing_offset(core::Dir d) {
    switch (d) {
        case core::Dir::Up: return 16;
        case core::Dir::Down: return 0;
        default: return 32;
    }
}

}  // namespace

// A sheet holds 68 sprites, so the first frame is a base plus 68 times the sheet number. An asked
// skin takes the sheets from 4963, with kind index 2 giving 5099; an id above 105 falls back to
// the first of them. Without a skin the sheets start at 148.
sprites::SpriteId player_sheet(const Game& game, const core::Player& p, std::optional<std::uint32_t> skin) {
    if (skin) {
        if (*skin > 105) return 4963;
        const std::uint32_t sheet = std::min<std::uint32_t>(protocol::cosmetic_kind_index(*skin), 67);
        return 4963 + 68 * sheet;
    }
    // Outside battle royale slot 3 and all later ones share the fourth sheet.
    std::uint32_t n = std::min<std::uint32_t>(p.slot, 3);
    if (game.mode == Mode::BattleRoyale) {
        const std::uint32_t s = game.rules.team_size;
        // Keeps n in 0..31. In teams the low three bits of the team pick one of eight, and the
        // member picks one of four groups of eight. With s = 2, team 9 and slot 19 this is 1 + 8 *
        // ((2 * 1 + 1) & 3) = 25, so the sheet starts at 1848. The test for s <= 1 also keeps a
        // zero team size away from the modulo.
        n = s <= 1 ? (p.slot & 31u) : (p.team & 7u) + 8u * ((s * (p.team >> 3) + p.slot % s) & 3u);
    }
    return 148 + 68 * n;
}

core::Game picture_match(const PreviewRequest& q) {
    auto players = static_cast<std::uint8_t>(q.humans + q.bots);
    // An empty request still gets one player, and the bots are capped at the player count below.
    if (players == 0) players = 1;
    core::MatchSetup setup;
    setup.rules = picture_rules(q, players);
    setup.map = q.map;
    setup.mode = q.mode;
    setup.players = players;
    setup.bots = std::min(q.bots, players);
    Game game = core::new_match(setup, 7);
    if (!std::holds_alternative<core::map_choice::Random>(q.map)) return game;

    // With no players left, no miner or player glow is drawn, and picture_origin centres on the
    // map even in battle royale.
    game.players.clear();
    // Clears the inside to floor and leaves the outermost ring of cells as new_match made it.
    for (std::int32_t row = 1; row + 1 < game.height; ++row)
        for (std::int32_t col = 1; col + 1 < game.width; ++col)
            game.tiles[core::cell_index(game, col, row)] = core::floor_tile();
    // Centres a mark 5 cells wide and 7 high. On a 17 x 15 map v is 6 and t is 4, so it covers
    // columns 6 to 10 and rows 4 to 10; row t + 5 stays empty as the gap above the dot.
    const std::int32_t v = (game.width - 5) / 2, t = (game.height - 7) / 2;
    const std::pair<std::int32_t, std::int32_t> mark[] = {{v + 1, t},     {v + 2, t},     {v + 3, t},
                                                          {v, t + 1},     {v + 4, t + 1}, {v + 4, t + 2},
                                                          {v + 3, t + 3}, {v + 2, t + 4}, {v + 2, t + 6}};
    for (const auto& [col, row] : mark)
        if (core::in_grid(game, col, row))
            game.tiles[core::cell_index(game, col, row)] = core::Tile{TileKind::Crate, 2, 1};
    return game;
}

// A custom map without a stage falls through to the level state of the match. The result is
// borrowed and may be null; the caller must not free it.
const core::Stage* picture_stage(const Game& game) {
    if (const auto* custom = std::get_if<core::map_choice::Custom>(&game.map_choice))
        if (const core::MapDef* map = core::find_map(custom->id); map && map->stage) return map->stage.get();
    const auto* level = core::mode_as<core::LevelState>(game);
    return level ? core::current_level(*level) : nullptr;
}

std::uint8_t picture_theme(const Game& game) {
    const std::uint8_t theme = game.mode == Mode::Campaign ? core::level_theme(game) : core::arena_theme(game);
    // Folds every unknown theme into 255, so that a test for <= 8 is enough before indexing the
    // theme tables.
    return theme <= 8 ? theme : 255;
}

core::GridCell picture_origin(const Game& game) {
    if (game.mode != Mode::BattleRoyale)
        return {static_cast<std::int32_t>(std::floor((game.width - 17) / 2.0)),
                static_cast<std::int32_t>(std::floor((game.height - 15) / 2.0))};
    std::int32_t cx = game.width / 2, cy = game.height / 2;
    if (!game.players.empty()) {
        // The shift by 8 turns 256 units a cell into a cell index.
        cx = game.players.front().x >> 8;
        cy = game.players.front().y >> 8;
    }
    // Follows the player but shows at most one cell beyond the map's edge, unless the map is
    // smaller than the window. At width 40 a player in column 20 gives origin 12; one in column 38
    // would give 30 and is held at 24, so the window ends at column 40, one past the last. The
    // inner max keeps small maps at -1.
    const std::int32_t ox = cx < 7 ? -1 : std::min(cx - 8, std::max(game.width - 16, -1));
    const std::int32_t oy = cy < 6 ? -1 : std::min(cy - 7, std::max(game.height - 14, -1));
    return {ox, oy};
}

// Objects lower on the screen come later and so cover those behind them. On equal keys the layer
// decides, and on equal layers the order in which they were pushed.
void sort_objects(std::vector<SortedSprite>& objects) {
    std::stable_sort(objects.begin(), objects.end(), [](const SortedSprite& a, const SortedSprite& b) {
        return a.key != b.key ? a.key < b.key : a.layer < b.layer;
    });
}

void paint_scene(PictureCanvas& canvas, const Game& game, const PreviewRequest& request, CaveView cave) {
    const core::GridCell origin = picture_origin(game);
    const std::uint8_t theme = picture_theme(game);
    // Entry 0 is the unthemed set, so theme n sits at n + 1.
    const ThemeTiles& arena = theme <= 8 ? THEME_TILES[theme + 1] : THEME_TILES[0];
    const bool br = game.mode == Mode::BattleRoyale;
    br_scenery::BrRegions regions;
    if (br) br_scenery::build_br_regions(regions, game);
    // In battle royale the look is chosen cell by cell from the regions; elsewhere one set serves
    // the whole arena.
    const auto tiles_of = [&](std::int32_t col, std::int32_t row) -> const ThemeTiles& {
        return br ? br_cell_theme(regions, col, row) : arena;
    };

    // The cave behind everything, sampled at four texels a canvas pixel.
    if (cave.rgba && cave.width > 0 && cave.height > 0) {
        Rgb tint{1, 1, 1};
        if (theme <= 8) {
            const Rgb s = kCaveTints[theme];
            // The canvas holds linear values, so the sRGB tints are converted before multiplying.
            // Tints above 1 brighten.
            tint = {er::srgb_to_linear(s.r), er::srgb_to_linear(s.g), er::srgb_to_linear(s.b)};
        }
        const auto& lin = *canvas.to_linear;
        // The remainder keeps the sign of v, and the window can start at -1. With origin column -1
        // the first pixel asks for texel -64, which in a texture 256 wide wraps to 192.
        const auto wrap = [](std::int64_t v, std::uint32_t n) {
            const std::int64_t m = v % static_cast<std::int64_t>(n);
            return static_cast<std::uint32_t>(m < 0 ? m + n : m);
        };
        for (std::int32_t py = 0; py < PictureCanvas::kHeight; ++py) {
            // Sampling by world pixel ties the cave pattern to the map rather than to the window.
            // These writes replace the canvas content, so the cave has to come first.
            const std::uint32_t sy = wrap(4 * (16 * static_cast<std::int64_t>(origin.row) + py), cave.height);
            for (std::int32_t px = 0; px < PictureCanvas::kWidth; ++px) {
                const std::uint32_t sx = wrap(4 * (16 * static_cast<std::int64_t>(origin.col) + px), cave.width);
                const std::uint8_t* s = cave.rgba + (std::size_t{sy} * cave.width + sx) * 4;
                float* d = canvas.at(px, py);
                d[0] = lin[s[0]] * tint.r;
                d[1] = lin[s[1]] * tint.g;
                d[2] = lin[s[2]] * tint.b;
            }
        }
    }

    // Takes a border of one cell around the window, two below it, so that art reaching out of its
    // own cell still shows at the edges. Cells outside the grid are left out, and the later passes
    // rely on that.
    std::vector<core::GridCell> cells;
    for (std::int32_t row = origin.row - 1; row < origin.row + 17; ++row)
        for (std::int32_t col = origin.col - 1; col < origin.col + 18; ++col)
            if (core::in_grid(game, col, row)) cells.push_back({col, row});

    const auto* br_state = core::mode_as<core::BrState>(game);
    const bool lit_rooms = br && br_state && !br_state->rooms.empty();
    // A campaign level's exits show their hatches over the floor, as in play.
    std::vector<Hatch> hatches;
    if (game.mode == Mode::Campaign && !br) {
        const auto* level = core::mode_as<core::LevelState>(game);
        exit_hatches(game, picture_stage(game), level, hatches);
    }
    for (const auto [col, row] : cells) {
        const ThemeTiles& tiles = tiles_of(col, row);
        // A faint checkerboard: cells with an even sum of column and row are darker.
        const float v = (col + row) % 2 == 0 ? 0.93f : 1.0f;
        // Cells inside a room are brightened on top of the checkerboard, but not where the
        // unthemed set is in use.
        const bool room = lit_rooms && !(tiles == THEME_TILES[0]) &&
                          std::any_of(br_state->rooms.begin(), br_state->rooms.end(),
                                      [&](const core::CellRect& r) { return in_rect(r, col, row); });
        const er::Color tint = room ? er::srgb(1.24f * v, 1.20f * v, 1.12f * v) : er::srgb(v, v, v);
        // Sprite 0 is a placeholder; one of the two branches below always replaces it.
        SpriteDraw d = tinted(0, 16 * col + 8, 16 * row + 16, tint);
        if (auto piece = arena_cell_tile(game, col, row, tiles.themed, tiles.trick_base)) {
            d.sprite = piece->sprite;
            d.mirror_x = piece->flip_x;
            d.mirror_y = piece->flip_y;
        } else {
            d.sprite = floor_tile_variant(game, col, row, tiles);
        }
        blit_sprite(canvas, d);
        for (const Hatch& h : hatches)
            if (h.column == col && h.row == row) blit_sprite(canvas, white(h.sprite, 16 * col + 8, 16 * row + 16));
    }

    const core::MapLayout& layout = core::trick_grid(game);
    const bool escorada = game.trick == core::Trick::Escorada || game.second_trick == core::Trick::Escorada;
    if (!br && escorada) {
        // A cell beside two props comes up twice; the set lets only the first visit through.
        std::set<std::pair<std::int32_t, std::int32_t>> seen;
        for (const core::GridCell prop : core::prop_cells(layout))
            for (const core::GridCell n : core::open_neighbours(layout, prop.col, prop.row)) {
                if (!seen.insert({n.col, n.row}).second) continue;
                SpriteDraw d = white(2459, 16 * n.col + 8, 16 * n.row + 16);
                // The flips come from hashes of the cell's position, with the arguments swapped
                // for the second one so that the two differ.
                d.mirror_x = (cell_hash(n.col, n.row) & 1u) == 0;
                d.mirror_y = cell_hash(n.row, n.col) % 3 == 0;
                blit_sprite(canvas, d);
                blit_sprite(canvas, d);
            }
    }

    // A pass of its own after all floors, since otherwise the floor of a neighbour painted later
    // could cover a shadow.
    for (const auto [col, row] : cells)
        if (const auto shadow = cell_shadow_mask(game, col, row))
            blit_sprite(canvas, white(*shadow, 16 * col + 8, 16 * row + 16));

    // Dead players get neither shadow nor sprite. The pointers lead into game.players, which does
    // not change during the painting.
    std::vector<const core::Player*> shown;
    for (const core::Player& p : game.players)
        if (p.alive) shown.push_back(&p);
    for (const core::Player* p : shown) {
        const Mark m = player_mark(*p);
        SpriteDraw shadow = white(18, m.x, m.y - 1);
        shadow.centred = true;
        blit_sprite(canvas, shadow);
        // Only slot 0 gets the coloured ring, and only when the request names a skin. It is drawn
        // over the player's shadow but under every object.
        if (p->slot == 0 && request.skin) {
            const Rgb c = look_colour(game, *p);
            SpriteDraw ring = tinted(9724, m.x, m.y - 1, er::srgb(c.r, c.g, c.b), 0.85f);
            ring.centred = true;
            blit_sprite(canvas, ring);
        }
    }

    const auto* ramal = trick_slot<core::trick_state::Ramal>(game);
    // Cart shadows belong to the ground as well and have to be down before the sorted objects.
    if (ramal)
        for (const core::Trolley& cart : ramal->trolleys) {
            SpriteDraw shadow = white(18, static_cast<std::int32_t>(std::lround(cart.x / 16.0)),
                                      static_cast<std::int32_t>(std::lround(cart.y / 16.0 + 4.0)) - 1);
            shadow.centred = true;
            blit_sprite(canvas, shadow);
        }

    std::vector<SortedSprite> objects;
    for (const auto [col, row] : cells) {
        const core::Tile tile = core::tile_at(game, col, row);
        const auto id = cell_object_sprite(game, br ? &regions : nullptr, tile, col, row, tiles_of(col, row));
        if (!id) continue;
        // Gold is drawn one pixel higher, but its sort key stays at the lower edge of the cell.
        const std::int32_t y = 16 * row + 16 - (tile.kind == TileKind::Gold ? 1 : 0);
        objects.push_back({16 * row + 16, 0, white(*id, 16 * col + 8, y)});
    }
    for (const core::Player* p : shown) {
        const Mark m = player_mark(*p);
        // The asked skin is for slot 0 alone; the others get the sheet of their slot or team.
        const std::optional<std::uint32_t> skin = p->slot == 0 ? request.skin : std::nullopt;
        SpriteDraw d = white(player_sheet(game, *p, skin) + facing_offset(p->facing), m.x, m.y);
        d.mirror_x = p->facing == core::Dir::Left;
        objects.push_back({m.y, 1, d});
    }
    if (ramal)
        for (const core::Trolley& cart : ramal->trolleys) {
            const std::int32_t x = static_cast<std::int32_t>(std::lround(cart.x / 16.0));
            const std::int32_t y = static_cast<std::int32_t>(std::lround(cart.y / 16.0 + 4.0));
            SpriteDraw d = white(2432, x, y);
            d.mirror_x = cart.dir == core::Dir::Left;
            // A cart sorts by its own y in layer 0, so a player at the same y is drawn over it.
            objects.push_back({y, 0, d});
        }
    if (const auto* cages = trick_slot<core::trick_state::Gaiolas>(game))
        core::for_each_cell_of(layout, core::CellKind::Cage, [&](std::int32_t col, std::int32_t row) {
            if (core::tile_at(game, col, row).kind == TileKind::Wall) return;
            // The key is the lower edge of the cell, which puts a player standing in its middle
            // behind the cage: in row 3 the player's key is 60 and the cage's 64.
            const std::int32_t key = 16 * row + 16;
            objects.push_back({key, 2, white(2434, 16 * col + 8, key)});
            const core::GridCell here{col, row};
            const bool lit = std::any_of(cages->cages.begin(), cages->cages.end(), [&](const core::CagePair& c) {
                // The lamp is lit when a pair with this cell at either end is neither jammed nor
                // cooling down and its rider holds the alternative at index 2. Reordering the
                // alternatives of that variant would change this test without a compile error.
                return (c.end_a == here || c.end_b == here) && c.rider.index() == 2 && c.cooldown == 0 &&
                       !c.jammed;
            });
            if (!lit) return;
            SpriteDraw lamp = tinted(118, 16 * col + 8, 16 * row - 2, er::srgb(0.55f, 1.0f, 0.6f));
            lamp.centred = true;
            // Shares the key of the cage and takes the next layer, so it lands on top of its own
            // cage.
            objects.push_back({key, 3, lamp});
        });
    // Must follow the last push: tiles, players, carts and cages were gathered by kind, not by
    // depth.
    sort_objects(objects);
    for (const SortedSprite& o : objects) blit_sprite(canvas, o.draw);
}

}  // namespace kestrova::client::render
