/*
 * Supplies the building blocks that the play tab's pages share: a panel card, an option row, the
 * description line, the map step arrows and a tilted mosaic of arenas. An option row finds its
 * entry in the context and uses that one index for its texts, its focus and its pointer hooks, so
 * the lists in the context must match in order. Nothing here keeps state; the step arrows hand
 * their presses to the menu through queued commands.
 */
#include "client/menu/pages/play_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/input/input.hpp"
#include "client/map_thumb.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/pages/play_look.hpp"
#include "client/menu/pages/play_parts.hpp"
#include "client/menu/pages/play_tab.hpp"
#include "client/menu/panel.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_ops.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/captions.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/style.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::play_tab {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = menu::EntryKind;

namespace {

// Relies on the declaration order of EntryKind: kinds from BotLevel to RestoreRules count as
// rules, with Start taken out by name. A new kind placed inside that range becomes locked for
// read-only players as well.
bool rules_entry(K kind) {
    const auto k = static_cast<int>(kind);
    return k >= static_cast<int>(K::BotLevel) && k <= static_cast<int>(K::RestoreRules) && kind != K::Start;
}

void frame(ChildSpawner& parent, const PlayTabContext& c, sprites::SpriteId id) {
    if (!c.assets) return;
    ui::spawn_frame(parent, *c.assets, id, 4);
}

}  // namespace

// With a rectangle the card is placed absolutely; without one it joins its parent's flow at full
// width, refuses to shrink and takes its height from its content. The returned commands let the
// caller add the children.
engine::EntityCommands spawn_panel_card(ChildSpawner& parent, std::optional<Rect> rect, bool focused) {
    eui::Node n;
    if (rect) {
        n.position_type = eui::PositionType::Absolute;
        n.left = eui::px(rect->x0);
        n.top = eui::px(rect->y0);
        n.width = eui::px(rect->width());
        n.height = eui::px(rect->height());
    } else {
        n.width = eui::percent(100);
        n.flex_shrink = 0;
    }
    n.flex_direction = eui::FlexDirection::Column;
    n.align_items = eui::AlignItems::Center;
    n.padding = eui::UiRect::all(eui::px(4));
    n.border = eui::UiRect::all(eui::px(1));
    n.row_gap = eui::px(3);
    // The border is one pixel wide in both states, so gaining focus changes its colour and shifts
    // nothing inside.
    const Color border = focused ? srgb(1.0f, 0.831f, 0.298f, 0.85f) : srgb(1, 1, 1, 0.07f);
    return parent.spawn(n, eui::BackgroundColor{srgb(0.086f, 0.118f, 0.188f)}, eui::BorderColor{border},
                        eui::Pickable::ignore());
}

