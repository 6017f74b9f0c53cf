#pragma once
// Readers of the friends answers: the whole friends list with the open
// requests both ways, and the answer to a new request.

#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/api/json.hpp"
#include "protocol/web_records.hpp"

namespace kestrova::client::api {

// Whole answer bodies (logged when refused).
Result<protocol::FriendsView, ReadError> friends_view_from_json(std::string_view body);
Result<protocol::FriendAdded, ReadError> friend_added_from_json(std::string_view body);

// At the reader's position: an array of friends, and one request (also the
// element of a clan's join requests).
Result<std::vector<protocol::Friend>, ReadError> friend_list_from_json(JsonRead& in);
Result<protocol::FriendRequest, ReadError> friend_request_from_json(JsonRead& in);

}  // namespace kestrova::client::api
