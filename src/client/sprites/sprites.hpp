#pragma once
// Sprite lookups: every screen names its pictures by SpriteId and builds or
// re-points its UI images and world sprites through these functions.
//
// Builders take GameAssets. Re-pointers read the process-wide AtlasPages,
// so per-frame systems need no resource; before the pages are loaded they
// only move the atlas index. Re-pointers write a field only when it differs,
// so unchanged sprites are not marked changed. Builders and re-pointers ask
// for the id's cell, so a page not loaded yet (or the piece of it that holds
// the cell) loads before it is drawn (client/assets/page_stream.hpp); a
// world sprite's ask takes every frame of its outfit, a UI image's only the
// piece it shows (a shop card's first frames).

#include "client/assets/assets.hpp"
#include "client/sprites/sprite_table.hpp"
#include "engine/app/app.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::sprites {

// The program's world sprite. The engine's sprite carries every field the
// program uses (atlas cell, image, scale, tint, rectangle, size, mirroring,
// crop and anchor), and the engine's renderer extracts it each frame.
using Sprite = engine::render::Sprite;

// A UI image of the sprite's cell, white, automatic mode; the caller sizes it.
engine::ui::ImageNode sprite_image_node(const assets::GameAssets& assets, SpriteId id);

// A world sprite of the id at its page's world scale.
Sprite world_sprite(const assets::GameAssets& assets, SpriteId id);

// Whether the node must change to show `id`.
bool node_sprite_differs(const engine::ui::ImageNode& node, SpriteId id);
// Points the node at `id` when it differs.
void set_node_sprite(engine::ui::ImageNode& node, SpriteId id);
// Asks for the id's picture ahead of a screen that will draw it
// (assets::ask_ahead_for_cell).
void ask_ahead(SpriteId id);
// Points the sprite at `id`, writing only what differs.
void set_world_sprite(Sprite& sprite, SpriteId id);
// The id's native size in world units: its cell's texels at its page's world
// scale; 16 x 16 past the table or before its page and layout exist.
std::array<float, 2> sprite_world_size(const engine::render::AtlasLayouts* layouts, SpriteId id);
// The compare-then-write forms on component slots are the UI kit's
// `ui::set_sprite` and the renderer's `render::set_sprite`.

// The sprites module. The engine's render module already hands every
// Sprite to the renderer, so this adds no system of its own.
void plugin(engine::App& app);

}  // namespace kestrova::client::sprites
