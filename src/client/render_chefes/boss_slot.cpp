// The boss's 32 pooled sprites: each frame the look of the boss's kind
// fills the parts of the frame on the stack, and every pooled sprite takes
// the part of its slot or hides.

#include <cstdlib>

#include "client/render/frame_inputs.hpp"
#include "client/render/writes.hpp"
#include "client/render_chefes/boss_look.hpp"
#include "client/render_chefes/render_chefes.hpp"
#include "client/session/session.hpp"
#include "client/settings/enums.hpp"
#include "core/game/game.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render_chefes {

// Dividing by 16 turns 1/256 cell into world units and the sign flip turns rows downward into y
// upward: x 640, two and a half cells, becomes 40.
std::array<float, 2> boss_draw_pos(const core::BossState& boss, std::optional<std::array<std::int32_t, 2>> before,
                                   float blend) {
    const float cx = static_cast<float>(boss.x) / 16.0f, cy = -static_cast<float>(boss.y) / 16.0f;
    if (!before) return {cx, cy};
    // Widened to 64 bits first, so the difference of two far apart 32-bit positions cannot
    // overflow.
    const std::int64_t dx = std::llabs(std::int64_t{(*before)[0]} - boss.x);
    const std::int64_t dy = std::llabs(std::int64_t{(*before)[1]} - boss.y);
    // A move of a whole cell or more on either axis is drawn at its new place at once; blending it
    // would slide the boss across the floor.
    if (std::max(dx, dy) > 255) return {cx, cy};
    const float px = static_cast<float>((*before)[0]) / 16.0f, py = -static_cast<float>((*before)[1]) / 16.0f;
    // With blend 0.25, a boss going from x 0 to x 160 is drawn at 2.5 of its 10 units.
    return {cx * blend + px * (1 - blend), cy * blend + py * (1 - blend)};
}

namespace {

namespace er = engine::render;

engine::render::Color colour_of(const Tint& t) {
    return t.linear ? er::linear(t.r, t.g, t.b, t.a) : er::srgb(t.r, t.g, t.b, t.a);
}

}  // namespace

void draw_boss_slots(engine::World& world, std::optional<std::array<std::int32_t, 2>> before) {
    // Starts empty, so with no level or no boss the loop below hides every pooled sprite.
    BossParts parts{};
    const core::Game& game = world.resource<session::Match>().game;
    const auto* level = core::mode_as<core::LevelState>(game);
    if (level && level->boss) {
        const core::BossState& boss = *level->boss;
        const auto* interp = world.get_resource<session::Interp>();
        // Without the interpolation resource the blend is 1, which gives the current position
        // unsmoothed.
        const auto pos = boss_draw_pos(boss, before, interp ? interp->alpha : 1.0f);
        const BossView view{game, boss, render::effects_level(world) == settings::EffectsLevel::High, {pos[0], pos[1]}};
        boss_look(boss.kind).draw_frame(view, parts);
    }
    world.query<const BossSlot, sprites::Sprite, er::Transform, er::Visibility>().each(
        [&](const BossSlot& m, const engine::Mut<sprites::Sprite>& sprite, const engine::Mut<er::Transform>& tf,
            const engine::Mut<er::Visibility>& vis) {
            // The bound is tested before the slot indexes the parts.
            if (m.slot >= kBossPartSlots || !parts[m.slot]) return render::set_shown(vis, false);
            const BossPart& p = *parts[m.slot];
            render::set_sprite(sprite, static_cast<sprites::SpriteId>(p.sprite));
            render::set_tint_flip(sprite, colour_of(p.colour), p.flip_x);
            render::move_to(tf, p.x, p.y, p.z);
            const er::Transform& now = tf.get();
            // The scale is written only when it differs, and always in full, because a pooled
            // sprite still holds the scale of the last part drawn in its slot.
            if (now.scale[0] != p.sx || now.scale[1] != p.sy || now.scale[2] != 1) {
                tf->scale[0] = p.sx;
                tf->scale[1] = p.sy;
                tf->scale[2] = 1;
            }
            render::set_shown(vis, true);
        });
}

}  // namespace kestrova::client::render_chefes
