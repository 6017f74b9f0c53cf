/*
 * Turns sprites into UI pictures, either sliced in nine to frame a node or shown whole in a fixed
 * box. The frame functions build on one another: the sliced image, then the backdrop that adds a
 * filling node and draw order, then the spawned child.
 */
#include "client/ui/frame.hpp"

#include <numbers>

#include "client/assets/assets.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/nodes.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

std::pair<eui::Node, eui::ImageNode> sprite_ui_image(const assets::GameAssets& assets, sprites::SpriteId id,
                                                     float border, engine::render::Color tint) {
    const sprites::SpriteEntry e = sprites::resolve_sprite(id);
    // The slices depend on the scale of the sprite's page; a page index out of range falls back to
    // the first page's scale, and with no pages at all to 1.
    const float ui_scale = e.page < assets.pages.size() ? assets.pages[e.page].ui_scale
                           : assets.pages.empty()       ? 1.0f
                                                        : assets.pages[0].ui_scale;
    eui::ImageNode node = sprites::sprite_image_node(assets, id);
    node.color = tint;
    eui::TextureSlicer slicer;
    // Converts UI pixels to texels, and the corner scale below undoes it: a border of 4 at
    // `ui_scale` 2 is 8 texels, drawn at no more than half size, so 4 pixels again. Changing one
    // formula alone would alter the frame's thickness.
    const float texels = border * 4.0f / ui_scale;
    for (float& b : slicer.border) b = texels;
    slicer.max_corner_scale = ui_scale / 4.0f;
    node.image_mode.sliced = slicer;
    return {eui::Node{}, node};
}

Backdrop backdrop(const assets::GameAssets& assets, sprites::SpriteId id, float border,
                  engine::render::Color tint) {
    return Backdrop{fill(), sprite_ui_image(assets, id, border, tint).second};
}

engine::EntityCommands spawn_frame(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                   sprites::SpriteId id, float border, engine::render::Color tint) {
    Backdrop b = backdrop(assets, id, border, tint);
    return parent.spawn(b.node, std::move(b.image), b.z, b.pickable);
}

engine::EntityCommands spawn_picture(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                     sprites::SpriteId id, float width, float height,
                                     engine::render::Color tint, float degrees) {
    eui::ImageNode image = sprites::sprite_image_node(assets, id);
    image.color = tint;
    auto e = parent.spawn(fixed_node(width, height), image, eui::Pickable::ignore());
    // An unturned picture gets no transform from here.
    if (degrees != 0) {
        eui::UiTransform turn;
        turn.rotation = degrees * std::numbers::pi_v<float> / 180.0f;
        e.insert(turn);
    }
    return e;
}

}  // namespace kestrova::client::ui
