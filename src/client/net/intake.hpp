#pragma once
// One frame of the link's intake over plain data: every report the worker has
// waiting (and any that arrive meanwhile), the ping of the second and the
// next resume attempt. The plugin's system calls it with the frame clock.

#include <vector>

#include "client/net/net.hpp"

namespace kestrova::client::net {

// Appends the frame's events to `events`, in the order they happen. With no
// link and no resume under way it does nothing at all.
void run_intake(Net& net, double now, std::vector<NetEvent>& events);

// The hello of a new link: the seat only when resuming one, the account
// token only where a secret may travel (wss, or this machine).
protocol::client_msg::Hello make_hello(const Net& net, bool secrets_allowed);

// The largest room map text the intake reads; a longer one is refused
// unread.
inline constexpr std::size_t kMaxRoomMapBytes = 64 * 1024;

}  // namespace kestrova::client::net
