#pragma once
// Readers of the progression answers: the trophy road and its milestones,
// the crates and their opening, the campaign and milestone claims, the
// list of seasons, and the season pass with its missions. In the array form
// of the trophy-road, crate and claim records an optional member may be
// left out at the end, like a defaulted one.

#include <optional>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// The tier's exact name ("wood", "iron", "gold", "kelmit"); the error of any
// other text has no position of its own.
Result<protocol::CrateTier, ReadError> crate_tier_variant_from_str(std::string_view name);

// At the reader's position; the option_ readers give none for null.
Result<protocol::CrateTier, ReadError> crate_tier_from_json(JsonRead& in);
Result<std::optional<protocol::CrateTier>, ReadError> option_crate_tier_from_json(JsonRead& in);
Result<std::optional<protocol::Race>, ReadError> option_race_from_json(JsonRead& in);
Result<protocol::CrateView, ReadError> crate_view_from_json(JsonRead& in);
Result<std::optional<protocol::CrateView>, ReadError> option_crate_view_from_json(JsonRead& in);
Result<std::vector<protocol::MilestoneView>, ReadError> milestone_list_from_json(JsonRead& in);
Result<protocol::TrophyRoadView, ReadError> trophy_road_view_from_json(JsonRead& in);
Result<std::vector<protocol::MissionView>, ReadError> mission_list_from_json(JsonRead& in);

// Whole answer bodies (logged when refused). A list body must be an array;
// a record body an object or an array.
Result<std::vector<protocol::SeasonInfo>, ReadError> season_list_body_from_json(std::string_view body);
Result<protocol::ClaimResult, ReadError> claim_result_body_from_json(std::string_view body);
Result<protocol::TrophyRoadView, ReadError> trophy_road_body_from_json(std::string_view body);
Result<protocol::ClaimTrophyResult, ReadError> claim_trophy_body_from_json(std::string_view body);
Result<std::vector<protocol::CrateView>, ReadError> crate_list_body_from_json(std::string_view body);
Result<protocol::OpenCrateResult, ReadError> open_crate_body_from_json(std::string_view body);
Result<protocol::PassView, ReadError> pass_body_from_json(std::string_view body);

}  // namespace kestrova::client::api
