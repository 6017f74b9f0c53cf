#pragma once
// The page a phone opens at the pad address: "/c/CODE" (and "/c" to type a
// code), with its style and script, all carried inside the relay. It speaks
// to the relay on the same host only.

#include <string>
#include <string_view>

namespace kestrova::peer {
class Server;
}

namespace kestrova::pad_relay {

// The page's Content-Security-Policy for a request's Host header: its own
// files, and websockets to that host only. A Host that is not a plain
// host[:port] gives 'self' alone.
std::string pad_page_policy(std::string_view host);

void mount_pad_page(peer::Server& server);

}  // namespace kestrova::pad_relay
