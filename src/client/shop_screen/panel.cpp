/*
 * Draws the shop page afresh from the online state and keeps nothing between builds.
 * build_shop_panel works out the layout, the tab's rows, its note and the dialog's rows, then
 * spawns the tab strip, the balances, the tab's body, the bottom line and last the dialog. The
 * local helpers read from a Panel, while the grid, Diamonds, Pass and dialog builders get a
 * ShopPanelContext made from the same build. Presses reach the shop's actions through observers
 * that are handed the world. shop_page_key writes the values whose change must cause a redraw, so
 * anything newly drawn that no row's text carries belongs there too.
 */
#include "client/shop_screen/panel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "base/format.hpp"
#include "client/assets/assets.hpp"
#include "client/assets/default_picture.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/row_text.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/dialogs.hpp"
#include "client/shop_screen/diamonds.hpp"
#include "client/shop_screen/grid.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/shop_screen/pass_body.hpp"
#include "client/shop_screen/sections.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/header.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop_screen {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::Color;
using engine::render::srgb;

namespace {

constexpr sprites::SpriteId kCoinIcon = 9723;
constexpr sprites::SpriteId kDiamondIcon = 10525;
constexpr sprites::SpriteId kPassIcon = 10529;
constexpr sprites::SpriteId kDialogPanel = 137;
constexpr sprites::SpriteId kRow = 138;
constexpr sprites::SpriteId kRowFocused = 139;
constexpr sprites::SpriteId kButton = 2465;
constexpr sprites::SpriteId kChip = 2470;
// An id for assets::ui_image, unlike the sprite ids above, so it can't be given to spawn_picture
// or spawn_frame.
constexpr std::uint8_t kPlusIcon = 27;

Color colour(const Rgba& c) { return srgb(c[0], c[1], c[2], c[3]); }

// Holds references into the build, so it must not outlive the build_shop_panel call that makes it,
// and no observer may keep a pointer to it. Three touch flags take part in the drawing:
// build.touch picks text sizes, layout.touch_layout picks row and icon sizes, and
// build.context.touch turns the focus highlight off.
struct Panel {
    const menu::PageBuild& build;
    const assets::GameAssets& assets;
    const online_menu::OnlineUi& online;
    ShopLayout layout;
    bool signed_in = false;
    bool dialog = false;
    float text(float normal, float touch) const { return ui::touch_or(build.touch, normal, touch); }
};

// The observer stays after the build has ended, so it captures just the function pointer and
// leaves the action to read what it needs from the world at the time of the press.
ui::ActivateObserver run(void (*action)(engine::World&)) {
    return ui::ActivateObserver{[action](engine::Trigger<eui::Activate>&, engine::World& w) { action(w); }};
}

void sign_in_to_buy(engine::World& world) { comp::open_sign_in_then(world, std::nullopt); }

// Anchored by its right edge, so the chip stays flush with the content's right side and grows
// leftwards as the numbers get longer. A signed-out player gets a sign-in button in the same place
// and no balances.
void spawn_balance_header(ChildSpawner& root, const Panel& p) {
    const float h = p.layout.touch_layout ? 24.0f : 18.0f;
    eui::Node n = ui::row(3);
    n.position_type = eui::PositionType::Absolute;
    n.right = eui::px(p.build.width - p.layout.content_left - p.layout.content_width);
    // Centred in the page header if there is room, else in the row that shop_page_layout freed
    // above a narrow strip, else centred on the strip's own row. The narrow case undoes that
    // shift: a strip moved from 40 to 62 with h at 18 gives 62 - 18 - 4 = 40.
    if (balances_in_header(p.layout)) n.top = eui::px((ui::kPageHeaderHeight - h) / 2.0f);
    else if (p.layout.narrow) n.top = eui::px(p.layout.tabs_top - h - 4.0f);
    else n.top = eui::px(p.layout.tabs_top + (p.layout.tabs_height - h) / 2.0f);
    n.height = eui::px(h);
    n.padding = {eui::px(6), eui::px(p.signed_in ? 3.0f : 6.0f), eui::px(1), eui::px(2)};
    n.align_items = eui::AlignItems::Center;
    if (!p.signed_in) {
        auto node = root.spawn(n, eui::Button{}, eui::ActivateOnPress{});
        node.observe<eui::Activate>(run(sign_in_to_buy));
        node.with_children([&](ChildSpawner& b) {
            ui::spawn_frame(b, p.assets, kChip, 3);
            ui::spawn_text(b, std::string(shop::shop_text(p.build.lang, shop::ShopText::SignInToBuy)),
                           {p.text(6.5f, 8.0f), colour(kGold)});
        });
        return;
    }
    const shop::Balances balances = shop::shop_balances(p.online);
    const float icon = p.layout.touch_layout ? 10.0f : 9.0f;
    root.spawn(n).with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, p.assets, kChip, 3);
        ui::spawn_picture(b, p.assets, kCoinIcon, icon, icon);
        ui::spawn_text(b, fmt::format("{}", balances.coins), {p.text(7.5f, 9.0f), colour(kGold)});
        // The balance may be below zero; the number then keeps its minus sign, and the icon takes
        // the warning colour with it.
        const Color diamonds = colour(balances.diamonds < 0 ? kWarningColour : kDiamondColour);
        ui::spawn_sprite_icon(b, p.assets, icon, diamonds);
        ui::spawn_text(b, fmt::format("{}", balances.diamonds), {p.text(7.5f, 9.0f), diamonds});
        // A square 5 px lower than the chip: 13 px, or 19 px in the touch layout.
        eui::Node plus = ui::fixed_node(h - 5.0f, h - 5.0f);
        plus.margin.left = eui::px(2);
        plus.justify_content = eui::JustifyContent::Center;
        plus.align_items = eui::AlignItems::Center;
        auto button = b.spawn(plus, eui::Button{}, eui::ActivateOnPress{});
        button.observe<eui::Activate>(run(shop::open_diamonds_tab));
        button.with_children([&](ChildSpawner& s) {
            ui::spawn_frame(s, p.assets, kButton, 3);
            eui::ImageNode plus_icon = assets::default_picture(p.assets);
            // The default picture stays in place when the icon can't be found, so the button still
            // shows something.
            if (const auto known = assets::ui_image(p.assets, kPlusIcon)) plus_icon.image = *known;
            s.spawn(ui::fixed_node(7, 7), plus_icon, eui::Pickable::ignore());
        });
    });
}

