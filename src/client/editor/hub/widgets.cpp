/*
 * Builds the small interface nodes that the hub's cards and panels are made of, by spawning them
 * under a parent and returning or filling them through entity commands. The button helpers take an
 * optional action that decides both what a press does and how strongly the content is tinted,
 * while the icons and the badge ignore the pointer so that it reaches what lies beneath. Nothing
 * is stored here: sizes, colours and texts follow from the arguments and the touch setting.
 */
#include "client/editor/hub/widgets.hpp"

#include <algorithm>
#include <string>

#include "client/editor/hub/texts.hpp"
#include "client/editor/icons/icons.hpp"
#include "client/editor/nav_button.hpp"
#include "client/editor/panels/sprites.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::editor::hub {

namespace eui = engine::ui;
using engine::render::Color;
using engine::render::srgb;

engine::EntityCommands spawn_icon_node(engine::ChildSpawner& parent, const icons::Icons& icons, std::uint8_t icon,
                                       float size, Color tint) {
    eui::Node node;
    node.width = node.height = eui::px(size);
    node.flex_shrink = 0;
    eui::ImageNode image;
    // When the table has no image for this icon, the node keeps ImageNode's default image but
    // still takes the tint and the size.
    if (const auto id = icons::icon_image(icons, icon)) image.image = *id;
    image.color = tint;
    return parent.spawn(node, image, eui::Pickable::ignore());
}

engine::EntityCommands spawn_icon_button(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                         const icons::Icons& icons, float width, float height, std::uint8_t icon,
                                         std::string_view label, std::uint8_t style,
                                         const std::optional<EditorAction>& action, Color color) {
    // Without an action the alpha is replaced by 0.45, not multiplied, so a colour that was
    // fainter than that comes out stronger.
    const Color shown = ui::with_alpha(color, action ? color.a : 0.45f);
    eui::Node node;
    node.width = eui::px(width);
    node.height = eui::px(height);
    node.padding = eui::UiRect{eui::px(2), eui::px(2), eui::px(1), eui::px(3)};
    node.flex_direction = eui::FlexDirection::Row;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.column_gap = eui::px(3);
    node.flex_shrink = 0;
    engine::EntityCommands button = ui::spawn_nav_image_button(parent, assets, node, style, action);
    button.with_children([&](engine::ChildSpawner& b) {
        // Icon and label share the one dimmed colour, so both show whether the button can be
        // pressed.
        if (icon != kNoIcon) spawn_icon_node(b, icons, icon, 7, shown);
        spawn_hub_label(b, label, ui::touch_or(6.5f, 8.0f), shown);
    });
    return button;
}

// Types 0 to 2 have a colour of their own; any other value shares the neutral one. The bound must
// agree with `known` in spawn_map_type_badge.
Color map_type_color(std::uint8_t map_type) {
    switch (map_type) {
        case 0: return srgb(0.98f, 0.60f, 0.32f);
        case 1: return srgb(0.52f, 0.86f, 0.46f);
        case 2: return srgb(0.32f, 0.80f, 0.86f);
        default: return srgb(0.659f, 0.714f, 0.824f);
    }
}

void spawn_map_type_badge(engine::ChildSpawner& parent, Lang lang, std::uint8_t map_type, bool corner) {
    const bool known = map_type <= 2;
    const Color color = map_type_color(map_type);
    eui::Node frame;
    frame.padding = eui::UiRect{eui::px(3), eui::px(3), eui::px(0), eui::px(1)};
    frame.border = eui::UiRect{eui::px(1), eui::px(0), eui::px(0), eui::px(0)};
    frame.flex_shrink = 0;
    if (corner) {
        // Absolute placement takes the badge out of the parent's flow, so the corner form moves
        // none of its siblings.
        frame.position_type = eui::PositionType::Absolute;
        frame.left = eui::px(2);
        frame.top = eui::px(2);
    }
    parent
        .spawn(frame, eui::BorderColor{color}, eui::BackgroundColor{srgb(0.04f, 0.03f, 0.07f, 0.88f)},
               eui::Pickable::ignore())
        .with_children([&](engine::ChildSpawner& b) {
            // The type is used as an offset from EditorText::Arena, so the three names must stay
            // consecutive and in type order. The check on `known` comes first because a larger
            // offset would reach past them.
            const std::string_view text =
                known ? editor_text(lang, editor_text_after(EditorText::Arena, map_type)) : "?";
            // Not hub_text_size: the badge has its own touch size.
            ui::spawn_text(b, std::string(text), {ui::touch_or(5.0f, 7.0f), color});
        });
}

// The smaller side decides, so a 40 by 20 plate gets the 9 px icon and a 22 by 30 plate the 18 px
// one.
float table_icon_size(float width, float height) { return std::min(width, height) >= 22 ? 18.0f : 9.0f; }

engine::EntityCommands spawn_table_icon(engine::ChildSpawner& parent, const assets::GameAssets& assets,
                                        const icons::Icons& icons, float width, float height, std::uint8_t icon,
                                        bool selected, const std::optional<EditorAction>& action) {
    engine::EntityCommands button = panels::spawn_panel_sprite(parent, assets, width, height, selected, action);
    // A missing action wins over selection: a selected plate without an action still shows the
    // faint icon.
    const Color tint = !action ? srgb(1, 1, 1, 0.35f) : selected ? ui::colors::kWhite : srgb(0.92f, 0.90f, 0.97f);
    button.with_children(
        [&](engine::ChildSpawner& b) { spawn_icon_node(b, icons, icon, table_icon_size(width, height), tint); });
    return button;
}

}  // namespace kestrova::client::editor::hub
