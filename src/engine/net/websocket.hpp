#pragma once
// A websocket worker: one thread owning one ws or wss connection, talking to
// the main thread through two channels. The main thread puts whole messages
// on `outgoing` and takes `WsEvent`s from `events` once a frame, without ever
// blocking; dropping the link (both ends) makes the worker close and end.
//
// Events: `Opened` once when the handshake succeeded, then one `Message` per
// message of the carried kind, in arrival order, then `Closed` exactly once
// as the last event, whatever ended the connection (also when it never
// opened). Messages of the other kind, pings and pongs produce no event.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.hpp"
#include "engine/net/channel.hpp"

namespace kestrova::engine::net {

enum class WsCarry : std::uint8_t { Binary, Text };

struct WsOptions {
    std::string thread_name = "kestrova-ws";
    std::size_t stack_size = 0;  // 0: the system's default
    WsCarry carry = WsCarry::Binary;
    // A larger message (and so any larger frame) fails the connection.
    std::size_t max_message = 262144;
    std::size_t write_buffer = 131072;
    // Per resolved address.
    std::chrono::milliseconds connect_timeout{5000};
    // For the TLS and websocket handshakes.
    std::chrono::milliseconds open_timeout{5000};
    // Once open, a link on which nothing arrives for this long has failed
    // (a peer gone silent or a path that drops everything); any frame that
    // arrives counts: a ping, a pong, a part of a message. None: an open
    // link waits for its peer without end (the peer's own pings, or the
    // socket's end, tell when it is gone).
    std::optional<std::chrono::milliseconds> read_timeout{std::chrono::milliseconds(5000)};
    // PEM file of authorities trusted beside the system's (loopback peers).
    std::string extra_ca_file;
    // An ending with an error logs "<end_log>: <error>" at information level.
    std::string end_log = "conexão encerrada";
};

struct WsOpened {};
struct WsMessage {
    std::string payload;  // bytes or UTF-8 text, as carried
};
struct WsClosed {
    // Why it ended; none for an orderly end (a close frame from either side,
    // or the main thread letting go).
    std::optional<std::string> error;
};
using WsEvent = std::variant<WsOpened, WsMessage, WsClosed>;

struct WsLink {
    Sender<std::string> outgoing;
    Receiver<WsEvent> events;
    // Whether a message on this link may carry an account secret: over wss,
    // or to this machine (secret_may_travel_to). A client leaves the token
    // out of what it sends when not.
    bool secrets_allowed = false;
};

// Parses the address and starts the worker. Fails, without starting anything,
// when the address does not parse or no thread starts.
Result<WsLink, std::string> ws_connect(std::string_view url, WsOptions options);

}  // namespace kestrova::engine::net
