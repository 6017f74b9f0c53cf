/*
 * Writes visibility, position and sprite tint for overlay entities, leaving a component alone when
 * it already holds the wanted values. Each helper compares through the read-only get() and takes
 * write access after a difference is found.
 */
#pragma once
// Compare-then-write helpers of the overlay systems, so unchanged pool
// entities are not marked changed.

#include "client/sprites/sprites.hpp"
#include "engine/app/entity.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

inline void show_if(const engine::Mut<engine::render::Visibility>& vis, bool shown) {
    vis.set_if_neq(shown ? engine::render::Visibility::Visible : engine::render::Visibility::Hidden);
}

inline void move_to(const engine::Mut<engine::render::Transform>& tf, float x, float y, float z) {
    // Working on a copy keeps rotation and scale as they are; only the translation takes part in
    // the change.
    engine::render::Transform t = tf.get();
    t.translation[0] = x;
    t.translation[1] = y;
    t.translation[2] = z;
    tf.set_if_neq(t);
}

inline void tint(const engine::Mut<sprites::Sprite>& sprite, engine::render::Color color, bool flip_x) {
    const sprites::Sprite& s = sprite.get();
    // Must come before the mutable dereference below, which would otherwise count as a change on
    // every frame.
    if (s.color == color && s.flip_x == flip_x) return;
    auto& w = *sprite;
    w.color = color;
    w.flip_x = flip_x;
}

}  // namespace kestrova::client::render
