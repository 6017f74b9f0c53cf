// Links and seats: the hello, the seat a link holds and takes back after a
// drop, the account a token signs in to, and the ends of links.

#include <algorithm>
#include <ctime>
#include <string>

#include "base/log.hpp"
#include "core/game/rng.hpp"
#include "protocol/validation.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

namespace msg = protocol::server_msg;
using protocol::ServerErrorKind;

// Ended links stay in s.links until reap, so the map's size would count the dead against
// max_links.
std::size_t live_links(const State& s) {
    std::size_t n = 0;
    for (const auto& [id, link] : s.links) n += link.live ? 1 : 0;
    return n;
}

// The seat's link went (dropped, timed out, replaced): a member's seat waits
// for it, any other seat is forgotten.
void seat_left_link(State& s, ServerLink& link) {
    if (!link.seat) return;
    auto it = s.seats.find(*link.seat);
    // The link lets go first, then the seat is checked: a seat already held by another link must
    // not be marked as dropped by the old link's end.
    link.seat.reset();
    if (it == s.seats.end() || it->second.link != link.id) return;
    Seat& seat = it->second;
    seat.link.reset();
    // The wait is counted from here, and the seat keeps its room meanwhile. A seat in no room has
    // nothing to wait for and is erased below.
    seat.dropped_at = s.now;
    if (seat.account && s.options.accounts) s.options.accounts->presence_changed(*seat.account, protocol::presence::Offline{});
    if (!seat.room) {
        s.seats.erase(it);
        return;
    }
    if (auto room = s.rooms.find(*seat.room); room != s.rooms.end()) send_room(s, room->second);
}

// Every end of a link comes through here once, since the callers check live first. The entry
// itself stays in s.links for reap. With by_peer cleared, the peer's own close arriving later
// finds nothing in link_closed.
void finish(State& s, ServerLink& link) {
    link.live = false;
    s.by_peer.erase(link.peer.get());
    seat_left_link(s, link);
}

// A member's seat may be taken back by the same person (the same account,
// or none on both sides) while it waits, or while its old link is open but
// has gone quiet.
bool may_take_back(State& s, const Seat& seat, const std::optional<std::int64_t>& account) {
    // Two empty accounts compare equal, so a guest gets back a guest's seat by its id alone; a
    // guest cannot take an account's seat, nor an account a guest's.
    if (!seat.room || seat.account != account) return false;
    if (!seat.link) return s.now - seat.dropped_at < kSeatWaitSecs;
    const ServerLink* old = find_link(s, *seat.link);
    return old == nullptr || !old->live || s.now - old->last_heard >= kSilentSecs;
}

SeatId new_seat_id(State& s) {
    SeatId id{};
    do random_bytes(id.data(), id.size());
    while (s.seats.count(id) != 0);
    return id;
}

