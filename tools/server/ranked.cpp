// The ranked queue of development accounts: who waits for which modes, the
// match made when enough of them share a mode, the tickets that seat them in
// its ranked room, and that room's start a few seconds after the redirect
// with whoever claimed a seat.

#include <algorithm>
#include <ctime>
#include <exception>
#include <tuple>
#include <string>

#include "base/log.hpp"
#include "core/game/rules.hpp"
#include "protocol/room_rules.hpp"
#include "protocol/validation.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

using protocol::ServerErrorKind;
namespace sm = protocol::server_msg;

ServerLink* link_of_seat(State& s, const SeatId& id) {
    auto it = s.seats.find(id);
    if (it == s.seats.end() || !it->second.link) return nullptr;
    ServerLink* link = find_link(s, *it->second.link);
    return link != nullptr && link->live ? link : nullptr;
}

bool rankable(core::Mode mode) { return static_cast<std::size_t>(mode) < kRankedModes; }

void send_status(State& s, ServerLink& link, const QueueEntry& entry) {
    protocol::QueueStatus status;
    status.modes = entry.modes;
    status.waited_secs = static_cast<std::uint32_t>(std::max(0.0, s.now - entry.since));
    status.in_queue = static_cast<std::uint32_t>(s.queue.size());
    send(s, link, sm::Queue{std::move(status)});
}

protocol::RoomSettings ranked_settings(const State& s, core::Mode mode, bool squads) {
    protocol::RoomSettings settings;
    settings.mode = mode;
    settings.rules = s.options.ranked_rules.value_or(core::default_rules(mode));
    if (squads) settings.rules.team_size = 4;
    settings.bots = true;
    if (mode == core::Mode::BattleRoyale) settings.map = core::map_choice::Fixed{core::Trick::Galeria};
    else settings.map = core::map_choice::Random{};
    return protocol::normalize_room_settings(std::move(settings));
}

std::string new_room_code(State& s) {
    for (;;) {
        std::uint8_t bytes[4];
        random_bytes(bytes, sizeof bytes);
        std::string code;
        for (std::uint8_t b : bytes) code += protocol::kCodeAlphabet[b % protocol::kCodeAlphabet.size()];
        if (s.rooms.count(code) == 0) return code;
    }
}

Room* find_room(State& s, const std::optional<std::string>& code) {
    if (!code) return nullptr;
    auto it = s.rooms.find(*code);
    return it == s.rooms.end() ? nullptr : &it->second;
}

// The links of those an entry queues: its player, or its squad's members
// that are in the squad's room.
std::vector<ServerLink*> entry_links(State& s, const QueueEntry& entry) {
    std::vector<ServerLink*> out;
    if (Room* room = find_room(s, entry.team)) {
        for (const RoomMember& member : room->members) {
            auto seat = s.seats.find(member.seat);
            if (seat != s.seats.end() && seat->second.room == room->code)
                if (ServerLink* link = link_of_seat(s, member.seat)) out.push_back(link);
        }
    } else if (ServerLink* link = link_of_seat(s, entry.seat)) {
        out.push_back(link);
    }
    return out;
}

// The squad's search ends: out of the queue, the room no longer searching,
// and every member told.
void drop_team_search(State& s, Room& room) {
    const QueueEntry* entry = nullptr;
    for (const QueueEntry& e : s.queue)
        if (e.team == room.code) entry = &e;
    std::vector<ServerLink*> told = entry ? entry_links(s, *entry) : std::vector<ServerLink*>{};
    std::erase_if(s.queue, [&](const QueueEntry& e) { return e.team == room.code; });
    room.searching = false;
    for (ServerLink* link : told) send(s, *link, sm::Queue{std::nullopt});
}

// The first `size` entries, in queue order, that share the lowest mode any
// `size` of them share; empty when no mode gathers enough.
std::vector<std::size_t> next_group(const State& s, std::size_t size) {
    for (std::size_t m = 0; m < kRankedModes; ++m) {
        std::vector<std::size_t> group;
        for (std::size_t i = 0; i < s.queue.size() && group.size() < size; ++i) {
            const auto& modes = s.queue[i].modes;
            if (std::find(modes.begin(), modes.end(), static_cast<core::Mode>(m)) != modes.end()) group.push_back(i);
        }
        if (group.size() == size) return group;
    }
    return {};
}

