#pragma once
// Readers of the community levels' answers: a page of level cards, a
// level's detail, the player's own levels, the answer to publishing, and
// the problems the service's check found. A level's detail and each of the
// player's own levels hold the card's members beside their own in one
// object, so they are read only as objects: their own members first, the
// others set aside and then read as the card.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_levels.hpp"

namespace kestrova::client::api {

// Whole answer bodies (logged when refused).
Result<protocol::LevelPage, ReadError> level_page_from_body(std::string_view body);
Result<protocol::LevelDetail, ReadError> level_detail_from_body(std::string_view body);  // an object only
Result<protocol::Published, ReadError> published_from_body(std::string_view body);
Result<protocol::MyLevels, ReadError> my_levels_from_body(std::string_view body);

// At the reader's position.
Result<protocol::LevelCard, ReadError> level_card_from_json(JsonRead& in);
Result<protocol::LevelDetail, ReadError> level_detail_from_json(JsonRead& in);  // an object only
Result<std::vector<protocol::LevelCard>, ReadError> level_card_list_from_json(JsonRead& in);
Result<std::vector<protocol::MyLevel>, ReadError> my_level_list_from_json(JsonRead& in);  // objects only
Result<std::vector<protocol::LevelProblem>, ReadError> level_problem_list_from_json(JsonRead& in);
// null gives none; otherwise exactly two unsigned 32-bit integers, column and row.
Result<std::optional<protocol::LevelCell>, ReadError> option_cell_from_json(JsonRead& in);

// The card from the members an embedding record set aside (in body order;
// `at` is where a missing member is reported, the record's closing brace). Members the card does not
// know are passed over; a card member twice is refused.
Result<protocol::LevelCard, ReadError> level_card_fields_from_json(std::span<const json::Member> members,
                                                                   json::Position at);

}  // namespace kestrova::client::api
