#include <boost/beast/websocket.hpp>

#include "peer/ws_conn.hpp"

namespace kestrova::peer::detail {

namespace websocket = boost::beast::websocket;
using boost::asio::awaitable;

awaitable<void> serve_websocket(Server::Impl& s, engine::net::AnyStream&& stream, HttpRequest opening,
                                WsHandlers handlers, UpgradeRequest request) {
    auto self = WsConn::make(s, std::move(stream), std::move(opening), std::move(handlers));
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = s.options.deadlines.ws_close;
    // Silence ends the link; the server sends no pings of its own, so a
    // client hears only what the program sends.
    timeout.idle_timeout = s.options.deadlines.ws_idle;
    timeout.keep_alive_pings = false;
    self->ws.set_option(timeout);
    self->ws.read_message_max(self->server.options.max_message);
    auto [ec] = co_await self->ws.async_accept(request, use_tuple);
    if (ec) co_return;
    self->server.track(self);
    const WsPeerPtr peer = self;
    if (self->handlers.on_open) self->handlers.on_open(peer);
    co_await WsConn::read_all(self);
}

}  // namespace kestrova::peer::detail
