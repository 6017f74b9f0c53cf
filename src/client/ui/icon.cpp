/*
 * Wraps one sprite in a square node that takes the tint and lets pointers through to what lies
 * behind.
 */
#include "client/ui/icon.hpp"

#include "client/sprites/sprites.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

engine::EntityCommands spawn_icon(engine::ChildSpawner& parent, const Context& ctx, sprites::SpriteId id,
                                  float size, engine::render::Color tint) {
    engine::ui::Node node;
    node.width = node.height = engine::ui::px(size);
    // Without this a crowded row would squeeze the width and the picture would no longer be
    // square.
    node.flex_shrink = 0;
    engine::ui::ImageNode image = sprites::sprite_image_node(*ctx.assets, id);
    image.color = tint;
    return parent.spawn(node, image, engine::ui::Pickable::ignore());
}

}  // namespace kestrova::client::ui
