/*
 * Spawns the pieces the options pages have in common and answers their questions about selection,
 * taking node helpers, colours and pictures from the ui library. The page builders pass in a
 * parent spawner and the OptionsContext; the pieces hang their nodes under that parent and hold
 * nothing afterwards. Missing assets or settings lead to an empty result instead of an error in
 * the key cap and the gamepad line, and a missing entry list does so in find_entry.
 */
#include "client/options_screen/pieces.hpp"

#include <algorithm>
#include <numbers>

#include "client/menu/formatters.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/options_screen/pages.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/touch/touch.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen {

namespace eui = engine::ui;
using engine::render::srgb;

Color pale() { return srgb(0.925f, 0.949f, 0.988f, 1); }
Color dim() { return srgb(0.659f, 0.714f, 0.824f, 1); }
Color gold() { return srgb(1.0f, 0.831f, 0.298f, 1); }
Color grey() { return srgb(0.478f, 0.525f, 0.620f, 1); }
Color warm() { return srgb(0.98f, 0.9f, 0.82f, 1); }

Color slot_name_colour(std::uint64_t slot) {
    // The mix is done on plain channel values, before srgb() makes a Color of them.
    const ui::Rgb c = ui::toward_white(ui::slot_rgb(slot), 0.3f);
    return srgb(c[0], c[1], c[2], 1);
}

void spawn_link_chevron(ChildSpawner& parent, const assets::GameAssets& assets, bool selected) {
    eui::Node n = ui::fixed_node(6, 6);
    n.margin.left = eui::px(2);
    eui::ImageNode image = sprites::sprite_image_node(assets, ui::pictures::kArrow);
    image.color = selected ? ui::colors::kWhite : gold();
    eui::UiTransform turn;
    // Half of pi is 90 degrees, the same turn key_cap gives the right arrow.
    turn.rotation = 0.5f * std::numbers::pi_v<float>;
    parent.spawn(n, image, turn, eui::Pickable::ignore());
}

void key_cap(ChildSpawner& parent, const OptionsContext& c, std::optional<engine::KeyCode> key, float size,
             float font, bool highlighted) {
    if (!c.assets) return;
    using engine::KeyCode;
    // Left empty for any key but the four arrows. The choice below tests whether it is set, so the
    // 0 of the up arrow isn't taken for "no arrow".
    std::optional<float> degrees;
    if (key == KeyCode::ArrowUp) degrees = 0;
    if (key == KeyCode::ArrowRight) degrees = 90;
    if (key == KeyCode::ArrowDown) degrees = 180;
    if (key == KeyCode::ArrowLeft) degrees = 270;
    ui::spawn_option_preview(parent, *c.assets,
                             degrees ? ui::PreviewContent::arrow(*degrees)
                                     : ui::PreviewContent::of_text(menu::binding_label(c.lang, key)),
                             size, font, highlighted);
}

void gamepad_line(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot, float font) {
    // The slot is checked against the player list before it is used as an index, so an unknown
    // slot leaves the line out altogether.
    if (!c.assets || !c.settings || slot >= c.settings->players.size()) return;
    const auto pad = c.settings->players[slot].gamepad;
    parent.spawn(ui::row(2), eui::Pickable::ignore()).with_children([&](ChildSpawner& line) {
        ui::spawn_picture(line, *c.assets, 2479, 10, 10, pad ? gold() : grey());
        const std::string word(menu::menu_text(c.lang, menu::MenuText::Gamepad));
        // The test asks whether a pad is assigned, so pad 0 counts as one and is shown as number
        // 1.
        if (pad)
            ui::spawn_text(line, word + " " + std::to_string(unsigned(*pad) + 1), {font, pale()});
        else
            ui::spawn_text(line, word + ": " + std::string(menu::menu_text(c.lang, menu::MenuText::NoPad)), {font, grey()});
    });
}

bool is_selected(const OptionsContext& c, std::size_t index) {
    // While a new key is awaited the row stays marked, with or without focus.
    return (c.focus || c.capture.has_value()) && index == c.selected;
}

// Compares whole entries, and the first match wins. The index is good for this context's list
// alone.
std::optional<std::size_t> find_entry(const OptionsContext& c, const menu::MenuEntry& entry) {
    if (!c.entries) return std::nullopt;
    const auto it = std::find(c.entries->begin(), c.entries->end(), entry);
    if (it == c.entries->end()) return std::nullopt;
    return static_cast<std::size_t>(it - c.entries->begin());
}

void spawn_content_column(engine::ChildSpawner& parent, const OptionsContext& c, eui::Node style,
                          const std::function<void(engine::ChildSpawner&)>& build) {
    style.flex_direction = eui::FlexDirection::Column;
    style.row_gap = eui::px(4);
    if (!c.one_column) {
        parent.spawn(style, eui::Pickable::ignore()).with_children(build);
        return;
    }
    // Replaces the caller's style completely, so nothing set on it reaches the one-column layout;
    // the direction and gap have to be given once more.
    style = ui::placed(c.x, c.top, c.width, c.bottom - c.top);
    style.flex_direction = eui::FlexDirection::Column;
    style.row_gap = eui::px(4);
    style.overflow = {eui::OverflowAxis::Visible, eui::OverflowAxis::Scroll};
    // The scroll offset comes from the context because the node itself is new on every build and
    // would otherwise start at the top.
    parent.spawn(style, eui::ScrollPosition{0, c.scroll_offset}, touch::DragScroll{}).with_children(build);
}

}  // namespace kestrova::client::options_screen