// The lowest mode the whole group shares.
core::Mode group_mode(const State& s, const std::vector<std::size_t>& group) {
    for (std::size_t m = 0; m < kRankedModes; ++m) {
        const auto here = static_cast<core::Mode>(m);
        const bool shared = std::all_of(group.begin(), group.end(), [&](std::size_t i) {
            const auto& modes = s.queue[i].modes;
            return std::find(modes.begin(), modes.end(), here) != modes.end();
        });
        if (shared) return here;
    }
    return core::Mode::Classic;
}

// The room the group plays in; each member is sent where and with which
// ticket to take its seat there.
void redirect_group(State& s, const std::vector<std::size_t>& group, std::size_t weight) {
    const core::Mode mode = group_mode(s, group);
    // The room opens where the first claim lands: this server, or the one
    // the redirect names. Here, it is kept against the room limit till then.
    const std::string code = new_room_code(s);
    const double starts_at = s.now + kRankedStartSecs;
    if (!s.options.redirect_to) s.ranked_holds.push_back(RankedHold{code, weight, s.now + kTicketSecs});
    log::info("partida ranqueada em {}: sala {}, {} pessoas", core::mode_name(mode), code, group.size());

    std::vector<QueueEntry> taken;
    for (std::size_t i : group) taken.push_back(s.queue[i]);
    for (std::size_t k = group.size(); k-- > 0;) s.queue.erase(s.queue.begin() + std::ptrdiff_t(group[k]));
    const bool squads = std::any_of(taken.begin(), taken.end(), [](const QueueEntry& e) { return e.team.has_value(); });
    std::uint8_t next_team = 0;
    for (const QueueEntry& entry : taken) {
        Room* squad = find_room(s, entry.team);
        if (squad == nullptr) {
            RankedTicket ticket{code, entry.account, mode, starts_at, squads, std::nullopt, std::nullopt, false};
            if (ServerLink* link = link_of_seat(s, entry.seat))
                send(s, *link, sm::Redirect{mode, s.options.redirect_to, s.tickets->issue(ticket, s.now)});
            continue;
        }
        // Each member of the squad in its room, on the squad's own team; the
        // room waits for them.
        squad->searching = false;
        const std::uint8_t team = next_team++;
        std::vector<SeatId> members;
        for (const RoomMember& member : squad->members) members.push_back(member.seat);
        for (const SeatId& id : members) {
            auto seat = s.seats.find(id);
            if (seat == s.seats.end() || !seat->second.account || seat->second.room != squad->code) continue;
            seat->second.kept_room = squad->code;
            RankedTicket ticket{code, *seat->second.account, mode, starts_at, true, team, std::nullopt, false};
            // Played on another server, the match hands its members the
            // way back here, and their seats wait for them.
            if (s.options.redirect_to) {
                ticket.home = HomeRoom{s.own_url, squad->code};
                seat->second.away = true;
            }
            if (ServerLink* link = link_of_seat(s, id))
                send(s, *link, sm::Redirect{mode, s.options.redirect_to, s.tickets->issue(ticket, s.now)});
        }
        send_room(s, *squad);
    }
}

void match_queue(State& s) {
    const std::size_t size = std::max<std::size_t>(s.options.ranked_size, 1);
    std::erase_if(s.ranked_holds, [&](const RankedHold& h) { return s.now >= h.until; });
    for (auto group = next_group(s, size); !group.empty(); group = next_group(s, size)) {
        // A match played here needs a room here: while there is none to
        // spare, the group waits in the queue.
        const bool squads = std::any_of(group.begin(), group.end(), [&](std::size_t i) { return s.queue[i].team; });
        const protocol::RoomSettings settings = ranked_settings(s, group_mode(s, group), squads);
        const std::size_t weight = room_capacity(settings);
        if (!s.options.redirect_to && room_refusal(s, settings, nullptr, {})) {
            if (!s.ranked_waiting) log::warn("partidas ranqueadas esperam na fila: não há sala livre neste servidor");
            s.ranked_waiting = true;
            return;
        }
        s.ranked_waiting = false;
        redirect_group(s, group, weight);
    }
}

