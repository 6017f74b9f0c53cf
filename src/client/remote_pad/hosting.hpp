#pragma once
// Hosting pads: starting a room from the menus, the relay and pad addresses,
// and the frame's handling of what the relay sends (seats, input, events,
// keep-alive and the recovery of a lost link).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "client/remote_pad/remote_pad.hpp"

namespace kestrova::client::session {
struct LocalSetup;
}

namespace kestrova::client::remote_pad {

// How a link is started; tests hand in one whose channel ends they hold.
using PadConnect = std::function<Result<PadLink, std::string>(std::string_view url)>;
PadConnect default_pad_connect();

// The relay's address for a server address as the settings hold it:
// "wss" for https and wss, else "ws"; the authority; "/ws/pad".
std::string pad_relay_url(std::string_view server);

// Whether a host names this machine: "::1", "127.0.0.1", "localhost" in any case.
bool is_this_machine(std::string_view host);

// The address a phone opens: the server's web base (the public address, or
// this machine's network address, in place of a server on this machine),
// "/c/" and the code ("/c" for none).
std::string pad_address(std::string_view server, std::string_view code, const std::optional<std::string>& public_url,
                        const std::optional<std::string>& lan);

// The targets a network address is probed towards: absent switch, the
// three public ones; empty, none; else host:port pieces split at commas.
std::vector<std::string> pad_probe_targets(const std::optional<std::string>& switch_value);
// The first local IPv4 address (not 0.0.0.0, not 127.x) of a UDP socket
// connected towards a target; nothing is sent.
std::optional<std::string> lan_ipv4(const std::vector<std::string>& targets);

// Opens the pairing at once and (re)opens the room asynchronously; the same
// address on a live link only tells the relay to take pads again.
void start_pad_hosting(RemotePads& pads, std::string_view server, const PadConnect& connect = default_pad_connect());

// Stops admitting new pads and closes the modal; the room and its seats stay.
void close_pairing(RemotePads& pads);

// Where the frame's hosting reads the match set-up: raised by a pad that
// takes a seat, unless a room online holds the player.
struct HostContext {
    double now = 0;
    session::LocalSetup* setup = nullptr;
    bool in_online_room = false;
    PadConnect connect;
    // Read once, with the first "hosted".
    std::function<std::optional<std::string>()> public_url;
    std::function<std::optional<std::string>()> probe;
};

// One frame of hosting: clears the seats' per-frame values, takes the
// link's events and runs the keep-alive and reconnection timers.
void host_frame(RemotePads& pads, const HostContext& context);

}  // namespace kestrova::client::remote_pad
