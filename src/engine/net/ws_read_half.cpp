#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/ws_link.hpp"

namespace kestrova::engine::net::ws_detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

boost::asio::awaitable<void> read_half(Ws& ws, Link& link, Worker& w) {
    beast::flat_buffer buffer;
    const bool want_binary = w.options.carry == WsCarry::Binary;
    for (;;) {
        auto [ec, n] = co_await ws.async_read(buffer, use_tuple);
        if (link.ending) co_return;
        if (ec == websocket::error::closed) {
            finish(link, ws, std::nullopt);
            co_return;
        }
        if (ec) {
            finish(link, ws, ec.message());
            co_return;
        }
        if (ws.got_binary() == want_binary && !w.events.send(WsMessage{beast::buffers_to_string(buffer.data())})) {
            // Nobody listens any more: leave in an orderly way.
            link.close_wanted = true;
            link.wake.cancel();
        }
        buffer.consume(buffer.size());
    }
}

}  // namespace kestrova::engine::net::ws_detail