// Draws one entry as a label with either an on/off picture or a value at the right. The context
// needs a set-up and a row text for each entry, since both are read without a check.
void spawn_option_row(ChildSpawner& card, const PlayTabContext& c, const menu::MenuEntry& entry, float width,
                      float row_height, std::optional<std::string> description) {
    const auto& entries = *c.entries;
    std::size_t index = 0;
    while (index < entries.size() && !(entries[index] == entry)) ++index;
    // An entry that isn't on this page draws nothing, so callers may ask for rows without testing
    // for them first.
    if (index == entries.size()) return;
    const bool focused = entry_focused(c, index);
    const menu::MenuRowText& texts = (*c.row_texts)[index];
    // State 2 marks an entry that shows a value, 1 a switch that is on, and anything else is drawn
    // as off. Missing settings count as flashes being off.
    const std::uint8_t state = menu::entry_toggle_state(entry, c.settings && c.settings->flashes, *c.setup,
                                                        c.online.net, c.online.online);
    // Read-only locks just the rules; other entries on the same page stay editable.
    const bool editable = !(c.read_only && rules_entry(entry.kind));
    const bool value_entry = state == 2;
    const bool arrows = editable && value_entry && menu::row_class(entry) == menu::RowClass::Stepper;

    eui::Node n;
    n.width = eui::px(width);
    n.min_height = eui::px(row_height);
    n.flex_shrink = 0;
    n.padding = {eui::px(6), eui::px(4), eui::px(description ? 3.f : 0.f), eui::px(description ? 4.f : 2.f)};
    n.align_items = eui::AlignItems::Center;
    n.justify_content = eui::JustifyContent::SpaceBetween;
    n.column_gap = eui::px(4);
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focused ? 1.02f : 1.0f;
    auto row = card.spawn(n, scale, ui::Selectable{index});
    // The last argument is true for an editable switch on any device, but for an editable value
    // row only on touch. With a mouse, a stepper's value is changed by its own arrow buttons
    // instead.
    menu::watch_row(row, entry, index, editable && (c.touch || !value_entry));
    const float label_size = c.touch ? 7.5f : 7.0f;
    row.with_children([&](ChildSpawner& r) {
        frame(r, c, focused ? ui::pictures::kRowFocused : ui::pictures::kRow);
        eui::Node left;
        left.flex_direction = eui::FlexDirection::Column;
        left.row_gap = eui::px(1);
        // The label side may shrink and the control side may not, so a long label gives way before
        // the switch or value does.
        left.flex_shrink = 1;
        r.spawn(left, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
            words(l, texts.label, {label_size, focused ? look::white() : look::primary()});
            // The description wraps at the row width less 40, which keeps it clear of the control:
            // a row 200 wide gives it 160, while the switch, the gap and the side padding need 18,
            // 4 and 10.
            if (description)
                words(l, *description,
                      {c.touch ? 7.0f : 5.5f, focused ? srgb(0.98f, 0.90f, 0.82f) : look::secondary(),
                       width - 40, true});
        });
        eui::Node right;
        right.align_items = eui::AlignItems::Center;
        right.column_gap = eui::px(3);
        right.flex_shrink = 0;
        r.spawn(right, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) {
            if (!value_entry) {
                // With no assets there is no switch picture, so the row shows its label alone.
                if (!c.assets) return;
                eui::ImageNode icon = sprites::sprite_image_node(*c.assets, state == 1 ? 2472 : 2471);
                if (!editable) icon.color.a = 0.5f;
                eui::Node box;
                box.width = eui::px(18);
                box.height = eui::px(10);
                box.flex_shrink = 0;
                v.spawn(box, icon, eui::Pickable::ignore());
                return;
            }
            // A missing value and an empty one are treated alike and both end up as a dash below.
            const std::string value = texts.value.value_or("");
            if (arrows && c.assets)
                ui::spawn_arrow_button(v, *c.assets, index, -1, focused, menu::arrow_press(entry));
            // Focus is tested first, so a focused row is white even when it is locked.
            const Color colour = focused ? look::white() : editable ? look::gold() : look::disabled();
            words(v, value.empty() ? std::string("—") : value, {label_size, colour});
            if (arrows && c.assets)
                ui::spawn_arrow_button(v, *c.assets, index, +1, focused, menu::arrow_press(entry));
        });
    });
}

// Describes the focused entry near the bottom of the page. The Mode test comes before the page
// test; on the Rules page text appears only on touch with a width of at least 400, and elsewhere
// it is the entry's own description. Without text nothing is spawned.
void spawn_entry_hint_line(ChildSpawner& parent, const PlayTabContext& c, float x, float width, float clear_of) {
    const auto& entries = *c.entries;
    if (c.focused >= entries.size()) return;
    const menu::MenuEntry& e = entries[c.focused];
    std::string text;
    if (e.kind == K::Mode) {
        text = std::string(mode_summary(c.lang, c.setup->mode));
        // The summary may hold line breaks, which would upset a line that is measured and wrapped
        // by its width.
        for (char& ch : text)
            if (ch == '\n') ch = ' ';
    } else if (c.page == menu::MenuPage::Rules) {
        if (c.touch && c.width >= 400)
            if (const auto caption = selected_item_caption(c)) text = caption->text;
    } else if (const auto d = menu::entry_description(e, c.lang)) {
        text = std::string(*d);
    }
    if (text.empty()) return;
    const float bottom_gap = c.touch ? 4 : 21;
    // The line grows upwards as its text wraps; one that would reach over
    // the content above is left out rather than drawn across it.
    const float size = ui::caption_size();
    const bool fits = ui::title_fits(text, size, width);
    // An estimate that takes a letter as 0.55 of the size. With 100 bytes at size 6 in a width of
    // 200, 330 / 192 rounds up to 2 lines, and the height becomes 2 * 6 * 1.25 + 4 = 19. The lower
    // bound of 1 keeps a tiny width from dividing by zero or less.
    const float lines = fits ? 1 : std::ceil(float(text.size()) * size * 0.55f / std::max(width - 8, 1.0f));
    const float height = fits ? 10 : lines * size * 1.25f + 4;
    // In a page 300 high with a gap of 21 and a height of 19 the text would start at 260: it is
    // drawn if the content above ends at 260, and dropped if that ends at 261.
    if (c.height - bottom_gap - height < clear_of) return;
    ui::spawn_fitted_title(parent, {x, width, c.height - bottom_gap - 11, c.height}, std::move(text),
                           look::secondary());
}

