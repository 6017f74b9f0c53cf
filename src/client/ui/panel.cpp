/*
 * Builds nine-slice pictures and lays them behind content. sprite_ui_image makes the sliced image,
 * backdrop pins its node to the parent's four edges, and spawn_backdrop adds that as a child.
 * spawn_panel spawns the panel's own node first and then its backdrop, so the backdrop is in place
 * before the caller adds content.
 */
#include "client/ui/panel.hpp"

#include "client/assets/assets.hpp"
#include "client/sprites/sprites.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

eui::Node fixed_node(float width, float height) {
    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    return n;
}

std::pair<eui::Node, eui::ImageNode> sprite_ui_image(const assets::GameAssets& assets, sprites::SpriteId id,
                                                      float border, engine::render::Color tint) {
    const sprites::SpriteEntry e = sprites::resolve_sprite(id);
    // A page number past the loaded pages falls back to the first page's scale, or to 1 with no
    // pages, so neither lookup reads out of range.
    const float ui_scale = e.page < assets.pages.size() ? assets.pages[e.page].ui_scale
                           : assets.pages.empty()       ? 1.0f
                                                        : assets.pages[0].ui_scale;
    eui::ImageNode node = sprites::sprite_image_node(assets, id);
    node.color = tint;
    eui::TextureSlicer slicer;
    // The slicer cuts in texels and its corner scale turns them back: border 6 at ui_scale 2 gives
    // 12 texels, and 12 times 2 / 4 is 6 UI pixels again. A ui_scale of zero would divide by zero.
    const float texels = border * 4.0f / ui_scale;
    for (float& b : slicer.border) b = texels;
    slicer.max_corner_scale = ui_scale / 4.0f;
    node.image_mode.sliced = slicer;
    return {eui::Node{}, node};
}

Backdrop backdrop(const assets::GameAssets& assets, sprites::SpriteId id, float border,
                  engine::render::Color tint) {
    auto [node, image] = sprite_ui_image(assets, id, border, tint);
    node.position_type = eui::PositionType::Absolute;
    node.left = node.right = node.top = node.bottom = eui::px(0);
    return Backdrop{node, image};
}

engine::Entity spawn_backdrop(engine::ChildSpawner& parent, const Context& ctx, sprites::SpriteId id, float border,
                              engine::render::Color tint) {
    Backdrop b = backdrop(*ctx.assets, id, border, tint);
    return parent.spawn(b.node, b.image, b.z, b.pickable).id();
}

engine::EntityCommands spawn_panel(engine::ChildSpawner& parent, const Context& ctx, const PanelStyle& style) {
    engine::EntityCommands panel = parent.spawn(style.node);
    // The backdrop needs a spawner rooted at the panel; spawned through `parent` it would be the
    // panel's sibling and fill the parent's box.
    engine::ChildSpawner inside(parent.commands().world(), panel.id());
    spawn_backdrop(inside, ctx, style.picture, style.border, style.tint);
    return panel;
}

}  // namespace kestrova::client::ui
