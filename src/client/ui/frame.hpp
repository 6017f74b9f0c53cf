#pragma once
// Frames and pictures: a nine-slice picture of the sprite table behind a
// node's content (the picture is a child that fills the node and lets
// pointers through, so the node's own children lay out as if it were not
// there), and a sprite shown in a fixed box.

#include <utility>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// A nine-slice picture of the sprite's cell: `border` UI pixels of frame on
// every side, sides and centre stretched. The caller places the node.
std::pair<engine::ui::Node, engine::ui::ImageNode> sprite_ui_image(const assets::GameAssets& assets,
                                                                   sprites::SpriteId id, float border,
                                                                   engine::render::Color tint);

// The components of a frame: the nine-slice picture placed over its
// parent's whole box, behind the parent's other children, not picked.
struct Backdrop {
    engine::ui::Node node;
    engine::ui::ImageNode image;
    engine::ui::ZIndex z{-1};
    engine::ui::Pickable pickable = engine::ui::Pickable::ignore();
};
Backdrop backdrop(const assets::GameAssets& assets, sprites::SpriteId id, float border,
                  engine::render::Color tint = {1, 1, 1, 1});
// Spawns the frame as a child; a marker of the frame goes on with `insert`.
engine::EntityCommands spawn_frame(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                   sprites::SpriteId id, float border,
                                   engine::render::Color tint = {1, 1, 1, 1});

// The sprite in a `width` x `height` box that does not shrink, tinted and
// turned by `degrees`, not picked.
engine::EntityCommands spawn_picture(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                     sprites::SpriteId id, float width, float height,
                                     engine::render::Color tint = {1, 1, 1, 1}, float degrees = 0);

}  // namespace kestrova::client::ui
