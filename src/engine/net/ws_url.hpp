#pragma once
// A websocket address ("ws://host:port/path?query") taken apart into what the
// worker connects to and what its opening request names.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace kestrova::engine::net {

struct WsAddress {
    bool secure = false;         // "wss"
    std::string host;            // without brackets; empty when the address names none
    std::uint16_t port = 0;      // the explicit port, else 443 for wss and 80 for ws
    bool explicit_port = false;
    std::string target = "/";    // path and query, as written
    friend bool operator==(const WsAddress&, const WsAddress&) = default;
};

// Fails, with a text saying why, on an address that is not ws or wss or whose
// port does not read. An address without a host still parses: the worker
// reports that itself.
Result<WsAddress, std::string> parse_ws_url(std::string_view url);

// The value of the opening request's Host header.
std::string host_header(const WsAddress& address);

}  // namespace kestrova::engine::net
