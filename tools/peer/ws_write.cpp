/*
 * Drains a link's queue onto its websocket, one entry at a time, for as long as the link is
 * neither cut nor silent. Each entry is popped before it is sent, and each await lets other work
 * on the link's thread add entries, end the link or cut it, so the flags are read again after a
 * paced wait and on every turn of the loop. The shared pointer held by the coroutine keeps the
 * link alive across those awaits.
 */
#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <tuple>

#include "peer/ws_conn.hpp"

namespace kestrova::peer::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::awaitable;

awaitable<void> WsConn::write_all(std::shared_ptr<WsConn> self) {
    while (!self->queue.empty() && !self->dead && !self->silent) {
        Out out = self->pop();
        beast::error_code ec;
        switch (out.kind) {
            case Kind::Silence:
                self->silent = true;
                // Nothing more is written, but a cut asked for meanwhile
                // still ends the link.
                if (std::any_of(self->queue.begin(), self->queue.end(),
                                [](const Out& o) { return o.kind == Kind::Drop; }))
                    self->cut();
                self->forget_queue();
                break;
            case Kind::Wait:
                co_await sleep(self, out.wait);
                break;
            case Kind::Text:
            case Kind::Binary:
            case Kind::Ping: {
                if (out.due && *out.due > std::chrono::steady_clock::now()) {
                    asio::steady_timer timer(self->ws.get_executor(), *out.due);
                    // The timer lives in this block, so the pointer is set only for the wait and
                    // cleared before the timer goes; otherwise it would dangle.
                    self->pacing = &timer;
                    co_await timer.async_wait(use_tuple);
                    self->pacing = nullptr;
                }
                // A close at once lets go of what waited, this one too.
                if (self->silent || self->dead || (out.due && !self->ended.empty())) break;
                if (out.kind == Kind::Ping) {
                    std::tie(ec) = co_await self->ws.async_ping({}, use_tuple);
                    break;
                }
                // The stream keeps this setting for the messages that follow, so it is set again
                // before each write.
                self->ws.text(out.kind == Kind::Text);
                std::tie(ec, std::ignore) = co_await self->ws.async_write(asio::buffer(out.data), use_tuple);
                break;
            }
            // Written to the layer under the websocket, so the bytes go out as given, with no
            // frame around them.
            case Kind::Raw:
                std::tie(ec, std::ignore) =
                    co_await asio::async_write(self->ws.next_layer(), asio::buffer(out.data), use_tuple);
                break;
            case Kind::Close: {
                websocket::close_reason reason(out.code);
                reason.reason = out.data;
                std::tie(ec) = co_await self->ws.async_close(reason, use_tuple);
                break;
            }
            case Kind::Drop: self->cut(); break;
            case Kind::Pace:
            case Kind::CloseNow: break;  // taken from the inbox, never queued
        }
        // A failed write ends the draining; entries still queued stay there.
        if (ec) break;
    }
    self->writing = false;
}

}  // namespace kestrova::peer::detail
