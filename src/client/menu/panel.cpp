/*
 * Builds a menu page's panel from its entries and the row texts that go with them, beside small
 * lookups on rows and map picks. spawn_menu_panel makes the framed column and hands it to
 * build_menu_panel, which chooses the window of rows, spawns them through entry_row and ends with
 * the selected row's description. entry_row settles size, frame, arrows and button from the row's
 * class, and value_area fills its right side. Entries and row_texts are read with one index, and
 * that index also goes to Selectable, watch_row and the arrows, so the two lists must stay in
 * step.
 */
#include "client/menu/panel.hpp"

#include <algorithm>
#include <numbers>

#include "client/input/input.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/extra_pages.hpp"
#include "client/menu/formatters.hpp"
#include "client/menu/page_table.hpp"
#include "client/menu/panel_rows.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_ops.hpp"
#include "client/menu/row_table.hpp"
#include "client/net/net.hpp"
#include "client/records/online_ui.hpp"
#include "client/settings/settings.hpp"
#include "client/sprites/sprites.hpp"
#include "client/text_input.hpp"
#include "client/ui/anim.hpp"
#include "client/ui/arrow_button.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/meter.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/style.hpp"
#include "client/ui/text.hpp"
#include "core/maps/modes.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/commands.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::menu {

namespace eui = engine::ui;
namespace tx = engine::text;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;
using K = EntryKind;

// Picks the stretch of rows that keeps the selected one near the middle. With 20 entries and 7
// visible, row 10 gives 10 - 3 = 7 and shows 7 to 13 with more both ways; row 19 gives 16, held
// back to 13, so the window ends with the last row and nothing is marked below.
PanelWindow panel_window(MenuPage page, std::size_t n, std::size_t selected, bool touch_layout,
                         const ExtraPages* extra) {
    const std::uint8_t rows = page_desc(page, extra).list_rows;
    const std::size_t visible = touch_layout || rows == 0 ? n : rows;
    // This also settles an empty list, and past it visible is less than n, so the n - visible
    // below cannot wrap round.
    if (visible >= n) return {0, n, false, false};
    std::size_t first = selected > visible / 2 ? selected - visible / 2 : 0;
    first = std::min(first, n - visible);
    return {first, visible, first > 0, first + visible < n};
}

RowClass row_class(const MenuEntry& e) {
    const RowDesc& row = row_desc(e);
    return row.class_of ? row.class_of(e) : row.row_class;
}

bool meter_row(const MenuEntry& e) { return row_desc(e).level != nullptr; }

std::optional<text_input::TextField> row_field(const MenuEntry& e) {
    const RowDesc& row = row_desc(e);
    return row.field_of ? row.field_of(e) : row.field;
}

bool rules_row(const MenuEntry& e) { return row_desc(e).rule; }

// The map an entry stands for. nullopt says that the entry has no pick; `first`, the default
// Fixed, stands in for a pick that is missing or cannot be used.
std::optional<core::MapChoice> entry_map_pick(const MenuEntry& entry, const session::LocalSetup& setup,
                                              const net::Net* net) {
    using core::map_choice::Custom;
    using core::map_choice::Fixed;
    const core::MapChoice first = Fixed{};
    if (entry.kind == K::RoomMap) {
        if (!net || !net->room) return first;
        const core::MapChoice pick = net->room->settings.map;
        if (const auto* custom = std::get_if<Custom>(&pick)) return core::find_map(custom->id) ? pick : first;
        // A battle royale room keeps a fixed pick only when its trick is Galeria; in the other
        // modes a fixed pick passes as it is.
        if (const auto* fixed = std::get_if<Fixed>(&pick))
            return net->room->settings.mode == core::Mode::BattleRoyale && fixed->trick != core::Trick::Galeria ? first
                                                                                                        : pick;
        return pick;
    }
    if (entry.kind != K::MapChoice) return std::nullopt;
    // Tested before the mode, so a community set-up answers Random even in battle royale, where
    // the local set-up otherwise has no pick.
    if (setup.community) return core::map_choice::Random{};
    if (setup.mode == core::Mode::BattleRoyale) return std::nullopt;
    const auto it = setup.maps.find(setup.mode);
    if (it == setup.maps.end()) return first;
    if (const auto* custom = std::get_if<Custom>(&it->second)) {
        const core::MapDef* map = core::find_map(custom->id);
        // Unlike the room's branch, this one also asks that the map support the mode.
        return map && core::map_supports_mode(*map, setup.mode) ? it->second : first;
    }
    return it->second;
}

