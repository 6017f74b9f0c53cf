#pragma once
// The framed boxes of the menu pages: navy panels whose one-pixel border
// turns gold on the highlighted one, and the accent-tinted choice box with
// an animated figure over a layered emblem.

#include <optional>

#include "client/sprites/sprite_table.hpp"
#include "engine/app/commands.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/node.hpp"

namespace kestrova::client::assets {
struct GameAssets;
}

namespace kestrova::client::ui {

engine::render::Color panel_background();
engine::render::Color panel_border(bool highlighted);

// A column panel on the caller's layout (full width and not shrinking when
// none is given); padding, border, row gap, direction and item alignment
// are the panel's own. The caller fills the returned box.
engine::EntityCommands spawn_bordered_box(engine::ChildSpawner& parent, std::optional<engine::ui::Node> base,
                                          bool highlighted);

// A panel at a rectangle of its parent, or across its full width.
struct BoxRect {
    float min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    friend bool operator==(const BoxRect&, const BoxRect&) = default;
};
engine::EntityCommands spawn_panel_box(engine::ChildSpawner& parent, std::optional<BoxRect> rect,
                                       bool highlighted, bool column);

// The framed column of the social pages: a column panel at the rectangle,
// or filling its parent's width.
engine::EntityCommands spawn_progress_box(engine::ChildSpawner& parent, std::optional<BoxRect> rect,
                                          bool highlighted);

// A W x H box tinted by `accent`, with its frame picture, the emblem and
// the figure animated from `figure_first`, scaled by `scale`.
void spawn_choice_box(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                      sprites::SpriteId figure_first, engine::render::Color accent, float width, float height,
                      float scale);

}  // namespace kestrova::client::ui
