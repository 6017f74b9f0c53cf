/*
 * Draws one listed menu row as a wide button and works out the colour index of a team value. The
 * entry is looked up in the page's list, and the place found there serves the button, its arrows
 * and its text alike, so they all refer to the same row. The row's toggle state then decides its
 * shape: a value with optional arrows, or an on/off picture. The colour index is used only for the
 * team row.
 */
#include "client/online/lobby/action_row.hpp"

#include "client/menu/draw.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_ops.hpp"
#include "client/online/lobby/parts.hpp"
#include "client/online/lobby/slots.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::lobby {

namespace eui = engine::ui;
using engine::ChildSpawner;
using K = menu::EntryKind;

// A leading '+' is dropped and at most three characters may follow, so the sum cannot overflow.
// "+3" gives 2; "0", "256" and "2a" give 0.
std::size_t team_swatch_index(std::string_view value) {
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (value.empty() || value.size() > 3) return 0;
    unsigned n = 0;
    for (const char ch : value) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + unsigned(ch - '0');
    }
    if (n > 255 || n == 0) return 0;
    // The index wraps after eight colours: 8 gives 7, 9 gives 0 and 12 gives 3.
    return (n - 1) & 7;
}

void draw_lobby_action_row(ChildSpawner& parent, const menu::PageBuild& b, const menu::MenuEntry& entry, float width,
                           float height, std::optional<sprites::SpriteId> icon) {
    if (!b.entries || !b.setup) return;
    std::size_t index = 0;
    while (index < b.entries->size() && !((*b.entries)[index] == entry)) ++index;
    if (index == b.entries->size()) return;
    const menu::MenuRowText* text = row_text(b, index);
    if (!text) return;
    const bool sel = selected(b, index);
    // A result of 2 stands for a row with a text value; other results pick the on/off picture by
    // being added to its sprite number.
    const std::uint8_t toggle =
        menu::entry_toggle_state(entry, b.settings && b.settings->flashes, *b.setup, b.context.net, b.context.online);
    const bool arrows = toggle == 2 && menu::row_class(entry) == menu::RowClass::Stepper;
    const float size = ui::text_size(b.touch ? 7.5f : 7);

    eui::Node n;
    n.width = eui::px(width);
    n.height = eui::px(height);
    n.flex_shrink = 0;
    n.padding = {eui::px(6), eui::px(4), eui::px(0), eui::px(2)};
    n.column_gap = eui::px(4);
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    // Plain value rows step with the keys and the arrows; a click would
    // only confirm them, so they take presses on touch alone.
    linked_button(parent, b, index, n, !(toggle == 2 && !b.context.touch)).with_children([&](ChildSpawner& r) {
        marker(r, b, sel ? ui::pictures::kRowFocused : ui::pictures::kRow);
        words(r, text->label, size, sel ? tone::white() : tone::label()).insert(eui::Pickable::ignore());
        // A value row with no value is its label alone. An on/off row goes on, as its mark does
        // not come from the text.
        if (!text->value && toggle == 2) return;
        eui::Node group;
        group.column_gap = eui::px(3);
        group.align_items = eui::AlignItems::Center;
        group.flex_shrink = 0;
        r.spawn(group, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) {
            if (arrows && b.assets) ui::spawn_arrow_button(v, *b.assets, index, -1, sel, menu::arrow_press(entry));
            if (icon) sprite(v, b, *icon, 10, 10, tone::white());
            if (entry.kind == K::RoomTeam)
                v.spawn(ui::fixed_node(6, 6), eui::BackgroundColor{seat_colour(team_swatch_index(text->value.value_or("")))},
                        eui::Pickable::ignore());
            if (toggle == 2)
                words(v, text->value.value_or(""), size, sel ? tone::white() : tone::gold());
            else
                sprite(v, b, static_cast<sprites::SpriteId>(2471 + toggle), 18, 10, tone::white());
            if (arrows && b.assets) ui::spawn_arrow_button(v, *b.assets, index, +1, sel, menu::arrow_press(entry));
        });
    });
}

}  // namespace kestrova::client::lobby
