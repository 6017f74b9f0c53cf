/*
 * Reads each component through get() and writes only on a real difference, because a write through
 * Mut marks it changed. The whole-value setters edit a copy and hand it to set_if_neq; the tint
 * and flip setters compare single fields first and touch the component only past that test.
 */
#include "client/render/writes.hpp"

namespace kestrova::client::render {

namespace er = engine::render;

void set_sprite(const engine::Mut<sprites::Sprite>& sprite, sprites::SpriteId id) {
    sprites::Sprite next = sprite.get();
    sprites::set_world_sprite(next, id);
    sprite.set_if_neq(std::move(next));
}

void set_tint(const engine::Mut<sprites::Sprite>& sprite, const er::Color& color) {
    if (!(sprite.get().color == color)) sprite->color = color;
}

void set_flip(const engine::Mut<sprites::Sprite>& sprite, bool flip_x) {
    if (sprite.get().flip_x != flip_x) sprite->flip_x = flip_x;
}

void set_tint_flip(const engine::Mut<sprites::Sprite>& sprite, const er::Color& color, bool flip_x, bool flip_y) {
    const sprites::Sprite& s = sprite.get();
    if (s.color == color && s.flip_x == flip_x && s.flip_y == flip_y) return;
    auto& w = *sprite;
    w.color = color;
    w.flip_x = flip_x;
    w.flip_y = flip_y;
}

void move_to(const engine::Mut<er::Transform>& tf, float x, float y, float z) {
    er::Transform t = tf.get();
    t.translation[0] = x;
    t.translation[1] = y;
    t.translation[2] = z;
    tf.set_if_neq(t);
}

void set_placement(const engine::Mut<er::Transform>& tf, const Placement& p) {
    er::Transform t = tf.get();
    t.translation[0] = p.x;
    t.translation[1] = p.y;
    t.translation[2] = p.z;
    t.rotation = p.rotation;
    t.scale[0] = p.scale_x;
    t.scale[1] = p.scale_y;
    // The depth scale goes back to 1 here, so a transform holding another z scale counts as
    // different and is written.
    t.scale[2] = 1;
    tf.set_if_neq(t);
}

}  // namespace kestrova::client::render
