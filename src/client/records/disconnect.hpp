#pragma once
// Why the link to the game server failed: kept by the link and by the online
// records that show it.

#include <variant>

#include "protocol/server_msg.hpp"

namespace kestrova::client::net {

namespace reason {
struct Unreachable {
    friend bool operator==(const Unreachable&, const Unreachable&) = default;
};
struct Lost {
    friend bool operator==(const Lost&, const Lost&) = default;
};
struct Server {
    protocol::ServerError error;
    friend bool operator==(const Server&, const Server&) = default;
};
struct Closed {
    protocol::CloseReason kind = protocol::CloseReason::Timeout;
    friend bool operator==(const Closed&, const Closed&) = default;
};
struct SeatLost {
    friend bool operator==(const SeatLost&, const SeatLost&) = default;
};
struct MapRejected {
    friend bool operator==(const MapRejected&, const MapRejected&) = default;
};
}  // namespace reason
using DisconnectReason = std::variant<reason::Unreachable, reason::Lost, reason::Server, reason::Closed,
                                      reason::SeatLost, reason::MapRejected>;

}  // namespace kestrova::client::net
