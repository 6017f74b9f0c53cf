/*
 * Opens a quiet link from the settings when the client is idle, has a token and no room, and its
 * wait is over; a failed start goes back to Idle, without which background_link_due would never
 * pass again.
 */
#include "client/net/keeper.hpp"

#include "client/env.hpp"
#include "client/settings/settings.hpp"

namespace kestrova::client::net {

bool background_link_due(const Net& net, bool token_known, double now) {
    return net.state == Idle && token_known && !net.replaced && !net.room && now >= net.next_attempt;
}

void open_background_link(Net& net, const settings::Settings& s, double now) {
    net.server_url = env::normalize_server_url(s.server_url);
    net.name = s.player_name;
    net.token = s.account_token;
    net.quiet = true;
    net.next_attempt = now + 30.0;
    net_connect(net, Connecting);
    if (!net.link) {
        net.state = Idle;
        net.last_error = reason::Unreachable{};
    }
}

}  // namespace kestrova::client::net