// The picture icons are greyed while their tab is not the current one; the diamond heap, drawn for
// ids from 3 up, takes no tint.
void spawn_tab_icon(ChildSpawner& tab, const Panel& p, std::uint8_t id, bool current) {
    const float e = p.layout.touch_layout ? 10.0f : 9.0f;
    const Color dim = current ? Color{1, 1, 1, 1} : srgb(0.82f, 0.80f, 0.88f);
    switch (id) {
        case 0: ui::spawn_picture(tab, p.assets, kCoinIcon, e, e, dim); break;
        case 1: ui::spawn_picture(tab, p.assets, kDiamondIcon, e, e, dim); break;
        case 2: ui::spawn_picture(tab, p.assets, kPassIcon, e, e, dim); break;
        default: spawn_diamond_heap(tab, p.assets, 2, 0.66f * e);
    }
}

// run() takes a plain function pointer, which can't carry a tab number, so the number is a
// template argument and each tab has a function of its own.
template <std::uint8_t Tab>
void press_tab(engine::World& world) {
    shop::tap_shop_tab(world, Tab);
}
// Indexed by tab id: the order must follow the strip's, and the length must match the loop in
// spawn_tab_strip.
constexpr void (*kPressTab[4])(engine::World&) = {press_tab<0>, press_tab<1>, press_tab<2>, press_tab<3>};