// The payloads stand in the entries' order but are numbered among the AccountRow entries alone, so
// a payload's place is not its entry's index.
std::vector<RowPayload> account_row_payloads(const std::vector<MenuEntry>& entries) {
    std::vector<RowPayload> out;
    for (const MenuEntry& e : entries)
        if (e.kind == K::AccountRow) out.push_back(e.row);
    return out;
}

// People come first, then bots, then empty places: 1 and 2 give "1", "CPU", "CPU", "-". When the
// two add up to more than four the surplus is dropped, bots first.
std::array<SlotLook, 4> slot_strip(std::uint8_t humans, std::uint8_t bots) {
    static constexpr std::string_view kNumbers[] = {"1", "2", "3", "4"};
    std::array<SlotLook, 4> out;
    for (std::size_t j = 0; j < 4; ++j) {
        if (j < humans)
            out[j] = {SlotLook::Kind::Person, kNumbers[j]};
        else if (j < std::size_t(humans) + bots)
            out[j] = {SlotLook::Kind::Bot, "CPU"};
        else
            out[j] = {SlotLook::Kind::Empty, "-"};
    }
    return out;
}

void spawn_menu_panel(ChildSpawner& parent, const PageBuild& b) {
    eui::Node node;
    // The 20 are the 10 px of padding on either side, so the rows get the list's full width. The
    // automatic margins above and below centre the panel.
    node.width = eui::px(b.list.width + 20);
    node.padding = {eui::px(10), eui::px(10), eui::px(8), eui::px(8)};
    node.margin = {eui::px(0), eui::px(0), eui::auto_val, eui::auto_val};
    node.row_gap = eui::px(b.list.row_gap);
    node.flex_direction = eui::FlexDirection::Column;
    node.align_items = eui::AlignItems::Center;
    node.flex_shrink = 0;
    parent.spawn(node, eui::UiTransform{}, MenuPanel{}, eui::Pickable::ignore())
        .with_children([&](ChildSpawner& panel) {
            if (b.assets) {
                ui::spawn_frame(panel, *b.assets, ui::pictures::kPanel, ui::kPanelSlice);
            }
            build_menu_panel(panel, b);
        });
}

