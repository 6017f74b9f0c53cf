/*
 * Turns presses, taps and steps on shop rows into changes of the shop's UI state or into API
 * requests. run_shop_row_action picks the handler by row kind, and the handlers share the state
 * that shop_online returns. Buying an item, exchanging diamonds and buying the pass each take two
 * presses: the first records a confirmation, the second sends the request. Moving to a different
 * tab or changing a filter drops a pending item or exchange confirmation, so a later press cannot
 * complete a deal set up in another list. While shop_ui.busy is set, those purchases and the race
 * request return without sending.
 */
#include "client/shop/actions.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "client/api/requests.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/comp.hpp"
#include "client/comp/sign_in.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"
#include "client/records/online_ui.hpp"
#include "client/rewarded/rewarded.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/page_ops.hpp"
#include "client/shop/pass.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using K = ShopRowKind;



// A world without the InputKind resource counts as not touch.
bool touch_input(const engine::World& world) {
    const auto* kind = world.get_resource<input::InputKind>();
    return kind && *kind == input::InputKind::Touch;
}

// The remainder of a negative number is negative in C++, so n is added and the remainder taken
// again: at 0, step -1, n 5 gives -1, then 4. n must not be 0, as it is the divisor.
std::size_t cyclic(std::size_t at, int step, std::size_t n) {
    const auto m = static_cast<long long>(n);
    return static_cast<std::size_t>((((static_cast<long long>(at) + step) % m) + m) % m);
}

}  // namespace

// MenuState must exist, while ScrollDrag may be absent. Finger, drag flag and velocity are cleared
// so that a drag in progress does not go on after the selection jumps; the scroll offset is left
// alone, and callers that need the top call scroll_to_top.
void set_menu_selection(engine::World& world, std::size_t index) {
    world.resource_mut<menu::MenuState>()->selected = index;
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) {
        drag->finger.reset();
        drag->dragging = false;
        drag->velocity = 0;
    }
}

namespace {
// Another tab or filter lists other cards: its grid starts at its top.
void scroll_to_top(engine::World& world) {
    if (auto drag = world.get_resource_mut<touch::ScrollDrag>()) drag->offset = 0;
}
}  // namespace

// Confirmations, status and scroll are reset only when the tab really changes, so choosing the
// open tab again keeps them. The selection is moved either way, and choosing the pass tab again
// still gives its data a chance to refresh.
void set_shop_tab(engine::World& world, std::uint8_t tab) {
    auto& ui = shop_online(world);
    if (tab != ui.shop_ui.tab) {
        ui.shop_ui.tab = tab;
        ui.shop_ui.confirm.reset();
        ui.status.reset();
        ui.shop_ui.pass.confirm = false;
        scroll_to_top(world);
    }
    set_menu_selection(world, touch_input(world) ? 1 : 0);
    if (tab == static_cast<std::uint8_t>(ShopTab::Pass)) refresh_pass_if_stale(world);
}

void next_shop_tab(engine::World& world) { set_shop_tab(world, static_cast<std::uint8_t>((shop_online(world).shop_ui.tab + 1) % 4)); }

// Shared last step of both filter setters. The confirmation goes because the card it belongs to
// may no longer be listed.
void after_filter_change(engine::World& world) {
    auto& ui = shop_online(world);
    ui.shop_ui.confirm.reset();
    ui.status.reset();
    scroll_to_top(world);
    set_menu_selection(world, 1);
}

void set_rarity_filter(engine::World& world, std::uint8_t value) {
    shop_online(world).shop_ui.rarity_filter = value;
    after_filter_change(world);
}

void set_chosen_slot(engine::World& world, std::uint8_t slot) {
    shop_online(world).shop_ui.chosen_slot = slot;
    after_filter_change(world);
}

