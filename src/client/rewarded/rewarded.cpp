#include "client/rewarded/rewarded.hpp"

#include <fmt/format.h>

#include <variant>

#include "base/check.hpp"
#include "client/api/transport/api.hpp"
#include "client/comp/sign_in.hpp"
#include "client/env.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/texts.hpp"
#include "client/records/match.hpp"
#include "client/records/online_ui.hpp"
#include "client/records/results_overlay.hpp"
#include "client/records/shop_state.hpp"
#include "client/results/match_offers.hpp"
#include "client/rewarded/ad_provider.hpp"
#include "client/service_texts.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::rewarded {
namespace {

using engine::World;
using online_menu::OnlineUi;

constexpr menu::Tri kWatched{"Anúncio assistido: +{} moedas", "Ad watched: +{} coins", "Anuncio visto: +{} monedas"};

// The Diamonds tab of the shop page, or the results of a ranked online
// match: the two places an offer is shown.
bool offer_in_view(World& world, const OnlineUi& ui) {
    const auto* menu = world.get_resource<menu::MenuState>();
    if (menu && menu->page == menu::MenuPage::Shop &&
        ui.shop_ui.tab == static_cast<std::uint8_t>(shop::ShopTab::Diamonds))
        return true;
    const auto* match = world.get_resource<session::Match>();
    return match && match->online && match->online->ranked && world.query<const results::ResultsOverlay>().count() > 0;
}

std::uint64_t send(World& world, api::ApiRequest request) {
    auto api = world.get_resource_mut<api::Api>();
    const auto* settings = world.get_resource<settings::Settings>();
    if (!api || !settings) return 0;
    return api::submit_api_request(*api, *settings, std::move(request));
}

void apply_reward(World& world, const api::ApiEvent& event) {
    const Lang lang = world.resource<settings::Settings>().lang;
    auto& ui = *world.resource_mut<OnlineUi>();
    if (!event.result) {
        ui.rewarded.state = kIdle;
        comp::show_status(world, api_error_text(lang, event.result.error()), true);
        return;
    }
    const auto* paid = std::get_if<api::reply::AdReward>(&*event.result);
    if (!paid) return;
    if (ui.shop) ui.shop->coins = paid->value.coins;
    if (ui.account) ui.account->coins = paid->value.coins;
    ui.rewarded.ads = paid->value.ads;
    ui.rewarded.state = offer_available(ui.rewarded.ads) ? kOffered : kIdle;
    comp::show_status(world, fmt::format(fmt::runtime(kWatched.pick(lang)), paid->value.gained), false);
}

void run_ad_provider(World& world) {
    auto player = world.get_resource_mut<AdPlayer>();
    if (!player || !player->provider || !world.has_resource<OnlineUi>()) return;
    std::optional<api::ApiEvent> paid;
    for (const api::ApiEvent& e : world.read_messages<api::ApiEvent>()) {
            if (e.id == player->asking) player->asking = 0;
            if (player->paying != 0 && e.id == player->paying) paid = e;
        }
    if (paid) {
        player->paying = 0;
        apply_reward(world, *paid);
    }
    const OnlineUi& ui = world.resource<OnlineUi>();
    if (!ui.account) {
        if (player->wanted || player->paying || player->asking) player->provider->cancel();
        player->wanted = false;
        player->paying = 0;
        player->asking = 0;
        return;
    }
    const bool wanted = offer_in_view(world, ui);
    if (wanted && !player->wanted && player->asking == 0) {
        player->asking = send(world, api::GetAds{});
        if (player->asking != 0) rewarded_state_mut(world).req = player->asking;
    }
    player->wanted = wanted;

    const double now = world.resource<engine::Time>().raw_elapsed.as_secs_f64();
    const std::uint8_t state = world.resource<OnlineUi>().rewarded.state;
    if (state == kOffered && player->provider->load(now)) {
        rewarded_state_mut(world).state = kReady;
    } else if (state == kRequested && player->paying == 0 && player->provider->show(now)) {
        player->paying = send(world, api::ClaimAdReward{player->provider->report()});
        // Without a link the view cannot be paid: the pick is dropped.
        if (player->paying == 0) rewarded_state_mut(world).state = kIdle;
    }
}

}  // namespace

bool offer_available(const std::optional<protocol::AdsView>& ads) { return ads && ads->enabled && ads->left > 0; }

bool ad_watchable(const RewardedOffer& offer) { return offer_available(offer.ads) && offer.state == kReady; }

std::string rewarded_ad_button_text(Lang lang, const std::optional<protocol::AdsView>& ads, std::uint8_t state) {
    static constexpr menu::Tri kTomorrow{"Volte amanhã", "Come back tomorrow", "Vuelve mañana"};
    static constexpr menu::Tri kWatch{"Ver anúncio", "Watch ad", "Ver anuncio"};
    if (!ads || ads->left == 0) return std::string(kTomorrow.pick(lang));
    if (ads->enabled && state == kReady) return std::string(kWatch.pick(lang));
    return "\u2026";
}

RewardedOffer& rewarded_state_mut(engine::World& world) {
    return world.resource_mut<online_menu::OnlineUi>()->rewarded;
}

void start_rewarded_ad(engine::World& world) {
    const auto* ui = world.get_resource<online_menu::OnlineUi>();
    if (!ui || !ui->account || !ad_watchable(ui->rewarded)) return;
    rewarded_state_mut(world).state = kRequested;
}

namespace {

// After a ranked online match, while an ad is available and loaded.
std::optional<std::uint32_t> ad_on_results(const engine::World& world) {
    const auto* match = world.get_resource<session::Match>();
    const auto* online = world.get_resource<online_menu::OnlineUi>();
    if (!match || !online || !match->online || !match->online->ranked || !ad_watchable(online->rewarded))
        return std::nullopt;
    return online->rewarded.ads->coins;
}

}  // namespace

void plugin(engine::App& app) {
    KESTROVA_CHECK(app.world().has_resource<online_menu::OnlineUi>(),
                   "the offer lives in the online menus' record");
    auto& results_offers = app.world().init_resource<results::MatchOffers>();
    results_offers.ad_coins = ad_on_results;
    results_offers.watch_ad = start_rewarded_ad;
    // "0" is this platform as it ships elsewhere: no provider, so no offer
    // ever becomes ready.
    if (env::env_lookup("KESTROVA_ADS") == std::optional<std::string>("0")) return;
    if (!app.world().has_resource<AdPlayer>()) {
        AdPlayer player;
        player.provider = std::make_unique<StandInAdProvider>(ad_delay_from(env::env_lookup("KESTROVA_AD_DELAY")));
        app.world().insert_resource(std::move(player));
    }
    app.add_message<api::ApiEvent>();
    app.add_systems(engine::Update, run_ad_provider);
}

}  // namespace kestrova::client::rewarded
