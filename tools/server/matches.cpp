// Rooms' matches: the start from a room's members and settings, the steps of
// every room that plays with what each member's link is sent, the members'
// match messages, and the end that takes the room back to its lobby.

#include <algorithm>
#include <string>

#include "base/log.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/game/match_phases.hpp"
#include "protocol/cosmetics.hpp"
#include "protocol/hash.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

namespace sm = protocol::server_msg;
using protocol::ServerErrorKind;

// How often a match's last state is offered again to a link whose knobs
// lost it: no later state would mend what that link holds.
constexpr int kLastStateTries = 8;
// An emote's key is a catalogue key; nothing longer is looked up.
constexpr std::size_t kMaxEmoteKey = 64;

// The link that plays a seat now: its member's, while the member is in the
// room and its link is up.
std::optional<std::uint64_t> playing_link(State& s, const Room& room, const MatchSeat& seat) {
    auto it = s.seats.find(seat.seat);
    if (it == s.seats.end() || it->second.room != room.code || !it->second.link) return std::nullopt;
    const ServerLink* link = find_link(s, *it->second.link);
    if (link == nullptr || !link->live || !link->welcomed) return std::nullopt;
    return link->id;
}

// Each seat's link as it is now; a link new to the match hears its slot
// before any state.
void update_links(State& s, const Room& room, RoomMatch& m) {
    for (MatchSeat& seat : m.seats) {
        const auto link = playing_link(s, room, seat);
        if (!set_seat_link(m, seat, link) || !link) continue;
        if (ServerLink* l = find_link(s, *link)) send(s, *l, sm::MatchStart{seat.slot, std::nullopt});
    }
}

void send_messages(State& s, RoomMatch& m, const StepMessages& msgs, int tries) {
    for (const Outgoing& o : msgs.out) {
        for (int t = 0; t < tries; ++t) {
            ServerLink* link = find_link(s, *m.seats[o.seat].link);
            if (link == nullptr || !link->live) break;
            if (send_state(s, *link, msgs.messages[o.message])) {
                delivered(m, o);
                break;
            }
        }
    }
}

void finish_match(State& s, Room& room, RoomMatch& m) {
    m.over = true;
    for (const MatchSeat& seat : m.seats)
        if (ServerLink* link = seat.link ? find_link(s, *seat.link) : nullptr) flush_held(s, *link);
    room.status = protocol::RoomStatus::Lobby;
    for (std::size_t i = 0; i < room.members.size(); ++i) {
        RoomMember& member = room.members[i];
        member.slot.reset();
        member.watch.reset();
        if (i != room.host) member.ready = false;
    }
    log::info("partida encerrada na sala {}: passo {}, estado {:08x}", room.code, m.now->game.total_steps,
              protocol::fnv1a_32(m.now->bytes));
    send_room(s, room);
    if (room.coop) coop_level_over(s, room, m.now->game);
    if (room.ranked) ranked_match_over(s, room, m);
}

Room* room_of(State& s, const LiveMatch& live) {
    auto it = s.rooms.find(live.code);
    return it == s.rooms.end() ? nullptr : &it->second;
}

void start(State& s, Room& room, core::Game game, std::uint64_t seed, const std::vector<std::uint8_t>& slots,
           bool piloted = false) {
    std::vector<SeatId> members;
    for (const RoomMember& member : room.members) members.push_back(member.seat);
    const std::string_view mode = core::mode_name(game.mode);
    const std::size_t players = game.players.size();
    LivePtr& live = s.matches[room.code];
    // The last match's steps are done (it ended under this lock); a thread
    // that still holds it lets it go.
    if (live) live->gone = true;
    live = std::make_shared<LiveMatch>();
    live->code = room.code;
    live->mode = game.mode;
    live->players = players;
    RoomMatch& m = live->match = begin_match(std::move(game), seed, members, slots);
    m.piloted = piloted;
    room.status = protocol::RoomStatus::Playing;
    for (std::size_t i = 0; i < room.members.size(); ++i) {
        room.members[i].slot = slots[i];
        room.members[i].watch.reset();
    }
    log::info("partida começou na sala {}: {}, {} jogadores, {} pessoas, semente {}", room.code, mode, players,
              members.size(), seed);
    send_room(s, room);
    update_links(s, room, m);
    send_messages(s, m, build_messages(m, true, false), 1);
}

