#include "client/rewarded/rewarded.hpp"

#include "client/menu/texts.hpp"
#include "client/online/online_menu.hpp"
#include "engine/app/app.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::rewarded {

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

void plugin(engine::App& app) {
    app.require_plugin(online_menu::plugin, "the offer lives in the online menus' record");
}

}  // namespace kestrova::client::rewarded
