/*
 * Sets the websocket's options and then runs the client's opening handshake, handing a failure
 * back as an error code instead of throwing. The options come first because the handshake itself
 * uses its time-out and the decorator's request field.
 */
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/ws_link.hpp"

namespace kestrova::engine::net::ws_detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

boost::asio::awaitable<beast::error_code> open_link(Ws& ws, const Worker& w) {
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = w.options.open_timeout;
    // The read time-out is the link's own (see Link::idle).
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "kestrova"); }));
    ws.read_message_max(w.options.max_message);
    ws.write_buffer_bytes(w.options.write_buffer);
    // Marks outgoing messages as binary or text; the reading half compares arriving ones with the
    // same option.
    ws.binary(w.options.carry == WsCarry::Binary);

    auto [ec] = co_await ws.async_handshake(host_header(w.address), w.address.target, use_tuple);
    co_return ec;
}

}  // namespace kestrova::engine::net::ws_detail
