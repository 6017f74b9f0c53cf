// Friends: the list with presences and the open requests both ways, a
// request by nickname (which befriends at once when the other asked first),
// accepting and removing by account id; and the unopened crates.

#include <charconv>

#include "webservice/answer_write.hpp"
#include "webservice/body_read.hpp"

namespace kestrova::webservice {
namespace {

// Answers the friend routes from the store, with presences taken from the service's own map. A
// friendship begins as a request directed from one account to another, so the argument order of
// request_exists matters throughout. Both ways of becoming friends, a request that meets an
// opposite one and an explicit accept, test the same friend limit before add_friends and then
// notify the other account.
std::int64_t id_param(Call& c) {
    const std::string& text = c.params[0];
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) fail(400, Refused::BadRequest);
    return v;
}

// Keeps the order of the ids and leaves out those without an account.
std::vector<protocol::FriendRequest> request_list(Call& c, const std::vector<std::int64_t>& ids) {
    std::vector<protocol::FriendRequest> out;
    for (std::int64_t id : ids)
        if (auto a = c.store.account(id)) out.push_back({id, a->nick});
    return out;
}

// Either side at its limit of friends or of open requests.
bool at_limit(Call& c, std::int64_t a, std::int64_t b) {
    // The order of arguments matters: a is the one asking and b the one asked. Friends are counted
    // for both, but open requests only as a's outgoing and b's incoming.
    for (std::int64_t x : {a, b})
        if (c.store.friends(x).size() >= kMaxFriends) return true;
    return c.store.outgoing(a).size() >= kMaxOpenRequests || c.store.incoming(b).size() >= kMaxOpenRequests;
}

// A friend may receive a gift once the friendship is a week old.
bool gift_ok(Call& c, std::int64_t id) {
    const auto since = c.store.friends_since(c.me(), id);
    // A pair with no friendship date gets false, and the exact age already counts.
    return since && c.now - *since >= kGiftFriendAgeSecs;
}

std::string my_nick(Call& c) {
    const auto a = c.store.account(c.me());
    return a ? a->nick : std::string();
}

}  // namespace

peer::HttpReply get_friends(Call& c) {
    protocol::FriendsView out;
    for (std::int64_t id : c.store.friends(c.me())) {
        auto a = c.store.account(id);
        if (!a) continue;
        // A friend without an entry in the map is shown with a default Presence.
        auto p = c.s.presence.find(id);
        out.friends.push_back(
            {id, a->nick, p == c.s.presence.end() ? protocol::Presence{} : p->second, gift_ok(c, id)});
    }
    out.incoming = request_list(c, c.store.incoming(c.me()));
    out.outgoing = request_list(c, c.store.outgoing(c.me()));
    return answer(out);
}

peer::HttpReply add_friend(Call& c) {
    auto other = c.store.account_by_nick(body_of<body::NickGiven>(c).nick);
    if (!other) fail(404, Refused::NotFound);
    if (*other == c.me()) fail(400, Refused::SelfFriend);
    if (c.store.are_friends(c.me(), *other)) fail(409, Refused::AlreadyFriends);
    bool accepted = false;
    const std::string nick = my_nick(c);
    // The other side asked first, so this acts as an accept. Only the friend limit applies, since
    // no new request is opened.
    if (c.store.request_exists(*other, c.me())) {
        if (c.store.friends(c.me()).size() >= kMaxFriends || c.store.friends(*other).size() >= kMaxFriends)
            fail(409, Refused::FriendLimit);
        c.store.add_friends(c.me(), *other, c.now);
        accepted = true;
        c.notify(*other, protocol::social_notice::Accepted{nick});
    } else if (!c.store.request_exists(c.me(), *other)) {
        if (at_limit(c, c.me(), *other)) fail(409, Refused::FriendLimit);
        c.store.add_request(c.me(), *other, c.now);
        c.notify(*other, protocol::social_notice::Request{nick});
    }
    return answer(protocol::FriendAdded{accepted});
}

peer::HttpReply accept_friend(Call& c) {
    const std::int64_t other = id_param(c);
    // The request has to run from the other account to the caller; one's own outgoing request
    // cannot be accepted.
    if (!c.store.request_exists(other, c.me())) fail(404, Refused::NotFound);
    if (c.store.friends(c.me()).size() >= kMaxFriends || c.store.friends(other).size() >= kMaxFriends)
        fail(409, Refused::FriendLimit);
    c.store.add_friends(c.me(), other, c.now);
    c.notify(other, protocol::social_notice::Accepted{my_nick(c)});
    return no_content();
}

peer::HttpReply remove_friend(Call& c) {
    const std::int64_t other = id_param(c);
    // One route unfriends, declines and withdraws, so any of the three ties is enough, and all
    // three are then deleted.
    const bool known = c.store.are_friends(c.me(), other) || c.store.request_exists(c.me(), other) ||
                       c.store.request_exists(other, c.me());
    if (!known) fail(404, Refused::NotFound);
    c.store.delete_friends(c.me(), other);
    c.store.delete_request(c.me(), other);
    c.store.delete_request(other, c.me());
    return no_content();
}

peer::HttpReply get_crates(Call& c) {
    return answer(c.store.unopened_crates(c.me()));
}

}  // namespace kestrova::webservice
