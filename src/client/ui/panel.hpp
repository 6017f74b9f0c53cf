#pragma once
// Panels: a node with a nine-slice picture of the sprite table behind its
// content. The picture is a child that fills the node and lets pointers
// through, so the panel's own children lay out as if it were not there.

#include <utility>

#include "client/sprites/sprite_table.hpp"
#include "client/ui/context.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

// A nine-slice panel of the sprite's cell: `border` UI pixels of frame on
// every side, sides and centre stretched. The caller sizes the node.
std::pair<engine::ui::Node, engine::ui::ImageNode> sprite_ui_image(const assets::GameAssets& assets,
                                                                    sprites::SpriteId id, float border,
                                                                    engine::render::Color tint);

// A node of a fixed size in UI pixels that its row or column does not shrink.
engine::ui::Node fixed_node(float width, float height);

// The components of a backdrop child: the nine-slice picture placed over its
// parent's whole box, behind the parent's other children, not picked.
struct Backdrop {
    engine::ui::Node node;
    engine::ui::ImageNode image;
    engine::ui::ZIndex z{-1};
    engine::ui::Pickable pickable = engine::ui::Pickable::ignore();
};
Backdrop backdrop(const assets::GameAssets& assets, sprites::SpriteId id, float border,
                  engine::render::Color tint = {1, 1, 1, 1});
// Spawns it as a child; gives its entity.
engine::Entity spawn_backdrop(engine::ChildSpawner& parent, const Context& ctx, sprites::SpriteId id, float border,
                              engine::render::Color tint = {1, 1, 1, 1});

struct PanelStyle {
    engine::ui::Node node;  // size, padding and the flow of the content
    sprites::SpriteId picture = 137;
    float border = 6;
    engine::render::Color tint{1, 1, 1, 1};
};
// The panel node, with its backdrop; children go in with `with_children`.
engine::EntityCommands spawn_panel(engine::ChildSpawner& parent, const Context& ctx, const PanelStyle& style);

}  // namespace kestrova::client::ui
