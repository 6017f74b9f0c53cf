#pragma once
// Compare-then-write setters of the match's world sprites, pooled or per bomb:
// a sprite or transform is marked changed only when a value really differs,
// so unchanged sprites cost the renderer nothing. Showing and hiding is the
// UI kit's `set_shown`, with its one meaning of "shown".

#include "client/sprites/sprites.hpp"
#include "client/ui/writes.hpp"
#include "engine/app/entity.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

using ui::set_shown;

struct Placement {
    float x = 0, y = 0, z = 0;
    float rotation = 0;
    float scale_x = 1, scale_y = 1;
};

// Points the sprite at `id`'s page and cell.
void set_sprite(const engine::Mut<sprites::Sprite>& sprite, sprites::SpriteId id);
void set_tint(const engine::Mut<sprites::Sprite>& sprite, const engine::render::Color& color);
void set_flip(const engine::Mut<sprites::Sprite>& sprite, bool flip_x);
void set_tint_flip(const engine::Mut<sprites::Sprite>& sprite, const engine::render::Color& color, bool flip_x,
                   bool flip_y = false);
// The translation only; rotation and scale stay.
void move_to(const engine::Mut<engine::render::Transform>& tf, float x, float y, float z);
void set_placement(const engine::Mut<engine::render::Transform>& tf, const Placement& p);

}  // namespace kestrova::client::render
