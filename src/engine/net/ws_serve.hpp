#pragma once
// The websocket worker's parts. Opening (resolving, connecting) is one file,
// the TLS handshake another, and the websocket's handshake and its reading
// and writing halves one each: Beast's websocket machinery, instantiated
// once over AnyStream for both kinds of stream and split by operation, so
// that no file is a long compile. Only the worker's own files include this.

#include <optional>
#include <string>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/net/any_stream.hpp"
#include "engine/net/channel.hpp"
#include "engine/net/websocket.hpp"
#include "engine/net/ws_url.hpp"

namespace kestrova::engine::net::ws_detail {

inline constexpr auto use_tuple = boost::asio::as_tuple(boost::asio::use_awaitable);

struct Worker {
    WsAddress address;
    WsOptions options;
    Receiver<std::string> outgoing;
    Sender<WsEvent> events;
};

// Handshakes the websocket over a connected stream and serves it until the
// link ends; `error` says why, when it ended on a fault.
boost::asio::awaitable<void> serve(AnyStream stream, Worker& w, boost::asio::steady_timer& wake,
                                   std::optional<std::string>& error);
// The same after a TLS handshake that verifies the certificate and the host.
boost::asio::awaitable<void> serve_tls(boost::asio::ip::tcp::socket socket, Worker& w,
                                       boost::asio::steady_timer& wake, std::optional<std::string>& error);

}  // namespace kestrova::engine::net::ws_detail
