// The campaign enemies on screen: each pooled body and shadow shows the
// enemy at its slot of the level's enemy list, and two stars circle every
// dazed one.

#include <cmath>
#include <span>

#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_campaign/enemy_look.hpp"
#include "client/render_campaign/render_campaign.hpp"
#include "client/render_campaign/systems.hpp"
#include "client/session/session.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/match_theme.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_campaign {

namespace {

namespace er = engine::render;
using render::set_shown;

// Looked up by id and not by list slot, so an enemy keeps its own track when the list shifts. A
// null result makes smoothed_point use the present position.
const TrackPos* before_of(const Track& track, const core::Enemy& e) { return track.enemies.find(e.id); }

// Tells enemy_look which of its two shadow places to use. Flooring matters left of and above the
// grid: x = -1 gives column -1, which in_grid can reject, where a plain cast would give column 0.
bool floor_under(const core::Game& game, const core::Enemy& e) {
    const auto col = static_cast<std::int32_t>(std::floor(static_cast<double>(e.x) / 256));
    const auto row = static_cast<std::int32_t>(std::floor(static_cast<double>(e.y) / 256));
    if (!core::in_grid(game, col, row)) return false;
    const core::TileKind k = core::tile_at(game, col, row).kind;
    return k == core::TileKind::Floor || k == core::TileKind::ItemTile || k == core::TileKind::Gold;
}

void draw_enemies(engine::World& world) {
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (!level) return;
    const std::span<const core::EnemyDef> defs = core::loaded_enemies(core::campaign_data());
    const Track& track = world.resource<Track>();
    const auto* interp = world.get_resource<session::Interp>();
    LookInput base;
    // Without the interpolation resource a blend of 1 draws every enemy exactly at its current
    // step.
    base.blend = interp ? interp->alpha : 1.0f;
    base.effects = render::effects_level(world);
    base.theme = core::level_theme(game);
    // Builds the per-enemy input on a copy of the frame's shared values. The key is a view into
    // the definition's id, so the input must not outlive the loaded enemy table.
    const auto input = [&](const core::Enemy& e) {
        LookInput in = base;
        in.def = e.kind < defs.size() ? &defs[e.kind] : nullptr;
        in.key = in.def ? std::string_view(in.def->id) : std::string_view{};
        in.before = before_of(track, e);
        in.on_floor = floor_under(game, e);
        return in;
    };
    const auto& enemies = level->enemies;

    world.query<const EnemyBody, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const EnemyBody& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // Slots past the end of the list hide their sprite. A slot can hold a different enemy
            // from one frame to the next, so a shown body gets its picture, tint, mirror and
            // placement set again each time.
            if (m.slot >= enemies.size()) return set_shown(vis, false);
            const core::Enemy& e = enemies[m.slot];
            const LookInput in = input(e);
            if (!body_shown(e, in.def)) return set_shown(vis, false);
            const EnemyLook look = enemy_look(e, in);
            render::set_sprite(sprite, look.sprite);
            render::set_tint_flip(sprite, er::linear(look.color[0], look.color[1], look.color[2], look.color[3]),
                                  look.mirror);
            render::set_placement(tf, {look.at[0], look.at[1], look.at[2], look.rotation, look.scale_x, look.scale_y});
            // Shown only after the new look is written, so a sprite coming back does not keep the
            // values it was hidden with.
            set_shown(vis, true);
        });
    world.query<const EnemyShade, er::Transform, er::Visibility>().each(
        [&](const EnemyShade& m, const engine::Mut<er::Transform>& tf, const engine::Mut<er::Visibility>& vis) {
            if (m.slot >= enemies.size()) return set_shown(vis, false);
            const core::Enemy& e = enemies[m.slot];
            const LookInput in = input(e);
            if (!shade_shown(e, in.def)) return set_shown(vis, false);
            // Worked out again from the same input as the body's, so the two queries agree on the
            // place whichever sprite is visited first.
            const EnemyLook look = enemy_look(e, in);
            render::move_to(tf, look.shade_at[0], look.shade_at[1], look.shade_at[2]);
            // Size differences up to 0.005 are left alone to avoid marking the transform for a
            // change nobody sees: going from 1 to 0.996 writes nothing.
            if (std::abs(tf.get().scale[0] - look.shade_size) > 0.005f) {
                tf->scale[0] = look.shade_size;
                tf->scale[1] = look.shade_size;
                tf->scale[2] = 1;
            }
            set_shown(vis, true);
        });
}

void draw_enemy_stars(engine::World& world) {
    const auto* level = core::mode_as<core::LevelState>(world.resource<session::Match>().game);
    if (!level) return;
    const Track& track = world.resource<Track>();
    const auto* interp = world.get_resource<session::Interp>();
    const float blend = interp ? interp->alpha : 1.0f;
    const float t = render::real_now(world);
    // One picture for the whole frame, so all stars twinkle together. The real-time clock keeps
    // them circling while the match is paused.
    const std::uint32_t id = star_sprite(t);
    const auto& enemies = level->enemies;
    world.query<const EnemyStar, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const EnemyStar& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // State 4 is the dazed one. The size test has to come first, because it guards the
            // index.
            if (m.slot >= enemies.size() || enemies[m.slot].state != 4) return set_shown(vis, false);
            const core::Enemy& e = enemies[m.slot];
            // The ring follows the same blended point as the body, so the stars do not run ahead
            // of it between steps.
            const auto at = star_at(smoothed_point(e, before_of(track, e), blend), m.star, t);
            render::set_sprite(sprite, id);
            render::move_to(tf, at[0], at[1], at[2]);
            set_shown(vis, true);
        });
}

}  // namespace

engine::SystemConfigs enemy_systems() { return draw_enemies; }
engine::SystemConfigs enemy_star_systems() { return draw_enemy_stars; }

}  // namespace kestrova::client::render_campaign