// Tab 1 steps through item slots, the other tabs through rarities. Both wrap at the ends, and a
// current value that is not in the list counts as position 0.
void step_shop_filter(engine::World& world, int step) {
    const auto& ui = shop_online(world);
    if (ui.shop_ui.tab == 1) {
        const auto slots = shop_slots_present(shop_item_list(ui.shop, true));
        // An empty list must leave here, since cyclic would divide by its size.
        if (slots.empty()) return;
        const auto at = std::find(slots.begin(), slots.end(), shop_shown_slot(ui));
        const std::size_t from = at == slots.end() ? 0 : static_cast<std::size_t>(at - slots.begin());
        set_chosen_slot(world, slots[cyclic(from, step, slots.size())]);
        return;
    }
    // "All" sits before rarity 0, so one step back from it gives 3 and one step on from 3 gives it
    // again.
    constexpr std::array<std::uint8_t, 5> order{kAllRarities, 0, 1, 2, 3};
    const auto at = std::find(order.begin(), order.end(), ui.shop_ui.rarity_filter);
    const std::size_t from = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
    set_rarity_filter(world, order[cyclic(from, step, order.size())]);
}

void tap_shop_tab(engine::World& world, std::uint8_t tab) {
    set_shop_tab(world, tab);
    world.write_message(audio::PlaySfx{kChangeSound});
}

void tap_shop_filter(engine::World& world, bool slot, std::uint8_t value) {
    if (slot) {
        set_chosen_slot(world, value);
    } else {
        set_rarity_filter(world, value);
    }
    world.write_message(audio::PlaySfx{kChangeSound});
}

// The order of the checks decides what a press means: sign in first, then equip what is owned,
// explain what is not sold, report an offer that is gone, open the exchange dialog when the
// balance is short, and only then confirm and buy.
void cosmetic_row_action(engine::World& world, std::size_t index) {
    if (!comp::signed_in(world)) {
        comp::open_sign_in_then(world, std::nullopt);
        return;
    }
    auto& ui = shop_online(world);
    // The index is checked before it reaches the catalogue, and without shop data neither
    // ownership nor price is known.
    if (index >= protocol::kCosmeticCount || ui.shop_ui.busy || !ui.shop) return;
    const protocol::Cosmetic& entry = protocol::cosmetic_catalogue()[index];
    const auto slot = static_cast<std::uint8_t>(entry.slot);
    const Lang lang = shop_lang(world);
    // Despite its name, this check decides ownership here for entries of every slot. Owned items
    // never reach the purchase steps below, and the one already worn sends no request.
    if (protocol::emote_available(ui.shop->owned, entry.key)) {
        ui.shop_ui.confirm.reset();
        const auto worn = worn_item_key(ui, slot);
        if (worn && *worn == entry.key) return;
        send_equip_request(world, std::string(entry.key), slot);
        return;
    }
    if (!entry.sold) {
        // Two keys have a text of their own; every other unsold item is described as a season pass
        // reward.
        const ShopText prize = entry.key == "moldura_cla"          ? ShopText::ClanGoalPrize
                               : entry.key == "capacete_temporada" ? ShopText::SeasonGoldReward
                                                                   : ShopText::SeasonPassReward;
        ui.status = online_menu::Status{std::string(shop_text(lang, prize)), false};
        return;
    }
    const protocol::Offer* offer = protocol::find_offer(ui.shop->offers, entry.key);
    if (!offer) {
        ui.shop_ui.confirm.reset();
        ui.status = online_menu::Status{std::string(shop_text(lang, ShopText::LookGone)), true};
        return;
    }
    const Balances have = shop_balances(ui);
    const std::int64_t balance = offer->currency == protocol::Currency::Diamonds ? have.diamonds : have.coins;
    const protocol::shop_deal::Buy deal{index, offer->currency, offer->price};
    // Checked on both presses, so a balance that dropped after the first one opens the dialog
    // instead of sending a purchase.
    if (balance < std::int64_t{offer->price}) {
        open_exchange_dialog(world, protocol::purchase_target::Item{index, offer->currency, offer->price});
        return;
    }
    // The pending deal holds index, currency and price. If the offer went from 100 to 120 between
    // the presses, the deals differ and the new price has to be confirmed first.
    if (ui.shop_ui.confirm == Confirm{deal}) {
        ui.shop_ui.confirm.reset();
        send_buy_request(world, index, static_cast<std::uint8_t>(offer->currency), offer->price);
        return;
    }
    ui.shop_ui.confirm = deal;
    ui.status.reset();
}

