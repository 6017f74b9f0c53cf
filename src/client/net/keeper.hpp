#pragma once
// The background link of a signed-in player: kept open for presence (friends
// see the player online, invitations reach it) while no room needs a link of
// its own, and tried again every 30 s after a loss unless the same player
// took the session elsewhere.

#include "client/net/net.hpp"

namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::net {

bool background_link_due(const Net& net, bool token_known, double now);
// Fills the link's address, name and token from the settings and opens it
// quietly; the next try waits 30 s either way.
void open_background_link(Net& net, const settings::Settings& s, double now);

}  // namespace kestrova::client::net
