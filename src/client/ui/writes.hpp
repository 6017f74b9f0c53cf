#pragma once
// The one family of compare-then-write setters every screen and drawing
// system uses: a component is written, and so marked changed, only when the
// value really differs, so a still frame costs the layout and the renderer
// nothing.
//
// "Shown" has one meaning here: the entity follows its parent (Inherited), so
// hiding a screen or a pooled group hides everything under it; "not shown" is
// Hidden.

#include <string_view>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/entity.hpp"
#include "engine/render/color.hpp"
#include "engine/render/transform.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

void set_text(const engine::Mut<engine::text::Text>& text, std::string_view value);
void set_shown(const engine::Mut<engine::render::Visibility>& visibility, bool shown);
// Points the picture at the sprite's page and cell, writing only what differs.
void set_sprite(const engine::Mut<engine::ui::ImageNode>& image, sprites::SpriteId id);
void set_tint(const engine::Mut<engine::ui::ImageNode>& image, engine::render::Color tint);
void set_tint(const engine::Mut<engine::text::TextColor>& color, engine::render::Color tint);

}  // namespace kestrova::client::ui