void exchange_row_action(engine::World& world) {
    if (!comp::signed_in(world)) {
        comp::open_sign_in_then(world, std::nullopt);
        return;
    }
    auto& ui = shop_online(world);
    if (ui.shop_ui.busy || !ui.shop) return;
    const std::int32_t diamonds = ui.shop->diamonds;
    const Lang lang = shop_lang(world);
    // Compared as signed numbers because the balance can be below zero, which is handled further
    // down.
    if (diamonds >= static_cast<std::int32_t>(kMinExchange)) {
        // The amount is part of the deal, so a confirmation counts only for the amount it was
        // given for.
        const protocol::shop_deal::Exchange deal{exchange_amount(ui)};
        if (ui.shop_ui.confirm == Confirm{deal}) {
            ui.shop_ui.confirm.reset();
            const std::uint64_t id = world_api_send(world, api::ExchangeDiamonds{deal.diamonds});
            auto& after = shop_online(world).shop_ui;
            after.busy = true;
            after.busy_req = id;
            return;
        }
        ui.shop_ui.confirm = deal;
        ui.status.reset();
        return;
    }
    if (diamonds < 0) {
        const menu::Tri text{
            "Saldo de diamantes negativo ({}): não dá para gastar até comprar mais. Um pacote paga a dívida primeiro",
            "Diamond balance is negative ({}): you can't spend until you buy more. A pack pays the debt first",
            "Saldo de diamantes negativo ({}): no se puede gastar hasta comprar más. Un paquete paga la deuda primero"};
        // The format string is chosen by language at run time, hence fmt::runtime; each
        // translation must keep a single {} that fits the argument, because a mismatch shows up
        // only when the text is formatted.
        ui.status = online_menu::Status{fmt::format(fmt::runtime(text.pick(lang)), diamonds), true};
        return;
    }
    const menu::Tri text{"Para trocar, você precisa de pelo menos {} diamantes", "You need at least {} diamonds to exchange",
                         "Para cambiar necesitas al menos {} diamantes"};
    ui.status = online_menu::Status{fmt::format(fmt::runtime(text.pick(lang)), kMinExchange), true};
}

// Moves the amount by tens between kMinExchange and the largest multiple of ten the balance
// covers. With 57 diamonds that top is 50, so a step up from 50 gives 60 and wraps to the minimum,
// and a step below the minimum wraps to 50. Signed 64-bit arithmetic lets the value go below zero
// before it is wrapped.
void step_exchange_amount(engine::World& world, int step) {
    auto& ui = shop_online(world);
    if (!ui.shop || ui.shop->diamonds < static_cast<std::int32_t>(kMinExchange)) return;
    const auto most = static_cast<std::int64_t>(ui.shop->diamonds / 10 * 10);
    std::int64_t next = std::int64_t{exchange_amount(ui)} + 10 * step;
    if (next > most) next = kMinExchange;
    if (next < kMinExchange) next = most;
    ui.shop_ui.exchange_amount = static_cast<std::uint32_t>(next);
    ui.shop_ui.confirm.reset();
}

// The setting changes at once, even when send_race_request then sends nothing because the player
// is signed out or a request is under way. A chosen skin is cleared along with it.
void pick_race(engine::World& world, std::uint8_t race) {
    {
        auto settings = world.resource_mut<settings::Settings>();
        settings->looks.skin.reset();
        // Values above 3 are stored as 3, which keeps the cast within the range 0 to 3.
        settings->looks.race = static_cast<protocol::Race>(std::min<std::uint8_t>(race, 3));
    }
    world.write_message(audio::PlayVoice{race, 4});
    send_race_request(world, race);
}

