#pragma once
// Writes into a pooled or per-bomb world sprite that mark it changed only
// when a value really differs, so unchanged sprites cost the renderer nothing.

#include "client/settings_enums.hpp"
#include "client/sprites/sprites.hpp"
#include "engine/app/app.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"

namespace kestrova::client::render {

struct Placement {
    float x = 0, y = 0, z = 0;
    float rotation = 0;
    float scale_x = 1, scale_y = 1;
};

void write_color(const engine::Mut<sprites::Sprite>& sprite, const engine::render::Color& color);
void write_flip(const engine::Mut<sprites::Sprite>& sprite, bool flip_x);
void write_placement(const engine::Mut<engine::render::Transform>& tf, const Placement& p);
void write_shown(const engine::Mut<engine::render::Visibility>& vis, bool shown);

// The settings' effects level (Low before settings exist) and the real-time
// clock in seconds.
settings::EffectsLevel effects_level(const engine::World& world);
float real_now(const engine::World& world);

}  // namespace kestrova::client::render
