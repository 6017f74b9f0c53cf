#pragma once
// The answers of the trophy road, the crates and the rewarded ad: the road
// and its claims, the crates waiting to be opened and their opening, with
// the races, coins and crate counts they change everywhere they are shown.

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::comp {

// Kinds 41 (the road), 42 (a claim), 43 (the crates) and 44 (an opening).
void apply_reward_answer(engine::World& world, const api::ApiEvent& event);
// Kind 24: the offer kept for the request it waits for; an offer with ads
// left moves it from idle to offered.
void apply_ads_answer(engine::World& world, const api::ApiEvent& event);

}  // namespace kestrova::client::comp