void spawn_tab_strip(ChildSpawner& root, const Panel& p, const std::vector<shop::ShopRow>& rows,
                     const std::optional<TabNote>& note, bool note_in_strip) {
    const std::uint8_t current = p.online.shop_ui.tab;
    std::vector<shop::ShopRow> dialog_rows;
    // An open dialog is passed on as a list of one ExchangeConfirm row, whatever rows it really
    // has; with none open the list stays empty.
    if (p.dialog) dialog_rows.push_back(shop::ShopRow{shop::ShopRowKind::ExchangeConfirm});
    const bool focus = !p.build.context.touch && strip_has_focus(true, dialog_rows, rows, p.build.selected);
    eui::Node strip = ui::row(3);
    strip.position_type = eui::PositionType::Absolute;
    strip.left = eui::px(p.layout.content_left);
    strip.top = eui::px(p.layout.tabs_top);
    strip.width = eui::px(p.layout.content_width);
    strip.height = eui::px(p.layout.tabs_height);
    const float t = shop_tab_width(p.layout);
    root.spawn(strip).with_children([&](ChildSpawner& s) {
        for (std::uint8_t id = 0; id < 4; ++id) {
            const bool here = id == current;
            eui::Node tab;
            tab.width = eui::px(t);
            tab.height = eui::percent(100);
            tab.flex_shrink = 0;
            tab.padding = {eui::px(0), eui::px(0), eui::px(1), eui::px(3)};
            tab.border = eui::UiRect::all(eui::px(1));
            tab.row_gap = eui::px(1);
            tab.column_gap = eui::px(4);
            tab.flex_direction = p.layout.narrow ? eui::FlexDirection::Column : eui::FlexDirection::Row;
            tab.justify_content = eui::JustifyContent::Center;
            tab.align_items = eui::AlignItems::Center;
            // The border is 1 px wide in either case and merely turns transparent, so gaining or
            // losing focus doesn't shift the tab's content.
            const Color border = here && focus ? colour(kGold) : Color{0, 0, 0, 0};
            auto button = s.spawn(tab, eui::Button{}, eui::ActivateOnPress{}, eui::BorderColor{border});
            button.observe<eui::Activate>(run(kPressTab[id]));
            button.with_children([&](ChildSpawner& b) {
                ui::spawn_frame(b, p.assets, here ? kRowFocused : kRow, 4);
                spawn_tab_icon(b, p, id, here);
                float size = p.layout.narrow ? 6.0f : 7.0f;
                // Touch raises 6 to 7.5 on a narrow page and 7 to 8.5 on a wide one.
                if (p.build.touch) size = std::max(size + 1.5f, 7.0f);
                // Adds the tab id to TabLooks, so the four tab texts must stay next to each other
                // in ShopText and in the strip's order.
                ui::spawn_text(b,
                               std::string(shop::shop_text(p.build.lang, static_cast<shop::ShopText>(
                                                                              static_cast<std::uint8_t>(shop::ShopText::TabLooks) + id))),
                               {size, here ? Color{1, 1, 1, 1} : srgb(0.925f, 0.949f, 0.988f)});
            });
        }
        // The holder takes the width the tabs leave and pushes the note to the right end. It
        // ignores the pointer, as it is no button.
        if (note && note_in_strip) {
            eui::Node holder;
            holder.flex_grow = 1;
            holder.height = eui::percent(100);
            holder.padding.left = eui::px(6);
            holder.align_items = eui::AlignItems::Center;
            holder.justify_content = eui::JustifyContent::End;
            s.spawn(holder, eui::Pickable::ignore()).with_children([&](ChildSpawner& h) {
                ui::spawn_text(h, note->text, {p.text(6.0f, 7.5f), colour(note->colour)});
            });
        }
    });
}

// An empty value counts as none, so a label doesn't end in a bare colon.
std::string row_words(const menu::MenuRowText& text) {
    if (!text.value || text.value->empty()) return text.label;
    return fmt::format("{}: {}", text.label, *text.value);
}

// A button that is a menu row of its own: pointing at it selects the row,
// pressing it confirms.
void spawn_row_button(ChildSpawner& parent, const Panel& p, bool tall, std::size_t index, std::string label,
                      bool emphasised, bool focused, float width, bool live) {
    // Without a link the button gets a null entry. That is the case for rows drawn behind a
    // dialog, and for an index past the entries, which must not be dereferenced.
    const bool linked = live && p.build.entries && index < p.build.entries->size();
    spawn_shop_row_button(parent, p.assets, tall, index, linked ? &(*p.build.entries)[index] : nullptr, std::move(label),
                          emphasised, focused, width, p.build.touch);
}

bool emphasised(shop::ShopRowKind kind) {
    using K = shop::ShopRowKind;
    return kind == K::SignIn || kind == K::ExchangeConfirm || kind == K::PassBuy;
}

