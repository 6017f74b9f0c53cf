/*
 * Carries one websocket link's messages out and in. A send becomes an Out record that push counts
 * in `unsent` and puts in the inbox; take_inbox then moves the records to the link's executor,
 * where take applies them or queues them for the write_all coroutine. The queue and the closing
 * state are handled on that executor, so calls from other threads reach them by posting. read_all
 * runs beside the writer, passes messages to the handlers and reports the end. close_now and
 * overflow both end in close_at_once, which replaces the queue with a close frame and sets a time
 * limit on it.
 */
#include "peer/ws_conn.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>

#include "base/log.hpp"

namespace kestrova::peer::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::awaitable;

std::shared_ptr<WsConn> WsConn::make(Server::Impl& server, engine::net::AnyStream&& stream, HttpRequest opening,
                                     WsHandlers handlers) {
    return std::make_shared<WsConn>(server, std::move(stream), std::move(opening), std::move(handlers));
}

// Sent through the inbox like a message, so it applies to what is sent after it and leaves due
// times already given alone.
void WsConn::pace(std::chrono::milliseconds d, std::chrono::milliseconds j) {
    Out out{Kind::Pace, {}, 0, d};
    out.jitter = j;
    push(std::move(out));
}

void WsConn::send_trickle(std::string payload, bool binary, std::size_t chunk, std::chrono::milliseconds gap) {
    // A server's frame: final, unmasked, with the shortest length form.
    std::string frame(1, char(binary ? 0x82 : 0x81));
    const std::uint64_t n = payload.size();
    // A length of 125 fits in one byte; 300 is written as 126, 0x01, 0x2C; from 65536 on, 127 and
    // eight bytes follow, high byte first.
    if (n < 126) {
        frame += char(n);
    } else if (n < 65536) {
        frame += char(126);
        for (int shift = 8; shift >= 0; shift -= 8) frame += char((n >> shift) & 0xFF);
    } else {
        frame += char(127);
        for (int shift = 56; shift >= 0; shift -= 8) frame += char((n >> shift) & 0xFF);
    }
    frame += payload;
    // A chunk of 0 would never advance the loop. A five-byte text makes a seven-byte frame, so
    // chunks of 3 give pieces of 3, 3 and 1 with a wait between them.
    chunk = std::max<std::size_t>(chunk, 1);
    for (std::size_t at = 0; at < frame.size(); at += chunk) {
        if (at != 0) push({Kind::Wait, {}, 0, gap});
        push({Kind::Raw, frame.substr(at, chunk)});
    }
}

namespace {
// A message's bytes and the record that keeps it: a flood of empty messages
// costs memory too.
std::size_t cost(const WsConn::Out& out) { return out.data.size() + sizeof(WsConn::Out); }

// What a link says it will send; what ends or stills the link is always
// taken.
bool limited(const WsConn::Out& out) {
    // Raw and Wait count as limited, so a trickled message is held to max_unsent piece by piece.
    return out.kind != WsConn::Kind::Close && out.kind != WsConn::Kind::Drop && out.kind != WsConn::Kind::Silence &&
           out.kind != WsConn::Kind::Pace && out.kind != WsConn::Kind::CloseNow;
}
}  // namespace

void WsConn::push(Out out) {
    const std::size_t c = cost(out);
    if (limited(out)) {
        if (over) return;
        // The cost is reserved before it is compared, so threads sending at once cannot each fit
        // alone and pass the limit together. With a limit of 1000 and 900 waiting, a cost of 100
        // is taken, while 150 is given back and closes the link. The exchange lets only one sender
        // call overflow.
        if (unsent.fetch_add(c) + c > server.options.max_unsent) {
            unsent -= c;
            if (!over.exchange(true)) overflow();
            return;
        }
    } else {
        unsent += c;
    }
    {
        std::lock_guard lock(inbox_mutex);
        inbox.push_back(std::move(out));
        // A take_inbox already posted will carry this record too. It clears `taking` under the
        // same lock as its swap, so no record is left behind without a post.
        if (taking) return;
        taking = true;
    }
    asio::post(ws.get_executor(), [self = this->shared_from_this()] { self->take_inbox(); });
}

void WsConn::take_inbox() {
    std::deque<Out> taken;
    {
        std::lock_guard lock(inbox_mutex);
        taken.swap(inbox);
        taking = false;
    }
    // Handled outside the lock, so senders are not held up meanwhile.
    for (Out& out : taken) take(std::move(out));
}

// Runs on the link's executor. Each path that does not queue the record gives its cost back, and
// does so before moving its data out, because cost reads the data's size.
void WsConn::take(Out out) {
    if (dead) {
        unsent -= cost(out);
        return;
    }
    if (out.kind == Kind::Pace) {
        unsent -= cost(out);
        delay = out.wait;
        jitter = out.jitter;
        return;
    }
    if (out.kind == Kind::CloseNow) {
        unsent -= cost(out);
        close_at_once(out.code, std::move(out.data), std::move(out.last));
        return;
    }
    // A cut is no message: a silent link, which writes nothing, still ends.
    if (out.kind == Kind::Drop && silent) {
        unsent -= cost(out);
        cut();
        return;
    }
    const bool message = out.kind == Kind::Text || out.kind == Kind::Binary || out.kind == Kind::Ping;
    if (message && (delay.count() > 0 || jitter.count() > 0)) {
        auto wait = delay;
        if (jitter.count() > 0) wait += std::chrono::milliseconds(jitter_draw() % std::uint64_t(jitter.count()));
        // With a delay of 100 ms and a jitter of 50, the wait is 100 to 149 ms. If one message is
        // due at 140 and the next, sent later, draws 115, the maximum holds it to 140 as well.
        last_due = std::max(last_due, std::chrono::steady_clock::now() + wait);
        out.due = last_due;
    }
    queue.push_back(std::move(out));
    if (!writing) {
        // Set before the coroutine starts, so that a record taken meanwhile does not start a
        // second writer; the stream allows one write at a time.
        writing = true;
        asio::co_spawn(ws.get_executor(), write_all(shared_from_this()), asio::detached);
    }
}