void send_race_request(engine::World& world, std::uint8_t race) {
    if (!comp::signed_in(world) || shop_online(world).shop_ui.busy) return;
    api::EquipItem request;
    request.slot = api::CosmeticKind::Skin;
    request.race = static_cast<protocol::Race>(std::min<std::uint8_t>(race, 3));
    const std::uint64_t id = world_api_send(world, std::move(request));
    auto& ui = shop_online(world).shop_ui;
    ui.busy = true;
    ui.busy_req = id;
}

void tap_gift_button(engine::World& world, std::size_t index) { open_gift_dialog(world, index); }

void refresh_page_command(engine::World& world) {
    comp::request_page_data(world, world.resource<menu::MenuState>().page);
}

namespace {

// Follows the same two-press pattern as the item purchase, but its confirmation is a plain flag,
// as the price is the constant kPassPrice. A pass that is already premium only clears the flag.
void pass_purchase(engine::World& world) {
    if (!comp::signed_in(world)) {
        comp::open_sign_in_then(world, std::nullopt);
        return;
    }
    auto& ui = shop_online(world);
    PassUi& pass = ui.shop_ui.pass;
    if (pass.buying || ui.shop_ui.busy || !pass.view) return;
    if (pass.view->premium) {
        pass.confirm = false;
        return;
    }
    // The balance comes from the first source that is loaded: shop data, then the account, then
    // the pass view, which the check above guarantees is there.
    const std::int64_t diamonds = ui.shop ? ui.shop->diamonds : ui.account ? ui.account->diamonds : pass.view->diamonds;
    if (diamonds < std::int64_t{kPassPrice}) {
        open_exchange_dialog(world, protocol::purchase_target::Pass{});
        return;
    }
    if (!pass.confirm) {
        pass.confirm = true;
        ui.status.reset();
        return;
    }
    request_pass_purchase(world);
}

}  // namespace

// Returns whether the row used the input. A confirm press always counts as used, even if its
// handler changed nothing, and takes precedence over step. Without confirm, only tabs, filter and
// exchange rows react to a nonzero step.
bool run_shop_row_action(engine::World& world, const ShopRow& row, int step, bool confirm) {
    if (confirm) {
        switch (row.kind) {
            case K::Tabs: next_shop_tab(world); break;
            case K::Filter: step_shop_filter(world, 1); break;
            case K::SignIn: comp::open_sign_in_then(world, std::nullopt); break;
            case K::Usual: send_equip_request(world, std::nullopt, row.arg); break;
            case K::Cosmetic: cosmetic_row_action(world, static_cast<std::size_t>(row.id)); break;
            case K::Exchange: exchange_row_action(world); break;
            case K::RewardedAd: rewarded::start_rewarded_ad(world); break;
            case K::PassBuy: pass_purchase(world); break;
            case K::PassPastToggle:
                shop_online(world).shop_ui.pass.show_past = !shop_online(world).shop_ui.pass.show_past;
                shop_online(world).shop_ui.pass.confirm = false;
                break;
            // These rows have no action of their own; pressing one withdraws a pending pass
            // confirmation.
            case K::PassMission:
            case K::PassTrackHeader:
            case K::PassTier: shop_online(world).shop_ui.pass.confirm = false; break;
            case K::ExchangeConfirm: confirm_exchange_dialog(world); break;
            case K::ExchangeCancel: close_exchange_dialog(world); break;
            case K::GiftFriend: confirm_gift(world, row.id); break;
            case K::GiftCancel: close_gift_dialog(world); break;
        }
        return true;
    }
    if (step == 0) return false;
    switch (row.kind) {
        case K::Tabs:
            set_shop_tab(world, static_cast<std::uint8_t>(cyclic(shop_online(world).shop_ui.tab, step, 4)));
            return true;
        case K::Filter: step_shop_filter(world, step); return true;
        case K::Exchange: step_exchange_amount(world, step); return true;
        default: return false;
    }
}

}  // namespace kestrova::client::shop
