// The controls page: the four local player slots side by side as cards
// (stacked, compact, in one column), and the buttons to restore the default
// controls and to reach the phone pads.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/assets/set_icons.hpp"
#include "client/menu/formatters.hpp"
#include "client/ui/anim.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/ui/boxes.hpp"
#include "client/ui/captions.hpp"
#include "client/options_screen/pages.hpp"
#include "client/options_screen/pieces.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/frame.hpp"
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

// The order here is the order of the buttons on the page; a kind with no entry in the page's list
// is skipped.
constexpr std::array<K, 3> kBottomKinds{K::RestoreControls, K::PhoneControllers, K::UseAsController};

// Only a pixel value can go into the card's size arithmetic; a percentage such as the compact
// card's width of 100 would be misread as pixels.
bool fixed_px(const eui::Val& v) { return v.kind == eui::Val::Kind::Px; }

// One action's name in dim and its key cap.
void action_line(ChildSpawner& parent, const OptionsContext& c, const controls::SlotControls& slot,
                 std::uint8_t action) {
    // The line spans its parent's full width so that the name sits at one edge and the key cap at
    // the other. The action must be a valid index into the slot's keys, as at() throws otherwise.
    eui::Node line = ui::row(3);
    line.justify_content = eui::JustifyContent::SpaceBetween;
    line.width = eui::percent(100);
    parent.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
        ui::spawn_text(l, std::string(menu::action_name(c.lang, action)), {ui::touch_or(5.5f, 7.0f), dim()});
        key_cap(l, c, slot.keys.at(action), 12, 6, false);
    });
}

// Lays the first four keys out like a keyboard's arrow block: key 0 alone on top, then 2, 1 and 3
// beneath it. The lower row is deliberately not in numeric order, since key 1 belongs in the
// middle.
void direction_cross(ChildSpawner& parent, const OptionsContext& c, const controls::SlotControls& slot) {
    eui::Node cross = ui::column(1);
    cross.align_items = eui::AlignItems::Center;
    parent.spawn(cross, eui::Pickable::ignore()).with_children([&](ChildSpawner& x) {
        key_cap(x, c, slot.keys[0], 12, 6, false);
        x.spawn(ui::row(1), eui::Pickable::ignore()).with_children([&](ChildSpawner& r) {
            for (const std::uint8_t a : {2, 1, 3}) key_cap(r, c, slot.keys[a], 12, 6, false);
        });
    });
}

}  // namespace