// Only a wrong version ends the link. A refused token or nick is reported and the hello goes on:
// the client is still welcomed, as a guest or without a name.
void hello(State& s, ServerLink& link, const protocol::client_msg::Hello& h) {
    if (h.version != protocol::kProtocolVersion) {
        protocol::ServerError e{ServerErrorKind::VersionMismatch};
        e.server = protocol::kProtocolVersion;
        send_error(s, link, e);
        end_link(s, link, protocol::CloseReason::VersionMismatch);
        return;
    }
    AccountStore* accounts = s.options.accounts.get();
    const bool with_accounts = accounts != nullptr && accounts->available();
    std::optional<Account> account;
    if (h.token) {
        if (!with_accounts) send_error(s, link, ServerErrorKind::Unavailable);
        else if ((account = accounts->by_token(*h.token, std::int64_t(std::time(nullptr)))); !account)
            send_error(s, link, ServerErrorKind::BadToken);
    }
    std::optional<std::string> name;
    // An account's nick wins over the name in the hello. A guest's name must normalize and, while
    // accounts can be reached, belong to no account.
    if (account) {
        name = account->nick;
    } else if ((name = protocol::normalize_nick(h.name)); name && with_accounts && accounts->nick_taken(*name)) {
        send_error(s, link, ServerErrorKind::NickTaken);
        name.reset();
    }
    const std::optional<std::int64_t> account_id = account ? std::optional(account->id) : std::nullopt;

    // One link per account: the newer one wins.
    if (account_id) {
        // Must run before the seat is looked up: ending a link erases its seat when that is in no
        // room, which would leave a pointer to it dangling. A seat in a room is only marked
        // dropped, so this same hello can take it back. The loop may end links as it goes because
        // finish leaves their entries in the map.
        for (auto& [id, other] : s.links) {
            if (id == link.id || !other.live || !other.welcomed) continue;
            const Seat* seat = seat_of(s, other);
            if (seat && seat->account == account_id) end_link(s, other, protocol::CloseReason::Replaced);
        }
    }

    Seat* seat = nullptr;
    if (h.seat) {
        // An unknown, expired or refused seat id is no error: the client gets a fresh seat, and
        // resumed is false in its Welcome.
        auto it = s.seats.find(*h.seat);
        if (it != s.seats.end() && may_take_back(s, it->second, account_id)) seat = &it->second;
    }
    const bool resumed = seat != nullptr;
    if (resumed) {
        // Only guests get here with a live old link, as an account's was ended above.
        if (ServerLink* old = seat->link ? find_link(s, *seat->link) : nullptr; old && old->live) {
            old->seat.reset();  // the seat goes with the new link, not with the old one's end
            end_link(s, *old, protocol::CloseReason::Replaced);
        }
        // A guest may come back under a new name; without a usable one it keeps the old.
        if (!account_id && name) seat->name = name;
    } else {
        Seat fresh;
        fresh.id = new_seat_id(s);
        fresh.account = account_id;
        fresh.name = name;
        seat = &s.seats.emplace(fresh.id, fresh).first->second;
    }
    seat->link = link.id;
    link.seat = seat->id;
    link.welcomed = true;

    msg::Welcome w;
    w.session = ++s.sessions;
    w.seat = seat->id;
    w.resumed = resumed;
    if (account) w.account = protocol::AccountRef{account->id, account->nick};
    send(s, link, w);
    // Told after any replaced link has reported the account Offline, so the last word is Online.
    if (account) accounts->presence_changed(account->id, protocol::presence::Online{});
    log::info("ligação {}: bem-vinda{}{}", link.id, account ? ", conta " + std::to_string(account->id) : "",
              resumed ? ", de volta à sua vaga" : "");
    // Sent after the Welcome, so the client knows its seat before it hears of the room.
    if (resumed && seat->room)
        if (auto room = s.rooms.find(*seat->room); room != s.rooms.end()) send_room(s, room->second);
    fire_one_offs(s, link);
}

}  // namespace

ServerLink* find_link(State& s, LinkId id) {
    auto it = s.links.find(id);
    return it == s.links.end() ? nullptr : &it->second;
}

// Null before the hello and once the seat is gone. The pointer is good only until that seat is
// erased.
Seat* seat_of(State& s, const ServerLink& link) {
    if (!link.seat) return nullptr;
    auto it = s.seats.find(*link.seat);
    return it == s.seats.end() ? nullptr : &it->second;
}

void link_opened(State& s, const peer::WsPeerPtr& peer) {
    // With the default of 256, the 257th live link is turned away. It is never entered in by_peer,
    // so its later events are ignored.
    if (live_links(s) >= s.options.max_links) {
        log::warn("ligações demais ({}): uma nova foi recusada", s.options.max_links);
        peer->close(1013, "try again later");
        return;
    }
    ServerLink link;
    link.id = s.next_link++;
    link.peer = peer;
    link.last_heard = s.now;
    link.address = peer->request().remote;
    // Mixing in the id gives each link its own random stream, which repeats for the same seed and
    // the same order of opening.
    link.faults.rng = s.options.fault_seed ^ core::splitmix64_mix(link.id);
    const LinkId id = link.id;
    s.by_peer[peer.get()] = id;
    ServerLink& held = s.links.emplace(id, std::move(link)).first->second;
    set_faults(s, held, s.options.faults);
}

