/*
 * Runs the handshake over a connected stream, then both halves side by side until finish, called
 * by whichever sees the end first, stops the other.
 */
#include "engine/net/ws_link.hpp"

#include <utility>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/beast/websocket.hpp>

namespace kestrova::engine::net::ws_detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

void finish(Link& link, Ws& ws, std::optional<std::string> error) {
    // A later call changes nothing, so the first reason stands, even when it is none.
    if (link.ending) return;
    link.ending = true;
    link.error = std::move(error);
    link.wake.cancel();
    link.idle.cancel();
    beast::error_code ignored;
    ws.next_layer().socket().close(ignored);
}

boost::asio::awaitable<void> serve(AnyStream stream, Worker& w, boost::asio::steady_timer& wake,
                                   std::optional<std::string>& error) {
    Ws ws(std::move(stream));
    // Lifts a limit left from an earlier step, such as the TLS handshake's.
    ws.next_layer().expires_never();
    if (auto ec = co_await open_link(ws, w)) {
        error = ec.message();
        co_return;
    }
    w.events.send(WsOpened{});

    Link link{wake, error, boost::asio::steady_timer(ws.get_executor())};
    using namespace boost::asio::experimental::awaitable_operators;
    // Waits for both halves, since each refers to ws and link.
    co_await (read_half(ws, link, w) && write_half(ws, link, w));
}

}  // namespace kestrova::engine::net::ws_detail