// Builds one slot's card in either of two shapes: a compact row for the single column, or a tall
// card whose picture adapts to the given size. The caller sets size and position in the style;
// padding, direction, alignment and gaps are overwritten here.
void spawn_player_card(ChildSpawner& parent, const OptionsContext& c, std::uint64_t slot, eui::Node style,
                       bool compact) {
    const auto index = find_entry(c, menu::numbered(K::PlayerControls, slot));
    // The slot is checked against the saved players before it indexes them below. A slot without
    // an entry on the page draws nothing.
    if (!index || !c.assets || !c.settings || slot >= c.settings->players.size()) return;
    const bool selected = is_selected(c, *index);
    const auto& controls = c.settings->players[slot];
    style.padding = eui::UiRect::all(eui::px(compact ? 5 : 10));
    style.flex_direction = compact ? eui::FlexDirection::Row : eui::FlexDirection::Column;
    style.align_items = eui::AlignItems::Center;
    style.column_gap = eui::px(6);
    style.row_gap = eui::px(2);
    // The selected card is lifted by a transform, which leaves the layout of its neighbours alone.
    // In one column the cards stay in place.
    eui::UiTransform raise;
    if (selected && !c.one_column) raise.translation[1] = -2;
    auto card = parent.spawn(style, raise);
    menu::watch_row(card, menu::numbered(K::PlayerControls, slot), *index, true);
    card.with_children([&](ChildSpawner& k) {
        auto f = ui::spawn_frame(k, *c.assets, selected ? 2469 : 2468, 8);
        if (selected) f.insert(ui::Pulse{});
        // The four figures lie 68 sprites apart: slots 0 to 3 give 148, 216, 284 and 352.
        const auto figure = static_cast<sprites::SpriteId>(148 + 68 * slot);
        if (compact) {
            ui::spawn_choice_box(k, *c.assets, figure, ui::slot_colour(slot), 40, 40, 1);
        } else {
            // A card 180 high leaves 180 - 128 = 52 for the picture box, within the limits of 36
            // and 66. Without pixel sizes the box is 90 by 62.
            const float w = fixed_px(style.width) ? style.width.value - 10 : 90;
            const float g = fixed_px(style.height) ? std::floor(std::clamp(style.height.value - 128, 36.0f, 66.0f)) : 62;
            // The larger picture is used from a box height of 62 up, which a card reaches at 190
            // high; the 52 of a 180 high card takes the smaller one.
            ui::spawn_choice_box(k, *c.assets, figure, ui::slot_colour(slot), w, g, g >= 62 ? 2 : 1);
        }
        eui::Node words = ui::column(2);
        words.align_items = compact ? eui::AlignItems::Start : eui::AlignItems::Center;
        words.flex_grow = 1;
        words.align_self = eui::AlignSelf::Stretch;
        k.spawn(words, eui::Pickable::ignore()).with_children([&](ChildSpawner& t) {
            ui::spawn_text(t, menu::player_label(c.lang, slot + 1), {ui::touch_or(7.5f, 9.0f), selected ? ui::colors::kWhite : pale()});
            ui::spawn_text(t, std::string(menu::slot_colour(c.lang, slot)), {ui::touch_or(6.0f, 7.5f), slot_name_colour(slot)});
            if (!compact) direction_cross(t, c, controls);
            // The compact card has no direction cross, so it lists key 0 with 4 and 5. The tall
            // card already shows keys 0 to 3 in the cross and lists 4, 5 and 6.
            const std::array<std::uint8_t, 3> lines =
                compact ? std::array<std::uint8_t, 3>{0, 4, 5} : std::array<std::uint8_t, 3>{4, 5, 6};
            for (const std::uint8_t a : lines) action_line(t, c, controls, a);
            if (!compact) {
                // The empty node takes up the spare height, which pushes the gamepad line to the
                // foot of the card. It works because the words column is itself stretched to the
                // card's height.
                eui::Node spacer;
                spacer.flex_grow = 1;
                t.spawn(spacer, eui::Pickable::ignore());
            }
            gamepad_line(t, c, slot, ui::touch_or(6.0f, 7.5f));
        });
        if (compact) spawn_link_chevron(k, *c.assets, selected);
    });
}

// The three buttons under the cards, each by its own label; the phones'
// one counts the pads paired now.
std::string restore_label(const OptionsContext& c, bool answered) {
    return answered ? std::string(menu::Tri{"Controles restaurados!", "Defaults restored!", "¡Controles restaurados!"}
                                      .pick(c.lang))
                    : std::string(menu::menu_text(c.lang, menu::MenuText::RestoreDefaults));
}

std::string use_as_label(const OptionsContext& c, bool) {
    return std::string(menu::Tri{"Usar como controle", "Use as controller", "Usar como mando"}.pick(c.lang));
}

// The count is added only when a pad is paired: two give "Phone controllers (2)", none the bare
// label.
std::string phones_label(const OptionsContext& c, bool) {
    std::string label(menu::Tri{"Controles de celular", "Phone controllers", "Mandos móviles"}.pick(c.lang));
    if (c.phone_count > 0) label += " (" + std::to_string(c.phone_count) + ")";
    return label;
}

// Pairs a button kind with the function that writes its label. The functions share one signature
// so that the table can hold them; only restore_label uses the flag.
struct ButtonLabel {
    K kind;
    std::string (*text)(const OptionsContext&, bool);
};

constexpr std::array kButtonLabels{ButtonLabel{K::RestoreControls, restore_label},
                                   ButtonLabel{K::UseAsController, use_as_label},
                                   ButtonLabel{K::PhoneControllers, phones_label}};

std::string controls_button_label(const OptionsContext& c, K kind, bool answered) {
    const auto it = std::find_if(kButtonLabels.begin(), kButtonLabels.end(),
                                 [&](const ButtonLabel& b) { return b.kind == kind; });
    // A kind missing from the table gets the phones' label, so a new button needs its own row in
    // kButtonLabels.
    return (it != kButtonLabels.end() ? it->text : phones_label)(c, answered);
}