// This server's own rule for a ranked place among the people.
std::int32_t points_for_place(std::size_t place) { return place == 1 ? 25 : place == 2 ? 10 : -10; }

constexpr std::uint32_t kCoinsPerPlace = 10;
constexpr std::uint32_t kMatchXp = 30;
constexpr std::uint32_t kXpPerLevel = 1000;
constexpr std::int32_t kSeason = 2;
constexpr std::int64_t kDaySecs = 24 * 3600;
constexpr double kRetrySecs = 5.0;

std::uint8_t level_of(std::uint32_t xp) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(xp / kXpPerLevel, 255)); }

// A key no other match of this server or another one shares, so a store
// that several servers write to takes each match's figures once.
std::string match_key() {
    std::uint8_t bytes[16];
    random_bytes(bytes, sizeof bytes);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (std::uint8_t b : bytes) key += {kHex[b >> 4], kHex[b & 15]};
    return key;
}

// The store's totals once written; none when it keeps none or failed, a
// failure waiting to be tried again.
std::optional<RankedTotals> write_ranked(State& s, const RankedRecord& record) {
    try {
        return s.options.accounts->record_ranked(record);
    } catch (const std::exception& e) {
        log::warn("o resultado ranqueado da conta {} não foi gravado: {}; nova tentativa em {} s", record.account,
                  e.what(), kRetrySecs);
        s.ranked_unwritten.push_back(record);
        s.ranked_retry_at = s.now + kRetrySecs;
        return std::nullopt;
    }
}

// The records a failing store did not take, tried again in their order.
void retry_unwritten(State& s) {
    if (s.ranked_unwritten.empty() || s.now < s.ranked_retry_at || s.options.accounts == nullptr) return;
    std::vector<RankedRecord> waiting;
    waiting.swap(s.ranked_unwritten);
    for (const RankedRecord& record : waiting) write_ranked(s, record);
}

}  // namespace

void ranked_match_over(State& s, const Room& room, const RoomMatch& m) {
    AccountStore* accounts = s.options.accounts.get();
    if (accounts == nullptr) return;
    const core::Game& game = m.now->game;
    const std::int64_t wall = std::time(nullptr);
    // The people in order of the match: its winner, then rounds won, then
    // kills; who left goes last.
    struct Person {
        const MatchSeat* seat;
        bool left;
    };
    std::vector<Person> people;
    for (const MatchSeat& seat : m.seats) {
        const bool member = std::any_of(room.members.begin(), room.members.end(),
                                        [&](const RoomMember& r) { return r.seat == seat.seat; });
        people.push_back(Person{&seat, !member || !seat.link});
    }
    auto key = [&](const Person& p) {
        const std::size_t slot = p.seat->slot;
        const bool won = game.phase.winner && *game.phase.winner == slot;
        const auto& player = game.players.at(slot);
        return std::tuple(p.left, !won, -int(player.wins), -int(player.stats.kills), slot);
    };
    std::stable_sort(people.begin(), people.end(), [&](const Person& a, const Person& b) { return key(a) < key(b); });
    const std::size_t humans = people.size();
    const std::string match = match_key();
    for (std::size_t i = 0; i < humans; ++i) {
        const Person& p = people[i];
        auto seat = s.seats.find(p.seat->seat);
        if (seat == s.seats.end() || !seat->second.account) continue;
        const std::int64_t id = *seat->second.account;
        auto account = accounts->by_id(id);
        if (!account) continue;
        const std::size_t place = i + 1;
        const std::int32_t before = mode_points(*account, room.settings.mode).value_or(0);
        // Who left is placed last, and never gains by it, even when last is
        // second of two.
        const std::int32_t change = p.left ? std::min(points_for_place(humans), -10) : points_for_place(place);
        const std::int32_t after = std::max(0, before + change);
        auto& left = s.abandons[id];
        std::erase_if(left, [&](std::int64_t at) { return wall - at >= kDaySecs; });
        if (p.left) left.push_back(wall);

        sm::Outcome o;
        o.mode = room.settings.mode;
        o.points_before = before;
        o.points_after = after;
        o.position = static_cast<std::uint8_t>(place);
        o.humans = static_cast<std::uint8_t>(humans);
        o.board_position = accounts->board_position(room.settings.mode, after);
        o.abandoned = p.left;
        o.abandons = static_cast<std::uint8_t>(std::min<std::size_t>(left.size(), 255));
        o.coins = static_cast<std::uint32_t>(humans - place) * kCoinsPerPlace;
        RankedTotals totals{account->coins + o.coins, account->pass_xp + kMatchXp};
        const RankedRecord record{match, id, room.settings.mode, after, place == 1 && !p.left, o.coins, kMatchXp};
        if (auto written = write_ranked(s, record)) totals = *written;
        o.balance = totals.coins;
        protocol::OutcomeExtra pass;
        pass.season = kSeason;
        pass.match_xp = kMatchXp;
        pass.xp = totals.pass_xp;
        pass.level_before = level_of(totals.pass_xp - std::min(totals.pass_xp, kMatchXp));
        pass.level = level_of(totals.pass_xp);
        o.pass = std::move(pass);
        log::info("ranqueada na sala {}: conta {} em {}º, {} → {} pontos", room.code, id, place, before, after);
        if (ServerLink* link = link_of_seat(s, p.seat->seat)) send(s, *link, o);
    }
}

