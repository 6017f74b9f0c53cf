#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/ws_link.hpp"

namespace kestrova::engine::net::ws_detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;

namespace {

// Wakes when the time-out would end the link; by then something may have
// arrived, and the wait goes on from that. The timer belongs to the link,
// which ends every wait (finish) before it goes.
void watch_idle(Ws& ws, Link& link, const Worker& w) {
    if (!w.options.read_timeout) return;
    const auto limit = *w.options.read_timeout;
    link.idle.expires_at(link.heard + limit);
    link.idle.async_wait([&ws, &link, &w, limit](beast::error_code ec) {
        if (ec || link.ending) return;
        if (Clock::now() < link.heard + limit) return watch_idle(ws, link, w);
        finish(link, ws, beast::error_code(beast::error::timeout).message());
    });
}

}  // namespace

boost::asio::awaitable<void> read_half(Ws& ws, Link& link, Worker& w) {
    beast::flat_buffer buffer;
    const bool want_binary = w.options.carry == WsCarry::Binary;
    // Pings, pongs and the close frame are answered inside the reads; each
    // still shows the peer is there.
    ws.control_callback([&link](websocket::frame_type, beast::string_view) { link.heard = Clock::now(); });
    link.heard = Clock::now();
    watch_idle(ws, link, w);
    for (;;) {
        // Part by part, so a long message that arrives slowly but steadily
        // keeps the link too.
        auto [ec, n] = co_await ws.async_read_some(buffer, 0, use_tuple);
        if (link.ending) co_return;
        if (ec == websocket::error::closed) {
            finish(link, ws, std::nullopt);
            co_return;
        }
        if (ec) {
            finish(link, ws, ec.message());
            co_return;
        }
        link.heard = Clock::now();
        if (!ws.is_message_done()) continue;
        if (ws.got_binary() == want_binary && !w.events.send(WsMessage{beast::buffers_to_string(buffer.data())})) {
            // Nobody listens any more: leave in an orderly way.
            link.close_wanted = true;
            link.wake.cancel();
        }
        buffer.consume(buffer.size());
    }
}

}  // namespace kestrova::engine::net::ws_detail
