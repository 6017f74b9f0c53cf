#pragma once
// The server's state under its lock, and the operations on it that the
// link, room and fault files share. Plain records and free functions: the
// GameServer only takes the lock, sets the clock and calls in. A playing
// room's step runs outside that lock, under its match's own (LiveMatch).

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/guess_budget.hpp"
#include "peer/server.hpp"
#include "protocol/client_msg.hpp"
#include "protocol/server_msg.hpp"
#include "server/accounts.hpp"
#include "server/game_server.hpp"
#include "server/match.hpp"

namespace kestrova::server::detail {

struct FaultState {
    FaultKnobs knobs;
    std::uint64_t rng = 0;
    std::uint64_t offered = 0;  // state messages since the knobs were set
    std::optional<std::string> held;  // the first of a pair to swap
    bool bad_frame_fired = false;
    bool oversized_fired = false;
    bool silent_fired = false;
    bool close_fired = false;
};

// One per websocket, from its opening to its end.
struct ServerLink {
    LinkId id = 0;
    peer::WsPeerPtr peer;
    bool live = true;      // false once ended here or seen closed
    bool welcomed = false;
    bool silent = false;   // the silent knob fired: nothing goes out any more
    double last_heard = 0.0;
    std::optional<SeatId> seat;
    FaultState faults;
    std::string address;  // where it comes from, as the serving layer counts addresses
    // Room codes are guessable: this link's wrong guesses, and the join by
    // code it waits to have answered (one at a time), in its turn.
    peer::GuessBudget guesses;
    std::optional<std::string> held_join;
    std::uint64_t held_turn = 0;
};

struct Seat {
    SeatId id{};
    std::optional<LinkId> link;  // none while its link is down
    std::optional<std::int64_t> account;
    std::optional<std::string> name;  // only a name the nickname rule took
    std::optional<std::string> room;  // the code of its room
    // The squad room it went from to a ranked match as one team, kept for
    // its way back.
    std::optional<std::string> kept_room;
    // Sent to another server for that match: the seat waits for it longer
    // than for a dropped link, until it comes back.
    bool away = false;
    // Here from another server for a ranked match: its squad's room there.
    std::optional<HomeRoom> home;
    double dropped_at = 0.0;
};

// A signed-in player waiting for a ranked match.
struct QueueEntry {
    SeatId seat{};
    std::int64_t account = 0;
    std::vector<core::Mode> modes;  // ascending
    double since = 0.0;
    double last_sent = 0.0;  // its last Queue
    // A squad room's code: its host queued its members as one team.
    std::optional<std::string> team;
};

// A ranked room plays at `at` with whoever claimed a seat.
struct RankedStart {
    std::string code;
    double at = 0.0;
};

// The room a ranked match made here will open with its first claim, kept
// against the room limit until then.
struct RankedHold {
    std::string code;
    std::size_t weight = 0;
    double until = 0.0;
};

// A pause or a resume a member asked for, taken in before the next step.
struct MatchCommand {
    bool pause = false;
    std::uint8_t slot = 0;
};

// A room's match with what steps it. The server's lock guards it all but
// what a step writes: the match's game, newest state and events, and what
// each seat's stream made of them, which `lock` guards while one of the
// clock's threads steps it without the server's lock. Handlers meanwhile
// leave what they change of the match (inputs, asks for a whole state,
// pauses) where the next step takes it in.
struct LiveMatch {
    std::string code;  // its room's
    core::Mode mode = core::Mode::Classic;
    std::size_t players = 0;  // people and bots
    RoomMatch match;
    std::mutex lock;
    std::vector<MatchCommand> commands;  // in the order they came
    // The step under way, from its start to its end.
    std::uint16_t round = 0;  // before it
    bool last = false;        // it ended the match
    StepMessages messages;
    // Steps the clock gave it and it has not taken yet.
    std::uint32_t owed = 0;
    bool queued = false;  // waiting for one of the clock's threads, or with one
    bool gone = false;    // its room closed, or a new match took its place
    // Seconds a step takes while its miners play (a countdown's are
    // cheaper), smoothed, and over how many steps.
    double cost = 0.0;
    std::uint32_t costed = 0;
};
// Whether its steps have been timed long enough to say what they cost.
inline bool measured(const LiveMatch& live) { return live.costed >= 30; }
using LivePtr = std::shared_ptr<LiveMatch>;

struct State {
    explicit State(const GameServerOptions& options)
        : options(options), tickets(options.tickets ? options.tickets : std::make_shared<TicketStore>()) {}
    const GameServerOptions& options;
    double now = 0.0;  // seconds on the server's clock
    std::map<LinkId, ServerLink> links;
    std::map<const peer::WsPeer*, LinkId> by_peer;
    std::map<SeatId, Seat> seats;
    std::map<std::string, Room> rooms;
    // By room code: the match a room plays, or the last one it played
    // until its next start (its final state, and the seats its emotes
    // come from).
    std::map<std::string, LivePtr> matches;
    LinkId next_link = 1;
    // By address: wrong room codes from all its links.
    std::map<std::string, peer::GuessBudget> address_guesses;
    std::uint64_t held_turns = 0;
    std::uint64_t sessions = 0;
    bool steps_lost = false;  // the match clock fell behind once
    // The match clock cannot keep up: no new room opens, no match starts.
    bool overloaded = false;
    // Threads the rooms step on; none on a manual clock, whose steps are
    // taken by hand.
    std::size_t step_threads = 0;
    bool clock_full = false;  // the last room or match asked for was refused for the clock's sake
    std::vector<QueueEntry> queue;  // in queue order
    std::vector<RankedStart> ranked_starts;
    std::vector<RankedHold> ranked_holds;
    bool ranked_waiting = false;  // queued groups wait for a room
    // By account: when it abandoned ranked matches (Unix seconds), the last
    // day's.
    std::map<std::int64_t, std::vector<std::int64_t>> abandons;
    std::shared_ptr<TicketStore> tickets;
    // Ranked figures the accounts store failed to take, tried again from
    // `ranked_retry_at`.
    std::vector<RankedRecord> ranked_unwritten;
    double ranked_retry_at = 0.0;
    // This server's own address, for the way back of a squad sent elsewhere.
    std::string own_url;
};

// ---- links (links.cpp) ----

void link_opened(State& s, const peer::WsPeerPtr& peer);
void link_heard(State& s, const peer::WsPeer* peer, const std::string& payload, bool binary);
void link_closed(State& s, const peer::WsPeer* peer);
// Idle links and seats that waited too long.
void tick(State& s);
// The server itself kept every link's messages waiting this long (its clock
// woke that late): no link's silence over that time counts against it.
void excuse_lateness(State& s, double secs);
// Forgets the links that ended.
void reap(State& s);

ServerLink* find_link(State& s, LinkId id);
Seat* seat_of(State& s, const ServerLink& link);
// Ends a link from this side: a `Closing` with the reason first when one is
// given, then a close frame with `code`; or a cut with neither. Its seat
// waits for it when it sits in a room.
void end_link(State& s, ServerLink& link, std::optional<protocol::CloseReason> notice, std::uint16_t code = 1000);
void cut_link(State& s, ServerLink& link);
// Cuts it at once, dropping what still waits to leave.
void cut_link_now(State& s, ServerLink& link);
// Closes it at once, dropping what still waits to leave: `last` and a close
// frame go first. Its seat waits for it, as after any drop.
void close_link_now(State& s, ServerLink& link, std::uint16_t code, std::string reason, std::string last);

// ---- messages (dispatch.cpp) ----

// Whether every text of the message keeps within the bound.
bool texts_within_bounds(const protocol::ClientMsg& msg);
// A welcomed link's message.
void dispatch(State& s, ServerLink& link, protocol::ClientMsg&& msg);

// ---- rooms (rooms.cpp) ----

// Why a room of these settings may not open (or take them, `instead` of
// what it has now): the room limit, by weight, with the ranked rooms about to
// open; or a match clock that could not keep up with it too.
std::optional<protocol::ServerErrorKind> room_refusal(State& s, const protocol::RoomSettings& settings,
                                                      const Room* instead, const std::string& address);
// Whether the match clock keeps up with one more match of these settings:
// the rooms' steps as they have cost, and the new one's as its like's.
bool clock_takes(State& s, const protocol::RoomSettings& settings);
void create_room(State& s, ServerLink& link, protocol::RoomSettings settings);
void join_room(State& s, ServerLink& link, const std::string& code);
// The joins held back for their links' or addresses' wrong guesses, answered
// in their turn once both may guess again.
void answer_held_joins(State& s);
void leave_room(State& s, ServerLink& link);
void set_ready(State& s, ServerLink& link, bool ready);
void update_settings(State& s, ServerLink& link, protocol::RoomSettings settings);
void set_name(State& s, ServerLink& link, const std::string& name);
void set_team(State& s, ServerLink& link, std::uint8_t team);
void start_match(State& s, ServerLink& link);
// A member goes, as when it leaves: the host passes on, an empty room closes.
void remove_member(State& s, Room& room, std::size_t index);
// Each connected member gets the whole room with its own `you`.
void send_room(State& s, const Room& room);
protocol::RoomView room_view(State& s, const Room& room, std::size_t you);

// ---- the ranked queue (ranked.cpp) ----

void search_ranked(State& s, ServerLink& link, const std::vector<core::Mode>& modes);
void stop_search(State& s, ServerLink& link);
void claim_ticket(State& s, ServerLink& link, const std::string& ticket);
// Queue reports once a second, matches made, ranked rooms started.
void tick_ranked(State& s);
// A squad room queues as one battle-royale team, and after the match its
// members go back to it.
void search_as_team(State& s, ServerLink& link);
void back_to_room(State& s, ServerLink& link);
// The room changed: a team search it no longer qualifies for stops.
void check_team_search(State& s, const std::string& code);
// A member that leaves its ranked match leaves its kept squad room too.
void leave_kept_room(State& s, Seat& seat);
// A ranked room's match ended: each member's outcome, sent and kept.
void ranked_match_over(State& s, const Room& room, const RoomMatch& m);

// ---- room maps (room_maps.cpp) ----

// The host's player-made map, or a community level by its code, becomes the
// room's map: every member is sent it, then the room.
void upload_map(State& s, ServerLink& link, std::string body);
void room_level(State& s, ServerLink& link, const std::string& code);
// The room's map to a member about to see a room that names it.
void send_room_map_to(State& s, const Room& room, std::size_t index);

// ---- matches (matches.cpp) ----

// The room's match begins: its checks have passed. False when a member's
// slot falls outside the match its settings make.
bool begin_room_match(State& s, Room& room);
// Campaign matches come with the co-operative campaign; tests start one on
// a stage of the carried campaign.
bool begin_stage_match(State& s, Room& room, std::string_view stage);
// A playing room's step in three parts. Under the server's lock, what the
// step takes in: each seat's link, inputs, pauses and asks; false when the
// match has ended or its room is gone.
bool begin_step(State& s, LiveMatch& live);
// Under the match's own lock alone: the step and every link's message of it.
void take_step(LiveMatch& live);
// Under the server's lock again: the messages sent, and a match that ended
// taken back to its lobby.
void end_step(State& s, LiveMatch& live);
// One step of every room that plays, all three parts under the server's lock.
void step_matches(State& s);
// Whether a match plays.
bool playing(const LiveMatch& live);
// The room closed: its match, running or over, goes with it.
void drop_room_match(State& s, const std::string& code);
void take_input(State& s, ServerLink& link, const protocol::client_msg::Input& input);
void pause_match(State& s, ServerLink& link);
void resume_match(State& s, ServerLink& link);
void watch_slot(State& s, ServerLink& link, std::uint8_t slot);
void request_state(State& s, ServerLink& link);
void relay_emote(State& s, ServerLink& link, const std::string& key);

// ---- campaign rooms (campaign_rooms.cpp) ----

// A campaign room's shared run from the host's upload; none when the run is
// missing or stands on a node this server's campaign lacks.
std::optional<CoopRun> shared_run_from(const protocol::RoomSettings& settings);
// The room's shared state to every member, or to one.
void send_coop(State& s, const Room& room);
void send_coop_to(State& s, const Room& room, std::size_t index);
void coop_select(State& s, ServerLink& link, const std::string& node);
void coop_play(State& s, ServerLink& link, const std::string& node);
void coop_bots(State& s, ServerLink& link, std::uint8_t bots);
void coop_answer(State& s, ServerLink& link, std::uint32_t serial, std::uint8_t choice);
// The room's level ended: the run completes the stage, every member hears
// the result.
void coop_level_over(State& s, Room& room, const core::Game& game);
// A level of the shared run with the room's people and `bots` bots.
bool begin_node_match(State& s, Room& room, const core::CampaignRun& run, std::string_view node, std::uint8_t bots);

// ---- invitations (invites.cpp) ----

// The member's room, to a friend's every link: refused when signed out, out
// of a room, not friends, or with the friend nowhere connected.
void invite_friend(State& s, ServerLink& link, std::int64_t friend_account);
// The message to every welcomed link the account holds (each of its
// programs); false when it holds none.
bool tell_account(State& s, std::int64_t account, const protocol::ServerMsg& msg);

// ---- sending (outbox.cpp) ----

// Through the link's knobs; nothing on a link that ended. The whole
// message variant is made in one file only: its destructor reaches every
// match event's, which is a long compile wherever it is instantiated.
void send(State& s, ServerLink& link, const protocol::ServerMsg& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Welcome& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Room& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Left& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Pong& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Closing& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::MatchStart& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Emote& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Invite& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Coop& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::LevelResult& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::MapData& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Queue& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Redirect& msg);
void send(State& s, ServerLink& link, const protocol::server_msg::Outcome& msg);
// A state message's bytes through the link's knobs. True when the client
// takes it next, onto the state it holds now; false when the knobs lose it,
// spoil it or hold it back behind the next one, or the link sends nothing.
bool send_state(State& s, ServerLink& link, std::string bytes);
// A state message the reorder knob holds back goes now: nothing follows it.
void flush_held(State& s, ServerLink& link);
void send_error(State& s, ServerLink& link, protocol::ServerError error);
void send_error(State& s, ServerLink& link, protocol::ServerErrorKind kind);
void set_faults(State& s, ServerLink& link, const FaultKnobs& knobs);
// The one-off knobs whose time has come.
void fire_one_offs(State& s, ServerLink& link);

// ---- secrets (tokens.cpp) ----

void random_bytes(std::uint8_t* out, std::size_t n);

}  // namespace kestrova::server::detail