void search_ranked(State& s, ServerLink& link, const std::vector<core::Mode>& modes) {
    Seat* seat = seat_of(s, link);
    if (seat == nullptr) return;
    if (!seat->account || s.options.accounts == nullptr) return send_error(s, link, ServerErrorKind::NeedAccount);
    if (seat->room) return send_error(s, link, ServerErrorKind::AlreadyInRoom);
    if (modes.empty() || !std::all_of(modes.begin(), modes.end(), rankable))
        return send_error(s, link, ServerErrorKind::BadMessage);
    if (auto account = s.options.accounts->by_id(*seat->account))
        if (auto block = queue_block(*account, static_cast<std::int64_t>(std::time(nullptr))))
            return send_error(s, link, *block);
    std::vector<core::Mode> sorted = modes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const QueueEntry& e) { return e.seat == seat->id; });
    if (it == s.queue.end()) {
        s.queue.push_back(QueueEntry{seat->id, *seat->account, sorted, s.now, s.now, std::nullopt});
        it = s.queue.end() - 1;
    } else {
        it->modes = sorted;
    }
    send_status(s, link, *it);
    match_queue(s);
}

void stop_search(State& s, ServerLink& link) {
    const Seat* seat = seat_of(s, link);
    if (seat == nullptr) return;
    // Any member of a searching squad stops the squad's search.
    if (Room* room = find_room(s, seat->room); room != nullptr && room->searching) {
        drop_team_search(s, *room);
        send_room(s, *room);
        return;
    }
    std::erase_if(s.queue, [&](const QueueEntry& e) { return e.seat == seat->id && !e.team; });
    send(s, link, sm::Queue{std::nullopt});
}

void search_as_team(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    if (seat == nullptr) return;
    Room* room = find_room(s, seat->room);
    if (room == nullptr) return send_error(s, link, ServerErrorKind::NotInRoom);
    if (room->searching) return;
    if (room->members[room->host].seat != seat->id) return send_error(s, link, ServerErrorKind::NotHost);
    if (s.options.accounts == nullptr || !seat->account) return send_error(s, link, ServerErrorKind::NeedAccount);
    if (!protocol::room_quick_ready(room_view(s, *room, room->host)))
        return send_error(s, link, ServerErrorKind::NotReady);
    // A member under a ban or a cooldown holds the whole squad back.
    const auto wall = static_cast<std::int64_t>(std::time(nullptr));
    for (const RoomMember& member : room->members) {
        auto other = s.seats.find(member.seat);
        if (other == s.seats.end() || !other->second.account) return send_error(s, link, ServerErrorKind::NeedAccount);
        if (auto account = s.options.accounts->by_id(*other->second.account))
            if (auto block = queue_block(*account, wall)) return send_error(s, link, *block);
    }
    room->searching = true;
    QueueEntry entry{seat->id, *seat->account, {core::Mode::BattleRoyale}, s.now, s.now, room->code};
    s.queue.push_back(entry);
    log::info("sala {} procura partida ranqueada como equipe", room->code);
    send_room(s, *room);
    for (ServerLink* member : entry_links(s, entry)) send_status(s, *member, entry);
    match_queue(s);
}

