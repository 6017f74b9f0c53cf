/*
 * Draws the dialog that lies over the shop page, either the gift's friend picker or the
 * not-enough-balance dialog, as nodes under the root it is given. spawn_shop_dialog is the entry:
 * it picks the frame size, then the dialog, from the shop state. gift_dialog_look and
 * balance_dialog_look work out what to show without spawning anything, and the spawn functions
 * turn those results into nodes. A row is known throughout by its index in the context's
 * dialog_rows, which is also its index in the menu entries and is what the cursor is compared
 * with, so the two lists must keep the same order.
 */
#include "client/shop_screen/dialogs.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "client/menu/draw.hpp"
#include "client/menu/entries.hpp"
#include "client/menu/pointer.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/rows.hpp"
#include "client/shop_screen/context.hpp"
#include "client/shop_screen/layout.hpp"
#include "client/shop_screen/widgets.hpp"
#include "client/ui/frame.hpp"
#include "client/ui/icons.hpp"
#include "client/ui/nodes.hpp"
#include "client/ui/palette.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "client/ui/text.hpp"
#include "engine/app/world.hpp"
#include "engine/ui/ui.hpp"

namespace kestrova::client::shop_screen {
namespace {

namespace eui = engine::ui;
using engine::ChildSpawner;
using engine::render::srgb;
using K = shop::ShopRowKind;
using T = shop::ShopText;

constexpr float kDialogCap = 300;
constexpr sprites::SpriteId kDialogBackdropPanel = 137;
constexpr sprites::SpriteId kDialogButton = 2465;
constexpr sprites::SpriteId kDialogButtonFocused = 2466;
// Each translation needs its own {} for the count, since gifts_left_text formats whichever one is
// picked.
constexpr menu::Tri kGiftsLeftText{"Presentes que você ainda pode dar nesta semana: {}", "Gifts you can still give this week: {}",
                               "Regalos que aún puedes dar esta semana: {}"};
constexpr menu::Tri kAndBuyText{"e comprar", "and buy", "y comprar"};

Color dialog_colour(const Rgba& c) { return srgb(c[0], c[1], c[2], c[3]); }
Color dialog_note_white() { return srgb(0.925f, 0.949f, 0.988f); }

eui::UiTransform dialog_scale(float s) {
    eui::UiTransform t;
    t.scale[0] = t.scale[1] = s;
    return t;
}

// The range test comes first, so an empty row list or a cursor past its end gives false instead of
// an out-of-range read. Callers may index dialog_rows with the cursor once this has returned true.
bool dialog_cursor_on(const ShopPanelContext& c, K kind) {
    return c.dialog_cursor < c.dialog_rows.size() && c.dialog_rows[c.dialog_cursor].kind == kind;
}

// Gives the position of the first row of that kind, or nullopt when there is none, in which case
// the caller leaves the button out.
std::optional<std::size_t> first_dialog_row(const std::vector<shop::ShopRow>& rows, K kind) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == kind) return i;
    return std::nullopt;
}

// Null when there is no entry list or it is shorter than the rows. The pointer leads into the
// context's own vector, so it holds only while that vector is unchanged.
const menu::MenuEntry* dialog_entry_at(const ShopPanelContext& c, std::size_t i) {
    return c.entries && i < c.entries->size() ? &(*c.entries)[i] : nullptr;
}

// Joins label and value as "label: value", or gives the label alone when the value is absent or
// empty. The index is not checked here, so it must come from dialog_rows, and c.online must be
// set, which spawn_shop_dialog has tested.
std::string dialog_row_label(const ShopPanelContext& c, std::size_t i) {
    const shop::ShopRowText t = shop::shop_row_text(c.dialog_rows[i], c.language, *c.online);
    if (!t.value || t.value->empty()) return t.label;
    return fmt::format("{}: {}", t.label, *t.value);
}

// The width limit makes a long translation wrap inside the padding instead of widening past the
// panel.
void spawn_dialog_title(ChildSpawner& panel, const ShopPanelContext& c, T key, float inner) {
    eui::Node n;
    n.max_width = eui::px(inner);
    ui::spawn_text(panel, std::string(shop::shop_text(c.language, key)),
                   {c.text(10.0f, 11.5f), dialog_colour(kGold), ui::Shadow::Standard, true, engine::text::Justify::Center}, n);
}

