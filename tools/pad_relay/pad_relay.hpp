#pragma once
// Our own pad relay: the far end of the game's pad links. A game hosts a
// room and gets a four-letter code; phones (or other copies of the game)
// join the room by that code as its pads, seats 0 to 3; the relay hands
// each pad's input and events to the host with the pad's seat, the host's
// screen state and cues to its pads, and tells each side when the other
// comes and goes. It speaks the messages of protocol/pad_messages.hpp on
// the websocket path "/ws/pad" of a loopback peer: its own program's
// (./pad-relay.sh) or the game server's, which mounts it beside the game.
//
// Tokens let a host reopen its room and a pad take its seat back on a new
// link; they are never logged. One lock guards the whole state; a clock of
// its own visits the time-outs and graces, or, for tests, a manual clock
// moved by advance().

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::peer {
class Server;
}

namespace kestrova::pad_relay {

struct PadRelayOptions {
    // A link that sends nothing for this long is taken for lost (hosts ping
    // every 3 s, pads every 2 s).
    std::chrono::milliseconds read_timeout{5000};
    // A longer text ends its link.
    std::size_t max_message = 65536;
    std::size_t max_rooms = 64;
    // Links open at once: every room's host and four pads, with room to
    // spare for links that have not said who they are yet (which the read
    // time-out ends).
    std::size_t max_links = 512;
    // How long a silent pad's seat waits for it, and a lost host's room.
    double seat_grace_secs = 30.0;
    double room_grace_secs = 30.0;
    // A test's clock, moved only by advance(); otherwise the steady clock.
    bool manual_clock = false;
};

// A room as a test sees it.
struct RelayRoom {
    std::string code;
    bool host_online = false;
    bool accepting = true;
    std::array<bool, 4> seated{};    // a pad sits in the seat
    std::array<bool, 4> reserved{};  // held for a pad gone silent
};

class PadRelay {
public:
    explicit PadRelay(PadRelayOptions options = {});
    ~PadRelay();
    PadRelay(const PadRelay&) = delete;
    PadRelay& operator=(const PadRelay&) = delete;

    // Moves the manual clock on and runs what falls due.
    void advance(double seconds);
    std::vector<RelayRoom> rooms() const;
    // Links open now, each counted until its end is seen.
    std::size_t link_count() const;

    struct Impl;

private:
    friend void mount_pad_relay(peer::Server& server, PadRelay& relay);
    std::shared_ptr<Impl> impl_;
};

// Installs the relay at "/ws/pad" of the server. The relay lets go of its
// links when it goes, which must be while the server still runs: make the
// relay after the server, so that it goes first. Handlers that still run
// after it find nothing to do.
void mount_pad_relay(peer::Server& server, PadRelay& relay);

}  // namespace kestrova::pad_relay
