/*
 * Applies finished shop requests to the client's state. apply_shop_response is the way in: it
 * hands pass and campaign answers to their own handlers, drops answers whose id no longer matches
 * the one kept in shop_ui, then gives a success to apply_view and an error to apply_failure. Both
 * end by writing the single status line in the shared OnlineUi. A success can send a follow-up
 * request, an equip after a buy or a buy after an exchange, and the busy flag is cleared before
 * either handler runs.
 */
#include "client/shop/answers.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "client/api/requests.hpp"
#include "client/api/transport/api.hpp"
#include "client/menu/menu.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "client/shop/claim.hpp"
#include "client/shop/pass.hpp"
#include "client/shop/purchase.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/world.hpp"
#include "protocol/cosmetics.hpp"

namespace kestrova::client::shop {
namespace {

using online_menu::OnlineUi;


// Leans on the four action kinds being numbered in a row; a new kind placed between them would
// count as an action too.
bool is_action(std::uint8_t kind) { return kind >= api::BuyItem::kind && kind <= api::ExchangeDiamonds::kind; }

// The words follow the enum's numbering. A value above 3 is clamped, so 7 reads as the last word
// instead of running past the array.
std::string_view race_word(protocol::Race race) {
    constexpr std::array<std::string_view, 4> names{"Humano", "Goblin", "Anão", "Esqueleto"};
    return names[std::min<std::size_t>(static_cast<std::size_t>(race), 3)];
}

// Falls back to "?" both when the friend list has not been loaded and when the id is not in it.
std::string friend_nick(const OnlineUi& ui, std::int64_t id) {
    if (ui.friends)
        for (const protocol::Friend& f : ui.friends->friends)
            if (f.id == id) return f.nick;
    return "?";
}

void show(engine::World& world, std::string text, bool error) {
    shop_online(world).status = online_menu::Status{std::move(text), error};
}

// Takes the view by value because it is moved into ui.shop at the end; whatever needs the view
// itself has to come before that move.
void apply_view(engine::World& world, const api::ApiEvent& event, protocol::ShopView view) {
    const Lang lang = world.resource<settings::Settings>().lang;
    protocol::Looks looks = protocol::looks_from(view);
    looks.race = view.race;
    store_worn_looks(world, looks);
    merge_unlocked_races(world, view.races_unlocked);
    auto& ui = shop_online(world);
    if (ui.account) {
        ui.account->coins = view.coins;
        ui.account->diamonds = view.diamonds;
        protocol::assign_looks(*ui.account, looks);
        // An empty list leaves the account's races as they were instead of wiping them.
        if (!view.races_unlocked.empty()) ui.account->races_unlocked = view.races_unlocked;
    }
    // Exchanges go by tens: with 47 diamonds the most is 40, so a chosen 60 drops to 40 and a
    // chosen 20 stays. Below 10 the cap would be 0, so the amount is left alone.
    if (view.diamonds >= 10) {
        const auto most = static_cast<std::uint32_t>(view.diamonds / 10 * 10);
        ui.shop_ui.exchange_amount = std::min(ui.shop_ui.exchange_amount, most);
    }
    // The view is moved from here on; the code below reads ui.shop.
    ui.shop = std::move(view);

    // A buy that went through, told by its answer or, when that was lost,
    // by the next view that owns its item: received, and worn.
    std::optional<std::string> bought;
    if (const auto* buy = std::get_if<api::BuyItem>(&event.request)) bought = buy->skin;
    // A view that does not own it keeps the failure's text: that buy did
    // not go through, or has not yet.
    if (auto lost = std::exchange(ui.shop_ui.unanswered_buy, std::nullopt)) {
        const auto& owned = ui.shop->owned;
        // The remembered key was already taken out by the exchange above, so it is checked against
        // this one view and then forgotten.
        if (!bought && std::find(owned.begin(), owned.end(), *lost) != owned.end()) bought = std::move(lost);
    }
    // Tested before the request's own kind, so a plain GetShop answer that proves a lost buy also
    // wears the item.
    if (bought) {
        show(world, item_received_text(lang, cosmetic_name(lang, *bought)), false);
        const protocol::Cosmetic* entry = protocol::find_cosmetic(*bought);
        // A key the catalogue does not know is sent with slot 0.
        send_equip_request(world, *bought, entry ? static_cast<std::uint8_t>(entry->slot) : 0);
    } else if (const auto* gift = std::get_if<api::GiftItem>(&event.request)) {
        show(world, gift_sent_text(lang, friend_nick(ui, gift->to), cosmetic_name(lang, gift->skin)), false);
    } else if (const auto* equip = std::get_if<api::EquipItem>(&event.request)) {
        // The request names a skin, a race or neither; neither means the slot went back to its
        // usual look, and the slot picks the wording.
        if (equip->skin)
            show(world, now_wearing_text(lang, cosmetic_name(lang, *equip->skin)), false);
        else if (equip->race)
            show(world, now_wearing_text(lang, race_word(*equip->race)), false);
        else
            show(world, std::string(shop_text(lang, back_to_usual_key(static_cast<std::uint8_t>(equip->slot)))), false);
    } else if (const auto* exchange = std::get_if<api::ExchangeDiamonds>(&event.request)) {
        show(world, exchange_done_text(lang, exchange->diamonds, exchange->diamonds * kCoinsPerDiamond), false);
        // Taken out before the buy is sent, so one exchange resumes the waiting purchase once and
        // a later exchange cannot send it again.
        auto resume = std::exchange(shop_online(world).shop_ui.resume, std::nullopt);
        if (resume)
            if (const auto* item = std::get_if<protocol::purchase_target::Item>(&*resume))
                send_buy_request(world, item->skin, static_cast<std::uint8_t>(item->currency), item->price);
    }
}

// An empty text means the failure stays silent; the clean-up below happens either way.
void apply_failure(engine::World& world, const api::ApiEvent& event, const api::ApiFailure& failure) {
    const Lang lang = world.resource<settings::Settings>().lang;
    const std::uint8_t kind = api::api_kind(event.request);
    const bool action = is_action(kind);
    auto& ui = shop_online(world);
    std::string text;
    const auto* service = std::get_if<api::failure::Service>(&failure);
    if (service && service->error.error == api::ApiErrorCode::SkinUnavailable) {
        text = shop_text(lang, ShopText::LookGone);
    } else if (service && service->error.error == api::ApiErrorCode::SkinNotOwned) {
        text = shop_text(lang, ShopText::NotOwnedYet);
    } else if (std::holds_alternative<api::failure::Network>(failure) && !action) {
        // A refresh lost to the network is told only when there is no earlier view to go on
        // showing.
        if (!ui.shop) text = shop_text(lang, ShopText::Offline);
    } else {
        text = api_error_text(lang, failure);
    }
    const bool on_shop = world.resource<menu::MenuState>().page == menu::MenuPage::Shop;
    // A failed action is told on whatever page is open, a failed refresh only on the shop page.
    if (!text.empty() && (action || on_shop)) ui.status = online_menu::Status{std::move(text), true};
    ui.shop_ui.confirm.reset();
    ui.shop_ui.resume.reset();
    // With a network failure the buy may still have gone through, so its key is kept for
    // apply_view to look up among the owned items. An error from the service is a definite answer
    // and keeps nothing.
    if (const auto* buy = std::get_if<api::BuyItem>(&event.request);
        buy && std::holds_alternative<api::failure::Network>(failure))
        ui.shop_ui.unanswered_buy = buy->skin;
    // The fresh view brings balances and owned items back in line, and settles an unanswered buy.
    if (action) request_shop_state(world);
}

}  // namespace

void merge_unlocked_races(engine::World& world, const std::vector<protocol::Race>& races) {
    auto settings = world.get_resource_mut<settings::Settings>();
    if (!settings) return;
    const auto& have = settings.get().unlocked_races;
    // New races are gathered apart, so the settings are written once, and only when there is
    // something to add.
    std::vector<protocol::Race> added;
    for (protocol::Race race : races) {
        // Checking both lists drops repeats within the input: with Goblin known, {Goblin, Anão,
        // Anão} adds Anão once.
        const bool known = std::find(have.begin(), have.end(), race) != have.end() ||
                           std::find(added.begin(), added.end(), race) != added.end();
        if (race != protocol::Race::Humano && !known) added.push_back(race);
    }
    if (!added.empty()) settings->unlocked_races.insert(settings->unlocked_races.end(), added.begin(), added.end());
}

void apply_shop_response(engine::World& world, const api::ApiEvent& event) {
    const std::uint8_t kind = api::api_kind(event.request);
    // Pass and campaign answers leave here, before the range check and the id checks meant for
    // shop requests.
    if (kind == api::GetPass::kind || kind == api::BuyPass::kind) {
        apply_pass_response(world, event);
        return;
    }
    if (kind == api::ClaimCampaign::kind) {
        apply_claim_response(world, event);
        return;
    }
    if (kind < api::GetShop::kind || kind > api::ExchangeDiamonds::kind) return;
    auto& ui = shop_online(world);
    if (kind == api::GetShop::kind) {
        if (ui.shop_ui.req != event.id) return;
    } else {
        // Unlike GetShop, an action must also still be marked busy; the flag is released for a
        // failure as well as a success.
        if (!ui.shop_ui.busy || ui.shop_ui.busy_req != event.id) return;
        ui.shop_ui.busy = false;
    }
    // Closed on either outcome, before the result is looked at.
    if (kind == api::GiftItem::kind) close_gift_dialog(world);
    if (!event.result) {
        apply_failure(world, event, event.result.error());
        return;
    }
    if (const auto* shop = std::get_if<api::reply::Shop>(&*event.result)) apply_view(world, event, shop->value);
}

}  // namespace kestrova::client::shop