void spawn_dialog_row(ChildSpawner& panel, const ShopPanelContext& c, std::size_t i, std::string label, bool emphasised,
               bool focused, float width) {
    spawn_shop_row_button(panel, *c.assets, c.layout.touch_layout, i, dialog_entry_at(c, i), std::move(label), emphasised,
                          focused, width, c.touch);
}

// The backdrop over the whole page and the panel in its middle; the
// panel's column takes the dialog's children.
template <class Fill>
void spawn_overlay_frame(ChildSpawner& root, const ShopPanelContext& c, const DialogFrame& f, Fill fill) {
    // Absolute position and full size take the backdrop out of the root's own layout, and the two
    // centre settings put its single child, the panel, in the middle.
    eui::Node backdrop;
    backdrop.position_type = eui::PositionType::Absolute;
    backdrop.left = eui::px(0);
    backdrop.top = eui::px(0);
    backdrop.width = eui::percent(100);
    backdrop.height = eui::percent(100);
    backdrop.justify_content = eui::JustifyContent::Center;
    backdrop.align_items = eui::AlignItems::Center;
    // The backdrop is hit, so nothing under the dialog is pressed.
    // 0.72 as the screens are designed, blended in sRGB values; the
    // renderer blends in linear light.
    static const float alpha = ui::linear_light_alpha({0.02f, 0.01f, 0.04f}, 0.72f);
    root.spawn(backdrop, eui::BackgroundColor{srgb(0.02f, 0.01f, 0.04f, alpha)}, eui::ZIndex{5})
        .with_children([&](ChildSpawner& b) {
            // No height is set, so the panel grows with its children. That is why the gift
            // dialog's height has to be estimated beforehand by gift_dialog_height.
            eui::Node panel;
            panel.width = eui::px(f.width);
            panel.padding = eui::UiRect::all(eui::px(f.padding));
            panel.flex_direction = eui::FlexDirection::Column;
            panel.align_items = eui::AlignItems::Center;
            panel.row_gap = eui::px(f.gap);
            b.spawn(panel).with_children([&](ChildSpawner& d) {
                ui::spawn_frame(d, *c.assets, kDialogBackdropPanel, 6);
                fill(d);
            });
        });
}

void spawn_gift_dialog(ChildSpawner& root, const ShopPanelContext& c, const DialogFrame& f) {
    const online_menu::OnlineUi& online = *c.online;
    const shop::GiftDialog& gift = online.shop_ui.gift;
    // Passing f.small ties the number of friends shown to the frame: a frame forced small by
    // spawn_shop_dialog also gets the small friend window.
    const GiftDialogLook look = gift_dialog_look(online, c.dialog_rows, c.dialog_cursor, f.small);
    spawn_overlay_frame(root, c, f, [&](ChildSpawner& d) {
        spawn_dialog_title(d, c, T::GiveAsGift, f.inner);
        spawn_purchase_card(d, c, protocol::purchase_target::Item{gift.skin, protocol::Currency::Diamonds, gift.price},
                            look.affordable ? Cover::Covered : Cover::Short, look.shortfall, f.inner);
        const Color rule = dialog_colour(kRuleColour);
        spawn_shop_label(d, std::string(shop::shop_text(c.language, look.friends.empty() ? T::NoFriendCanReceive : T::PickFriend)),
                         rule, f.inner, c.touch);
        // The line is left out while the count is unknown. A known count of 0 is still written.
        if (online.shop && online.shop->gifts_left) {
            eui::Node n;
            n.max_width = eui::px(f.inner);
            ui::spawn_text(d, gifts_left_text(c.language, *online.shop->gifts_left),
                           {c.text(6.0f, 7.5f), rule, ui::Shadow::Standard, true}, n);
        }
        const GiftFriendWindow& w = look.window;
        // The window's targets count friends, while a pager caption needs a dialog row, so this
        // maps one to the other. With friends at rows 0, 1 and 2, target 2 gives row 2; a target
        // past the list, as with no friends at all, falls back to row 0.
        const auto position = [&](std::size_t entry) { return entry < look.friends.size() ? look.friends[entry] : 0; };
        spawn_pager_caption(f.inner, d, std::string(shop::shop_text(c.language, T::PreviousFriends)), w.previous,
                            position(w.previous_target), c.touch);
        const bool on_friend = dialog_cursor_on(c, K::GiftFriend);
        // The id is read only after on_friend has proved the cursor in range. The 0 is a filler,
        // as the focus test below also requires on_friend.
        const std::uint64_t under = on_friend ? c.dialog_rows[c.dialog_cursor].id : 0;
        // The window is half open: first is drawn and end is not. k counts friends and i is the
        // dialog row behind it, so the label, the menu entry and the press all use i.
        for (std::size_t k = w.first; k < w.end; ++k) {
            const std::size_t i = look.friends[k];
            const std::uint64_t id = c.dialog_rows[i].id;
            spawn_dialog_row(d, c, i, dialog_row_label(c, i), gift.state == 1 && gift.friend_id == id, on_friend && under == id,
                      std::min(f.inner, 220.0f));
        }
        spawn_pager_caption(f.inner, d, std::string(shop::shop_text(c.language, T::MoreFriends)), w.more,
                            position(w.more_target), c.touch);
        if (look.cancel) spawn_dialog_row(d, c, *look.cancel, dialog_row_label(c, *look.cancel), false, dialog_cursor_on(c, K::GiftCancel), 120);
    });
}

