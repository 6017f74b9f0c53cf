/*
 * Builds the focusable items: a pressable node first, then its backdrop and texts as children, and
 * last the focus components, which need the ids of those children. Buttons and rows take the same
 * path and differ in layout, in the value or arrow a row adds, and in what changes on focus.
 */
#include "client/ui/button.hpp"

#include "client/ui/icon.hpp"
#include "client/ui/label.hpp"
#include "client/ui/panel.hpp"
#include "client/ui/style.hpp"
#include "client/ui/ui.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::ui {

namespace eui = engine::ui;

namespace {

// The focusable item's node: a button activating on press, focused by the
// pointer passing over it.
engine::EntityCommands spawn_item(engine::ChildSpawner& parent, const eui::Node& node) {
    return parent.spawn(node, eui::Button{}, eui::ActivateOnPress{}, eui::UiTransform{});
}

}  // namespace

engine::EntityCommands spawn_button(engine::ChildSpawner& parent, const Context& ctx, std::uint16_t index,
                                    const Names& text, const ButtonStyle& style) {
    eui::Node node;
    node.width = eui::px(style.width);
    node.height = eui::px(style.height);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::Center;
    node.padding = eui::UiRect{eui::px(6), eui::px(6), eui::px(0), eui::px(2)};
    engine::EntityCommands button = spawn_item(parent, node);
    // Children are spawned through a second spawner on the item's own id, since `parent` would
    // make them its siblings.
    engine::ChildSpawner inside(parent.commands().world(), button.id());
    const engine::Entity picture = spawn_backdrop(inside, ctx, style.picture, style.border);
    spawn_label(inside, ctx, text, {style.font_size, colors::kWhite, true, engine::text::Justify::Center});
    // The null entity stands where a row passes its label: a button's text is white both at rest
    // and in focus, so there is no label to recolour.
    button.insert(Focusable{index, true, picture, engine::Entity::null()},
                  FocusLook{style.picture, style.focused_picture, colors::kWhite, colors::kWhite, 1.05f});
    return button;
}

engine::EntityCommands spawn_row(engine::ChildSpawner& parent, const Context& ctx, std::uint16_t index,
                                 const Names& label, const std::optional<Names>& value, const RowStyle& style) {
    eui::Node node;
    node.width = eui::px(style.width);
    node.height = eui::px(style.height);
    node.flex_shrink = 0;
    node.align_items = eui::AlignItems::Center;
    node.justify_content = eui::JustifyContent::SpaceBetween;
    node.padding = eui::UiRect{eui::px(7), eui::px(7), eui::px(0), eui::px(2)};
    engine::EntityCommands row = spawn_item(parent, node);
    engine::ChildSpawner inside(parent.commands().world(), row.id());
    const engine::Entity picture = spawn_backdrop(inside, ctx, style.picture, style.border);
    // The label's id is kept for the focus components, as its colour goes from `kLabel` to white;
    // the value's id is not handed on.
    const engine::Entity text = spawn_label(inside, ctx, label, {style.font_size, colors::kLabel, true}).id();
    if (value) {
        spawn_label(inside, ctx, *value, {style.font_size, colors::kGold, true, engine::text::Justify::Right});
    } else {
        // A row without a value opens a page: the arrow turned to point on.
        spawn_icon(inside, ctx, pictures::kArrow, 6, colors::kGold).insert(eui::UiTransform{{0, 0}, {1, 1}, 1.5707964f});
    }
    row.insert(Focusable{index, true, picture, text},
               FocusLook{style.picture, style.focused_picture, colors::kLabel, colors::kWhite, 1.03f});
    return row;
}

}  // namespace kestrova::client::ui
