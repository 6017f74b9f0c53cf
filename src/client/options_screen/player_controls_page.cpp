// One player's controls: a header card with the slot's figure, the eight
// keys in a keyboard section, the gamepad choice and the four buttons in a
// gamepad section, and a help line that turns into the prompt while a new
// key or button is listened for.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "client/menu/formatters.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_text.hpp"
#include "client/menu/texts.hpp"
#include "client/options_screen/pages.hpp"
#include "client/options_screen/pieces.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/heading.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::options_screen {

namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using K = menu::EntryKind;

// The row icons: the arrow turned for the four directions, then bomb,
// detonate, pause and taunt.
struct RowIcon {
    // The turn is in degrees, clockwise from the arrow sprite pointing up.
    sprites::SpriteId id = 147;
    float degrees = 0;
};
// The turns show the order of the first four actions: up, down, left, right. That differs from the
// clockwise order, so the angles can't be worked out as action * 90. Numbers above 6 all get the
// taunt picture.
RowIcon action_icon(std::uint8_t action) {
    switch (action) {
        case 0:
            return {147, 0};
        case 1:
            return {147, 180};
        case 2:
            return {147, 270};
        case 3:
            return {147, 90};
        case 4:
            return {142, 0};
        case 5:
            return {143, 0};
        case 6:
            return {2481, 0};
        default:
            return {9785, 0};
    }
}
// Pad actions 0..3 are the key actions 4..7.
RowIcon row_icon(const menu::MenuEntry& e) {
    // The pad choice has no action behind it, so it is sorted out before the index is read as one.
    if (e.kind == K::PadSlot) return {2479, 0};
    // Pad index 1 becomes action 5, detonate, with sprite 143. The sum is an int, hence the cast
    // back to the action's type.
    return action_icon(static_cast<std::uint8_t>(e.kind == K::PadBinding ? e.index + 4 : e.index));
}

// Uses the same shift by 4 as row_icon. The two must change together, or a pad row would show one
// action's icon beside another's name.
std::string row_label(const OptionsContext& c, const menu::MenuEntry& e) {
    if (e.kind == K::PadSlot) return std::string(menu::menu_text(c.lang, menu::MenuText::Gamepad));
    if (e.kind == K::PadBinding) return std::string(menu::action_name(c.lang, static_cast<std::uint8_t>(e.index + 4)));
    return std::string(menu::action_name(c.lang, e.index));
}

// What a row shows at its right: the bound key's cap, the pad button's name,
// or the chosen pad between the arrows.
struct BindingArgs {
    // The reference members point at things that live while one row is being built, so a
    // BindingArgs must not be kept after the draw function returns.
    ChildSpawner& r;
    const OptionsContext& c;
    const menu::MenuEntry& e;
    std::size_t i;
    bool selected;
    bool capturing;
    const controls::SlotControls& slot;
    // The cap size follows the row height. The font is the row's own and is read by
    // pad_slot_value; the key and button caps use a fixed 6.5.
    float cap;
    float font;
};

// While this row is being listened for, a highlighted "…" stands in place of the old key.
// Otherwise the entry's index picks the key, and at() throws if it lies outside the slot's keys.
void key_value(const BindingArgs& a) {
    if (a.capturing)
        ui::spawn_option_preview(a.r, *a.c.assets, ui::PreviewContent::of_text("…"), a.cap, 6.5f, true);
    else
        key_cap(a.r, a.c, a.slot.keys.at(a.e.index), a.cap, 6.5f, false);
}

// The index is held to 3, so a larger one shows the last of the four buttons. The stored button
// goes through its code to reach a name.
void pad_value(const BindingArgs& a) {
    std::string value = a.capturing ? std::string("…")
                                    : std::string(menu::pad_button_name(menu::pad_button_code(
                                          a.slot.pad.at(std::min<std::uint8_t>(a.e.index, 3)))));
    ui::spawn_option_preview(a.r, *a.c.assets, ui::PreviewContent::of_text(std::move(value)), a.cap, 6.5f,
                             a.capturing);
}