// The exchange that makes up the coins: "Trocar ◆ 10 e comprar", a menu row
// of its own.
void spawn_exchange_button(ChildSpawner& d, const ShopPanelContext& c, std::size_t i, std::uint32_t diamonds, float inner) {
    const bool focused = dialog_cursor_on(c, K::ExchangeConfirm);
    eui::Node n;
    n.width = eui::px(std::min(inner, 220.0f));
    n.height = eui::px(ui::touch_layout() ? 24.0f : 18.0f);
    n.flex_shrink = 0;
    n.padding = {eui::px(6), eui::px(6), eui::px(1), eui::px(3)};
    n.flex_direction = eui::FlexDirection::Row;
    n.column_gap = eui::px(3);
    n.justify_content = eui::JustifyContent::Center;
    n.align_items = eui::AlignItems::Center;
    auto node = d.spawn(n, eui::Button{}, eui::ActivateOnPress{}, dialog_scale(focused ? 1.03f : 1.0f));
    node.with_children([&](ChildSpawner& b) {
        ui::spawn_frame(b, *c.assets, focused ? kDialogButtonFocused : kDialogButton, 4);
        const ui::TextLook white{c.text(7.5f, 9.0f), Color{1, 1, 1, 1}, ui::Shadow::Standard};
        ui::spawn_text(b, std::string(shop::shop_text(c.language, T::Exchange)), white);
        spawn_currency_icon(b, *c.assets, true, 8, dialog_colour(kDiamondColour));
        ui::spawn_text(b, fmt::format("{}", diamonds), white);
        ui::spawn_text(b, exchange_and_buy_word(c.language), white);
    });
    // Without a menu entry the button is still drawn, but it is neither selectable nor watched for
    // the pointer.
    if (const menu::MenuEntry* entry = dialog_entry_at(c, i)) {
        node.insert(ui::Selectable{i});
        menu::watch_row(node, *entry, i);
    }
}

