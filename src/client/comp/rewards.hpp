#pragma once
// The answers of the trophy road, the crates and the rewarded ad: the road
// and its claims, the crates waiting to be opened and their opening, with
// the races, coins and crate counts they change everywhere they are shown;
// and the road those answers leave to be shown.

#include <cstdint>

#include "protocol/trophy_road.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}
namespace kestrova::client::online_menu {
struct OnlineUi;
}
namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::comp {

// Kinds 41 (the road), 42 (a claim), 43 (the crates) and 44 (an opening).
void apply_reward_answer(engine::World& world, const api::ApiEvent& event);
// Kind 24: the offer kept for the request it waits for; an offer with ads
// left moves it from idle to offered.
void apply_ads_answer(engine::World& world, const api::ApiEvent& event);

// The best of the account's all-time peak and its modes' peaks; 0 without
// an account.
std::int32_t local_peak(const online_menu::OnlineUi* online);
// The service's road when stored, else the built-in one lit by the local peak.
protocol::TrophyRoadView current_trophy_road(const online_menu::OnlineUi* online, const settings::Settings& settings);
// Reached and not claimed; 0 signed out.
std::uint32_t claimable_count(const protocol::TrophyRoadView& road, bool signed_in);

}  // namespace kestrova::client::comp
