/*
 * Applies colours, flips, placements and visibility to sprites through change-tracked handles, and
 * reads the effects level and clock. The writers compare through get() first and take the mutable
 * path only on a difference, because mutable access is what marks a component changed.
 */
#include "client/render/figure_writes.hpp"

#include "client/settings.hpp"

namespace kestrova::client::render {

namespace er = engine::render;

void write_color(const engine::Mut<sprites::Sprite>& sprite, const er::Color& color) {
    if (!(sprite.get().color == color)) sprite->color = color;
}

void write_flip(const engine::Mut<sprites::Sprite>& sprite, bool flip_x) {
    if (sprite.get().flip_x != flip_x) sprite->flip_x = flip_x;
}

void write_placement(const engine::Mut<er::Transform>& tf, const Placement& p) {
    // The edit is made on a copy, so the whole transform is compared once and a placement equal to
    // the current one leaves it unmarked.
    er::Transform t = tf.get();
    t.translation[0] = p.x;
    t.translation[1] = p.y;
    t.translation[2] = p.z;
    t.rotation = p.rotation;
    t.scale[0] = p.scale_x;
    t.scale[1] = p.scale_y;
    t.scale[2] = 1;
    tf.set_if_neq(t);
}

void write_shown(const engine::Mut<er::Visibility>& vis, bool shown) {
    vis.set_if_neq(shown ? er::Visibility::Inherited : er::Visibility::Hidden);
}

settings::EffectsLevel effects_level(const engine::World& world) {
    const auto* s = world.get_resource<settings::Settings>();
    return s ? s->effects : settings::EffectsLevel::Low;
}

float real_now(const engine::World& world) { return world.resource<engine::Time>().raw_elapsed.as_secs_f32(); }

}  // namespace kestrova::client::render