// The children are added in the order they appear: arrow back, pad name, arrow forward. The arrows
// carry the row index and a step of -1 or +1.
void pad_slot_value(const BindingArgs& a) {
    ui::spawn_arrow_button(a.r, *a.c.assets, a.i, -1, a.selected, menu::arrow_press(a.e));
    // Whether a pad is assigned is passed apart from its number, since the 0 from value_or could
    // also mean the first pad.
    ui::spawn_text(a.r, menu::pad_slot_text(a.slot.gamepad.has_value(), a.slot.gamepad.value_or(0), a.c.lang),
                   {a.font, a.selected ? ui::colors::kWhite : gold()});
    ui::spawn_arrow_button(a.r, *a.c.assets, a.i, +1, a.selected, menu::arrow_press(a.e));
}

// Pairs an entry kind with the function that draws its value. Plain function pointers let the
// table be constexpr.
struct BindingLook {
    K kind;
    void (*draw)(const BindingArgs&);
};

// A new kind of row needs a line here and a place in the sorting loop of
// build_player_controls_panel; without the line it would be drawn as a pad choice.
constexpr std::array kBindingLooks{BindingLook{K::KeyBinding, key_value}, BindingLook{K::PadBinding, pad_value},
                                   BindingLook{K::PadSlot, pad_slot_value}};

// Reads the context's entries, assets and settings without testing them.
// build_player_controls_panel checks the pointers and spawn_binding_section checks the index
// before control gets here.
void binding_row(ChildSpawner& parent, const OptionsContext& c, std::size_t i, float width) {
    const menu::MenuEntry& e = (*c.entries)[i];
    const bool selected = is_selected(c, i);
    // The capture is compared as a whole entry, so the same action on another player's page or on
    // the pad doesn't match.
    const bool capturing = c.capture && *c.capture == e;
    eui::Node node = ui::fixed_node(width, c.row_metric);
    node.align_items = eui::AlignItems::Center;
    node.column_gap = eui::px(4);
    node.padding = {eui::px(5), eui::px(4), eui::px(0), eui::px(0)};
    eui::UiTransform scale;
    // The selected row grows through its transform while the node keeps its width and height: a
    // row 200 px wide is drawn at 204.
    scale.scale[0] = scale.scale[1] = selected ? 1.02f : 1.0f;
    auto row = parent.spawn(node, scale);
    // The last argument is false for just one case, the pad choice at the normal row size, whose
    // arrows take presses of their own.
    menu::watch_row(row, e, i, e.kind != K::PadSlot || c.large_rows);
    row.with_children([&](ChildSpawner& r) {
        // The frame is the row's first child, ahead of the icon, label and value that are drawn on
        // it.
        ui::spawn_frame(r, *c.assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow,
                        ui::kRowSlice);
        const RowIcon icon = row_icon(e);
        ui::spawn_picture(r, *c.assets, icon.id, 10, 10, {1, 1, 1, 1}, icon.degrees);
        float font = c.large_rows ? 7.5f : 6.5f;
        // On touch 6.5 becomes 8 and 7.5 becomes 9.
        if (c.touch) font = std::max(font + 1.5f, 7.0f);
        eui::Node label;
        // The label takes all the width that is left, which pushes the value to the right end of
        // the row.
        label.flex_grow = 1;
        r.spawn(label, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            ui::spawn_text(l, row_label(c, e), {font, selected ? ui::colors::kWhite : pale()});
        });
        // The entry's number is the player's slot, held to 3 so that it stays within four players.
        const auto& slot = c.settings->players.at(std::min<std::uint64_t>(e.number, 3));
        // With the default row height of 19 the cap is 15, and centring leaves 2 px above and
        // below it.
        const float cap = c.row_metric - 4;
        const BindingArgs args{r, c, e, i, selected, capturing, slot, cap, font};
        const auto look = std::find_if(kBindingLooks.begin(), kBindingLooks.end(),
                                       [&](const BindingLook& l) { return l.kind == e.kind; });
        (look != kBindingLooks.end() ? look->draw : pad_slot_value)(args);
    });
}

}  // namespace