void check_team_search(State& s, const std::string& code) {
    Room* room = find_room(s, code);
    if (room == nullptr || !room->searching) return;
    // The view's own searching flag is no reason to stop.
    const bool host_queued = std::any_of(s.queue.begin(), s.queue.end(), [&](const QueueEntry& e) {
        return e.team == code && e.seat == room->members[room->host].seat;
    });
    if (host_queued && protocol::room_quick_ready(room_view(s, *room, room->host))) return;
    log::info("sala {}: a busca em equipe parou", code);
    drop_team_search(s, *room);
}

namespace {

// A squad member back from its match on another server: its new seat takes
// the place of the one that waited in the squad's room.
void come_home(State& s, ServerLink& link, Seat& seat, const RankedTicket& back) {
    Room* kept = find_room(s, back.room);
    std::size_t index = kept ? kept->members.size() : 0;
    for (std::size_t i = 0; kept && i < kept->members.size(); ++i) {
        auto old = s.seats.find(kept->members[i].seat);
        if (old != s.seats.end() && old->second.away && old->second.account == back.account) index = i;
    }
    if (kept == nullptr || index == kept->members.size()) return send_error(s, link, ServerErrorKind::RoomNotFound);
    RoomMember& member = kept->members[index];
    s.seats.erase(member.seat);
    member.seat = seat.id;
    if (index != kept->host) member.ready = false;
    seat.room = kept->code;
    send_room_map_to(s, *kept, index);
    send_room(s, *kept);
}

// From a ranked room here to a squad's room on the server the member came
// from: out of the match's room, sent back there with a ticket of its way
// back.
void send_home(State& s, ServerLink& link, Seat& seat) {
    Room* ranked = find_room(s, seat.room);
    if (ranked == nullptr || !ranked->ranked) return;
    if (ranked->status != protocol::RoomStatus::Lobby) return send_error(s, link, ServerErrorKind::MatchInProgress);
    const HomeRoom home = *seat.home;
    seat.home.reset();
    const core::Mode mode = ranked->settings.mode;
    for (std::size_t i = 0; i < ranked->members.size(); ++i)
        if (ranked->members[i].seat == seat.id) {
            remove_member(s, *ranked, i);
            break;
        }
    seat.room.reset();
    const RankedTicket back{home.room, *seat.account, mode, s.now, false, std::nullopt, std::nullopt, true};
    send(s, link, sm::Redirect{mode, home.server, s.tickets->issue(back, s.now)});
}

}  // namespace

void back_to_room(State& s, ServerLink& link) {
    Seat* seat = seat_of(s, link);
    if (seat != nullptr && seat->home && seat->account) return send_home(s, link, *seat);
    if (seat == nullptr || !seat->kept_room || seat->room == seat->kept_room) return;
    Room* ranked = find_room(s, seat->room);
    if (ranked == nullptr || !ranked->ranked) return;
    if (ranked->status != protocol::RoomStatus::Lobby) return send_error(s, link, ServerErrorKind::MatchInProgress);
    Room* kept = find_room(s, seat->kept_room);
    const std::string back = *seat->kept_room;
    seat->kept_room.reset();
    const bool member = kept != nullptr && std::any_of(kept->members.begin(), kept->members.end(),
                                                       [&](const RoomMember& m) { return m.seat == seat->id; });
    if (!member) return send_error(s, link, ServerErrorKind::RoomNotFound);
    for (std::size_t i = 0; i < ranked->members.size(); ++i)
        if (ranked->members[i].seat == seat->id) {
            remove_member(s, *ranked, i);
            break;
        }
    seat->room = back;
    for (std::size_t i = 0; i < kept->members.size(); ++i) {
        if (kept->members[i].seat != seat->id) continue;
        if (i != kept->host) kept->members[i].ready = false;
        send_room_map_to(s, *kept, i);
    }
    send_room(s, *kept);
}