std::uint64_t new_seed() {
    std::uint64_t seed = 0;
    random_bytes(reinterpret_cast<std::uint8_t*>(&seed), sizeof seed);
    return seed;
}

// The match a member's message is about, with the member's place in it.
// While a step may run, what the message changes of the match goes where the
// next step takes it in.
struct InMatch {
    Room* room = nullptr;
    LiveMatch* live = nullptr;
    MatchSeat* seat = nullptr;  // none for a member who joined after it
    std::size_t member = 0;
};
std::optional<InMatch> in_match(State& s, const ServerLink& link, bool running) {
    const Seat* seat = seat_of(s, link);
    if (seat == nullptr || !seat->room) return std::nullopt;
    auto room = s.rooms.find(*seat->room);
    auto match = s.matches.find(*seat->room);
    if (room == s.rooms.end() || match == s.matches.end() || (running && match->second->match.over))
        return std::nullopt;
    InMatch at{&room->second, match->second.get()};
    for (MatchSeat& ms : match->second->match.seats)
        if (ms.seat == seat->id) at.seat = &ms;
    const auto& members = room->second.members;
    at.member = std::size_t(std::find_if(members.begin(), members.end(),
                                         [&](const RoomMember& m) { return m.seat == seat->id; }) -
                            members.begin());
    return at;
}

// The seat the link plays now; none for a link the match has not taken up
// yet (it hears its slot at the next step).
MatchSeat* played_by(const std::optional<InMatch>& at, const ServerLink& link) {
    if (!at || at->seat == nullptr || at->seat->link != link.id) return nullptr;
    return at->seat;
}

bool is_emote(std::string_view key) {
    const protocol::Cosmetic* c = protocol::find_cosmetic(key);
    return c != nullptr && c->slot == protocol::CosmeticSlot::Emote;
}

}  // namespace

bool begin_room_match(State& s, Room& room) {
    std::vector<std::optional<std::uint8_t>> teams;
    for (const RoomMember& member : room.members) teams.push_back(member.team);
    const MatchPlan plan = plan_match(room.settings, teams);
    const std::uint64_t seed = new_seed();
    auto game = seated_match(plan, seed);
    if (!game) return false;
    start(s, room, std::move(*game), seed, plan.slots);
    return true;
}

bool begin_stage_match(State& s, Room& room, std::string_view stage) {
    const auto people = std::uint8_t(std::min<std::size_t>(room.members.size(), 4));
    const std::uint8_t bots = room.settings.bots ? std::uint8_t(4 - people) : 0;
    const core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, people);
    const std::uint64_t seed = new_seed();
    auto game = core::stage_match(run, stage, people, bots, seed);
    std::vector<std::uint8_t> slots;
    for (std::size_t i = 0; i < room.members.size(); ++i) slots.push_back(std::uint8_t(i));
    if (!game || !seat_people(*game, slots)) return false;
    start(s, room, std::move(*game), seed, slots);
    return true;
}

bool begin_node_match(State& s, Room& room, const core::CampaignRun& run, std::string_view node, std::uint8_t bots) {
    const auto people = std::uint8_t(std::clamp<std::size_t>(room.members.size(), 1, 4));
    const std::uint64_t seed = new_seed();
    auto game = core::node_match(run, node, people, std::uint8_t(std::min<int>(bots, 4 - people)), seed);
    std::vector<std::uint8_t> slots;
    for (std::size_t i = 0; i < room.members.size(); ++i) slots.push_back(std::uint8_t(i));
    if (!game || !seat_people(*game, slots)) return false;
    if (s.options.campaign_pilot) core::enable_pilot(*game);
    start(s, room, std::move(*game), seed, slots, s.options.campaign_pilot);
    return true;
}

