/*
 * Points pooled tile entities at the grid cells under the camera and writes their sprite,
 * position, tint and visibility. A tile's Slot is an offset from the first visible cell, so
 * scrolling changes which cell it shows, not which entity is drawn. draw_arena_cells first ages
 * the wall-drop and pop-in times in CellAnims, then runs the floor, shadow, overlay, blob and
 * flame queries over one Frame of shared values. Sprite choice comes from the cell rules in
 * cell_tiles.hpp; this code adds motion, colour and depth. CellAnims is the state that lasts
 * between frames.
 */
#include "client/render/cell_pass.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "client/camera/camera.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

namespace {

namespace er = engine::render;
using core::Game;
using core::TileKind;

// Values worked out once per pass and read by the queries. It holds references into the world's
// match, so it must not outlive the system call that built it.
struct Frame {
    const Game& game;
    const br_scenery::BrRegions* regions;  // battle royale only
    const ThemeTiles& arena;
    er::Color glow;
    // Multiplier for the tint of powder flames: 1.0 at Minimal effects, 1.1 otherwise.
    float warmth;
    float now;
    std::int32_t first_col;
    std::int32_t first_row;

    // Without regions, in other modes or before the resource exists, every cell takes the arena's
    // own row.
    const ThemeTiles& theme_of(std::int32_t col, std::int32_t row) const {
        return regions ? br_cell_theme(*regions, col, row) : arena;
    }
};

// Both edges are inclusive: x = 3 with w = 2 covers columns 3 and 4, and a width of 0 covers none.
bool cell_in_rect(const core::CellRect& r, std::int32_t col, std::int32_t row) {
    return r.x <= col && col <= r.x + r.w - 1 && r.y <= row && row <= r.y + r.h - 1;
}

bool in_br_room(const Game& game, std::int32_t col, std::int32_t row) {
    const auto* br = core::mode_as<core::BrState>(game);
    if (!br) return false;
    return std::any_of(br->rooms.begin(), br->rooms.end(), [&](const auto& r) { return cell_in_rect(r, col, row); });
}

// Compares through get() and dereferences only on a difference, because the mutable dereference is
// what marks the component as changed. A tile that stays put therefore costs no further transform
// work.
void place(const engine::Mut<er::Transform>& tf, float x, float y, float z, float scale = 1.0f) {
    const er::Transform& t = tf.get();
    if (t.translation[0] != x || t.translation[1] != y || t.translation[2] != z) {
        auto& w = *tf;
        w.translation[0] = x;
        w.translation[1] = y;
        w.translation[2] = z;
    }
    if (t.scale[0] != scale || t.scale[1] != scale || t.scale[2] != 1.0f) {
        auto& w = *tf;
        w.scale[0] = scale;
        w.scale[1] = scale;
        w.scale[2] = 1.0f;
    }
}

void paint(const engine::Mut<sprites::Sprite>& sprite, sprites::SpriteId id, er::Color color, bool flip_x = false,
           bool flip_y = false) {
    set_sprite(sprite, id);
    set_tint_flip(sprite, color, flip_x, flip_y);
}

// Rows count downwards while world y grows upwards, at 16 units a cell: row 0 has its lower edge
// at -16, row 1 at -32.
float base_y(std::int32_t row) { return -16.0f * static_cast<float>(row + 1); }
float centre_x(std::int32_t col) { return 16.0f * static_cast<float>(col) + 8.0f; }

// Snaps to quarter units, so 1.3 becomes 1.25.
float quarter_round(float v) { return std::round(4.0f * v) / 4.0f; }

}  // namespace

