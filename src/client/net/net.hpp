#pragma once
// The program's one link to the game server. `Net` holds the worker of the
// current connection, the client messages that wait for a welcome, the
// connection's state and what the server last said of the player's room; the
// intake system of the plugin turns the worker's reports into `NetEvent`s in
// the frame they arrive, and every other module talks to the server only
// through `net_send`.
//
// Callers that fill the link's fields speak of the player's name, the server
// address and the background link: they are `name`, `server_url` and `quiet`
// here.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "client/records/disconnect.hpp"
#include "client/texts.hpp"
#include "core/game/map_id.hpp"
#include "core/maps/custom.hpp"
#include "engine/net/websocket.hpp"
#include "protocol/client_msg.hpp"
#include "protocol/room_records.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::net {

// The notice the player reads for a reason, in the language (Portuguese,
// English, anything else Spanish).
std::string disconnect_text(Lang lang, const DisconnectReason& reason);
std::string disconnect_text(std::uint8_t lang, const DisconnectReason& reason);

// ---- the connection -----------------------------------------------------------

// The custom map of the room, accepted: its text read, its id and its
// playable build's id equal to the key the server gave, and registered.
struct RoomMap {
    core::MapId key;
    std::string text;
    std::string name;
    std::optional<std::string> code;
    std::optional<std::string> author;
    core::MapKind kind = core::MapKind::Arena;
    friend bool operator==(const RoomMap&, const RoomMap&) = default;
};

inline constexpr std::uint8_t kNoCloseKind = 255;
inline constexpr std::uint8_t kNoMode = 255;

enum State : std::uint8_t { Idle = 0, Connecting = 1, Connected = 2, Resuming = 3 };

// Resource. Touched only on the main thread, by systems and commands.
struct Net {
    // Present while a worker serves this connection; dropping it tells the
    // worker to close and end.
    std::optional<engine::net::WsLink> link;
    std::uint8_t close_kind = kNoCloseKind;  // the server's last close notice on this link
    std::string server_url;
    std::string name;
    std::deque<protocol::ClientMsg> queue;  // waiting for a welcome, oldest first
    std::deque<std::uint32_t> rtts;         // the last round trips, ms, at most 8
    std::optional<protocol::RoomView> room;
    std::optional<RoomMap> room_map;
    std::optional<protocol::AccountRef> account;
    std::optional<protocol::QueueStatus> queue_status;
    std::optional<std::string> token;  // never logged
    // The last ranked outcome the server sent (message 11); a match
    // redirect clears it.
    std::optional<protocol::server_msg::RankedResult> rank_result;
    std::optional<std::uint32_t> ping;  // the smallest of `rtts`
    std::optional<DisconnectReason> last_error;
    double found_at = 0.0;
    std::uint8_t found_mode = kNoMode;
    double next_attempt = 0.0;
    double resume_started = 0.0;
    double next_resume = 0.0;
    double last_ping = 0.0;
    double now = 0.0;
    bool in_match = false;
    std::uint8_t slot = 0;
    bool quiet = false;     // opened in the background, for presence, not for a room
    bool replaced = false;  // the same player connected elsewhere: no background reconnection
    bool has_seat = false;
    std::array<std::uint8_t, 16> seat_id{};
    bool connected = false;  // the welcome arrived on the current link
    std::uint8_t state = Idle;
    // Links that ended under the player (the server gone, the network
    // lost), not dropped here: the next welcome after one is a reconnection.
    std::uint32_t losses = 0;

    // Made, moved and ended in net.cpp, once, not in every file that moves the record.
    Net();
    Net(Net&&) noexcept;
    Net& operator=(Net&&) noexcept;
    ~Net();
};

// Starts a worker for `server_url` in state `new_state` (Connecting or
// Resuming). On failure the link is absent and a warning logged; the caller
// decides the state.
void net_connect(Net& net, std::uint8_t new_state);
// Sends at once on a welcomed link; otherwise inputs and pings are dropped
// and anything else waits for the next welcome.
void net_send(Net& net, const protocol::ClientMsg& msg);
// Ends the connection and everything that belongs to it alone.
void net_drop_connection(Net& net);

struct NetEvent;
// Drops the connection after a loss and sets the next background attempt;
// the reason is recorded and reported unless a background link failed
// outside any room.
void net_schedule_reconnect(Net& net, const DisconnectReason& reason, std::vector<NetEvent>& events);

// The wait's spread after a loss, from the wall clock's fraction of a second
// (100 ns resolution): 0 to 3999 ms, none before 1970.
std::chrono::milliseconds reconnect_jitter(std::chrono::system_clock::time_point wall);

// ---- what the link reports, one message per event, in arrival order ----------

namespace event {
struct Connected {};
struct Resumed {};
struct Resuming {};
struct Room {
    protocol::RoomView room;
};
struct RoomLeft {};
struct MatchStarted {
    std::uint8_t slot = 0;
};
using Snapshot = protocol::server_msg::Snapshot;
using Frame = protocol::server_msg::Update;
using Delta = protocol::server_msg::Delta;
using CoopState = protocol::server_msg::Coop;
using CoopResult = protocol::server_msg::LevelResult;
struct MapReady {
    std::shared_ptr<const RoomMap> map;
};
struct Queue {
    std::optional<protocol::QueueStatus> status;
};
struct Redirected {};
struct BalancesChanged {};  // the record stays in `Net::rank_result`
struct JoinRoom {
    std::string code;
};
using Invite = protocol::server_msg::Invite;
struct Social {
    protocol::SocialPayload notice;
};
struct Emote {
    std::string key;
    std::uint8_t slot = 0;
};
struct Disconnected {
    DisconnectReason reason;
};
}  // namespace event

// Message. The variant's index is the event's kind.
struct NetEvent {
    std::variant<event::Connected, event::Resumed, event::Resuming, event::Room, event::RoomLeft,
                 event::MatchStarted, event::Snapshot, event::Frame, event::Delta, event::CoopState,
                 event::CoopResult, event::MapReady, event::Queue, event::Redirected, event::BalancesChanged,
                 event::JoinRoom, event::Invite, event::Social, event::Emote, event::Disconnected>
        event;
};

// The intake runs in PreUpdate inside `NetSet::Intake`; the online systems
// that read the frame's events order themselves after it.
enum class NetSet : std::uint8_t { Intake };

void plugin(engine::App& app);

}  // namespace kestrova::client::net