void leave_kept_room(State& s, Seat& seat) {
    if (!seat.kept_room) return;
    Room* kept = find_room(s, seat.kept_room);
    seat.kept_room.reset();
    if (kept == nullptr) return;
    for (std::size_t i = 0; i < kept->members.size(); ++i)
        if (kept->members[i].seat == seat.id) return remove_member(s, *kept, i);
}

void claim_ticket(State& s, ServerLink& link, const std::string& ticket) {
    Seat* seat = seat_of(s, link);
    if (seat == nullptr) return;
    // A squad member claims from its squad's room, which waits for it.
    if (seat->room && seat->room != seat->kept_room) return send_error(s, link, ServerErrorKind::AlreadyInRoom);
    // A ticket seats the account it was made for, once, while it is fresh.
    auto held = seat->account ? s.tickets->take(ticket, *seat->account, s.now) : std::nullopt;
    if (!held) return send_error(s, link, ServerErrorKind::TicketInvalid);
    if (held->back) return come_home(s, link, *seat, *held);
    auto room = s.rooms.find(held->room);
    if (room == s.rooms.end()) {
        // The room this server kept for the match, or one it has to spare.
        const auto hold = std::find_if(s.ranked_holds.begin(), s.ranked_holds.end(),
                                       [&](const RankedHold& h) { return h.code == held->room; });
        if (hold != s.ranked_holds.end()) {
            s.ranked_holds.erase(hold);
        } else if (auto refused = room_refusal(s, ranked_settings(s, held->mode, held->squads), nullptr, {})) {
            log::warn("sala ranqueada {} recusada: não há sala livre neste servidor", held->room);
            return send_error(s, link, *refused);
        }
        Room made;
        made.code = held->room;
        made.ranked = true;
        made.settings = ranked_settings(s, held->mode, held->squads);
        room = s.rooms.emplace(made.code, std::move(made)).first;
        s.ranked_starts.push_back(RankedStart{held->room, held->starts_at});
        log::info("sala ranqueada {} aberta", held->room);
    }
    if (!room->second.ranked || room->second.status != protocol::RoomStatus::Lobby ||
        room->second.members.size() >= kMaxMembers)
        return send_error(s, link, ServerErrorKind::TicketInvalid);
    std::erase_if(s.queue, [&](const QueueEntry& e) { return e.seat == seat->id; });
    RoomMember member;
    member.seat = seat->id;
    member.ready = true;
    member.team = held->team;
    room->second.members.push_back(member);
    seat->room = room->second.code;
    seat->home = held->home;
    send_room(s, room->second);
}

void tick_ranked(State& s) {
    // Who went away leaves the queue; a squad whose host went stops
    // searching.
    std::vector<std::string> squads_gone;
    std::erase_if(s.queue, [&](const QueueEntry& e) {
        if (link_of_seat(s, e.seat) != nullptr) return false;
        if (e.team) squads_gone.push_back(*e.team);
        return true;
    });
    for (const std::string& code : squads_gone)
        if (Room* room = find_room(s, code)) {
            drop_team_search(s, *room);
            send_room(s, *room);
        }
    for (QueueEntry& entry : s.queue) {
        if (s.now - entry.last_sent < 1.0) continue;
        entry.last_sent = s.now;
        for (ServerLink* link : entry_links(s, entry)) send_status(s, *link, entry);
    }
    match_queue(s);
    retry_unwritten(s);

    std::vector<RankedStart> due;
    std::erase_if(s.ranked_starts, [&](const RankedStart& r) {
        if (s.now < r.at) return false;
        due.push_back(r);
        return true;
    });
    for (const RankedStart& r : due) {
        auto it = s.rooms.find(r.code);
        if (it == s.rooms.end()) continue;
        Room& room = it->second;
        if (room.members.empty()) {
            log::info("sala ranqueada {} fechada: ninguém veio", r.code);
            s.rooms.erase(it);
            continue;
        }
        if (!begin_room_match(s, room)) log::warn("sala ranqueada {}: a partida não começou", r.code);
    }
}

}  // namespace kestrova::server::detail