void spawn_balance_dialog(ChildSpawner& root, const ShopPanelContext& c, const DialogFrame& f,
                          const shop::Purchase& purchase) {
    const BalanceDialogLook look = balance_dialog_look(*c.online, purchase);
    // The same ExchangeConfirm row serves as the plain buy button when the balance covers the
    // price and as the exchange button when diamonds make up the coins. When the purchase is
    // short, neither is drawn, even if the row exists.
    const auto confirm = first_dialog_row(c.dialog_rows, K::ExchangeConfirm);
    const auto cancel = first_dialog_row(c.dialog_rows, K::ExchangeCancel);
    spawn_overlay_frame(root, c, f, [&](ChildSpawner& d) {
        spawn_dialog_title(d, c, T::NotEnoughBalance, f.inner);
        spawn_purchase_card(d, c, purchase, look.cover, look.shortfall, f.inner);
        // The notes keep the order balance_dialog_look gave them. The single note of an exchange
        // is drawn in the softer colour too.
        for (std::size_t k = 0; k < look.notes.size(); ++k) {
            // The second note of a short coin purchase is the softer hint.
            const bool hint = look.notes[k] == T::ExchangeForMissing || look.notes[k] == T::ExchangeInDiamondsTab;
            spawn_shop_label(d, std::string(shop::shop_text(c.language, look.notes[k])),
                             hint ? dialog_colour(kRuleColour) : dialog_note_white(), f.inner, c.touch);
        }
        if (confirm && look.cover == Cover::Covered)
            spawn_dialog_row(d, c, *confirm, std::string(shop::shop_text(c.language, T::Buy)), true,
                      dialog_cursor_on(c, K::ExchangeConfirm), std::min(f.inner, 220.0f));
        if (confirm && look.cover == Cover::Exchange) spawn_exchange_button(d, c, *confirm, look.exchange, f.inner);
        if (cancel)
            spawn_dialog_row(d, c, *cancel, std::string(shop::shop_text(c.language, look.cancel)), look.cancel_emphasised,
                      dialog_cursor_on(c, K::ExchangeCancel), 120);
    });
}

}  // namespace

DialogFrame dialog_frame(float screen_width, float screen_height, float cap) {
    DialogFrame f;
    // The height decides only this flag, so a caller can force the small frame by passing a height
    // of 0.
    f.small = screen_height < 260;
    // The 10 leaves 5 pixels on each side of the centred panel. With a cap of 300, a screen 640
    // wide gives 300, and one 240 wide gives 230; with the small padding of 6 the inner width is
    // then 218.
    f.width = std::floor(std::min(screen_width - 10, cap));
    f.padding = f.small ? 6 : 9;
    f.gap = f.small ? 3 : 5;
    f.inner = f.width - 2 * f.padding;
    return f;
}

BalanceDialogLook balance_dialog_look(const online_menu::OnlineUi& online, const shop::Purchase& purchase) {
    BalanceDialogLook look;
    const shop::ExchangeQuote quote = shop::exchange_quote(online, purchase);
    const auto* item = std::get_if<protocol::purchase_target::Item>(&purchase);
    // A purchase that is not an Item is treated as priced in diamonds, which settles both the
    // shortfall and the note below.
    const bool diamonds = !item || item->currency == protocol::Currency::Diamonds;
    if (std::holds_alternative<shop::quote::Covered>(quote)) {
        look.cover = Cover::Covered;
        look.notes = {T::BalanceCoversNow};
    } else if (const auto* e = std::get_if<shop::quote::Exchange>(&quote)) {
        look.cover = Cover::Exchange;
        look.exchange = e->diamonds;
        look.shortfall = e->coins_short;
        look.notes = {T::ExchangeForMissing};
    } else {
        // std::get throws if the quote holds something else, so a new kind of quote needs its own
        // branch above.
        const auto& s = std::get<shop::quote::Short>(quote);
        look.cover = Cover::Short;
        // Only the currency of the price is reported. For coins, the second note is added from 10
        // diamonds up: a balance of 9 shows one note, 10 shows two.
        look.shortfall = diamonds ? s.diamonds_short : s.coins_short;
        if (diamonds)
            look.notes = {T::DiamondsOrigin};
        else if (shop::shop_balances(online).diamonds > 9)
            look.notes = {T::CoinsSources, T::ExchangeInDiamondsTab};
        else
            look.notes = {T::CoinsSources};
        look.cancel = T::GotIt;
        look.cancel_emphasised = true;
    }
    return look;
}