// Draws the rows that fit between top and bottom, starting at a whole row, instead of scrolling by
// pixels. With live off the rows are just a backdrop: no highlight and no link to a menu entry.
void spawn_rows_window(ChildSpawner& parent, const Panel& p, const std::vector<shop::ShopRow>& rows,
                       const std::vector<menu::MenuRowText>& texts, std::size_t selected, float top, float bottom,
                       float width, float left, bool live) {
    const bool tall = p.layout.touch_layout;
    const float step = (tall ? 24.0f : 18.0f) + p.layout.card_gap;
    // The tab row is the strip above; the window shows the others.
    std::vector<std::size_t> shown;
    // Keeps indices into rows, not copies, because the buttons, texts and selection all go by the
    // row's number in the full list.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind != shop::ShopRowKind::Tabs) shown.push_back(i);
    // n rows need n steps less one gap, hence the gap added to the height. With 100 px, a gap of 4
    // and a step of 22, 104 / 22 gives 4 rows. The floor of 1 keeps a very low window from showing
    // nothing.
    const auto fit = static_cast<std::size_t>(std::max((bottom - top + p.layout.card_gap) / step, 1.0f));
    std::size_t first = 0;
    const auto at = std::ranges::find(shown, selected);
    if (at != shown.end()) {
        const auto pos = static_cast<std::size_t>(at - shown.begin());
        // A selection beyond the first window moves the window down, but not past the list's end.
        // With 10 rows and 4 fitting, position 6 gives min(7 - 2, 6) = 5, so 5 to 8 are shown;
        // position 9 gives 6. As pos is below the list's size, pos >= fit also means that the
        // unsigned size - fit can't wrap.
        if (pos >= fit) first = std::min(pos + 1 - fit / 2, shown.size() - fit);
        if (pos >= fit && pos + 1 > first + fit) first = pos + 1 - fit;
    }
    eui::Node column = ui::column(p.layout.card_gap);
    column.position_type = eui::PositionType::Absolute;
    column.left = eui::px(left);
    column.top = eui::px(top);
    column.width = eui::px(width);
    column.height = eui::px(bottom - top);
    column.align_items = eui::AlignItems::Center;
    column.overflow = eui::Overflow::clip();
    parent.spawn(column).with_children([&](ChildSpawner& c) {
        for (std::size_t k = first; k < shown.size() && k < first + fit; ++k) {
            const std::size_t i = shown[k];
            // A row without a text still gets its button, with an empty label, so the rows below
            // keep their places.
            const std::string label = i < texts.size() ? row_words(texts[i]) : std::string();
            spawn_row_button(c, p, tall, i, label, emphasised(rows[i].kind),
                             live && !p.build.context.touch && i == selected, width, live);
        }
    });
}

// bottom_line chooses between the menu's status and the tab's note, and is told when the strip
// already shows the note. The line's height, 14 or 11 px, is what shop_page_layout takes off the
// body, so the two must change together.
void spawn_bottom_line(ChildSpawner& root, const Panel& p, const std::optional<TabNote>& note, bool note_in_strip) {
    std::optional<StatusNotice> status;
    if (p.build.status) status = StatusNotice{p.build.status->text, p.build.status->tone};
    const auto line = bottom_line(status, note, note_in_strip);
    if (!line) return;
    eui::Node n = ui::placed(p.layout.content_left, p.layout.body_bottom, p.layout.content_width,
                             p.build.touch ? 14.0f : 11.0f);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    root.spawn(n, eui::Pickable::ignore()).with_children([&](ChildSpawner& l) {
        ui::spawn_text(l, line->text, {p.text(6.5f, 8.0f), colour(line->colour), ui::Shadow::Standard, true,
                                       engine::text::Justify::Center},
                       [&] {
                           eui::Node t;
                           t.max_width = eui::px(p.layout.content_width);
                           return t;
                       }());
    });
}

// A Usual card is known by its slot in arg, any other kind by its id; the caller passes 0 for the
// one that isn't compared.
std::optional<std::size_t> find_card(const std::vector<shop::ShopRow>& rows, shop::ShopRowKind kind, std::uint8_t arg,
                                     std::uint64_t id) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kind && (kind == shop::ShopRowKind::Usual ? rows[i].arg == arg : rows[i].id == id)) return i;
    return std::nullopt;
}

bool is_card(const shop::ShopRow& row) {
    return row.kind == shop::ShopRowKind::Usual || row.kind == shop::ShopRowKind::Cosmetic;
}

}  // namespace