bool playing(const LiveMatch& live) { return !live.gone && !live.match.over; }

bool begin_step(State& s, LiveMatch& live) {
    Room* room = room_of(s, live);
    if (!playing(live) || room == nullptr) return false;
    RoomMatch& m = live.match;
    update_links(s, *room, m);
    put_inputs(m);
    for (MatchSeat& seat : m.seats) {
        if (seat.asked) seat.want_whole = true;
        seat.asked = false;
    }
    for (const MatchCommand& c : live.commands) {
        if (c.pause) core::pause(m.game, c.slot);
        else core::resume(m.game);
    }
    live.commands.clear();
    live.round = m.game.round;
    return true;
}

void take_step(LiveMatch& live) {
    RoomMatch& m = live.match;
    step_game(m);
    m.now = sent_state(m.game);
    live.last = m.game.phase.kind == core::PhaseKind::MatchOver;
    live.messages = build_messages(m, wants_every_whole(m, live.round), live.last);
}

void end_step(State& s, LiveMatch& live) {
    Room* room = room_of(s, live);
    if (live.gone || room == nullptr) return;
    send_messages(s, live.match, live.messages, live.last ? kLastStateTries : 1);
    if (live.last) finish_match(s, *room, live.match);
}

void step_matches(State& s) {
    std::vector<LivePtr> playing_now;
    for (const auto& [code, live] : s.matches)
        if (playing(*live)) playing_now.push_back(live);
    for (const LivePtr& live : playing_now) {
        if (!begin_step(s, *live)) continue;
        std::lock_guard lock(live->lock);
        take_step(*live);
        end_step(s, *live);
    }
}

void drop_room_match(State& s, const std::string& code) {
    auto it = s.matches.find(code);
    if (it == s.matches.end()) return;
    if (!it->second->match.over) log::info("partida encerrada na sala {}: a sala ficou vazia", code);
    it->second->gone = true;
    s.matches.erase(it);
}

void take_input(State& s, ServerLink& link, const protocol::client_msg::Input& input) {
    MatchSeat* seat = played_by(in_match(s, link, true), link);
    if (seat == nullptr || input.seq <= seat->last_seq) return;
    seat->last_seq = input.seq;
    seat->input = input.bits;
}

void pause_match(State& s, ServerLink& link) {
    const auto at = in_match(s, link, true);
    if (!at || at->seat == nullptr) return;
    if (at->room->ranked || at->live->mode == core::Mode::BattleRoyale)
        return send_error(s, link, ServerErrorKind::PauseNotAllowed);
    at->live->commands.push_back({true, at->seat->slot});
}

void resume_match(State& s, ServerLink& link) {
    if (const auto at = in_match(s, link, true)) at->live->commands.push_back({false, 0});
}

void watch_slot(State& s, ServerLink& link, std::uint8_t slot) {
    const auto at = in_match(s, link, true);
    if (!at || at->member >= at->room->members.size() || slot >= at->live->players) return;
    at->room->members[at->member].watch = slot;
}

void request_state(State& s, ServerLink& link) {
    if (MatchSeat* seat = played_by(in_match(s, link, true), link)) seat->asked = true;
}

void relay_emote(State& s, ServerLink& link, const std::string& key) {
    if (key.size() > kMaxEmoteKey || !is_emote(key)) return;
    const auto at = in_match(s, link, false);
    if (!at || at->seat == nullptr) return;
    const sm::Emote emote{at->seat->slot, key};
    for (const RoomMember& member : at->room->members) {
        auto it = s.seats.find(member.seat);
        if (it == s.seats.end() || !it->second.link) continue;
        if (ServerLink* to = find_link(s, *it->second.link)) send(s, *to, emote);
    }
}

}  // namespace kestrova::server::detail