GiftDialogLook gift_dialog_look(const online_menu::OnlineUi& online, const std::vector<shop::ShopRow>& rows,
                                std::size_t cursor, bool small) {
    GiftDialogLook look;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind == K::GiftFriend) {
            // The size is read before the push, so it is this friend's own index. With the cursor
            // on the third friend, selected becomes 2; with the cursor on a row that is not a
            // friend it stays 0.
            if (i == cursor) look.selected = look.friends.size();
            look.friends.push_back(i);
        } else if (rows[i].kind == K::GiftCancel && !look.cancel) {
            look.cancel = i;
        }
    }
    look.window = gift_friend_window(look.friends.size(), look.selected, small);
    // Signed 64-bit values let the comparison and the subtraction work without wrapping. A price
    // of 30 against 12 diamonds gives a shortfall of 18, and the cast is reached only when the
    // difference is positive.
    const std::int64_t have = shop::shop_balances(online).diamonds;
    const std::int64_t price = online.shop_ui.gift.price;
    look.affordable = have >= price;
    look.shortfall = look.affordable ? 0 : static_cast<std::uint32_t>(price - have);
    return look;
}

// The pattern is chosen while running, so fmt cannot check it at compile time and a malformed one
// throws here.
std::string gifts_left_text(Lang lang, std::uint32_t left) { return fmt::format(fmt::runtime(kGiftsLeftText.pick(lang)), left); }

std::string exchange_and_buy_word(Lang lang) { return std::string(kAndBuyText.pick(lang)); }

namespace {

// Estimates the height of what spawn_gift_dialog spawns, so a child added or resized there must be
// changed here as well. Five friends with a cancel row and the gifts line, in 18 pixel rows and
// the large frame, come to 18 + 14 + 56 + 16 + 90 + 18 + 8 = 220, plus nine gaps of 5, which makes
// 265.
float gift_dialog_height(const DialogFrame& f, const GiftDialogLook& look, bool gifts_line, bool tall) {
    const float row = tall ? 24.0f : 18.0f;
    const std::size_t friends = look.window.end - look.window.first;
    // Title, price block, the note (two lines at most), the rows.
    float h = 2 * f.padding + 14 + 56 + 16 + static_cast<float>(friends) * row + (look.cancel ? row : 0.0f);
    // The 3 stands for title, price block and note, which are there in every case, so children - 1
    // below cannot wrap under zero.
    std::size_t children = 3 + friends + (look.cancel ? 1 : 0);
    if (gifts_line) h += 8, ++children;
    if (look.window.previous) h += 12, ++children;
    if (look.window.more) h += 12, ++children;
    return h + static_cast<float>(children - 1) * f.gap;
}

}  // namespace

// Draws at most one dialog, and an open gift takes precedence over a pending exchange. Nothing is
// spawned without assets, shop state or rows, and the functions below rely on this when they
// dereference the pointers.
void spawn_shop_dialog(ChildSpawner& root, const ShopPanelContext& c, float screen_width, float screen_height) {
    if (!c.assets || !c.online || c.dialog_rows.empty()) return;
    DialogFrame f = dialog_frame(screen_width, screen_height, kDialogCap);
    if (c.online->shop_ui.gift.state != 2 && !f.small) {
        // A window of five friends that would run off the screen shows
        // three, as a small screen does.
        const bool gifts_line = c.online->shop && c.online->shop->gifts_left;
        // This look is only for measuring, with the large window. spawn_gift_dialog computes its
        // own again from the frame finally chosen.
        const GiftDialogLook look = gift_dialog_look(*c.online, c.dialog_rows, c.dialog_cursor, false);
        // The 10 keeps a margin of 5 above and below. A dialog estimated at 265 stays large on a
        // screen 275 high and turns small at 274, although that is above the 260 limit of
        // dialog_frame.
        if (gift_dialog_height(f, look, gifts_line, c.layout.touch_layout) > screen_height - 10)
            f = dialog_frame(screen_width, 0, kDialogCap);
    }
    // The rows follow the gift while it is open; the drawing follows them.
    if (c.online->shop_ui.gift.state != 2)
        spawn_gift_dialog(root, c, f);
    else if (c.online->shop_ui.exchange_dialog)
        spawn_balance_dialog(root, c, f, *c.online->shop_ui.exchange_dialog);
}

}  // namespace kestrova::client::shop_screen