// Looks the rules up with find, so a mode without stored rules passes a null pointer to
// item_caption and adds nothing to the map. A focus past the end of the entries gives no caption.
std::optional<ItemCaption> selected_item_caption(const PlayTabContext& c) {
    if (c.focused >= c.entries->size()) return std::nullopt;
    const auto it = c.setup->rules.find(c.setup->mode);
    return item_caption(c.lang, (*c.entries)[c.focused], it == c.setup->rules.end() ? nullptr : &it->second);
}

// The outer node takes the press and is 126 high, while the visible box is only 40 or 26, so the
// area to hit is much larger than the picture. The inner nodes ignore picking, which leaves the
// press to the outer one.
void spawn_step_arrow(ChildSpawner& parent, const assets::GameAssets& assets, bool touch, std::size_t index, int step,
                      float width, bool highlighted) {
    eui::Node outer;
    outer.width = eui::px(width);
    outer.height = eui::px(126);
    outer.flex_shrink = 0;
    outer.align_items = eui::AlignItems::Center;
    outer.justify_content = eui::JustifyContent::Center;
    eui::Node box;
    box.width = eui::px(width);
    box.height = eui::px(touch ? 40 : 26);
    box.padding.bottom = eui::px(2);
    box.align_items = eui::AlignItems::Center;
    box.justify_content = eui::JustifyContent::Center;
    parent.spawn(outer, eui::Button{}, eui::ActivateOnPress{})
        .observe<eui::Activate>([index, step](engine::Trigger<eui::Activate>& t, engine::World& world) {
            t.stop_propagation();
            // Index and step are copied, as the command runs after this function and the trigger
            // have ended.
            world.commands().queue([index, step](engine::World& w) {
                menu::row_arrow(w, menu::entry(K::MapChoice), index, step);
            });
        })
        .with_children([&](ChildSpawner& o) {
            o.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& b) {
                ui::spawn_frame(b, assets, highlighted ? ui::pictures::kRowFocused : ui::pictures::kRow, 4);
                const float side = touch ? 10 : 7;
                eui::ImageNode arrow = sprites::sprite_image_node(assets, ui::pictures::kArrow);
                arrow.color = highlighted ? look::white() : look::gold();
                eui::UiTransform turn;
                turn.rotation = (step > 0 ? 0.5f : 1.5f) * std::numbers::pi_v<float>;
                eui::Node n;
                n.width = n.height = eui::px(side);
                n.flex_shrink = 0;
                b.spawn(n, arrow, turn, eui::Pickable::ignore());
            });
        });
}

// The width of 94 is two thumbnails of 45 and a gap of 4, so the four wrap into two rows of two; a
// narrower node would stack them in one column. Without thumbs the tiles are spawned with no
// picture set.
void spawn_arena_mosaic(ChildSpawner& p, map_thumb::MapThumbs* thumbs) {
    eui::Node mosaic;
    mosaic.width = eui::px(94);
    mosaic.flex_wrap = eui::FlexWrap::Wrap;
    mosaic.row_gap = mosaic.column_gap = eui::px(4);
    mosaic.flex_shrink = 0;
    eui::UiTransform tilt;
    // Four degrees turned into radians, about -0.07; as a transform it tilts the whole group and
    // leaves the layout around it alone.
    tilt.rotation = -4.0f * 3.14159265f / 180.0f;
    p.spawn(mosaic, tilt, eui::Pickable::ignore()).with_children([&](ChildSpawner& m) {
        for (const core::Trick trick : {core::Trick(1), core::Trick(2), core::Trick(7), core::Trick(8)}) {
            eui::ImageNode thumb;
            if (thumbs) thumb.image = map_thumb::map_thumbnail(*thumbs, core::map_choice::Fixed{trick});
            thumb.color = srgb(1, 1, 1, 0.45f);
            m.spawn(ui::fixed_node(45, 39), thumb, eui::Pickable::ignore());
        }
    });
}

}  // namespace kestrova::client::play_tab
