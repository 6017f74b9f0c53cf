// The per-frame writers of the marks that follow the player figures: outfit
// rings, the winner's celebration, gold bags, roller icons and respawn spots.

#include "client/records/app_state.hpp"
#include "client/render/cell_markers.hpp"
#include "client/render/frame_inputs.hpp"
#include "client/render/player_figures.hpp"
#include "client/render/player_marks.hpp"
#include "client/render/player_pose.hpp"
#include "client/render/render.hpp"
#include "client/render/systems.hpp"
#include "client/render/worn_looks.hpp"
#include "client/render/writes.hpp"
#include "client/session/session.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

namespace {

namespace er = engine::render;

// Places a ground ring under players who wear an outfit and hides it for the rest. The colour
// comes from player_color, so in team battle royale the ring shows the team's colour.
void draw_player_rings(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const session::Interp& interp = world.resource<session::Interp>();
    const WornLooks looks = worn_looks(world);
    world.query<const PlayerRing, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const PlayerRing& ring, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The ring carries the player colour that a catalogue outfit hides.
            if (ring.slot >= game.players.size() || !slot_outfit(looks, ring.slot)) return set_shown(vis, false);
            const core::Player& p = game.players[ring.slot];
            if (!ring_shown(p)) return set_shown(vis, false);
            const auto pt = figure_point(interp, ring.slot, p);
            // Uses the same point as the ground shadow, but at depth 2.55 against the shadow's
            // 2.5, so the ring lies just over it.
            move_to(tf, snap(pt[0]), snap(pt[1] - 4) + 1, 2.55f);
            const auto rgb = player_color(game, ring.slot);
            // Passing the current flip back in leaves the mirroring untouched while the tint
            // changes.
            set_tint_flip(sprite, er::srgb(rgb[0], rgb[1], rgb[2], kRingAlpha), sprite.get().flip_x);
            set_shown(vis, true);
        });
}

// Follows the winning player and needs three things: a winner to show, a celebration worn in that
// slot, and a body state that allows it. Failing one of them hides the sprite.
void draw_celebration(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const session::Interp& interp = world.resource<session::Interp>();
    const WornLooks looks = worn_looks(world);
    const float now = real_now(world);
    world.query<const Celebration, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const Celebration&, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            const auto winner = shown_winner(game);
            // The range check must come before the winner is used as an index into the players.
            if (!winner || *winner >= game.players.size()) return set_shown(vis, false);
            const core::Player& p = game.players[*winner];
            const auto worn = slot_celebration(looks, *winner);
            if (!worn || !celebration_body_shown(p)) return set_shown(vis, false);
            const auto pt = figure_point(interp, *winner, p);
            const float y = snap(pt[1] - 4);
            // Depth falls as y grows, so sprites lower on the screen cover those above. At y = 64
            // it is 10.002 - 0.0078, about 9.9942; the 0.002 is a small step forward within the
            // same row.
            move_to(tf, snap(pt[0]), y, -y / 8192.0f + 10.002f);
            set_sprite(sprite, celebration_sprite(worn->index, worn->row, now));
            set_shown(vis, true);
        });
}

// Draws a marker on the cell where a slot is to respawn. Sprite choice depends on both the match's
// step count and the player's remaining timer, so it advances with the simulation and not with
// real time.
void draw_respawn_markers(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    world.query<const RespawnMarker, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const RespawnMarker& marker, const engine::Mut<sprites::Sprite>& sprite,
            const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            const auto cell = respawn_cell(game, marker.slot);
            if (!cell) return set_shown(vis, false);
            const core::Player& p = game.players[marker.slot];
            set_sprite(sprite, respawn_sprite(game.total_steps, p.respawn_timer));
            // Placed from the cell itself and not from figure_point, so the marker stays put
            // whatever the figure does.
            const auto base = cell_base(*cell);
            move_to(tf, base[0], base[1], 3.0f);
            // The player's colour passes through respawn_colour first, and the sprite's current
            // flip is kept.
            set_tint_flip(sprite, respawn_colour(player_color(game, marker.slot)), sprite.get().flip_x);
            set_shown(vis, true);
        });
}

void draw_roller_icons(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const session::Interp& interp = world.resource<session::Interp>();
    world.query<const RollerIcon, er::Transform, er::Visibility>().each(
        [&](const RollerIcon& icon, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            if (icon.slot >= game.players.size()) return set_shown(vis, false);
            const core::Player& p = game.players[icon.slot];
            const bool shown = roller_icon_shown(p);
            // The position is also updated while the icon is hidden but the timer still runs, so
            // it comes back at the player's current place. With the timer at 0 and nothing to
            // show, the placement work is skipped.
            if (shown || p.roller_timer != 0) {
                const auto pt = figure_point(interp, icon.slot, p);
                // Sits 25 above the figure's snapped foot point and rises with the flight height.
                // Depth 25 keeps it in front of an airborne shadow at 20.6.
                move_to(tf, snap(pt[0]), snap(pt[1] - 4) + 25 + flight_height(interp, icon.slot, p), 25.0f);
            }
            set_shown(vis, shown);
        });
}

// Shows a bag on players carrying gold, with the sprite and tint chosen by the amount carried. The
// step count also feeds the tint, so it can vary over time with an unchanged amount.
void draw_gold_bags(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const session::Interp& interp = world.resource<session::Interp>();
    world.query<const BagSprite, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const BagSprite& bag, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            if (bag.slot >= game.players.size()) return set_shown(vis, false);
            const core::Player& p = game.players[bag.slot];
            const std::uint8_t carried = carried_gold(game, bag.slot);
            if (!bag_shown(p, carried)) return set_shown(vis, false);
            set_sprite(sprite, bag_sprite(carried));
            const auto rgb = bag_tint(carried, game.total_steps);
            // Mirrored when facing right, the opposite of the body, which is mirrored when facing
            // left.
            set_tint_flip(sprite, er::srgb(rgb[0], rgb[1], rgb[2], 1), p.facing == core::Dir::Right);
            const auto pt = figure_point(interp, bag.slot, p);
            // Flight height is part of y here, so it affects the depth below as well as the
            // position.
            const float y = snap(pt[1] - 4) + flight_height(interp, bag.slot, p);
            const auto off = bag_offset(p.facing);
            // The facing's offset has three parts: two shift the bag on screen, and the third is
            // added to the depth, so the order against the figure can depend on the facing. The
            // depth uses y before the screen offset: y = 128 gives 10.0005 - 0.0156, about 9.9849,
            // plus that third part.
            move_to(tf, snap(pt[0]) + off[0], y + off[1], -y / 8192.0f + 10.0005f + off[2]);
            set_shown(vis, true);
        });
}

}  // namespace

// Chained, so the marks are written one system after another in this order. Each system selects
// its entities by its own marker type.
engine::SystemConfigs mark_systems() {
    return engine::chain(draw_player_rings, draw_celebration, draw_gold_bags, draw_roller_icons,
                         draw_respawn_markers);
}

}  // namespace kestrova::client::render
