// The per-frame writers of the overlays: each walks its pool and applies the
// rules of its own file, writing only what changed.

#include <cmath>

#include "client/assets/assets.hpp"
#include "client/camera/resources.hpp"
#include "client/records/app_state.hpp"
#include "client/render/cell_markers.hpp"
#include "client/render/cell_pass.hpp"
#include "client/render/cell_tiles.hpp"
#include "client/render/danger_tiles.hpp"
#include "client/render/drops.hpp"
#include "client/render/gas_overlay.hpp"
#include "client/render/paint_tiles.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "core/game/blast_cells.hpp"
#include "core/modes/br_zone.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

namespace {

namespace er = engine::render;
using Scope = engine::StateScoped<AppState>;

float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

// The arena cell under the window's top-left corner. Pool tiles carry only their offset within the
// window, so adding this gives the cell they currently stand for.
struct Window {
    std::int32_t col = 0;
    std::int32_t row = 0;
};
Window first_cell(const engine::World& world) {
    const camera::View& view = world.resource<camera::View>();
    return {first_visible_cell(view.scroll[0]), first_visible_cell(view.scroll[1])};
}

// Builds one GasFrame for the frame, then lets every pooled tile and puff ask for its own look. A
// slot whose cell lies outside the arena or free of gas gets no look and is hidden.
void draw_gas_overlay(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    GasFrame frame;
    frame.width = game.width;
    frame.height = game.height;
    frame.t = real_now(world);
    // Both the state's type and the mode must agree before the zone is used; otherwise the frame
    // describes an escape level's collapse, which may cover no columns.
    if (const auto* br = core::mode_as<core::BrState>(game); br && game.mode == core::Mode::BattleRoyale) {
        frame.battle_royale = true;
        frame.zone = core::br_zone_at(*br, game.round_steps);
    } else {
        frame.collapse = core::escape_collapse(game);
    }
    const Window win = first_cell(world);
    // Asked once for all slots; when false, the lookups and the cell hashes are skipped and both
    // pools are simply hidden.
    const bool active = gas_active(frame);
    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<GasTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto look = active ? gas_tile_look(frame, win.col + slot.col, win.row + slot.row) : std::nullopt;
            if (!look) return set_shown(vis, false);
            // A gas tile mostly stands still, so its transform is edited as a copy and stored only
            // when it differs.
            er::Transform t = tf.get();
            t.translation[0] = look->x;
            t.translation[1] = look->y;
            t.translation[2] = look->z;
            t.rotation = look->rotation;
            tf.set_if_neq(t);
            set_sprite(sprite, look->sprite);
            set_tint_flip(sprite, er::linear(1, 1, 1, look->alpha), look->flip_x);
            set_shown(vis, true);
        });
    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<GasPuffTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const std::int32_t col = win.col + slot.col, row = win.row + slot.row;
            const auto puff = active ? gas_puff_look(frame, col, row, cell_hash(col, row)) : std::nullopt;
            if (!puff) return set_shown(vis, false);
            // The rotation turns every frame, so the transform is written every frame.
            auto& t = *tf;
            t.translation[0] = puff->x;
            t.translation[1] = puff->y;
            t.translation[2] = puff->z;
            t.rotation = puff->rotation;
            // The scale comes from the cell's hash alone, so it changes only when scrolling gives
            // the slot another cell.
            if (std::abs(t.scale[0] - puff->scale) > 0.0001f) {
                t.scale[0] = puff->scale;
                t.scale[1] = puff->scale;
                t.scale[2] = 1;
            }
            set_sprite(sprite, puff->sprite);
            set_tint_flip(sprite, er::linear(1, 1, 1, puff->alpha), false);
            set_shown(vis, true);
        });
}

void draw_danger_tiles(engine::World& world) {
    const session::Match& match = world.resource<session::Match>();
    const core::Game& game = match.game;
    const std::vector<core::GridCell> warned = warned_cells(match);
    core::DangerGrid map;
    // The danger map costs a pass over the bombs, so it is built only when someone is warned and a
    // bomb lies. Otherwise it stays empty, which warn_tile_alpha takes as nothing to draw, and all
    // tiles are hidden.
    if (!warned.empty() && !game.bombs.empty()) core::danger_map_into(game, map);
    const Window win = first_cell(world);
    world.query<const Slot, sprites::Sprite, er::Transform, er::Visibility, engine::With<WarnTile>>().each(
        [&](const Slot& slot, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const std::int32_t col = win.col + slot.col, row = win.row + slot.row;
            const auto alpha = warn_tile_alpha(warned, map, game.width, game.height, col, row);
            if (!alpha) return set_shown(vis, false);
            const auto base = cell_base({col, row});
            move_to(tf, base[0], base[1], 2.4f);
            // Only the tint is meant to change, so the sprite's present flip is passed back in.
            set_tint_flip(sprite, er::srgb(1.0f, 0.56f, 0.22f, *alpha), sprite.get().flip_x);
            set_shown(vis, true);
        });
}