namespace {

constexpr std::uint64_t kDeleteAccountTag = 26;
const Color kDangerLabel = srgb(1.0f, 0.6f, 0.55f, 1);
const Color kDisabledValue = srgb(0.6f, 0.57f, 0.68f, 1);
const Color kKeyText = srgb(0.16f, 0.12f, 0.20f, 1);

// A disabled row is drawn dim but is still spawned and watched like the others, so this answer
// does not by itself stop a press.
bool disabled(const MenuEntry& e, const PageContext& c) {
    const protocol::RoomView* room = c.net && c.net->room ? &*c.net->room : nullptr;
    if (e.kind == K::TeamSearch) {
        // A search under way keeps the row enabled whatever the room's settings. Otherwise it
        // takes an unranked battle royale room with teams of 4 that is not playing.
        if (!room || room->searching) return false;
        return room->ranked || room->status == protocol::RoomStatus::Playing || room->settings.mode != core::Mode::BattleRoyale ||
               room->settings.rules.team_size != 4;
    }
    if (e.kind == K::StartRoom) {
        if (!room) return true;
        return room->settings.mode == core::Mode::Campaign || room->ranked || room->searching || room->status == protocol::RoomStatus::Playing;
    }
    return false;
}

// The value widgets of a row, between its arrows.
void value_area(ChildSpawner& row, const PageBuild& b, std::size_t i, RowClass cls, bool focused, bool active,
                float s, float h, bool off_ok) {
    const MenuEntry& e = (*b.entries)[i];
    const MenuRowText& t = (*b.row_texts)[i];
    // 0 and 1 are the two switch states; anything higher says the row is no switch. Without
    // settings, flashes counts as off.
    const std::uint8_t toggle = entry_toggle_state(e, b.settings ? b.settings->flashes : false, *b.setup,
                                                   b.context.net, b.context.online);
    const bool dim = disabled(e, b.context);
    // From here on the first test that fits draws its widget and returns, so the order decides: a
    // switch or a meter is drawn as such whatever the row's class.
    if (toggle <= 1) {
        if (!b.assets) return;
        eui::ImageNode sw = sprites::sprite_image_node(*b.assets, toggle ? 2472 : 2471);
        // entry_row passes `frozen` here, so a switch locked by a read-only list is drawn half
        // faded.
        if (off_ok) sw.color.a = 0.5f;
        row.spawn(ui::fixed_node(18, 10), sw, eui::Pickable::ignore());
        return;
    }
    if (meter_row(e)) {
        const std::uint8_t level = b.settings ? row_desc(e).level(*b.settings) : 0;
        eui::Node group;
        group.align_items = eui::AlignItems::Center;
        group.column_gap = eui::px(4);
        row.spawn(group, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
            ui::spawn_level_meter(g, level, focused);
            if (t.value)
                ui::spawn_text(g, *t.value,
                               {ui::text_size(s - 1), focused ? ui::colors::kWhite : ui::colors::kGold});
        });
        return;
    }
    if (cls == RowClass::Field) {
        const auto field = row_field(e);
        // The caret and the gold frame need all of these: the edit must be on this row's field, as
        // the focus may rest on a field while nothing is being typed.
        const bool typing = focused && b.editing && b.context.edit && field && b.context.edit->field == *field;
        eui::Node box;
        box.height = eui::px(h - 4);
        box.min_width = eui::px(54);
        box.padding = {eui::px(4), eui::px(4), eui::px(0), eui::px(0)};
        box.align_items = eui::AlignItems::Center;
        box.justify_content = eui::JustifyContent::End;
        row.spawn(box, eui::Pickable::ignore()).with_children([&](ChildSpawner& f) {
            spawn_row_frame(f, b, ui::pictures::kChip, ui::kChipSlice,
                            typing ? ui::colors::kGold : ui::colors::kWhite);
            ui::spawn_text(f, t.value.value_or(""),
                           {ui::text_size(s), typing ? ui::colors::kWhite : ui::colors::kGold})
                .with_children([&](ChildSpawner& caret) {
                    // The caret is a span of the value's own text, so it follows the last letter
                    // and moves as the text grows.
                    if (typing)
                        caret.spawn(tx::TextSpan{"_"}, tx::TextColor{ui::colors::kWhite}, ui::Caret{});
                });
        });
        return;
    }
    if (cls == RowClass::Key) {
        eui::Node cap;
        cap.height = eui::px(h - 2);
        cap.min_width = eui::px(16);
        cap.padding = {eui::px(4), eui::px(4), eui::px(0), eui::px(0)};
        cap.align_items = eui::AlignItems::Center;
        cap.justify_content = eui::JustifyContent::Center;
        row.spawn(cap, eui::Pickable::ignore()).with_children([&](ChildSpawner& k) {
            spawn_row_frame(k, b, ui::pictures::kKeyCap, 3, active ? ui::colors::kGold : ui::colors::kWhite);
            ui::spawn_text(k, t.value.value_or(""), {ui::text_size(s - 0.5f), kKeyText, ui::Shadow::None});
        });
        return;
    }
    if (cls == RowClass::Navigation) {
        if (!b.assets) return;
        eui::ImageNode chevron = sprites::sprite_image_node(*b.assets, ui::pictures::kArrow);
        chevron.color = focused ? ui::colors::kWhite : ui::colors::kGold;
        eui::UiTransform turn;
        turn.rotation = 0.5f * std::numbers::pi_v<float>;
        row.spawn(ui::fixed_node(6, 6), chevron, turn, eui::Pickable::ignore());
        return;
    }
    // A row without a value draws nothing here; an empty value draws a dash, so the two can be
    // told apart.
    if (t.value) {
        const Color c = dim ? kDisabledValue : focused ? ui::colors::kWhite : ui::colors::kGold;
        ui::spawn_text(row, t.value->empty() ? std::string("—") : *t.value, {ui::text_size(s), c});
    }
}

