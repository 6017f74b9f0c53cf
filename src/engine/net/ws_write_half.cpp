#include <boost/asio/buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/ws_link.hpp"

namespace kestrova::engine::net::ws_detail {

namespace websocket = boost::beast::websocket;

boost::asio::awaitable<void> write_half(Ws& ws, Link& link, Worker& w) {
    for (;;) {
        // Everything already queued leaves, in order, before the next wait.
        while (auto item = w.outgoing.try_recv()) {
            auto [ec, n] = co_await ws.async_write(boost::asio::buffer(*item), use_tuple);
            if (link.ending) co_return;
            if (ec) {
                finish(link, ws, ec.message());
                co_return;
            }
        }
        if (link.close_wanted || w.outgoing.closed()) {
            // A close frame without a status code; its failure changes nothing.
            co_await ws.async_close(websocket::close_reason{}, use_tuple);
            finish(link, ws, std::nullopt);
            co_return;
        }
        co_await link.wake.async_wait(use_tuple);
        if (link.ending) co_return;
    }
}

}  // namespace kestrova::engine::net::ws_detail