// Unlike the pooled overlays, each paint tile belongs to a fixed cell and remembers the team it
// shows and when that changed, so its animation can run on from there.
void draw_paint_tiles(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const float now = real_now(world);
    world.query<PaintTile, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const engine::Mut<PaintTile>& tile, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            // The step works on copies of the tile's memory, and they are stored back only if they
            // differ; otherwise each paint tile would be marked changed on every frame.
            std::optional<std::uint8_t> shown = tile.get().shown;
            float changed_at = tile.get().changed_at;
            const PaintStep step = paint_tile_step(shown, changed_at, paint_team_at(game, tile.get().col, tile.get().row), now);
            if (shown != tile.get().shown || !(changed_at == tile.get().changed_at)) {
                tile->shown = shown;
                tile->changed_at = changed_at;
            }
            if (step.recolour && shown) set_tint_flip(sprite, paint_team_colour(*shown), sprite.get().flip_x);
            // Comparing one axis is enough here, because x and y are always written together.
            if (tf.get().scale[0] != step.scale) {
                auto& t = *tf;
                t.scale[0] = step.scale;
                t.scale[1] = step.scale;
                t.scale[2] = 1;
            }
            set_shown(vis, step.visible);
        });
}

void draw_dust_markers(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    // The sprite depends on the game alone, so it is looked up once for all markers.
    const sprites::SpriteId id = dust_sprite(game);
    world.query<const DustSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const DustSprite& dust, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto cell = dust_cell(game, dust.index);
            if (!cell) return set_shown(vis, false);
            set_sprite(sprite, id);
            const auto base = cell_base(*cell);
            move_to(tf, base[0], base[1], 20.0f);
            set_shown(vis, true);
        });
}

void draw_crack_markers(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    world.query<const CrackSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const CrackSprite& crack, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto cell = crack_cell(game, crack.slot);
            if (!cell) return set_shown(vis, false);
            // The marker's slot is also the player's index, read only after crack_cell has
            // returned a cell.
            set_sprite(sprite, crack_sprite(game.players[crack.slot].dig_progress));
            const auto base = cell_base(*cell);
            // Adds a tiny depth by height so that markers lower on the screen get the larger z: a
            // base y of -168 adds about 0.02, one of -8 about 0.001.
            move_to(tf, base[0], base[1], 10.0f + (0.5f - base[1]) / 8192.0f);
            set_shown(vis, true);
        });
}

// Spawns one entity for each event that asks for a flight. Without the frame's events or the
// loaded assets it does nothing, and those events get no flight later.
void launch_drops(engine::World& world, engine::Commands& commands) {
    const auto* events = world.get_resource<session::FrameEvents>();
    const auto* assets = world.get_resource<assets::GameAssets>();
    if (events == nullptr || assets == nullptr) return;
    const core::Game& game = world.resource<session::Match>().game;
    const float now = real_now(world);
    for (const core::GameEvent& event : events->events) {
        const auto plan = drop_plan(event, game);
        if (!plan) continue;
        const auto item = plan->item ? static_cast<std::size_t>(*plan->item) : 0;
        // An item code beyond the sprite table is skipped instead of read out of bounds. Plans
        // without an item pass with index 0, which is then not used.
        if (plan->item && item >= ITEM_SPRITES.size()) continue;
        sprites::Sprite sprite = sprites::world_sprite(*assets, plan->item ? ITEM_SPRITES[item] : plan->sprite);
        sprite.color = er::linear(1, 1, 1, 1);
        DropFlight flight;
        flight.from[0] = plan->from[0];
        flight.from[1] = plan->from[1];
        // The start is in world pixels but the target is a cell, the same split drop_position
        // expects when the mover calls it.
        flight.to[0] = plan->to[0];
        flight.to[1] = plan->to[1];
        flight.start = now;
        flight.duration = plan->duration;
        flight.gold = plan->gold;
        flight.banked = plan->banked;
        // The entity starts at the launch point, so it is already in the right place before the
        // mover first touches it, and it is scoped to the InGame state.
        commands.spawn(std::move(sprite), er::Transform::from_xyz(plan->from[0], plan->from[1], kDropZ), flight,
                       er::Visibility::Visible, Scope{AppState::InGame});
    }
}

void move_drops(engine::World& world, engine::Commands& commands) {
    const float now = real_now(world);
    world.query<const DropFlight, er::Transform>().each(
        [&](engine::Entity e, const DropFlight& f, const engine::Mut<er::Transform>& tf) {
            // The position is worked out afresh from launch time and endpoints, not added up, so
            // the frame rate changes neither the path nor the arrival time.
            const auto at = drop_position({f.from[0], f.from[1]}, {f.to[0], f.to[1]}, f.start, f.duration, now);
            // On arrival the removal goes through the command queue, not directly into the world
            // that the query is walking.
            if (!at) return commands.despawn(e);
            auto& t = *tf;
            t.translation[0] = (*at)[0];
            t.translation[1] = (*at)[1];
            t.translation[2] = kDropZ;
        });
}

}  // namespace

engine::SystemConfigs drop_systems() { return engine::chain(launch_drops, move_drops); }

// Each system writes its own set of sprites. Layering comes from the z values: warnings at 2.4,
// cracks just above 10, gas at 21.
engine::SystemConfigs ground_overlay_systems() {
    return engine::chain(draw_gas_overlay, draw_danger_tiles, draw_crack_markers, draw_paint_tiles);
}

// Dust sits at z 20, above the cracks but beneath the gas and the flying drops.
engine::SystemConfigs dust_systems() { return draw_dust_markers; }

}  // namespace kestrova::client::render
