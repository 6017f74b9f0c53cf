/*
 * Wraps a connected TCP stream in a websocket that lives in this coroutine's frame, and serves it
 * there until the link ends.
 */
#include "engine/net/ws_halves.hpp"

namespace kestrova::engine::net::ws_detail {

boost::asio::awaitable<void> serve_plain(boost::beast::tcp_stream stream, Worker& w, boost::asio::steady_timer& wake,
                                         std::optional<std::string>& error) {
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws(std::move(stream));
    co_await handshake_and_serve(ws, w, wake, error);
}

}  // namespace kestrova::engine::net::ws_detail
