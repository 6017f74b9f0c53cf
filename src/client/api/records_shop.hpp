#pragma once
// Readers of the shop's offers and of the rewarded-ads answer.

#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_ads.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// At the reader's position: an array of offers, each an object or an array
// of three or four values (without the usual price when not on offer).
Result<std::vector<protocol::Offer>, ReadError> offer_list_from_json(JsonRead& in);

// A whole answer body (logged when refused); every value is required.
Result<protocol::AdsView, ReadError> ads_body_from_json(std::string_view body);
Result<protocol::AdReward, ReadError> ad_reward_body_from_json(std::string_view body);

}  // namespace kestrova::client::api