void link_heard(State& s, const peer::WsPeer* peer, const std::string& payload, bool binary) {
    auto it = s.by_peer.find(peer);
    if (it == s.by_peer.end()) return;
    ServerLink* link = find_link(s, it->second);
    if (link == nullptr || !link->live) return;
    // Set before the payload is looked at, so even a malformed message counts as a sign of life.
    link->last_heard = s.now;
    if (!binary) {
        send_error(s, *link, ServerErrorKind::BadMessage);
        return;
    }
    protocol::ByteSpan bytes(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    auto decoded = protocol::decode_client_msg(bytes);
    if (!decoded || !texts_within_bounds(*decoded)) {
        send_error(s, *link, ServerErrorKind::BadMessage);
        return;
    }
    // Until it is welcomed, a link may say nothing but hello; anything else gets BadMessage and
    // leaves it open.
    if (!link->welcomed) {
        if (auto* h = std::get_if<protocol::client_msg::Hello>(&*decoded)) hello(s, *link, *h);
        else send_error(s, *link, ServerErrorKind::BadMessage);
        return;
    }
    dispatch(s, *link, std::move(*decoded));
}

void link_closed(State& s, const peer::WsPeer* peer) {
    auto it = s.by_peer.find(peer);
    if (it == s.by_peer.end()) return;
    ServerLink* link = find_link(s, it->second);
    s.by_peer.erase(it);
    // Reached when the far end closed or dropped first; a link the server ended has already left
    // by_peer.
    if (link != nullptr && link->live) finish(s, *link);
}

void end_link(State& s, ServerLink& link, std::optional<protocol::CloseReason> notice, std::uint16_t code) {
    if (!link.live) return;
    if (link.silent) {
        // A silent link writes nothing, a close frame included.
        cut_link(s, link);
        return;
    }
    // The notice has to go out before the close frame, and finish comes last because it marks the
    // link dead.
    if (notice) send(s, link, protocol::server_msg::Closing{*notice});
    link.peer->close(code);
    finish(s, link);
}

void cut_link(State& s, ServerLink& link) {
    if (!link.live) return;
    link.peer->drop();
    finish(s, link);
}

void cut_link_now(State& s, ServerLink& link) {
    if (!link.live) return;
    link.peer->drop_now();
    finish(s, link);
}

void close_link_now(State& s, ServerLink& link, std::uint16_t code, std::string reason, std::string last) {
    if (!link.live) return;
    link.peer->close_now(code, std::move(reason), std::move(last));
    finish(s, link);
}

void tick(State& s) {
    // Ids are gathered first and looked up again one by one, since ending a link can change the
    // maps. Idle links go before seats: a seat dropped here starts its wait now, so it does not
    // expire in the same tick.
    std::vector<LinkId> idle;
    for (const auto& [id, link] : s.links)
        if (link.live && s.now - link.last_heard >= s.options.idle_secs) idle.push_back(id);
    for (LinkId id : idle)
        if (ServerLink* link = find_link(s, id)) end_link(s, *link, protocol::CloseReason::Timeout);

    std::vector<SeatId> expired;
    for (const auto& [id, seat] : s.seats)
        if (!seat.link && s.now - seat.dropped_at >= (seat.away ? kAwaySecs : kSeatWaitSecs)) expired.push_back(id);
    for (const SeatId& id : expired) {
        auto it = s.seats.find(id);
        if (it == s.seats.end()) continue;
        if (it->second.room) {
            auto room = s.rooms.find(*it->second.room);
            if (room != s.rooms.end()) {
                auto& members = room->second.members;
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].seat != id) continue;
                    remove_member(s, room->second, i);
                    break;
                }
            }
        }
        // Looked up afresh, as remove_member may have changed s.seats and the earlier iterator
        // cannot be relied on.
        if (auto left = s.seats.find(id); left != s.seats.end()) leave_kept_room(s, left->second);
        s.seats.erase(id);
    }
    tick_ranked(s);
    answer_held_joins(s);
}

void excuse_lateness(State& s, double secs) {
    log::info("o servidor atrasou {:.2f} s: o silêncio das ligações nesse tempo não conta", secs);
    // Heard at 100, now 112, late by 5: the mark moves to 105, and the silence is 7 seconds, under
    // the default 10. Heard at 110, it would reach 115 and is held at 112, never in the future.
    for (auto& [id, link] : s.links) link.last_heard = std::min(s.now, link.last_heard + secs);
}

// Call it only when no ServerLink reference or pointer is held, for the dead entries are destroyed
// here.
void reap(State& s) { std::erase_if(s.links, [](const auto& entry) { return !entry.second.live; }); }

}  // namespace kestrova::server::detail
