#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>

#include <tuple>

#include "peer/ws_conn.hpp"

namespace kestrova::peer::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::awaitable;

awaitable<void> WsConn::write_all(std::shared_ptr<WsConn> self) {
    while (!self->queue.empty() && !self->dead && !self->silent) {
        Out out = std::move(self->queue.front());
        self->queue.pop_front();
        beast::error_code ec;
        switch (out.kind) {
            case Kind::Silence:
                self->silent = true;
                self->queue.clear();
                break;
            case Kind::Wait:
                co_await sleep(self, out.wait);
                break;
            case Kind::Text:
            case Kind::Binary: {
                auto wait = self->delay;
                if (self->jitter.count() > 0)
                    wait += std::chrono::milliseconds(self->jitter_draw() %
                                                      std::uint64_t(self->jitter.count()));
                if (wait.count() > 0) co_await sleep(self, wait);
                if (self->silent || self->dead) break;
                self->ws.text(out.kind == Kind::Text);
                std::tie(ec, std::ignore) = co_await self->ws.async_write(asio::buffer(out.data), use_tuple);
                break;
            }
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
        }
        if (ec) break;
    }
    self->writing = false;
}

}  // namespace kestrova::peer::detail