// Draws the slot's figure, name, colour name and gamepad. Compact sets the figure beside the words
// for the low header of the one-column layout; otherwise they are stacked and centred.
void spawn_player_header(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot, eui::Node style,
                         bool compact) {
    if (!c.assets || !c.settings) return;
    style.padding = eui::UiRect::all(eui::px(5));
    style.flex_direction = compact ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    style.align_items = eui::AlignItems::Center;
    style.column_gap = eui::px(6);
    style.row_gap = eui::px(3);
    style.flex_shrink = 0;
    parent.spawn(style, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
        ui::spawn_frame(h, *c.assets, 2468, 8);
        // The players' figures are 68 sprites apart: slot 0 is 148 and slot 2 is 148 + 136 = 284.
        const auto figure = static_cast<sprites::SpriteId>(148 + 68 * std::min<std::uint64_t>(slot, 3));
        if (compact) {
            ui::spawn_choice_box(h, *c.assets, figure, ui::slot_colour(slot), 54, 54, 1);
        } else {
            // The figure's box gets what the card's height leaves after 62 px, between 60 and 150.
            // A height of 200 gives 138 and 300 gives 150. A height that isn't in pixels has no
            // number to work from, so 98 is used. From 100 up the last argument is 3 instead of 2,
            // which a card reaches at a height of 162.
            const float g = style.height.kind == eui::Val::Kind::Px
                                ? std::floor(std::clamp(style.height.value - 62, 60.0f, 150.0f))
                                : 98;
            ui::spawn_choice_box(h, *c.assets, figure, ui::slot_colour(slot), 100, g, g >= 100 ? 3 : 2);
        }
        eui::Node words = ui::column(2);
        words.align_items = compact ? eui::AlignItems::Start : eui::AlignItems::Center;
        h.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            // Slots count from 0 and player names from 1.
            ui::spawn_text(t, menu::player_label(c.lang, slot + 1),
                           {ui::touch_or(9.0f, 10.5f), ui::colors::kWhite});
            ui::spawn_text(t, std::string(menu::slot_colour(c.lang, slot)),
                           {ui::touch_or(7.0f, 8.5f), slot_name_colour(slot)});
            gamepad_line(t, c, slot, ui::touch_or(6.0f, 7.5f));
        });
    });
}

void spawn_binding_section(ChildSpawner& parent, const OptionsContext& c, bool pad,
                           const std::vector<std::size_t>& rows, float width) {
    // The box lights up when the selected index is among its own rows, under the same focus or
    // capture condition as is_selected, so box and row are marked together.
    const bool highlighted = (c.focus || c.capture) && std::find(rows.begin(), rows.end(), c.selected) != rows.end();
    eui::Node node = ui::fixed_node(width, 0);
    // fixed_node needs some height, so it gets 0 and is then set to automatic, letting the box
    // grow with its rows.
    node.height = eui::auto_val;
    ui::spawn_bordered_box(parent, node, highlighted).with_children([&](ChildSpawner& box) {
        ui::spawn_labeled_row(
            box, c.assets, pad ? 2479 : 2478,
            pad ? menu::menu_text(c.lang, menu::MenuText::Gamepad) : menu::Tri{"Teclado", "Keyboard", "Teclado"}.pick(c.lang),
            width - 10);
        for (const std::size_t i : rows)
            if (i < c.entries->size()) binding_row(box, c, i, width - 10);
    });
}

