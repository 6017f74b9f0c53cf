#pragma once
// Readers of the values many web-service records share: the races, the
// currencies, the mission periods and goals, the optional and listed
// scalars, and the tags of the records tagged by a member. A `_from_json`
// reader reads the value at the reader's position; a `_from_content`
// reader reads a buffered value by the same rules. An enumeration travels
// as its exact name, as a string or as an object of that one key whose
// value is null.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

Result<protocol::Race, ReadError> race_from_json(JsonRead& in);
Result<std::vector<protocol::Race>, ReadError> race_list_from_json(JsonRead& in);
Result<std::vector<protocol::Race>, ReadError> race_list_from_content(const json::Value& value);

// null gives none.
Result<std::optional<std::string>, ReadError> option_string_from_json(JsonRead& in);
Result<std::optional<std::uint8_t>, ReadError> option_u8_from_json(JsonRead& in);
Result<std::optional<std::uint16_t>, ReadError> option_u16_from_json(JsonRead& in);
Result<std::optional<std::uint32_t>, ReadError> option_u32_from_json(JsonRead& in);
Result<std::optional<std::int32_t>, ReadError> option_i32_from_json(JsonRead& in);
Result<std::optional<std::int64_t>, ReadError> option_i64_from_json(JsonRead& in);
Result<std::uint16_t, ReadError> u16_from_json(JsonRead& in);
Result<std::uint32_t, ReadError> u32_from_content(const json::Value& value);

Result<std::vector<std::string>, ReadError> string_list_from_json(JsonRead& in);
Result<std::vector<std::string>, ReadError> string_list_from_content(const json::Value& value);

Result<protocol::MissionPeriod, ReadError> mission_period_from_json(JsonRead& in);
// "play", "win", "top3", "kills", or {"play_mode": <Mode>}; the mode goal
// needs its mode, so the bare "play_mode" is refused.
Result<protocol::MissionGoal, ReadError> mission_goal_from_json(JsonRead& in);
Result<protocol::Currency, ReadError> currency_from_json(JsonRead& in);

// The tags: plain strings only.
enum class VerifyStatus : std::uint8_t { LoggedIn, NeedNick };
enum class PresenceState : std::uint8_t { Offline, Online, Lobby, Playing };
Result<VerifyStatus, ReadError> verify_status_from_json(JsonRead& in);
Result<PresenceState, ReadError> presence_state_from_json(JsonRead& in);

// The mode held for a presence: its name, or an object of that one key
// whose value is null or {}.
Result<core::Mode, ReadError> mode_from_content(const json::Value& value);

}  // namespace kestrova::client::api
