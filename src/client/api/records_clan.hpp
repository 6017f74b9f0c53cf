#pragma once
// Readers of the clan records: the player's clan with its members and the
// tiers of its weekly goal, and the short clan of the search answer.

#include <optional>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// At the reader's position. null is no clan: the player is in none.
Result<std::optional<protocol::ClanView>, ReadError> option_clan_view_from_json(JsonRead& in);
Result<std::vector<protocol::ClanMember>, ReadError> clan_member_list_from_json(JsonRead& in);
Result<std::vector<protocol::ClanTierView>, ReadError> clan_tier_list_from_json(JsonRead& in);
Result<protocol::ClanBrief, ReadError> clan_brief_from_json(JsonRead& in);

// The clan search's whole answer body, an array (logged when refused).
Result<std::vector<protocol::ClanBrief>, ReadError> clan_search_body_from_json(std::string_view body);

}  // namespace kestrova::client::api
