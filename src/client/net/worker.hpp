#pragma once
// The link's worker: the engine's websocket worker with the limits and
// time-outs of the game server's link.

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "engine/net/websocket.hpp"

namespace kestrova::client::net {

// The options every link to the game server uses; `ca_file` names a PEM
// file of authorities trusted beside the system's, empty for none.
engine::net::WsOptions worker_options(std::string ca_file);

// Starts a worker for the address, trusting the authorities that
// KESTROVA_CA_FILE names beside the system's.
Result<engine::net::WsLink, std::string> start_worker(std::string_view url);

}  // namespace kestrova::client::net
