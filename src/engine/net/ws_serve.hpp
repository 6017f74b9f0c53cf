#pragma once
// The websocket worker's two halves. Opening (resolving, connecting) is one
// file; serving an open stream is another per kind of stream, because each
// kind instantiates the whole of Beast's websocket machinery and the plain
// and TLS streams then compile side by side instead of in one long unit.
// Only the worker's own files include this.

#include <optional>
#include <string>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>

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
boost::asio::awaitable<void> serve_plain(boost::beast::tcp_stream stream, Worker& w, boost::asio::steady_timer& wake,
                                         std::optional<std::string>& error);
// The same after a TLS handshake that verifies the certificate and the host.
boost::asio::awaitable<void> serve_tls(boost::beast::tcp_stream stream, Worker& w, boost::asio::steady_timer& wake,
                                       std::optional<std::string>& error);

}  // namespace kestrova::engine::net::ws_detail