// Draws one bottom button, with the page's entry list deciding whether it appears. The style
// brings the size and position, and the alignment of the contents is set here.
void spawn_controls_button(ChildSpawner& parent, const OptionsContext& c, const menu::MenuEntry& entry,
                           eui::Node style) {
    const auto index = find_entry(c, entry);
    if (!index || !c.assets) return;
    // A restore answers on its own button for a moment, in gold and pulsing:
    // the keys that came back may be ones no card shows.
    const bool answered = entry.kind == K::RestoreControls && c.restored;
    // An answered restore counts as selected for the scale, even after the selection has moved on.
    // Its colours are chosen separately below.
    const bool selected = is_selected(c, *index) || answered;
    std::string label = controls_button_label(c, entry.kind, answered);
    style.align_items = eui::AlignItems::Center;
    style.justify_content = eui::JustifyContent::Center;
    style.column_gap = eui::px(4);
    eui::UiTransform scale;
    // Scaling by the transform enlarges the button without changing the room it takes in the
    // layout.
    scale.scale[0] = scale.scale[1] = selected ? 1.03f : 1.0f;
    auto button = parent.spawn(style, scale);
    menu::watch_row(button, entry, *index, true);
    button.with_children([&](ChildSpawner& b) {
        if (answered) {
            ui::spawn_frame(b, *c.assets, ui::pictures::kRowFocused, ui::kRowSlice).insert(ui::Pulse{});
        } else {
            ui::spawn_frame(b, *c.assets, selected ? ui::pictures::kRowFocused : ui::pictures::kRow, ui::kRowSlice);
        }
        // Answered is tested first, as an answered button also has selected set and would
        // otherwise turn white.
        const auto tint = answered ? gold() : selected ? ui::colors::kWhite : gold();
        if (entry.kind == K::RestoreControls) {
            // Icon 30 of the editor's icon set; its default picture should
            // it not be loaded.
            eui::ImageNode icon = assets::default_picture(*c.assets);
            if (const auto id = assets::ui_image(*c.assets, assets::kReloadIcon)) icon.image = *id;
            icon.color = tint;
            b.spawn(ui::fixed_node(10, 10), icon, eui::Pickable::ignore());
        } else {
            ui::spawn_picture(b, *c.assets, 2479, 10, 10, tint);
        }
        ui::spawn_text(b, std::move(label), {ui::touch_or(6.5f, 8.0f), answered ? gold() : selected ? ui::colors::kWhite : pale()});
    });
}

// Picks the page's layout. In one column, cards and buttons follow each other in a content column;
// otherwise each gets a computed place, with the buttons along the bottom edge.
void build_controls_panel(ChildSpawner& parent, const OptionsContext& c) {
    if (!c.entries || !c.settings || !c.assets) return;
    // Collected before any layout, because the width of the placed buttons depends on how many
    // there are.
    std::vector<menu::MenuEntry> bottom;
    for (const K kind : kBottomKinds)
        if (find_entry(c, menu::entry(kind))) bottom.push_back(menu::entry(kind));
    const float h = c.large_rows ? 24 : 18;
    if (c.one_column) {
        spawn_content_column(parent, c, eui::Node{}, [&](ChildSpawner& column) {
            for (std::uint64_t slot = 0; slot < 4; ++slot) {
                eui::Node card;
                card.width = eui::percent(100);
                // Keeps the card at its full height when the cards and buttons together are taller
                // than the column.
                card.flex_shrink = 0;
                spawn_player_card(column, c, slot, card, true);
            }
            for (const auto& e : bottom) {
                eui::Node button;
                button.width = eui::percent(100);
                button.height = eui::px(h);
                button.flex_shrink = 0;
                spawn_controls_button(column, c, e, button);
            }
        });
        return;
    }
    const auto cards = controls_cards(c.x, c.width);
    // The cards stop 4 above the buttons: from top 30 to bottom 200 with buttons 18 high, each
    // card is 200 - 30 - 18 - 4 = 148 high.
    for (std::uint64_t slot = 0; slot < 4; ++slot)
        spawn_player_card(parent, c, slot,
                          ui::placed(cards[slot].left, c.top, cards[slot].width, (c.bottom - c.top) - h - 4), false);
    const auto buttons = controls_buttons(c.x, c.width, bottom.size());
    for (std::size_t k = 0; k < bottom.size(); ++k)
        spawn_controls_button(parent, c, bottom[k], ui::placed(buttons[k].left, c.bottom - h, buttons[k].width, h));
    // The bounds check comes first because the selection is used as an index. The one-column
    // layout has returned by now, so it shows no hint.
    if (c.selected < c.entries->size())
        if (const auto hint = menu::entry_description((*c.entries)[c.selected], c.lang))
            ui::spawn_fitted_title(parent, {c.x, c.width, c.panel_bottom - 11, c.page_bottom}, std::string(*hint),
                                     dim());
}

}  // namespace kestrova::client::options_screen
