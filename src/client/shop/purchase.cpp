/*
 * Decides how a purchase is paid and runs the exchange and gift dialogs around it. try_purchase
 * buys an item outright if its currency suffices, exchanges diamonds first if they can fill a gap
 * in coins, and otherwise opens the exchange dialog, whose confirmation runs try_purchase again on
 * the current balances. Each request sent here marks the shop busy, which holds back further
 * purchases, gifts and equips. Both dialogs share one saved cursor row, stored on opening and
 * restored on closing.
 */
#include "client/shop/purchase.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "client/api/requests.hpp"
#include "client/comp/sign_in.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/actions.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using protocol::purchase_target::Item;
using protocol::purchase_target::Pass;



std::size_t selection(const engine::World& world) { return world.resource<menu::MenuState>().selected; }

void status(engine::World& world, std::string text, bool error) {
    shop_online(world).status = online_menu::Status{std::move(text), error};
}

// Flag and id are set together once the request has gone out; the checks in these functions read
// only the flag.
void mark_busy(engine::World& world, std::uint64_t id) {
    auto& ui = shop_online(world).shop_ui;
    ui.busy = true;
    ui.busy_req = id;
}

// try_purchase casts the enum to this code, so Diamonds must keep the value 1; any other code
// means coins.
protocol::Currency currency(std::uint8_t code) {
    return code == 1 ? protocol::Currency::Diamonds : protocol::Currency::Coins;
}

bool pass_buying(const online_menu::OnlineUi& ui) { return ui.shop_ui.pass.buying.has_value(); }

}  // namespace

// The shop's balances win over the account's; they are never mixed.
Balances shop_balances(const online_menu::OnlineUi& ui) {
    if (ui.shop) return {ui.shop->coins, ui.shop->diamonds};
    if (ui.account) return {ui.account->coins, ui.account->diamonds};
    return {};
}

std::uint32_t diamonds_for_coins(std::int64_t shortfall) {
    // Rounds up, so the exchange never yields too few coins: at 10 coins a diamond, a gap of 101
    // needs (101 + 9) / 10 = 11. The result is then raised to the smallest exchange allowed.
    const std::int64_t needed = (shortfall + kCoinsPerDiamond - 1) / kCoinsPerDiamond;
    return static_cast<std::uint32_t>(std::max<std::int64_t>(needed, kMinExchange));
}

ExchangeQuote exchange_quote(const online_menu::OnlineUi& ui, const Purchase& purchase) {
    const Balances have = shop_balances(ui);
    const Item* item = std::get_if<Item>(&purchase);
    // No item means the pass, which is priced in diamonds. Diamonds cannot be made up by an
    // exchange, so this branch ends in Covered or Short.
    if (!item || item->currency == protocol::Currency::Diamonds) {
        const std::int64_t need = item ? std::int64_t{item->price} : std::int64_t{kPassPrice};
        // Signed 64-bit arithmetic lets a surplus come out negative instead of wrapping: price 100
        // with 130 held gives -30, which is Covered.
        const std::int64_t missing = need - have.diamonds;
        if (missing > 0) return quote::Short{static_cast<std::uint32_t>(missing), static_cast<std::uint32_t>(missing)};
        return quote::Covered{};
    }
    if (std::int64_t{item->price} <= have.coins) return quote::Covered{};
    const std::int64_t shortfall = std::int64_t{item->price} - have.coins;
    const std::uint32_t needed = diamonds_for_coins(shortfall);
    if (std::int64_t{needed} <= have.diamonds) return quote::Exchange{needed, static_cast<std::uint32_t>(shortfall)};
    // The first number is in coins, the second in diamonds. At 10 coins a diamond and a minimum of
    // at most 12, an item of 500 with 380 coins held lacks 120 and needs 12 diamonds: 5 held gives
    // Short{120, 7}, 12 held gives Exchange{12, 120}.
    return quote::Short{static_cast<std::uint32_t>(shortfall), static_cast<std::uint32_t>(needed - have.diamonds)};
}

