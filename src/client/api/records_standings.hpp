#pragma once
// Readers of the league screens' answers: one page of a leaderboard and a
// player's public profile, with the rows and past seasons they hold.

#include <optional>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// Whole answer bodies (logged when refused).
Result<protocol::LeaderboardPage, ReadError> leaderboard_page_from_json(std::string_view body);
Result<protocol::Profile, ReadError> profile_from_json(std::string_view body);

// At the reader's position.
Result<protocol::BoardRow, ReadError> board_row_from_json(JsonRead& in);
Result<std::vector<protocol::BoardRow>, ReadError> board_row_list_from_json(JsonRead& in);
// null gives none.
Result<std::optional<protocol::BoardRow>, ReadError> option_board_row_from_json(JsonRead& in);
Result<std::vector<protocol::PastSeason>, ReadError> past_season_list_from_json(JsonRead& in);
Result<std::vector<protocol::PastBoard>, ReadError> past_board_list_from_json(JsonRead& in);

}  // namespace kestrova::client::api