// The queue must not be empty. The record stops counting as unsent here, before it is written.
WsConn::Out WsConn::pop() {
    Out out = std::move(queue.front());
    queue.pop_front();
    unsent -= cost(out);
    return out;
}

void WsConn::forget_queue() {
    for (const Out& out : queue) unsent -= cost(out);
    queue.clear();
}

void WsConn::overflow() {
    // Called on the sender's thread, so the closing is posted to the link's executor.
    asio::post(ws.get_executor(), [self = this->shared_from_this()] {
        if (self->dead) return;
        if (const std::size_t n = self->server.quiet(self->server.unsent_log))
            log::warn("servidor: {} ligação(ões) fechada(s) com mais de {} bytes por enviar (a última de {})", n,
                      self->server.options.max_unsent, self->opening.remote);
        self->close_at_once(1008, "too much unsent", {});
    });
}

void WsConn::close_now(std::uint16_t code, std::string reason, std::string last) {
    // Set before the push, so later messages are refused at once and read_all stops passing on
    // what arrives. CloseNow itself is not limited and still goes through.
    over = true;
    Out out{Kind::CloseNow, std::move(reason), code};
    out.last = std::move(last);
    push(std::move(out));
}

void WsConn::close_at_once(std::uint16_t code, std::string reason, std::string last) {
    // Once `ended` holds a reason, a later call does nothing and the first reason stays.
    if (dead || !ended.empty()) return;
    ended = std::move(reason);
    forget_queue();
    if (pacing) pacing->cancel();
    if (!last.empty()) {
        Out message{Kind::Binary, std::move(last)};
        // Queued directly, past the limit check and the pacing, but still counted, since pop will
        // subtract it.
        unsent += cost(message);
        queue.push_back(std::move(message));
    }
    // `ended` is copied, not moved, because read_all reports it to on_close later.
    Out close{Kind::Close, ended, code};
    unsent += cost(close);
    queue.push_back(std::move(close));
    if (!writing) {
        writing = true;
        asio::co_spawn(ws.get_executor(), write_all(shared_from_this()), asio::detached);
    }
    asio::co_spawn(
        ws.get_executor(),
        [](std::shared_ptr<WsConn> conn) -> awaitable<void> {
            co_await sleep(conn, conn->server.options.deadlines.ws_close);
            if (!conn->dead) conn->cut();
        }(shared_from_this()),
        asio::detached);
}

void WsConn::drop_now() {
    asio::post(ws.get_executor(), [self = this->shared_from_this()] {
        self->forget_queue();
        self->cut();
    });
}

// Holding `self` keeps the executor's owner alive during the wait, and use_tuple returns a timer
// error as a value instead of throwing it.
awaitable<void> WsConn::sleep(std::shared_ptr<WsConn> self, std::chrono::milliseconds d) {
    asio::steady_timer timer(self->ws.get_executor(), d);
    co_await timer.async_wait(use_tuple);
}

awaitable<void> WsConn::sleep_until(std::shared_ptr<WsConn> self, std::chrono::steady_clock::time_point t) {
    asio::steady_timer timer(self->ws.get_executor(), t);
    co_await timer.async_wait(use_tuple);
}

awaitable<void> WsConn::read_all(std::shared_ptr<WsConn> self) {
    const WsPeerPtr peer = self;
    beast::flat_buffer buffer;
    // The callback is stored in the connection's own stream, so it takes a raw pointer; a shared
    // one would keep the connection alive for good. It runs only during reads, so a silent link
    // counts no pongs.
    self->ws.control_callback([conn = self.get()](websocket::frame_type kind, beast::string_view) {
        if (kind == websocket::frame_type::pong) ++conn->pongs;
    });
    for (;;) {
        // A silent peer leaves whatever arrives unread until the link is cut.
        while (self->silent && !self->dead) co_await sleep(self, std::chrono::milliseconds(20));
        if (self->dead) {
            // Cut here while no read was waiting: the end is still reported.
            if (self->handlers.on_close)
                self->handlers.on_close(peer, WsCloseInfo{false, 0, {}, self->ended.empty() ? "link cut" : self->ended});
            co_return;
        }
        auto [rec, n] = co_await self->ws.async_read(buffer, use_tuple);
        if (rec) {
            WsCloseInfo info;
            if (rec == websocket::error::closed) {
                info.frame = true;
                info.code = static_cast<std::uint16_t>(self->ws.reason().code);
                info.reason = std::string(self->ws.reason().reason.c_str());
            } else {
                // After a forced close the read fails with a mere socket error, so the recorded
                // reason, such as "too much unsent", is reported instead.
                info.error = self->ended.empty() ? rec.message() : self->ended;
            }
            // Set before on_close, so that whatever the handler still sends is discarded by take
            // and its cost given back.
            self->dead = true;
            if (self->handlers.on_close) self->handlers.on_close(peer, info);
            co_return;
        }
        // A link on its way out for what waits for it is read until it ends,
        // but what it says no longer reaches the program.
        if (self->handlers.on_message && !self->over)
            self->handlers.on_message(peer, beast::buffers_to_string(buffer.data()), self->ws.got_binary());
        // async_read appends to the buffer; without this the next message would begin with this
        // one's bytes.
        buffer.consume(buffer.size());
    }
}

}  // namespace kestrova::peer::detail