std::size_t exchange_dialog_start_row(const online_menu::OnlineUi&) { return 0; }

void open_exchange_dialog(engine::World& world, const Purchase& purchase) {
    const std::size_t at = selection(world);
    auto& ui = shop_online(world);
    // Replacing the purchase in an open dialog keeps the row saved first; the present one lies
    // inside the dialog.
    if (!ui.shop_ui.exchange_dialog) ui.shop_ui.saved_selection = at;
    ui.shop_ui.exchange_dialog = purchase;
    // Half-given confirmations are dropped, so a press after the dialog starts from the first step
    // again.
    ui.shop_ui.confirm.reset();
    ui.shop_ui.pass.confirm = false;
    ui.status.reset();
    set_menu_selection(world, exchange_dialog_start_row(ui));
}

void close_exchange_dialog(engine::World& world) {
    auto& ui = shop_online(world).shop_ui;
    // With no dialog open the cursor must stay put, since exchange_then_buy calls this in either
    // case.
    if (!ui.exchange_dialog) return;
    ui.exchange_dialog.reset();
    set_menu_selection(world, ui.saved_selection);
}

void confirm_exchange_dialog(engine::World& world) {
    // A copy, because closing the dialog clears the stored purchase before try_purchase needs it.
    const auto purchase = shop_online(world).shop_ui.exchange_dialog;
    if (!purchase) return;
    close_exchange_dialog(world);
    try_purchase(world, *purchase);
}

void open_gift_dialog(engine::World& world, std::size_t index) {
    const std::size_t at = selection(world);
    auto& ui = shop_online(world);
    // An unset gift count ends here without a word; a count of 0 gets a message further down.
    if (ui.shop_ui.busy || ui.shop_ui.exchange_dialog || !ui.shop || !ui.shop->gifts_left) return;
    if (index >= protocol::kCosmeticCount) return;
    const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[index];
    if (!entry.sold || entry.set != 1) return;
    const protocol::Offer* offer = protocol::find_offer(ui.shop->offers, entry.key);
    if (!offer) return;
    if (*ui.shop->gifts_left == 0) {
        status(world, gifts_used_up_text(shop_lang(world)), true);
        return;
    }
    ui.shop_ui.confirm.reset();
    ui.status.reset();
    // State 2 is closed, 0 waits for a friend and 1 has a friend chosen. The row is saved only
    // when coming from closed, so reopening for another item keeps the page's own row.
    if (ui.shop_ui.gift.state == 2) ui.shop_ui.saved_selection = at;
    // The price is fixed at opening; the balance check and the request both use this one.
    ui.shop_ui.gift = GiftDialog{0, 0, index, offer->price};
    set_menu_selection(world, 0);
    comp::refresh_friends(world, 15);
}

void confirm_gift(engine::World& world, std::uint64_t friend_id) {
    auto& ui = shop_online(world);
    GiftDialog& gift = ui.shop_ui.gift;
    if (gift.state == 2 || ui.shop_ui.busy) return;
    // The first press on a friend only chooses, and a press on another friend moves the choice: A,
    // B, B sends to B.
    if (gift.state == 0 || gift.friend_id != friend_id) {
        gift.state = 1;
        gift.friend_id = friend_id;
        return;
    }
    const std::int64_t missing = std::int64_t{gift.price} - shop_balances(ui).diamonds;
    if (missing > 0) {
        const menu::Tri text{"Faltam {} diamantes", "{} diamonds short", "Faltan {} diamantes"};
        // Back to no choice, so the gift needs two presses again once the diamonds are there.
        gift.state = 0;
        status(world, fmt::format(fmt::runtime(text.pick(shop_lang(world))), missing), true);
        return;
    }
    if (gift.skin >= protocol::kCosmeticCount) return;
    api::GiftItem request{std::string(protocol::cosmetic_catalogue()[gift.skin].key),
                          static_cast<std::int64_t>(friend_id), gift.price};
    mark_busy(world, world_api_send(world, std::move(request)));
}

