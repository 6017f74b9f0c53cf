#pragma once
// The rewarded-ad offer the web service makes: whether one can be watched
// now, the words of its button, and the player's pick of it.

#include <optional>
#include <string>

#include "client/records/clan_ui.hpp"
#include "client/texts.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::rewarded {

using comp::RewardedOffer;

inline constexpr std::uint8_t kIdle = 0;
inline constexpr std::uint8_t kOffered = 1;
inline constexpr std::uint8_t kReady = 2;
inline constexpr std::uint8_t kRequested = 3;

// Present, switched on and with a view left today.
bool offer_available(const std::optional<protocol::AdsView>& ads);
// Available and loaded: a press plays it.
bool ad_watchable(const RewardedOffer& offer);

// "Volte amanhã" with no offer or none left, "Ver anúncio" when one is
// ready, "…" otherwise.
std::string rewarded_ad_button_text(Lang lang, const std::optional<protocol::AdsView>& ads, std::uint8_t state);

// The online menus' offer, marked changed; their resource must exist.
RewardedOffer& rewarded_state_mut(engine::World& world);
// The player picked the ad: signed in, available and ready → requested.
void start_rewarded_ad(engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::rewarded
