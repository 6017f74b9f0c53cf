#pragma once
// Writing to a relay link: one message as its compact text.

#include <optional>

#include "client/remote_pad/remote_pad.hpp"
#include "protocol/pad_messages.hpp"

namespace kestrova::client::remote_pad {

// The host's link: nothing without one; the send time keeps the pings away.
void pad_link_send_json(RemotePads& pads, const protocol::pad::HostClientMsg& msg);
// This device's link as a pad.
void pad_link_send(std::optional<PadLink>& link, const protocol::pad::PadClientMsg& msg);

}  // namespace kestrova::client::remote_pad
