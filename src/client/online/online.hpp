#pragma once
// An online match at this machine: the server plays the real match, this
// machine predicts its own miner ahead of the newest confirmed state and
// shows the others between two confirmed states. The module keeps the
// netcode state of the match under way, the notices about the other members
// (dropped, back, gone) and the room as it was last seen; it turns the
// server's events into the match on screen and sends the player's input,
// pause and spectated player back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/netcode.hpp"
#include "protocol/room_records.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::net {
struct NetEvent;
}

namespace kestrova::client::online {

// Resource: the netcode state of the online match under way; from the
// server's match start until the match ends.
struct OnlineSync {
    protocol::NetSync sync;
};

enum class NoticeKind : std::uint8_t {
    Dropped,   // a seated member's link went down (a bot plays for them)
    Returned,  // and came back
    Gone,      // a member seated before holds no seat now
};

struct OnlineNotice {
    NoticeKind kind = NoticeKind::Dropped;
    std::string name;
    float at = 0;  // the frame clock's seconds when it was made
    friend bool operator==(const OnlineNotice&, const OnlineNotice&) = default;
};

// Resource: the notices of the match under way, oldest first.
struct OnlineNotices {
    std::vector<OnlineNotice> list;
};

// Resource: the room as its last view showed it, to compare the next with.
struct LastRoom {
    std::optional<protocol::RoomView> room;
};

// Resource: what the online capture presses, filled by the plugin and
// replaced by the capture's test; an empty entry or an absent resource does
// nothing.
struct Hooks {
    // Carry out option `index` of the finished match's results.
    void (*post_match_action)(engine::World&, std::size_t index) = nullptr;
};

// Per player slot of a match of `slots` seats: the name (or looks) of the
// first member seated there; none for an empty seat or without a room.
std::vector<std::optional<std::string>> names_by_slot(const std::optional<protocol::RoomView>& room,
                                                      std::size_t slots);
std::vector<std::optional<protocol::Looks>> looks_by_slot(const std::optional<protocol::RoomView>& room,
                                                          std::size_t slots);

// Whether the match on screen must be built (again) from the confirmed
// states: no online match shown yet, or a co-op level shown over while the
// newest confirmed state has gone on.
bool needs_match_view(const engine::World& world);
// The online match on screen from the newest confirmed state; announced as
// a match start (a restart with a fade when already in the game).
void enter_online_match(engine::World& world);
// The player leaves the match and its room: back to the menu.
void leave_online_match(engine::World& world);

// One server event as the match side of the client takes it.
void apply_net_event(engine::World& world, const net::NetEvent& event);

// The systems, for the plugin and the benchmarks.
void forward_net_events(engine::World& world);
void online_display_system(engine::World& world);
void online_input_system(engine::World& world);
void send_spectate_target(engine::World& world);
void end_online_match(engine::World& world);
bool online_match_running(const engine::World& world);

void plugin(engine::App& app);

}  // namespace kestrova::client::online
