#pragma once
// The pad relay link: one websocket of text frames per pad role (this game
// hosting pads, or this device as the pad of another game), owned by a
// worker thread named "kestrova-pad". The main thread holds the link's two
// channel ends, queues texts and drains events once a frame, never
// blocking; dropping the link makes the worker send a close frame and end.
//
// Events: `engine::net::WsOpened` once the handshake succeeded, one
// `WsMessage` per text frame, then `WsClosed` exactly once, last, also when
// the link never opened. Binary frames, pings and pongs give none. A link
// that ends on a fault logs "pad ws encerrado: <why>".

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "engine/net/websocket.hpp"

namespace kestrova::client::remote_pad {

using PadLink = engine::net::WsLink;
using PadLinkEvent = engine::net::WsEvent;

// The worker's settings: text frames of at most 64 KiB, five seconds per
// address and for the handshakes, no read time-out once open (the relay's
// silence is the host's and the pad's own business: their pings), TLS
// checked against the system's authorities and `ca_file`'s.
engine::net::WsOptions pad_link_options(std::string ca_file);

// Starts a link to the relay at `url` ("ws://…/ws/pad" or "wss://…"), with
// the authority file that KESTROVA_CA_FILE names. Fails, starting nothing,
// when the address does not parse or no thread starts.
Result<PadLink, std::string> pad_link_connect(std::string_view url);

}  // namespace kestrova::client::remote_pad
