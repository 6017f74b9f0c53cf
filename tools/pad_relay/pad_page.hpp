#pragma once
// The page a phone opens at the pad address: "/c/CODE" (and "/c" to type a
// code), with its style and script, all carried inside the relay. It speaks
// to the relay on the same host only. Built beside the game, the relay also
// carries the game's touch controls ("/c/art/NAME.png") and emote icons
// ("/c/emote/KEY.png"), which the page then draws its controls with.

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

// Whether this relay carries the game's pictures.
bool pad_page_has_art();

void mount_pad_page(peer::Server& server);

}  // namespace kestrova::pad_relay
