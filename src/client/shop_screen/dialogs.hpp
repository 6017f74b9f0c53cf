#pragma once
// The shop's two dialogs over the page: the friend picker of a gift, and
// the not-enough-balance dialog (short, an exchange covers it, or the
// balance covers it now). Both sit in one overlay frame; what they show is
// a pure function of the shop state, drawn from the dialog's rows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/records/shop_state.hpp"
#include "client/shop/rows.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/shop_screen/gift_window.hpp"
#include "client/shop_screen/sections.hpp"
#include "engine/app/commands.hpp"

namespace kestrova::client::online_menu {
struct OnlineUi;
}

namespace kestrova::client::shop_screen {

struct ShopPanelContext;

// The overlay frame: the panel's width, its padding and gap, for a screen
// and a width cap.
struct DialogFrame {
    float width = 0;
    float inner = 0;  // width less the padding on both sides
    float padding = 9;
    float gap = 5;
    bool small = false;  // a screen below 260 high
    friend bool operator==(const DialogFrame&, const DialogFrame&) = default;
};
DialogFrame dialog_frame(float screen_width, float screen_height, float cap);

// The not-enough-balance dialog's state of the purchase.
struct BalanceDialogLook {
    Cover cover = Cover::Short;
    std::uint32_t shortfall = 0;       // what the price block says is missing
    std::uint32_t exchange = 0;        // diamonds the exchange button trades
    std::vector<shop::ShopText> notes;  // under the price block
    shop::ShopText cancel = shop::ShopText::Cancel;
    bool cancel_emphasised = false;
    friend bool operator==(const BalanceDialogLook&, const BalanceDialogLook&) = default;
};
BalanceDialogLook balance_dialog_look(const online_menu::OnlineUi& online, const shop::Purchase& purchase);

// The gift dialog's friends: each friend row's position among the dialog's
// rows, the one under the cursor, and the window shown of them.
struct GiftDialogLook {
    std::vector<std::size_t> friends;  // positions in the dialog's rows
    std::size_t selected = 0;          // index into `friends`
    GiftFriendWindow window;
    std::optional<std::size_t> cancel;  // the closing row's position
    bool affordable = false;
    std::uint32_t shortfall = 0;  // diamonds
    friend bool operator==(const GiftDialogLook&, const GiftDialogLook&) = default;
};
GiftDialogLook gift_dialog_look(const online_menu::OnlineUi& online, const std::vector<shop::ShopRow>& rows,
                                std::size_t cursor, bool small);

// "Gifts you can still give this week: 3"
std::string gifts_left_text(Lang lang, std::uint32_t left);
// "Trocar", "e comprar": the words either side of the exchange button's
// diamonds.
std::string exchange_and_buy_word(Lang lang);

// The open dialog over the page, when one is open.
void spawn_shop_dialog(engine::ChildSpawner& root, const ShopPanelContext& c, float screen_width,
                       float screen_height);

}  // namespace kestrova::client::shop_screen
