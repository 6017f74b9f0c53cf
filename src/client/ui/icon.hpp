#pragma once
// Icons: a sprite's picture at a fixed square size, tinted.

#include "client/sprites/sprite_table.hpp"
#include "client/ui/context.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"

namespace kestrova::client::ui {

engine::EntityCommands spawn_icon(engine::ChildSpawner& parent, const Context& ctx, sprites::SpriteId id,
                                  float size, engine::render::Color tint = {1, 1, 1, 1});

}  // namespace kestrova::client::ui