// Adjusts the grid's own metrics to the page. Drawing code must start from this layout and not
// from shop_grid_layout, or it would lie under the balances or the status line.
ShopLayout shop_page_layout(float width, float height, bool touch) {
    ShopLayout layout = shop_grid_layout(width, height, touch);
    // Under the page's own header the balances take the strip's row; a
    // narrow strip spans the whole row, so it moves down under them.
    if (layout.narrow) {
        // The balances' height plus a gap of 4, so 28 or 22 px; spawn_balance_header subtracts the
        // same sum to find its row. Strip and body move together, which leaves the distance
        // between them as it was.
        const float shift = (layout.touch_layout ? 24.0f : 18.0f) + 4.0f;
        layout.tabs_top += shift;
        layout.body_top += shift;
    }
    // The hints bar covers the page's foot: the status line is the body's
    // last line.
    layout.body_bottom -= touch ? 14.0f : 11.0f;
    return layout;
}

// An open dialog makes the cursor count for nothing here, so the panel then falls back to what is
// worn.
shop::ShopRow shop_detail_row(const online_menu::OnlineUi& online, const std::vector<shop::ShopRow>& rows,
                              std::size_t cursor, bool dialog_open) {
    if (!dialog_open && cursor < rows.size() && is_card(rows[cursor])) return rows[cursor];
    const std::uint8_t slot = shop::shop_shown_slot(online);
    // A worn item that the catalogue lacks or the tab doesn't list goes on to the first card, not
    // to the slot's Usual card; that one is looked up just when no item is worn in the slot.
    if (const auto key = shop::worn_item_key(online, slot)) {
        if (const auto index = protocol::cosmetic_exists(*key))
            if (const auto at = find_card(rows, shop::ShopRowKind::Cosmetic, 0, *index)) return rows[*at];
    } else if (const auto at = find_card(rows, shop::ShopRowKind::Usual, slot, 0)) {
        return rows[*at];
    }
    for (const shop::ShopRow& row : rows)
        if (is_card(row)) return row;
    return shop::ShopRow{kNoRow};
}

// Does nothing without a world or online state. The letter after each bar tells the optional parts
// apart, so a gift's numbers can't pass for a dialog's when one of them is absent.
void shop_page_key(std::string& out, const menu::PageKeyInput& in) {
    const auto* online = in.world ? in.world->get_resource<online_menu::OnlineUi>() : nullptr;
    if (!online) return;
    const shop::Balances balances = shop::shop_balances(*online);
    format_append(out, "|{},{}", balances.coins, balances.diamonds);
    pass_page_key(out, online->shop_ui.pass);
    // Another purchase or gift in an open dialog may keep its rows.
    const shop::ShopUi& ui = online->shop_ui;
    // The dialog is an optional variant, and get_if wants a pointer to the variant inside. An item
    // adds its skin, currency and price; the other alternative adds a fixed mark, having nothing
    // here that varies.
    if (ui.exchange_dialog) {
        if (const auto* item = std::get_if<protocol::purchase_target::Item>(&*ui.exchange_dialog))
            format_append(out, "|x{}:{}:{}", item->skin, static_cast<int>(item->currency), item->price);
        else
            out += "|xp";
    }
    // In state 2 the gift adds nothing, so its leftover fields can't cause a redraw.
    if (ui.gift.state != 2)
        format_append(out, "|g{}:{}:{}:{}", ui.gift.state, ui.gift.friend_id, ui.gift.skin, ui.gift.price);
    // A loaded, picked or paid ad changes no row's text.
    const auto& offer = online->rewarded;
    format_append(out, "|a{}", offer.state);
    if (offer.ads) format_append(out, ":{}:{}:{}", offer.ads->enabled, offer.ads->left, offer.ads->coins);
}

