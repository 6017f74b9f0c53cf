#include "client/api/records_friends.hpp"

#include "client/api/record_read.hpp"

// The record readers sit in the reader's namespace, where the record
// layer's templates find them.
namespace kestrova::protocol::json {

// Declared before the tables whose members hold them.
bool read_value(JsonRead& in, protocol::Friend& out);

namespace {

using protocol::Friend;
using protocol::FriendAdded;
using protocol::FriendRequest;
using protocol::FriendsView;

constexpr Field<JsonRead, Friend> kFriend[] = {
    {"id", Need::Required, into<&Friend::id, JsonRead>},
    {"nick", Need::Required, into<&Friend::nick, JsonRead>},
    {"presence", Need::Required, into<&Friend::presence, JsonRead>},
    {"gift_ok", Need::Defaulted, into<&Friend::gift_ok, JsonRead>},
};

constexpr Field<JsonRead, FriendRequest> kFriendRequest[] = {
    {"id", Need::Required, into<&FriendRequest::id, JsonRead>},
    {"nick", Need::Required, into<&FriendRequest::nick, JsonRead>},
};

constexpr Field<JsonRead, FriendsView> kFriendsView[] = {
    {"friends", Need::Required, into<&FriendsView::friends, JsonRead>},
    {"incoming", Need::Required, into<&FriendsView::incoming, JsonRead>},
    {"outgoing", Need::Required, into<&FriendsView::outgoing, JsonRead>},
};

constexpr Field<JsonRead, FriendAdded> kFriendAdded[] = {
    {"accepted", Need::Required, into<&FriendAdded::accepted, JsonRead>},
};

}  // namespace

bool read_value(JsonRead& in, Friend& out) { return read_record(in, "Friend", std::span(kFriend), out); }
bool read_value(JsonRead& in, FriendRequest& out) {
    return read_record(in, "FriendRequest", std::span(kFriendRequest), out);
}
bool read_value(JsonRead& in, FriendsView& out) {
    return read_record(in, "FriendsView", std::span(kFriendsView), out);
}
bool read_value(JsonRead& in, FriendAdded& out) {
    return read_record(in, "FriendAdded", std::span(kFriendAdded), out);
}

}  // namespace kestrova::protocol::json

namespace kestrova::client::api {

Result<FriendsView, ReadError> friends_view_from_json(std::string_view body) { return read_body<FriendsView>(body); }
Result<FriendAdded, ReadError> friend_added_from_json(std::string_view body) { return read_body<FriendAdded>(body); }
Result<std::vector<Friend>, ReadError> friend_list_from_json(JsonRead& in) {
    return read_at<std::vector<Friend>>(in);
}
Result<FriendRequest, ReadError> friend_request_from_json(JsonRead& in) { return read_at<FriendRequest>(in); }

}  // namespace kestrova::client::api