void close_gift_dialog(engine::World& world) {
    auto& ui = shop_online(world).shop_ui;
    if (ui.gift.state == 2) return;
    ui.gift.state = 2;
    set_menu_selection(world, ui.saved_selection);
}

// Builds the service's own gift-limit error locally, so a refusal made here reads the same as one
// that comes back from the service.
std::string gifts_used_up_text(Lang lang) {
    api::ApiError e;
    e.error = api::ApiErrorCode::GiftLimit;
    return api_error_text(lang, api::failure::Service{0, e});
}

void send_equip_request(engine::World& world, std::optional<std::string> key, std::uint8_t slot) {
    if (!comp::signed_in(world) || shop_online(world).shop_ui.busy) return;
    api::EquipItem request;
    request.skin = std::move(key);
    // Slots above 5 are capped to 5 before the cast, as worn_in also treats them.
    request.slot = static_cast<api::CosmeticKind>(std::min<std::uint8_t>(slot, 5));
    mark_busy(world, world_api_send(world, std::move(request)));
}

// Checks only the index. Busy state, offer and balance are for the caller to check first, as
// try_purchase does.
void send_buy_request(engine::World& world, std::size_t index, std::uint8_t currency_code, std::uint32_t price) {
    if (index >= protocol::kCosmeticCount) return;
    api::BuyItem request{std::string(protocol::cosmetic_catalogue()[index].key), price, currency(currency_code)};
    mark_busy(world, world_api_send(world, std::move(request)));
}

void try_purchase(engine::World& world, const Purchase& purchase) {
    const auto& ui = shop_online(world);
    if (ui.shop_ui.busy || pass_buying(ui)) return;
    const Balances have = shop_balances(ui);
    if (std::holds_alternative<Pass>(purchase)) {
        // The paid track itself is bought from the pass tab's own request;
        // here only a short balance has an answer.
        const bool known = ui.shop || ui.account;
        if (!known || have.diamonds < std::int64_t{kPassPrice}) open_exchange_dialog(world, purchase);
        return;
    }
    const Item& item = std::get<Item>(purchase);
    // The order matters: the index is tested before it reads the catalogue, and the shop before
    // its offers.
    const bool offered = item.skin < protocol::kCosmeticCount && ui.shop &&
                         protocol::find_offer(ui.shop->offers, protocol::cosmetic_catalogue()[item.skin].key);
    if (!offered) {
        status(world, std::string(shop_text(shop_lang(world), ShopText::LookGone)), true);
        return;
    }
    const auto code = static_cast<std::uint8_t>(item.currency);
    if (item.currency == protocol::Currency::Diamonds) {
        if (have.diamonds >= std::int64_t{item.price})
            send_buy_request(world, item.skin, code, item.price);
        else
            open_exchange_dialog(world, purchase);
        return;
    }
    if (have.coins >= std::int64_t{item.price}) {
        send_buy_request(world, item.skin, code, item.price);
        return;
    }
    // Uses the same rounding as exchange_quote, so the amount exchanged is the one the quote
    // names.
    const std::uint32_t needed = diamonds_for_coins(std::int64_t{item.price} - have.coins);
    if (have.diamonds >= std::int64_t{needed})
        exchange_then_buy(world, purchase, needed);
    else
        open_exchange_dialog(world, purchase);
}

// `purchase` must not refer to the dialog's stored record, which is cleared before it is copied
// into `resume`. Only the exchange is sent here; the purchase itself waits in `resume`.
void exchange_then_buy(engine::World& world, const Purchase& purchase, std::uint32_t diamonds) {
    close_exchange_dialog(world);
    const std::uint64_t id = world_api_send(world, api::ExchangeDiamonds{diamonds});
    shop_online(world).shop_ui.resume = purchase;
    mark_busy(world, id);
}

}  // namespace kestrova::client::shop