// The box and its Enter cap are highlighted while a capture is pending, in step with the prompt in
// gold.
void spawn_binding_help(ChildSpawner& parent, const OptionsContext& c, float width) {
    const bool capturing = c.capture.has_value();
    eui::Node node = ui::fixed_node(width, 0);
    node.height = eui::auto_val;
    ui::spawn_bordered_box(parent, node, capturing).with_children([&](ChildSpawner& box) {
        eui::Node line = ui::row(6);
        line.width = eui::percent(100);
        box.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            ui::spawn_option_preview(l, *c.assets, ui::PreviewContent::of_text("Enter"), 13, 6, capturing);
            std::string words;
            if (!capturing) {
                words = menu::Tri{"Enter numa linha e aperte a tecla nova. Uma tecla só faz uma coisa: ligar uma "
                                  "tecla tira ela de onde estava.",
                                  "Press Enter on a row, then the new key. A key does one thing only: binding it "
                                  "removes it from where it was.",
                                  "Enter en una fila y pulsa la tecla nueva. Una tecla hace una sola cosa: asignarla "
                                  "la quita de donde estaba."}
                            .pick(c.lang);
            } else {
                // Reading the capture is allowed here because this branch runs just when it is
                // set. A pad binding asks for a button, any other kind for a key, and the way to
                // cancel follows in both cases.
                words = std::string(menu::menu_text(c.lang, c.capture->kind == K::PadBinding ? menu::MenuText::PressPadButton : menu::MenuText::PressKey)) + " " +
                        std::string(menu::menu_text(c.lang, menu::MenuText::CaptureCancel));
            }
            eui::Node wrap;
            // Line breaks need a definite width. 50 px are kept back from the box's width, so 200
            // leaves 150, and the floor of 10 keeps a very narrow box from giving a negative
            // width.
            wrap.width = eui::px(std::max(width - 50, 10.0f));
            l.spawn(wrap, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
                // The string is moved out, so this builder can run just once.
                ui::spawn_text(
                    w, std::move(words),
                    {ui::touch_or(6.0f, 7.5f), capturing ? gold() : dim(), ui::Shadow::Standard, true});
            });
        });
    });
}

// Sorts the entries into two groups and lays them out in one scrolling column or in three side by
// side. With no entries, settings or assets the page stays empty, and the pieces called from here
// rely on that check.
void build_player_controls_panel(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot) {
    if (!c.entries || !c.settings || !c.assets) return;
    // Indices are collected rather than entries, because selection and pointer handling work by
    // position in the full list. Each group keeps the list's order.
    std::vector<std::size_t> keys, pads;
    for (std::size_t i = 0; i < c.entries->size(); ++i) {
        const K kind = (*c.entries)[i].kind;
        if (kind == K::KeyBinding) keys.push_back(i);
        if (kind == K::PadSlot || kind == K::PadBinding) pads.push_back(i);
    }
    // Held to 3 before the header sees it, so that figure, name and gamepad line all speak of the
    // same player.
    slot = std::min<std::uint64_t>(slot, 3);
    if (c.one_column) {
        // An empty style is enough, since spawn_content_column puts its own in place of it in this
        // layout. The help line stands above the sections here and below the gamepad section in
        // the wide layout.
        spawn_content_column(parent, c, eui::Node{}, [&](ChildSpawner& column) {
            eui::Node header;
            header.width = eui::percent(100);
            header.height = eui::px(64);
            spawn_player_header(column, c, slot, header, true);
            spawn_binding_help(column, c, c.width);
            spawn_binding_section(column, c, false, keys, c.width);
            spawn_binding_section(column, c, true, pads, c.width);
        });
        return;
    }
    // The three columns share this height. The header card also sizes its figure from it, which is
    // why it is handed over in pixels.
    const float h = c.bottom - c.top;
    const PlayerColumns cols = player_columns(c.x, c.width);
    spawn_player_header(parent, c, slot, ui::placed(cols.header.left, c.top, cols.header.width, h), false);
    eui::Node keys_box = ui::placed(cols.keys.left, c.top, cols.keys.width, h);
    // Holds a single section, so it needs no gap between children and is built directly.
    keys_box.flex_direction = eui::FlexDirection::Column;
    parent.spawn(keys_box, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
        spawn_binding_section(k, c, false, keys, cols.keys.width);
    });
    // Goes through spawn_content_column for the gap between the gamepad section and the help below
    // it. As one_column is false here, the placed style is kept and the column doesn't scroll.
    spawn_content_column(parent, c, ui::placed(cols.pads.left, c.top, cols.pads.width, h),
                         [&](ChildSpawner& right) {
                             spawn_binding_section(right, c, true, pads, cols.pads.width);
                             spawn_binding_help(right, c, cols.pads.width);
                         });
}

}  // namespace kestrova::client::options_screen