// Spawns entry `i`: a wrapper that holds the row and, under it, the hint lines. Section entries
// and Mode rows leave early with contents of their own.
void entry_row(ChildSpawner& panel, const PageBuild& b, std::size_t i) {
    const MenuEntry& e = (*b.entries)[i];
    const MenuRowText& t = (*b.row_texts)[i];
    const bool focused = i == b.selected;
    const bool touch = ui::touch_layout();
    const RowClass cls = row_class(e);
    const bool dim = cls == RowClass::Primary && disabled(e, b.context);

    eui::Node wrapper;
    wrapper.flex_direction = eui::FlexDirection::Column;
    wrapper.align_items = eui::AlignItems::Center;
    wrapper.row_gap = eui::px(b.list.row_gap);
    if (e.kind == K::Section) {
        panel.spawn(wrapper, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
            spawn_section_header(w, b, e.index);
        });
        return;
    }
    if (e.kind == K::Humans) spawn_slot_strip(panel, b);

    float s = b.list.font_size;
    float h = b.list.row_height;
    // A Primary row is enlarged from the list's sizes while a Mode row sets its own height; the
    // touch enlargement comes last, so it works on a Primary row's already raised font size.
    if (cls == RowClass::Primary) {
        s += 1.5f;
        h += 5;
    } else if (cls == RowClass::Mode) {
        h = touch ? 46 : 40;
    }
    if (touch) s = ui::large_text(s);
    const bool active = focused && (b.editing || (b.capture && b.capture->has_value()));
    const std::uint8_t toggle = entry_toggle_state(e, b.settings ? b.settings->flashes : false, *b.setup,
                                                   b.context.net, b.context.online);
    const bool switch_row = toggle <= 1;
    const bool frozen = b.list.read_only && rules_row(e);
    const bool arrows = cls == RowClass::Stepper && !switch_row && !frozen;
    // Whether watch_row is to treat the whole row as a button. Off touch a stepper is not one,
    // since its two arrows are there to press; a switch has no arrows and so is one, as is a
    // stepper on touch. A frozen stepper loses its arrows too, so off touch it has neither.
    const bool button = cls != RowClass::Mode && (cls != RowClass::Stepper || switch_row || touch);

    eui::Node node;
    node.width = eui::px(b.list.width);
    node.height = eui::px(h);
    node.padding = {eui::px(7), eui::px(7), eui::px(0), eui::px(2)};
    node.align_items = eui::AlignItems::Center;
    node.flex_shrink = 0;
    // A label alone is centred; once something stands at the right, the two are pushed apart.
    // Navigation and Mode rows are named because they draw that side even without a value text.
    if (cls == RowClass::Primary)
        node.justify_content = eui::JustifyContent::Center;
    else if (t.value || cls == RowClass::Navigation || cls == RowClass::Mode)
        node.justify_content = eui::JustifyContent::SpaceBetween;
    else
        node.justify_content = eui::JustifyContent::Center;
    eui::UiTransform scale;
    scale.scale[0] = scale.scale[1] = focused ? 1.03f : 1.0f;

    panel.spawn(wrapper, eui::Pickable::ignore()).with_children([&](ChildSpawner& w) {
        auto r = w.spawn(node, scale, ui::Selectable{i});
        watch_row(r, e, i, button);
        r.with_children([&](ChildSpawner& row) {
            const Color tint = active ? ui::colors::kFocusTint : ui::colors::kWhite;
            if (cls == RowClass::Mode) {
                spawn_row_frame(row, b, ui::pictures::kChip, 3, tint);
                if (focused) spawn_row_frame(row, b, ui::pictures::kBox, 4, srgb(1.0f, 0.62f, 0.22f, 1));
                // The picker fills the whole row, so the usual label and values are skipped.
                spawn_mode_picker(row, b, e, i, focused);
                return;
            }
            if (cls == RowClass::Primary)
                spawn_row_frame(row, b,
                                dim       ? ui::pictures::kPrimaryDisabled
                                : focused ? ui::pictures::kPrimaryFocused
                                          : ui::pictures::kPrimary,
                                ui::kRowSlice, tint);
            else
                spawn_row_frame(row, b, focused ? ui::pictures::kRowFocused : ui::pictures::kRow,
                                ui::kRowSlice, tint);

            eui::Node group;
            group.align_items = eui::AlignItems::Center;
            group.column_gap = eui::px(3);
            row.spawn(group, eui::Pickable::ignore()).with_children([&](ChildSpawner& g) {
                if (e.kind == K::PowerUp && b.assets)
                    if (const auto icon = power_up_icon(e.index))
                        g.spawn(ui::fixed_node(9, 9), sprites::sprite_image_node(*b.assets, *icon),
                                eui::Pickable::ignore());
                const bool danger = e.kind == K::AccountRow && e.row.tag == kDeleteAccountTag;
                // The order settles conflicts: dim beats focus, and focus beats danger, so the row
                // with kDeleteAccountTag is white while selected.
                const Color c = dim                                        ? ui::colors::kDisabled
                                : focused || cls == RowClass::Primary ? ui::colors::kWhite
                                : danger                                   ? kDangerLabel
                                                                           : ui::colors::kLabel;
                ui::spawn_text(g, t.label, {s, c});
            });
            if (cls == RowClass::Primary) return;
            eui::Node values;
            values.align_items = eui::AlignItems::Center;
            values.column_gap = eui::px(3);
            row.spawn(values, eui::Pickable::ignore()).with_children([&](ChildSpawner& v) {
                if (arrows && b.assets)
                    ui::spawn_arrow_button(v, *b.assets, i, -1, focused, menu::arrow_press(e));
                value_area(v, b, i, cls, focused, active, s, h, frozen);
                if (arrows && b.assets)
                    ui::spawn_arrow_button(v, *b.assets, i, +1, focused, menu::arrow_press(e));
            });
            if (b.list.side_room) spawn_side_thumbnail(row, b, e);
        });
        // The hint lines go into the wrapper after the row, so they stand under it and outside its
        // Selectable and its scaling.
        spawn_hint_lines(w, b, e);
    });
}