std::int32_t first_visible_cell(float scroll) {
    // Floor rather than truncation: a scroll of -1 lies in cell -1, not in cell 0.
    const float cells = std::floor(scroll / 16.0f);
    if (std::isnan(cells)) return 0;
    // The float literal rounds up to 2^31, so this catches exactly the values too large for the
    // cast below, which would be undefined for them.
    if (cells >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (cells <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cells);
}

// Seven shapes times four frames, laid out frame by frame. Bits 1 | 2 at t = 12 in a short flame
// give shape 2 and frame 1, so 60 + 2 + 7 = 69.
sprites::SpriteId flame_sprite(std::uint8_t bits, std::uint16_t t, bool long_burning) {
    std::uint32_t shape = 0;
    switch (bits) {
        case 1 | 2: shape = 2; break;
        case 4 | 8: shape = 1; break;
        case 1: shape = 4; break;
        case 2: shape = 3; break;
        case 8: shape = 5; break;
        case 4:
        case 0: shape = 6; break;
        // Combinations not listed above, such as 5 or 15, share shape 0.
        default: shape = 0;
    }
    std::uint32_t f = 0;
    // A short flame holds frame 0 down to 29, swaps frames 1 and 2 every 3 ticks down to 9, then
    // ends on frame 3. A long one holds frame 0 down to 77 and slows its swap to every 6 ticks
    // from 47 down.
    if (!long_burning) f = t >= 29 ? 0 : t < 9 ? 3 : 1 + ((t / 3) & 1);
    else f = t >= 77 ? 0 : t < 9 ? 3 : t > 47 ? 1 + ((t / 3) & 1) : 1 + ((t / 6) & 1);
    return 60 + shape + 7 * f;
}

er::Color effects_glow(settings::EffectsLevel level) {
    switch (level) {
        case settings::EffectsLevel::Low: return er::linear(1.25f, 1.15f, 1.05f, 1);
        case settings::EffectsLevel::High: return er::linear(1.6f, 1.4f, 1.2f, 1);
        default: return er::linear(1, 1, 1, 1);
    }
}

Lift item_lift(std::int32_t col, std::int32_t row, float now, float t0) {
    Lift out;
    // The sine gives 0 to 2 in quarter steps above a rest height of 6. Column and row shift the
    // phase so that neighbouring items do not bob together.
    out.lift = std::round(4.0f * (std::sin(3.0f * col + row + 3.0f * now) + 1.0f)) / 4.0f + 6.0f;
    const float p = std::clamp((now - t0) / kPopInSecs, 0.0f, 1.0f);
    const float q = p - 1.0f;
    // An ease that overshoots: 0 at the start, about 1.22 halfway and exactly 1 at the end. The
    // floor of 0.05 keeps the scale from reaching zero.
    out.scale = std::max(0.05f, 1.0f + 3.7225282f * q * q * q + 2.7225282f * q * q);
    // Adds a hop that peaks at 8 halfway through the pop-in and is back to 0 when it ends.
    out.lift += quarter_round(8.0f * std::sin(std::numbers::pi_v<float> * p));
    return out;
}

float wall_drop_lift(float now, float t) {
    // The squared remainder makes the fall fast at first and slow at the end: 90 at the drop, 22.5
    // at half time, 0 on landing.
    const float e = 1.0f - std::clamp((now - t) / kWallDropSecs, 0.0f, 1.0f);
    return quarter_round(90.0f * e * e);
}

namespace {

void draw_arena_cells(engine::World& world) {
    const Game& game = world.resource<session::Match>().game;
    const camera::View& view = world.resource<camera::View>();
    const float now = world.resource<engine::Time>().raw_elapsed.as_secs_f32();
    const auto* settings = world.get_resource<settings::Settings>();
    // Without a settings resource the effects run at Low.
    const settings::EffectsLevel effects = settings ? settings->effects : settings::EffectsLevel::Low;
    const bool br = game.mode == core::Mode::BattleRoyale;
    const br_scenery::BrRegions* regions = br ? world.get_resource<br_scenery::BrRegions>() : nullptr;

    auto anims = world.resource_mut<CellAnims>();
    {
        // Works on the table without flagging it as changed; the dereference after the pruning
        // raises the flag only if an entry was added or removed there.
        CellAnims& a = anims.bypass_change_detection();
        bool changed = false;
        if (const auto* events = world.get_resource<session::FrameEvents>())
            for (const core::GameEvent& event : events->events)
                if (const auto* drop = std::get_if<core::ev::WallDropped>(&event)) {
                    // A second drop on the same cell overwrites the time and restarts the fall.
                    a.wall_drop[{drop->x, drop->y}] = now;
                    changed = true;
                }
        changed |= std::erase_if(a.wall_drop, [&](const auto& e) { return now - e.second >= kWallDropSecs; }) > 0;
        // An entry lives as long as its item, on screen or off, so scrolling back does not replay
        // the pop-in. Once the item goes, the next one on that cell pops in afresh. The grid test
        // must come first, since it guards the tile index.
        changed |= std::erase_if(a.pop_in, [&](const auto& e) {
                       const auto [col, row] = e.first;
                       return !core::in_grid(game, col, row) ||
                              game.tiles[core::cell_index(game, col, row)].kind != TileKind::ItemTile;
                   }) > 0;
        if (changed) (void)*anims;
    }

    const Frame frame{game,
                      regions,
                      arena_theme_row(game),
                      effects_glow(effects),
                      effects == settings::EffectsLevel::Minimal ? 1.0f : 1.1f,
                      now,
                      first_visible_cell(view.scroll[0]),
                      first_visible_cell(view.scroll[1])};
    // With first_col = 5, the slot at column 2 shows column 7.
    const auto cell_of = [&](const Slot& slot) {
        return CellKey{frame.first_col + slot.col, frame.first_row + slot.row};
    };

    // The floor lies under all else; a piece that moves on with the steps
    // leaves the ground, which is drawn once while it stays (camera.hpp).
    const er::RenderLayers ground = er::RenderLayers::layer(camera::kGroundLayer);
    const er::RenderLayers moving = er::RenderLayers::layer(camera::kWorldLayer);
    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, er::RenderLayers, engine::With<FloorTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis, const engine::Mut<er::RenderLayers>& layers) {
            const auto [col, row] = cell_of(slot);
            const bool in = core::in_grid(game, col, row);
            set_shown(vis, in);
            place(tf, centre_x(col), base_y(row), 0.0f);
            const ThemeTiles& theme = frame.theme_of(col, row);
            // Darkens every other cell for a chequered floor.
            const float b = in && (col + row) % 2 == 0 ? 0.93f : 1.0f;
            // Brightens room floors only under a real theme; in the plain look floor_tile_variant
            // marks rooms with a sprite of their own.
            const bool lit_room = br && !(theme == THEME_TILES[0]) && in_br_room(game, col, row);
            const er::Color color = lit_room ? er::srgb(1.24f * b, 1.2f * b, 1.12f * b) : er::srgb(b, b, b);
            // A trick piece replaces the floor sprite instead of lying over it, so one entity
            // serves both.
            const auto piece = arena_cell_tile(game, col, row, theme.themed, theme.trick_base);
            layers.set_if_neq(piece && piece->animated ? moving : ground);
            if (piece)
                paint(sprite, piece->sprite, color, piece->flip_x, piece->flip_y);
            else
                paint(sprite, floor_tile_variant(game, col, row, theme), color);
        });

    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<ShadowTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto [col, row] = cell_of(slot);
            const auto shadow = cell_shadow_mask(game, col, row);
            // Position and sprite are left stale on a hidden tile and are rewritten before it
            // shows again.
            if (shadow) {
                place(tf, centre_x(col), base_y(row), 2.0f);
                set_sprite(sprite, *shadow);
            }
            set_shown(vis, shadow.has_value());
        });

    // Flights still in the air hold back what they will land on.
    std::vector<const DropFlight*> flights;
    // Gathered once so that the overlay query can test each cell against the list without a nested
    // query.
    world.query<const DropFlight>().each([&](const DropFlight& f) { flights.push_back(&f); });

    CellAnims& a = anims.bypass_change_detection();
    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<OverlayTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto [col, row] = cell_of(slot);
            if (!core::in_grid(game, col, row)) return set_shown(vis, false);
            const core::Tile tile = game.tiles[core::cell_index(game, col, row)];
            bool held = false;
            if (tile.kind == TileKind::ItemTile || tile.kind == TileKind::Gold) {
                std::uint32_t gold = 0;
                for (const DropFlight* f : flights) {
                    if (f->to[0] != col || f->to[1] != row || f->banked) continue;
                    // One unbanked flight without gold is enough to hide an item. Gold is hidden
                    // only while the flights towards it carry at least the whole pile: 2 + 3 in
                    // the air hide a pile of 5, while 3 alone leave it drawn.
                    if (tile.kind == TileKind::ItemTile && f->gold == 0) held = true;
                    gold += f->gold;
                }
                if (tile.kind == TileKind::Gold && gold >= tile.data) held = true;
            }
            const auto id = cell_object_sprite(game, regions, tile, col, row, frame.theme_of(col, row));
            // Leaving here before the pop-in entry is made means a held item starts its pop-in
            // when its flight is over, not while it is still in the air.
            if (!id || held) return set_shown(vis, false);

            float lift = 0, scale = 1, dx = 0, dy = 0;
            if (tile.kind == TileKind::ItemTile) {
                // try_emplace keeps an existing time, so only the first draw sets the start.
                const float t0 = a.pop_in.try_emplace(CellKey{col, row}, now).first->second;
                const Lift l = item_lift(col, row, now, t0);
                lift = l.lift;
                scale = l.scale;
            } else if (tile.kind == TileKind::Gold) {
                lift = 1;
            }
            // Keyed by cell, so whatever object stands there gets the extra height until the entry
            // expires.
            if (const auto drop = a.wall_drop.find(CellKey{col, row}); drop != a.wall_drop.end())
                lift += wall_drop_lift(now, drop->second);

            er::Color color = er::linear(1, 1, 1, 1);
            const auto timer = tile.kind == TileKind::Prop ? cracked_prop_timer(game, col, row) : std::nullopt;
            if (timer && *timer <= 30) {
                constexpr float kShake[4] = {0, 1, 0, -1};
                // The sway runs 0, 1, 0, -1 and moves on every 4 steps, then every 2 once the
                // timer is under 16.
                const std::uint32_t k = *timer < 16 ? 1 : 2;
                dx = kShake[(game.total_steps >> k) & 3];
                color = er::srgb(0.5f, 0.42f, 0.38f);
            } else if (timer) {
                color = frame.glow;
            } else if (core::is_burning(tile.kind) && in_rubble(game, col, row)) {
                // Burning rubble fades and sinks together: a count of 18 gives alpha 0.5 and one
                // unit down.
                const float alpha = std::min(static_cast<float>(tile.count) / 36.0f, 1.0f);
                dy = -std::round(2.0f * (1.0f - alpha));
                color = er::linear(1, 1, 1, alpha);
            } else if (core::is_burning(tile.kind)) {
                color = frame.glow;
            }
            const float y = base_y(row);
            // Depth comes from the row's base line without lift, so lower rows cover higher ones
            // and a bobbing item never changes its order.
            place(tf, centre_x(col) + dx, y + lift + dy, 10.0f - y / 8192.0f, scale);
            paint(sprite, *id, color);
            set_shown(vis, true);
        });

    world.query<const Slot, er::Transform, er::Visibility, engine::With<BlobTile>>().each(
        [&](const Slot& slot, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            const auto [col, row] = cell_of(slot);
            const bool item = core::in_grid(game, col, row) &&
                              game.tiles[core::cell_index(game, col, row)].kind == TileKind::ItemTile;
            // At 2.5 the blob lies over the shadows at 2 and under the overlays near 10. It
            // ignores lift and stays on the ground while the item bobs.
            if (item) place(tf, centre_x(col), base_y(row) + 1.0f, 2.5f);
            set_shown(vis, item);
        });

    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<FlameTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto [col, row] = cell_of(slot);
            if (!core::in_grid(game, col, row)) return set_shown(vis, false);
            const std::size_t i = core::cell_index(game, col, row);
            const core::Flame& flame = game.flames[i];
            // A crystal shows fire through its own lit sprite, so no flame is drawn over it.
            if (game.tiles[i].kind == TileKind::Crystal || flame.timer == 0) return set_shown(vis, false);
            const float y = base_y(row) + 2.0f;
            // One unit of bias puts the flame just behind an object in its own cell, yet still in
            // front of the row above.
            place(tf, centre_x(col), y, 10.0f - (y - 1.0f) / 8192.0f);
            const float m = frame.warmth;
            // Powder flames turn dark red at 47, the same tick at which flame_sprite slows their
            // flicker.
            const er::Color color =
                flame.powder && flame.timer <= 47 ? er::linear(0.95f * m, 0.5f * m, 0.38f * m, 1) : frame.glow;
            paint(sprite, flame_sprite(flame.shape, flame.timer, flame.powder), color);
            set_shown(vis, true);
        });
}

}  // namespace

// All queries form one system, so the animation times are pruned before the overlays read them.
engine::SystemConfigs cell_systems() { return draw_arena_cells; }

}  // namespace kestrova::client::render
