#pragma once
// Readers of the signed-in player's account and of the small records the
// account and other answers share: the season, a friend's presence, the
// match statistics and the trophy-road scope.

#include <string_view>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// A whole answer body that is one account (logged when refused).
Result<protocol::Account, ReadError> account_from_json(std::string_view body);
// One account at the reader's position, or from a buffered value.
Result<protocol::Account, ReadError> account_from_json(JsonRead& in);
Result<protocol::Account, ReadError> account_from_content(const json::Value& value);

Result<protocol::SeasonInfo, ReadError> season_info_from_json(JsonRead& in);
Result<protocol::Race, ReadError> race_from_content(const json::Value& value);

// Tagged by "state", which may stand anywhere among the members.
Result<protocol::Presence, ReadError> presence_from_json(JsonRead& in);
Result<protocol::Stats, ReadError> stats_from_json(JsonRead& in);
Result<protocol::MilestoneScope, ReadError> milestone_scope_from_json(JsonRead& in);

}  // namespace kestrova::client::api
