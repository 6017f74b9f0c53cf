/*
 * Spawns the boxes of the menu pages. The panel builders settle a node's place and size, from the
 * caller or as a full-width default, lay the shared frame and colours over it, and return the
 * entity for the caller to fill. The choice box returns nothing: it adds its frame, emblem and
 * figure itself, measured from its own width, height and scale.
 */
#include "client/ui/boxes.hpp"

#include <algorithm>
#include <cmath>

#include "client/sprites/sprites.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/emblem.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

namespace {

constexpr sprites::SpriteId kChoiceFrame = 10603;

// Overwrites padding, border and row gap whatever they held, so it has to run after the node is
// copied or placed; a caller's own values for these three do not survive.
void frame_panel(eui::Node& node) {
    node.padding = eui::UiRect::all(eui::px(4));
    node.border = eui::UiRect::all(eui::px(1));
    node.row_gap = eui::px(3);
}

}  // namespace

Color panel_background() { return srgb(22 / 255.0f, 30 / 255.0f, 48 / 255.0f, 1.0f); }

Color panel_border(bool highlighted) {
    return highlighted ? srgb(1.0f, 212 / 255.0f, 76 / 255.0f, 0.85f) : srgb(1, 1, 1, 0.07f);
}

engine::EntityCommands spawn_bordered_box(engine::ChildSpawner& parent, std::optional<eui::Node> base,
                                          bool highlighted) {
    eui::Node node;
    if (base) {
        node = *base;
    } else {
        node.width = eui::percent(100);
        node.flex_shrink = 0;
    }
    frame_panel(node);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    return parent.spawn(node, eui::BackgroundColor{panel_background()},
                        eui::BorderColor{panel_border(highlighted)});
}

engine::EntityCommands spawn_panel_box(engine::ChildSpawner& parent, std::optional<BoxRect> rect,
                                       bool highlighted, bool column) {
    eui::Node node;
    if (rect) {
        node = placed(rect->min_x, rect->min_y, rect->max_x - rect->min_x, rect->max_y - rect->min_y);
    } else {
        node.width = eui::percent(100);
        node.flex_shrink = 0;
    }
    frame_panel(node);
    node.column_gap = eui::px(6);
    node.flex_direction = column ? eui::FlexDirection::Column : eui::FlexDirection::Row;
    // A row stretches its children to the panel's height, while a column centres them across its
    // width.
    node.align_items = column ? eui::AlignItems::Center : eui::AlignItems::Stretch;
    return parent.spawn(node, eui::BackgroundColor{panel_background()},
                        eui::BorderColor{panel_border(highlighted)});
}

engine::EntityCommands spawn_progress_box(engine::ChildSpawner& parent, std::optional<BoxRect> rect,
                                          bool highlighted) {
    return spawn_panel_box(parent, rect, highlighted, true);
}

void spawn_choice_box(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                      sprites::SpriteId figure_first, Color accent, float W, float H, float S) {
    eui::Node node = fixed_node(W, H);
    node.border = eui::UiRect::all(eui::px(1));
    const Color dark = srgb(0.02f, 0.015f, 0.045f, 0.95f);
    // The accent takes the dark colour's alpha of 0.95 before mixing, so the blend shifts the
    // colour and not the opacity.
    const Color background = mix_srgb(dark, with_alpha(accent, 0.95f), 0.12f);
    parent
        .spawn(node, eui::BackgroundColor{background}, eui::BorderColor{with_alpha(accent, 0.5f)},
               eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& box) {
            // The frame widens with the scale, is held 2 short of the box's width, and does not go
            // below 16: at S = 1 it is 38 wide in a box of 60, 28 in a box of 30, and 16 in a box
            // of 10.
            const float w = std::max(std::min(22 + 16 * S, W - 2), 16.0f);
            eui::ImageNode frame = sprites::sprite_image_node(assets, kChoiceFrame);
            frame.color = accent;
            box.spawn(placed(std::floor((W - w) / 2), 0, std::round(w), std::round(std::max(H - 6, 8.0f))),
                      frame, eui::Pickable::ignore());
            spawn_layered_emblem(box, assets, W, H - 10, 16 * S, 7, accent);
            eui::ImageNode figure = sprites::sprite_image_node(assets, figure_first);
            // The figure's lower edge stays 9 above the box's bottom at any scale: with W = 60, H
            // = 50 and S = 1 it is 16 x 24 at left 21, top 17, ending at 41.
            box.spawn(placed(std::floor((W - 16 * S) / 2) - 1, H - 9 - 24 * S, 16 * S, 24 * S), figure,
                      eui::Pickable::ignore(), UiAnim{figure_first, 8, 6.5f});
        });
}

}  // namespace kestrova::client::ui
