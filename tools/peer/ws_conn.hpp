#pragma once
// A websocket link of the loopback peer: accepted from an HTTP upgrade, then
// read by one coroutine and written by another, the writing one draining a
// queue that any thread may fill.

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <random>

#include "peer/server_impl.hpp"

namespace kestrova::peer::detail {

// Without permessage-deflate, which the peer never offers: its code would
// only be compiled.
using PeerWs = boost::beast::websocket::stream<engine::net::AnyStream, false>;

struct WsConn final : WsPeer, Droppable, std::enable_shared_from_this<WsConn> {
    // Pace sets the pace of what follows it; it is never queued.
    enum class Kind { Text, Binary, Ping, Raw, Close, Drop, Wait, Silence, Pace, CloseNow };
    struct Out {
        Kind kind;
        std::string data;
        std::uint16_t code = 0;
        std::chrono::milliseconds wait{0};  // Wait: this long before the next; Pace: the delay
        std::chrono::milliseconds jitter{0};  // Pace
        std::string last{};  // CloseNow: the message before the close frame
        // Text, Binary and Ping under a pace: not to leave before this.
        std::optional<std::chrono::steady_clock::time_point> due{};
    };

    WsConn(Server::Impl& server, engine::net::AnyStream&& stream, HttpRequest opening, WsHandlers handlers)
        : server(server), ws(std::move(stream)), opening(std::move(opening)), handlers(std::move(handlers)) {}

    Server::Impl& server;
    PeerWs ws;
    HttpRequest opening;
    WsHandlers handlers;
    // Touched on the link's own thread only, as are the fields marked so.
    std::deque<Out> queue;
    // What any thread pushed and the link's thread has not taken yet, in the
    // order it was pushed: posts from several threads would not keep it.
    std::mutex inbox_mutex;
    std::deque<Out> inbox;
    bool taking = false;  // a post to take the inbox is under way
    bool writing = false;
    bool dead = false;
    bool silent = false;
    std::chrono::milliseconds delay{0}, jitter{0};
    std::minstd_rand jitter_draw{7};
    std::chrono::steady_clock::time_point last_due{};  // of the latest paced message
    boost::asio::steady_timer* pacing = nullptr;  // server thread only: the paced wait under way
    std::atomic<std::size_t> pongs{0};
    std::atomic<std::size_t> unsent{0};  // what the queued messages cost, of every kind
    // Set once a message would have taken the link past max_unsent: nothing
    // more is queued, and the link is on its way out.
    std::atomic<bool> over{false};
    std::string ended;  // the link's thread only: why the server ended the link, if it did

    const HttpRequest& request() const override { return opening; }
    void send_text(std::string text) override { push({Kind::Text, std::move(text)}); }
    void send_binary(std::string bytes) override { push({Kind::Binary, std::move(bytes)}); }
    void send_raw(std::string bytes) override { push({Kind::Raw, std::move(bytes)}); }
    void send_ping() override { push({Kind::Ping, {}}); }
    std::size_t pongs_heard() const override { return pongs.load(); }
    void close(std::uint16_t code, std::string reason) override { push({Kind::Close, std::move(reason), code}); }
    void drop() override { push({Kind::Drop, {}}); }
    void drop_now() override;
    void close_now(std::uint16_t code, std::string reason, std::string last) override;
    std::size_t unsent_bytes() const override { return unsent.load(); }
    void pace(std::chrono::milliseconds d, std::chrono::milliseconds j) override;
    void send_trickle(std::string payload, bool binary, std::size_t chunk, std::chrono::milliseconds gap) override;
    void go_silent() override { push({Kind::Silence, {}}); }
    void cut() override {
        dead = true;
        cut_socket(ws.next_layer());
    }
    boost::asio::any_io_executor executor() override { return ws.get_executor(); }

    void push(Out out);
    // On the link's thread: what the inbox holds, in order, into the queue.
    void take_inbox();
    void take(Out out);
    // Takes the front of the queue, or forgets the whole queue, keeping the
    // count of unsent bytes.
    Out pop();
    void forget_queue();
    // What waits is forgotten and a close frame goes out first; a link that
    // has not ended when the close handshake's time is up is cut.
    void overflow();
    // The same, on the server thread, with a message before the frame.
    void close_at_once(std::uint16_t code, std::string reason, std::string last);

    // Made in a file of its own rather than where the upgrade is accepted,
    // which is the peer's heaviest compile.
    static std::shared_ptr<WsConn> make(Server::Impl& server, engine::net::AnyStream&& stream, HttpRequest opening,
                                        WsHandlers handlers);

    static boost::asio::awaitable<void> sleep(std::shared_ptr<WsConn> self, std::chrono::milliseconds d);
    static boost::asio::awaitable<void> sleep_until(std::shared_ptr<WsConn> self,
                                                    std::chrono::steady_clock::time_point t);
    // Sends what is queued, in order, until the queue is empty.
    static boost::asio::awaitable<void> write_all(std::shared_ptr<WsConn> self);
    // Once the upgrade is accepted: hands each message to the handlers until
    // the link ends.
    static boost::asio::awaitable<void> read_all(std::shared_ptr<WsConn> self);
};

}  // namespace kestrova::peer::detail
