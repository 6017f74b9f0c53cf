#pragma once
// The web service's answers to the shop's requests: the shop state and the
// four spending actions (buy, gift, equip, exchange).

#include <cstdint>
#include <vector>

#include "protocol/looks.hpp"

namespace kestrova::engine {
class World;
}
namespace kestrova::client::api {
struct ApiEvent;
}

namespace kestrova::client::shop {

// Applies one finished shop request (kinds 18 to 22); a stale answer (not
// the latest shop-state request, not the action in flight) changes nothing.
void apply_shop_response(engine::World& world, const api::ApiEvent& event);
// Appends to the settings' unlocked races each new code but Humano's, in
// the order given.
void merge_unlocked_races(engine::World& world, const std::vector<protocol::Race>& races);

}  // namespace kestrova::client::shop