// Reads build.online without a check, so the caller must have made sure of it, as build_shop_panel
// does. The rows passed in must be those of the current tab, since cursor and entries are
// positions in them.
ShopPanelContext shop_panel_context(const menu::PageBuild& build, const std::vector<shop::ShopRow>& rows,
                                    const std::optional<std::vector<shop::ShopRow>>& dialog_rows) {
    ShopPanelContext c;
    const bool dialog = dialog_rows.has_value();
    if (dialog) c.dialog_rows = *dialog_rows;
    c.rows = rows;
    // While a dialog is open the page's selection is the dialog's; the tab
    // keeps the row it had.
    c.cursor = dialog ? build.online->shop_ui.saved_selection : build.selected;
    c.dialog_cursor = dialog ? build.selected : 0;
    // Needs the cursor set above, which with a dialog open is the saved one and not the dialog's.
    c.detail_row = shop_detail_row(*build.online, rows, c.cursor, dialog);
    c.assets = build.assets;
    c.online = build.online;
    c.signed_in = build.context.signed_in;
    c.layout = shop_page_layout(build.width, build.height, build.touch);
    c.scroll = build.scroll_offset;
    c.language = build.lang;
    // Focus follows the context's touch flag, while the sizes follow the build's own; the two are
    // separate inputs.
    c.panel_focus = !build.context.touch;
    c.touch = build.touch;
    c.entries = build.entries;
    return c;
}

// Draws nothing unless assets, online state, entries and row texts are all there; the code below
// dereferences them freely.
void build_shop_panel(ChildSpawner& root, const menu::PageBuild& build) {
    if (!build.assets || !build.online || !build.entries || !build.row_texts) return;
    Panel p{build, *build.assets, *build.online, shop_page_layout(build.width, build.height, build.touch)};
    p.signed_in = build.context.signed_in;
    const auto dialog_rows = shop::exchange_dialog_rows(*build.online);
    p.dialog = dialog_rows.has_value();
    // A tab number above 3 is drawn as tab 3, so the cast can't yield a value beyond the strip's
    // four.
    const auto tab = static_cast<shop::ShopTab>(std::min<std::uint8_t>(build.online->shop_ui.tab, 3));
    const std::vector<shop::ShopRow> rows = shop::shop_rows(*build.online, p.signed_in);
    const auto note = tab_note(tab, rows, build.online->shop, build.lang);
    // Where the balances share the strip's row, the note has their room less.
    ShopLayout beside = p.layout;
    // Shortens a copy, used just to measure whether the note fits; the strip itself is still drawn
    // at full width. With 400 px of content a signed-in player's note is measured against 290.
    if (!balances_in_header(p.layout)) beside.content_width -= p.signed_in ? 110.0f : 90.0f;
    const bool note_in_strip = note && note_beside_tabs(beside, *note);

    const ShopPanelContext c = shop_panel_context(build, rows, dialog_rows);

    spawn_tab_strip(root, p, rows, note, note_in_strip);
    spawn_balance_header(root, p);
    // The plain list is at most 360 px wide and centred: 500 px of content leaves 70 on either
    // side.
    const float list_width = std::min(p.layout.content_width, 360.0f);
    const float list_left = p.layout.content_left + (p.layout.content_width - list_width) / 2;
    // The item tabs are tested before the sign-in, so they can be browsed signed out; the
    // remaining tabs show the prompt instead.
    if (tab == shop::ShopTab::Looks || tab == shop::ShopTab::Showcase) {
        build_shop_item_grid(root, c);
    } else if (!p.signed_in) {
        spawn_signin_prompt(root, c, p.layout.content_left, p.layout.body_top, p.layout.content_width,
                            p.layout.body_bottom);
    } else if (tab == shop::ShopTab::Diamonds) {
        build_diamonds_body(root, c);
    } else if (tab == shop::ShopTab::Pass) {
        build_pass_body(root, c);
    } else if (p.dialog) {
        // Behind a dialog the words are made anew from the tab's own rows, and build.row_texts is
        // left alone. Selected 0 keeps the window at its start.
        std::vector<menu::MenuRowText> texts;
        for (const shop::ShopRow& r : rows) {
            const shop::ShopRowText t = shop::shop_row_text(r, build.lang, *build.online);
            texts.push_back({t.label, t.value});
        }
        spawn_rows_window(root, p, rows, texts, 0, p.layout.body_top, p.layout.body_bottom, list_width, list_left,
                          false);
    } else {
        spawn_rows_window(root, p, rows, *build.row_texts, build.selected, p.layout.body_top, p.layout.body_bottom,
                          list_width, list_left, true);
    }
    spawn_bottom_line(root, p, note, note_in_strip);
    // Comes after everything it has to cover.
    if (p.dialog) spawn_shop_dialog(root, c, build.width, build.height);
}

}  // namespace kestrova::client::shop_screen
