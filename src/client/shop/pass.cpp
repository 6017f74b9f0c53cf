/*
 * Sends the requests for the season pass and its paid track and folds the answers into the state
 * the online menus share. Each request leaves its id in that state, and an answer counts only if
 * it carries the id kept there. A good answer updates the balances in both the shop and the
 * account records and restarts the staleness clock; after a purchase, whether it went through or
 * was refused, the shop state is usually asked for again.
 */
#include "client/shop/pass.hpp"

#include <string>
#include <vector>

#include "client/api/requests.hpp"
#include "client/api/transport/api.hpp"
#include "client/audio/audio.hpp"
#include "client/comp/sign_in.hpp"
#include "client/records/online_ui.hpp"
#include "client/service_texts.hpp"
#include "client/shop/pass_tiers.hpp"
#include "client/shop/shop.hpp"
#include "client/shop/shop_texts.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::shop {
namespace {

constexpr std::uint32_t kConfirmSound = 18;

// Without a Time resource the clock reads 0.
float elapsed_now(const engine::World& world) {
    const auto* time = world.get_resource<engine::Time>();
    return time ? time->elapsed_secs() : 0.0f;
}

PassUi& pass_of(engine::World& world) { return shop_online(world).shop_ui.pass; }

// What the paid track has already given at `level`: its coins, diamonds
// and the titles of its items, in table order.
std::string purchase_notice(Lang lang, const protocol::PassView& view) {
    // The reward table covers one season, so a pass of another season gets a general sentence
    // instead of a sum.
    if (view.season != static_cast<std::int32_t>(PASS_TRACKS_SEASON))
        return std::string(shop_text(lang, ShopText::PaidTrackUnlocked));
    std::uint32_t coins = 0;
    std::uint32_t diamonds = 0;
    std::vector<std::string> items;
    for (const PassReward& r : PASS_PAID_TRACK) {
        // The level reached counts: at level 10 a reward at 10 is added and one at 11 is skipped.
        if (r.level > view.level) continue;
        switch (r.kind) {
            case protocol::RewardKind::Coins: coins += r.amount; break;
            case protocol::RewardKind::Diamonds: diamonds += r.amount; break;
            case protocol::RewardKind::Item: items.push_back(cosmetic_title(lang, r.key)); break;
        }
    }
    return rewards_summary_label(lang, coins, diamonds, items);
}

void apply_pass_view(engine::World& world, bool purchase, protocol::PassView view) {
    const Lang lang = shop_lang(world);
    auto& ui = shop_online(world);
    if (ui.shop) {
        ui.shop->coins = view.coins;
        ui.shop->diamonds = view.diamonds;
    }
    if (ui.account) {
        ui.account->coins = view.coins;
        ui.account->diamonds = view.diamonds;
    }
    PassUi& pass = ui.shop_ui.pass;
    pass.unavailable = false;
    pass.failed = false;
    pass.fetched = elapsed_now(world);
    if (purchase) {
        pass.confirm = false;
        ui.status = online_menu::Status{purchase_notice(lang, view), false};
    }
    // Moved last, because the balances and the purchase notice above still read the view.
    pass.view = std::move(view);
    if (purchase) {
        // Only the two balances were copied from the pass view; the rest of the shop state has to
        // come from its own request.
        request_shop_state(world);
        world.write_message(audio::PlaySfx{kConfirmSound});
    }
}

void apply_pass_failure(engine::World& world, bool purchase, const api::ApiFailure& failure) {
    const auto* service = std::get_if<api::failure::Service>(&failure);
    PassUi& pass = pass_of(world);
    pass.confirm = false;
    if (service && service->error.error == api::ApiErrorCode::PassUnavailable) {
        pass.view.reset();
        pass.unavailable = true;
        // The time stamp makes refresh_pass_if_stale wait out the full interval before it asks
        // again, although no view is held.
        pass.fetched = elapsed_now(world);
        return;
    }
    if (!purchase) {
        // A failed refresh with a view in hand goes unnoticed: the old view stays and no error is
        // shown.
        if (!pass.view) pass.failed = true;
        return;
    }
    shop_online(world).status = online_menu::Status{api_error_text(shop_lang(world), failure), true};
    // The refusal may mean that the kept balance or ownership is out of date, so both states are
    // fetched again.
    request_pass_state(world);
    request_shop_state(world);
}

}  // namespace

void request_pass_state(engine::World& world) {
    if (!comp::signed_in(world) || !world.get_resource<api::Api>()) return;
    const std::uint64_t id = world_api_send(world, api::GetPass{});
    PassUi& pass = pass_of(world);
    // A later request overwrites this id, so the answer to an earlier one is then ignored.
    pass.req = id;
    pass.loading = !pass.view;
}

void refresh_pass_if_stale(engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!ui) return;
    const PassUi& pass = ui->shop_ui.pass;
    if (pass.loading) return;
    // A view exactly 20 s old is still fresh; one never fetched counts as stale.
    if (pass.fetched && elapsed_now(world) - *pass.fetched <= kStaleSecs) return;
    request_pass_state(world);
}

void request_pass_purchase(engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!ui || !world.get_resource<api::Api>()) return;
    const PassUi& state = ui->shop_ui.pass;
    if (state.buying || !state.view || state.view->premium) return;
    const std::uint64_t id = world_api_send(world, api::BuyPass{});
    PassUi& pass = pass_of(world);
    pass.confirm = false;
    pass.buying = id;
}

void apply_pass_response(engine::World& world, const api::ApiEvent& event) {
    const bool purchase = std::holds_alternative<api::BuyPass>(event.request);
    if (!purchase && !std::holds_alternative<api::GetPass>(event.request)) return;
    PassUi& pass = pass_of(world);
    if (purchase) {
        // An empty `buying` equals no id, so a purchase answer that nobody awaits is dropped here.
        // The id is cleared before the result is looked at, so success and failure both allow
        // another purchase.
        if (pass.buying != event.id) return;
        pass.buying.reset();
    } else {
        if (pass.req != event.id) return;
        pass.loading = false;
    }
    if (!event.result) {
        apply_pass_failure(world, purchase, event.result.error());
        return;
    }
    if (const auto* view = std::get_if<api::reply::Pass>(&*event.result)) apply_pass_view(world, purchase, view->value);
}

}  // namespace kestrova::client::shop
