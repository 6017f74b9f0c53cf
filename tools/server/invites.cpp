// A member's invitation to a friend, and what the web service tells an
// account of: each goes to every link the account holds, so each of its
// programs shows it. Only friends may invite each other; the store says who
// is whose friend.

#include <algorithm>
#include <string>

#include "server/state.hpp"

namespace kestrova::server::detail {

namespace {

bool is_friend(const Account& a, std::int64_t other) {
    return std::find(a.friends.begin(), a.friends.end(), other) != a.friends.end();
}

}  // namespace

void invite_friend(State& s, ServerLink& link, std::int64_t friend_account) {
    using protocol::ServerErrorKind;
    const Seat* seat = seat_of(s, link);
    AccountStore* store = s.options.accounts.get();
    if (!seat || !seat->account || !store) return send_error(s, link, ServerErrorKind::NeedAccount);
    const auto room = seat->room ? s.rooms.find(*seat->room) : s.rooms.end();
    if (room == s.rooms.end()) return send_error(s, link, ServerErrorKind::NotInRoom);
    const auto inviter = store->by_id(*seat->account);
    const auto invited = friend_account == *seat->account ? std::nullopt : store->by_id(friend_account);
    // Either side's list will do: the store keeps friendship both ways, but
    // an accounts file edited by hand may hold it on one side alone.
    if (!inviter || !invited || !(is_friend(*inviter, friend_account) || is_friend(*invited, inviter->id)))
        return send_error(s, link, ServerErrorKind::NotFriends);
    const protocol::server_msg::Invite invite{inviter->nick, room->second.code, room->second.settings.mode};
    if (!tell_account(s, friend_account, invite)) send_error(s, link, ServerErrorKind::FriendOffline);
}

bool tell_account(State& s, std::int64_t account, const protocol::ServerMsg& msg) {
    bool told = false;
    for (auto& [id, link] : s.links) {
        if (!link.live || !link.welcomed) continue;
        const Seat* seat = seat_of(s, link);
        if (!seat || seat->account != account) continue;
        send(s, link, msg);
        told = true;
    }
    return told;
}

}  // namespace kestrova::server::detail
