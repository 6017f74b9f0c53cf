#pragma once
// Readers of the ranked league's small records: a player's rating in one
// mode and a clan's emblem, embedded by the account, the leaderboards and
// the profiles. Both need every value in their array form.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// An array of ratings, each an object or an array of eight values.
Result<std::vector<protocol::ModeRating>, ReadError> mode_rating_from_json(JsonRead& in);
Result<protocol::ModeRating, ReadError> mode_rating_from_content(const json::Value& value);

// The index of a rating's member by its exact key ("mode" 0 … "wins" 7);
// 8 for any other key, whose value is skipped.
std::uint8_t mode_rating_field_from_str(std::string_view key);
std::uint8_t mode_rating_field_from_bytes(std::span<const std::uint8_t> key);

// null gives none; an object or an array of both values an emblem.
Result<std::optional<protocol::ClanEmblem>, ReadError> clan_emblem_from_json(JsonRead& in);

}  // namespace kestrova::client::api
