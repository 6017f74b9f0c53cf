/*
 * Reads the friends answers through the shared record layer. The two body functions demand that
 * the text ends after the record; the two taking a reader leave what follows to their caller.
 */
#include "client/api/records_friends.hpp"

#include "client/api/record_read.hpp"

namespace kestrova::client::api {

using protocol::Friend;
using protocol::FriendAdded;
using protocol::FriendRequest;
using protocol::FriendsView;

Result<FriendsView, ReadError> friends_view_from_json(std::string_view body) { return read_body<FriendsView>(body); }
Result<FriendAdded, ReadError> friend_added_from_json(std::string_view body) { return read_body<FriendAdded>(body); }
Result<std::vector<Friend>, ReadError> friend_list_from_json(JsonRead& in) {
    return read_at<std::vector<Friend>>(in);
}
Result<FriendRequest, ReadError> friend_request_from_json(JsonRead& in) { return read_at<FriendRequest>(in); }

}  // namespace kestrova::client::api
