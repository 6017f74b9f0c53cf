// Rooms by their four-letter code: made, joined, left, readied and set up by
// their host, and sent whole to every member at each change.

#include <algorithm>
#include <array>
#include <string>

#include "base/log.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"
#include "server/state.hpp"

namespace kestrova::server {

std::size_t room_capacity(const protocol::RoomSettings& settings) {
    const std::size_t people = settings.mode == core::Mode::BattleRoyale ? settings.rules.slots : 4;
    return std::min(people, kMaxMembers);
}

std::uint8_t team_count(const protocol::RoomSettings& settings, std::size_t members) {
    const unsigned per_team =
        settings.mode == core::Mode::BattleRoyale && settings.rules.team_size >= 2 ? settings.rules.team_size : 1;
    const std::size_t counted = std::clamp<std::size_t>(members, 1, 255);
    const std::size_t teams = std::min<std::size_t>(settings.rules.slots / per_team, counted);
    return static_cast<std::uint8_t>(std::max<std::size_t>(teams, 1));
}

namespace detail {
namespace {

using protocol::ServerErrorKind;

// The share of the step threads' time the rooms' steps may take: what is
// left spares the steps that run long (a round's set-up, a blast through a
// crowded world) and a machine that is busy with more than this server.
constexpr double kClockShare = 0.6;
// What a player's part of a step is taken to cost before a match of its mode
// has played long enough here to say: about twice a 32-player battle
// royale's on a desktop core.
constexpr double kPlayerStepSecs = 25e-6;

Room* room_of(State& s, const Seat& seat) {
    if (!seat.room) return nullptr;
    auto it = s.rooms.find(*seat.room);
    return it == s.rooms.end() ? nullptr : &it->second;
}

std::size_t index_of(const Room& room, const Seat& seat) {
    for (std::size_t i = 0; i < room.members.size(); ++i)
        if (room.members[i].seat == seat.id) return i;
    return room.members.size();
}

// A code no room holds, from the codes' own alphabet (32 letters and
// digits, so a byte modulo 32 draws each alike).
std::string new_code(State& s) {
    for (;;) {
        std::uint8_t bytes[4];
        random_bytes(bytes, sizeof bytes);
        std::string code;
        for (std::uint8_t b : bytes) code += protocol::kCodeAlphabet[b % protocol::kCodeAlphabet.size()];
        if (s.rooms.count(code) == 0) return code;
    }
}

void send_room_to(State& s, const Room& room, std::size_t index) {
    auto it = s.seats.find(room.members[index].seat);
    // A squad member away at its ranked match hears its kept room again
    // when it comes back.
    if (it == s.seats.end() || !it->second.link || it->second.room != room.code) return;
    if (ServerLink* link = find_link(s, *it->second.link))
        send(s, *link, protocol::server_msg::Room{room_view(s, room, index)});
}

// The member's room, or the error that says why there is none to act on.
struct InRoom {
    Seat* seat = nullptr;
    Room* room = nullptr;
    std::size_t index = 0;
};
std::optional<InRoom> in_room(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    Room* room = seat ? room_of(s, *seat) : nullptr;
    if (room == nullptr) {
        send_error(s, link, ServerErrorKind::NotInRoom);
        return std::nullopt;
    }
    return InRoom{seat, room, index_of(*room, *seat)};
}

bool in_lobby(State& s, ServerLink& link, const Room& room) {
    if (room.status == protocol::RoomStatus::Lobby) return true;
    send_error(s, link, ServerErrorKind::MatchInProgress);
    return false;
}

RoomMember member_of(const Seat& seat) {
    RoomMember m;
    m.seat = seat.id;
    return m;
}

// Whether a code may be looked up for the link now: it and its address
// both have wrong guesses to spare.
bool may_guess(State& s, ServerLink& link) {
    const bool link_may = peer::guess_allowed(link.guesses, s.now);
    return peer::guess_allowed(s.address_guesses[link.address], s.now) && link_may;
}

void wrong_guess(State& s, ServerLink& link) {
    peer::GuessBudget& from_address = s.address_guesses[link.address];
    const bool link_held = peer::guess_failed(link.guesses, s.now);
    const bool address_held = peer::guess_failed(from_address, s.now);
    if (link_held || address_held)
        log::warn("códigos de sala errados demais da ligação {} ({}); a próxima tentativa espera {:.0f} s", link.id,
                  link.address, std::max(link.guesses.held_until, from_address.held_until) - s.now);
}

void answer_join(State& s, ServerLink& link, const std::string& text);

// A room's first steps all need a person with a name and no room yet.
Seat* may_enter(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    if (seat == nullptr) return nullptr;
    if (!seat->name) {
        send_error(s, link, ServerErrorKind::BadName);
        return nullptr;
    }
    if (seat->room) {
        send_error(s, link, ServerErrorKind::AlreadyInRoom);
        return nullptr;
    }
    return seat;
}

}  // namespace

bool clock_takes(State& s, const protocol::RoomSettings& settings) {
    if (s.overloaded) return false;
    if (s.step_threads == 0) return true;
    // A step's cost a player in each mode, from its matches that have played
    // long enough to say; a match still in its countdown, or of a mode none
    // has said yet, is taken to cost as much.
    std::array<double, core::kModeCount> cost{};
    std::array<std::size_t, core::kModeCount> players{};
    for (const auto& [code, live] : s.matches) {
        if (!playing(*live) || !measured(*live)) continue;
        cost[std::size_t(live->mode)] += live->cost;
        players[std::size_t(live->mode)] += live->players;
    }
    const auto per_player = [&](core::Mode mode) {
        const std::size_t m = std::size_t(mode);
        return players[m] ? cost[m] / double(players[m]) : kPlayerStepSecs;
    };
    double spent = per_player(settings.mode) * double(room_capacity(settings));
    for (const auto& [code, live] : s.matches)
        if (playing(*live)) spent += measured(*live) ? live->cost : per_player(live->mode) * double(live->players);
    const double share = spent * kStepsPerSecond / double(s.step_threads);
    const bool takes = share <= kClockShare;
    if (!takes && !s.clock_full)
        log::warn("o relógio das partidas não daria conta de mais uma partida ({:.0f}% do tempo de {} linhas): "
                  "novas salas e partidas recusadas",
                  share * 100.0, s.step_threads);
    else if (takes && s.clock_full)
        log::info("o relógio das partidas dá conta de mais partidas ({:.0f}%)", share * 100.0);
    s.clock_full = !takes;
    return takes;
}

std::optional<ServerErrorKind> room_refusal(State& s, const protocol::RoomSettings& settings, const Room* instead,
                                            const std::string& address) {
    if (!clock_takes(s, settings)) return ServerErrorKind::TooManyRooms;
    const std::size_t weight = room_capacity(settings);
    std::size_t held = weight, here = weight;
    for (const auto& [code, room] : s.rooms) {
        if (&room == instead) continue;
        held += room_capacity(room.settings);
        if (room.address == address) here += room_capacity(room.settings);
    }
    for (const RankedHold& hold : s.ranked_holds)
        if (s.now < hold.until) held += hold.weight;
    if (held > s.options.max_rooms * kRoomWeight) return ServerErrorKind::TooManyRooms;
    if (!address.empty() && here > s.options.max_rooms_per_address * kRoomWeight) {
        log::debug("salas demais de {}: uma sala recusada", address);
        return ServerErrorKind::TooManyRooms;
    }
    return std::nullopt;
}

protocol::RoomView room_view(State& s, const Room& room, std::size_t you) {
    protocol::RoomView v;
    v.code = room.code;
    v.ranked = room.ranked;
    v.settings = room.settings;
    v.status = room.status;
    v.host = room.host;
    v.you = static_cast<std::uint8_t>(you);
    v.searching = room.searching;
    AccountStore* accounts = s.options.accounts.get();
    for (const RoomMember& member : room.members) {
        protocol::MemberView m;
        m.ready = member.ready;
        m.slot = member.slot;
        m.team = member.team;
        if (auto it = s.seats.find(member.seat); it != s.seats.end()) {
            const Seat& seat = it->second;
            m.name = seat.name.value_or(std::string());
            m.connected = seat.link.has_value();
            if (seat.account && accounts != nullptr) {
                if (auto account = accounts->by_id(*seat.account)) {
                    m.looks = account->looks;
                    if (auto points = mode_points(*account, room.settings.mode))
                        m.rank = protocol::RankBadge{*points, accounts->board_position(room.settings.mode, *points)};
                }
            }
        }
        v.members.push_back(std::move(m));
    }
    return v;
}

void send_room(State& s, const Room& room) {
    check_team_search(s, room.code);
    for (std::size_t i = 0; i < room.members.size(); ++i) send_room_to(s, room, i);
    // Where the members are, for their friends' lists: every change of a
    // room reaches its members through here.
    AccountStore* accounts = s.options.accounts.get();
    if (accounts == nullptr) return;
    // A ranked room's code is no invitation: its lobby shows as online.
    protocol::Presence here = protocol::presence::Playing{room.settings.mode};
    if (room.status != protocol::RoomStatus::Playing && room.ranked)
        here = protocol::presence::Online{};
    else if (room.status != protocol::RoomStatus::Playing)
        here = protocol::presence::Lobby{room.code, room.settings.mode, static_cast<std::uint8_t>(room.members.size()),
                                         static_cast<std::uint8_t>(room_capacity(room.settings))};
    for (const RoomMember& member : room.members)
        if (auto it = s.seats.find(member.seat);
            it != s.seats.end() && it->second.account && it->second.link && it->second.room == room.code)
            accounts->presence_changed(*it->second.account, here);
}

void create_room(State& s, ServerLink& link, protocol::RoomSettings settings) {
    Seat* seat = may_enter(s, link);
    if (seat == nullptr) return;
    auto normalized = protocol::normalize_room_settings(std::move(settings));
    if (auto refused = room_refusal(s, normalized, nullptr, link.address)) return send_error(s, link, *refused);
    std::optional<CoopRun> coop;
    if (normalized.mode == core::Mode::Campaign) {
        if (s.options.no_campaign) return send_error(s, link, ServerErrorKind::CampaignOff);
        coop = shared_run_from(normalized);
        if (!coop) return send_error(s, link, ServerErrorKind::BadCampaign);
    }
    Room room;
    room.code = new_code(s);
    room.settings = std::move(normalized);
    room.members.push_back(member_of(*seat));
    room.coop = std::move(coop);
    room.address = link.address;
    seat->room = room.code;
    const Room& held = s.rooms.emplace(room.code, std::move(room)).first->second;
    log::info("sala {} aberta ({} salas)", held.code, s.rooms.size());
    send_room(s, held);
    send_coop(s, held);
}

void join_room(State& s, ServerLink& link, const std::string& text) {
    // One code at a time is looked up for a link: what it sends while one
    // waits for its answer is dropped.
    if (link.held_join || may_enter(s, link) == nullptr) return;
    if (!may_guess(s, link)) {
        link.held_join = text;
        link.held_turn = ++s.held_turns;
        return;
    }
    answer_join(s, link, text);
}

void answer_held_joins(State& s) {
    std::vector<std::pair<std::uint64_t, LinkId>> turns;
    for (const auto& [id, link] : s.links)
        if (link.live && link.held_join) turns.emplace_back(link.held_turn, id);
    std::sort(turns.begin(), turns.end());
    for (const auto& [turn, id] : turns) {
        ServerLink* link = find_link(s, id);
        if (link == nullptr || !link->live || !link->held_join || !may_guess(s, *link)) continue;
        const std::string code = std::move(*link->held_join);
        link->held_join.reset();
        if (may_enter(s, *link) != nullptr) answer_join(s, *link, code);
    }
    std::erase_if(s.address_guesses, [&](const auto& entry) { return peer::guess_forgiven(entry.second, s.now); });
}

namespace {

void answer_join(State& s, ServerLink& link, const std::string& text) {
    Seat* seat = seat_of(s, link);
    const auto code = protocol::normalize_code(text);
    auto it = code ? s.rooms.find(*code) : s.rooms.end();
    // A ranked room seats those its tickets name; to anyone else its code
    // is no room at all.
    if (it == s.rooms.end() || it->second.ranked) {
        wrong_guess(s, link);
        return send_error(s, link, ServerErrorKind::RoomNotFound);
    }
    Room& room = it->second;
    if (room.status != protocol::RoomStatus::Lobby) return send_error(s, link, ServerErrorKind::MatchInProgress);
    if (room.members.size() >= room_capacity(room.settings)) return send_error(s, link, ServerErrorKind::RoomFull);
    room.members.push_back(member_of(*seat));
    seat->room = room.code;
    send_room_map_to(s, room, room.members.size() - 1);
    send_room(s, room);
    if (room.coop) send_coop_to(s, room, room.members.size() - 1);
}

}  // namespace

void leave_room(State& s, ServerLink& link) {
    // Told even when there was no room: the client has already let go of it,
    // and of a join it still waited for.
    link.held_join.reset();
    send(s, link, protocol::server_msg::Left{});
    Seat* seat = seat_of(s, link);
    Room* room = seat ? room_of(s, *seat) : nullptr;
    if (room != nullptr) remove_member(s, *room, index_of(*room, *seat));
    if (seat != nullptr) leave_kept_room(s, *seat);
}

void remove_member(State& s, Room& room, std::size_t index) {
    if (index >= room.members.size()) return;
    if (auto it = s.seats.find(room.members[index].seat); it != s.seats.end() && it->second.room == room.code) {
        it->second.room.reset();
        if (it->second.account && it->second.link && s.options.accounts)
            s.options.accounts->presence_changed(*it->second.account, protocol::presence::Online{});
    }
    room.members.erase(room.members.begin() + std::ptrdiff_t(index));
    if (room.members.empty()) {
        const std::string code = room.code;
        drop_room_match(s, code);
        s.rooms.erase(code);
        log::info("sala {} fechada ({} salas)", code, s.rooms.size());
        return;
    }
    // The host passes to the member after it in seat order (the first when
    // it sat last); everyone else keeps their host.
    if (index < room.host) --room.host;
    else if (index == room.host && room.host >= room.members.size()) room.host = 0;
    send_room(s, room);
}

void set_ready(State& s, ServerLink& link, bool ready) {
    auto at = in_room(s, link);
    if (!at || !in_lobby(s, link, *at->room)) return;
    // The host starts the match; its own flag is nobody's business, and the
    // view it gets back undoes the flip its screen made.
    if (at->index == at->room->host) return send_room_to(s, *at->room, at->index);
    at->room->members[at->index].ready = ready;
    send_room(s, *at->room);
}

void update_settings(State& s, ServerLink& link, protocol::RoomSettings settings) {
    auto at = in_room(s, link);
    if (!at) return;
    Room& room = *at->room;
    if (at->index != room.host) return send_error(s, link, ServerErrorKind::NotHost);
    if (!in_lobby(s, link, room)) return;
    if (settings.mode == core::Mode::Campaign) return send_error(s, link, ServerErrorKind::CampaignOff);
    auto normalized = protocol::normalize_room_settings(std::move(settings));
    // Nobody is put out of a room by a change of its settings.
    if (room_capacity(normalized) < room.members.size()) return send_error(s, link, ServerErrorKind::RoomFull);
    if (room_capacity(normalized) > room_capacity(room.settings))
        if (auto refused = room_refusal(s, normalized, &room, room.address)) return send_error(s, link, *refused);
    room.settings = std::move(normalized);
    for (std::size_t i = 0; i < room.members.size(); ++i)
        if (i != room.host) room.members[i].ready = false;
    send_room(s, room);
}

void set_name(State& s, ServerLink& link, const std::string& text) {
    Seat* seat = seat_of(s, link);
    if (seat == nullptr) return;
    AccountStore* accounts = s.options.accounts.get();
    // A signed-in player is known by the account's nickname, whatever the
    // text: a program whose player changed it asks for the store's again.
    if (seat->account) {
        const auto account = accounts != nullptr ? accounts->by_id(*seat->account) : std::nullopt;
        if (!account || account->nick == seat->name) return;
        seat->name = account->nick;
        if (Room* room = room_of(s, *seat)) send_room(s, *room);
        return;
    }
    auto name = protocol::normalize_nick(text);
    if (!name) return send_error(s, link, ServerErrorKind::BadName);
    if (accounts != nullptr && accounts->available() && accounts->nick_taken(*name))
        return send_error(s, link, ServerErrorKind::NickTaken);
    seat->name = std::move(name);
    if (Room* room = room_of(s, *seat)) send_room(s, *room);
}

void set_team(State& s, ServerLink& link, std::uint8_t team) {
    auto at = in_room(s, link);
    if (!at || !in_lobby(s, link, *at->room)) return;
    Room& room = *at->room;
    // A team that does not exist leaves the member's choice as it was.
    if (team >= team_count(room.settings, room.members.size())) return send_room_to(s, room, at->index);
    room.members[at->index].team = team;
    send_room(s, room);
}

void start_match(State& s, ServerLink& link) {
    auto at = in_room(s, link);
    if (!at) return;
    Room& room = *at->room;
    if (at->index != room.host) return send_error(s, link, ServerErrorKind::NotHost);
    if (!in_lobby(s, link, room)) return;
    if (!protocol::room_can_start(room_view(s, room, at->index)))
        return send_error(s, link, ServerErrorKind::NotReady);
    // A clock that cannot keep up takes no more matches for now.
    if (!clock_takes(s, room.settings)) return send_error(s, link, ServerErrorKind::TooManyRooms);
    // A member's slot outside the match: the match has no seat for it.
    if (!begin_room_match(s, room)) return send_error(s, link, ServerErrorKind::RoomFull);
}

}  // namespace detail
}  // namespace kestrova::server
