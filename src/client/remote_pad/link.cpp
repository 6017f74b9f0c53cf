#include "client/remote_pad/link.hpp"

namespace kestrova::client::remote_pad {

void pad_link_send_json(RemotePads& pads, const protocol::pad::HostClientMsg& msg) {
    if (!pads.link) return;
    // A worker that has ended drops the text; its Closed event tells the rest.
    (void)pads.link->outgoing.send(protocol::pad::to_json(msg));
    pads.last_send = pads.now;
}

void pad_link_send(std::optional<PadLink>& link, const protocol::pad::PadClientMsg& msg) {
    if (link) (void)link->outgoing.send(protocol::pad::to_json(msg));
}

}  // namespace kestrova::client::remote_pad