void ellipsis_line(ChildSpawner& panel, const PageBuild& b) {
    ui::spawn_text(panel, "…", {ui::text_size(b.list.font_size), ui::colors::kMuted, ui::Shadow::None});
}

void footer(ChildSpawner& panel, const PageBuild& b) {
    const bool touch = ui::touch_layout();
    // The selected row's description; the online pages' connection line is
    // their status line (page_status), not this footer.
    if (!page_desc(b.page, b.context.extra).describes_rows || b.selected >= b.entries->size()) return;
    // The test above has made sure that `selected` is inside the list, which covers an empty list
    // too.
    const auto text = entry_description((*b.entries)[b.selected], b.lang);
    if (!text || text->empty()) return;
    eui::Node line;
    line.min_height = eui::px(9);
    line.max_width = eui::px(b.list.width);
    line.margin.top = eui::px(1);
    line.justify_content = eui::JustifyContent::Center;
    panel.spawn(line, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
        ui::spawn_text(l, std::string(*text),
                       {touch ? 7.5f : 6, ui::colors::kMuted, ui::Shadow::None, true, tx::Justify::Center});
    });
}

}  // namespace

void build_menu_panel(ChildSpawner& panel, const PageBuild& b) {
    const std::size_t n = b.entries->size();
    const PanelWindow w = panel_window(b.page, n, b.selected, ui::touch_layout(), b.context.extra);
    if (w.more_above) ellipsis_line(panel, b);
    // i runs over places in the whole list, not in the window, so the index a row carries stays
    // the entry's own when the window moves.
    for (std::size_t i = w.first; i < w.first + w.count; ++i) entry_row(panel, b, i);
    if (w.more_below) ellipsis_line(panel, b);
    footer(panel, b);
}

}  // namespace kestrova::client::menu
