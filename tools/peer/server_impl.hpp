#pragma once
// The loopback peer's insides, shared by its files: the server's state, and
// what the accepting, HTTP and websocket parts call of each other. Each part
// is a file of its own, so that none is a long compile; all of them run over
// the engine's AnyStream, so no part is compiled once per kind of stream.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/any_stream.hpp"
#include "peer/server.hpp"

namespace kestrova::peer {

namespace detail {

using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

inline constexpr auto use_tuple = boost::asio::as_tuple(boost::asio::use_awaitable);

// What every open link offers to drop_all: a cut, on the link's own thread.
struct Droppable {
    virtual ~Droppable() = default;
    virtual void cut() = 0;
    virtual boost::asio::any_io_executor executor() = 0;
};

class Admission;

struct HttpRoute {
    HttpHandler handler;
    std::size_t max_body = 0;  // 0: the server's
};

// A line for something that may happen many times a second under a flood:
// written at most once every ten seconds, and then with how many times it
// happened meanwhile.
struct QuietLog {
    std::chrono::steady_clock::time_point next{};
    std::size_t held = 0;
    // The count to write now, the first time included; 0 while it is held.
    std::size_t take();
};

}  // namespace detail

struct Server::Impl {
    void track(const std::shared_ptr<detail::Droppable>& link) {
        std::lock_guard lock(counts_mutex);
        std::erase_if(live, [](const auto& weak) { return weak.expired(); });
        live.push_back(link);
    }
    // QuietLog::take for a log shared by the link threads.
    std::size_t quiet(detail::QuietLog& log) {
        std::lock_guard lock(counts_mutex);
        return log.take();
    }

    ServerOptions options;
    // One io_context a link thread, each link served on one of them from its
    // accept to its end; the first accepts too. Owned apart so that they,
    // and the pending work holding links, can go before the TLS context and
    // the tables that work refers to.
    std::vector<std::unique_ptr<boost::asio::io_context>> io_owners;
    boost::asio::io_context* io = nullptr;  // the first
    std::size_t next_io = 0;                // the accepting thread's: whose turn the next link is
    std::optional<boost::asio::ip::tcp::acceptor> acceptor;
    std::optional<boost::asio::ssl::context> tls;
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
    std::string host;  // how url() names the bound address

    // HTTP handlers run here, apart from the links; it goes before the
    // io_contexts whose links wait on it.
    std::unique_ptr<boost::asio::io_context> workers;
    std::vector<std::thread> worker_threads;

    std::mutex mutex;  // guards the tables, which tests may extend at any time
    std::map<std::pair<std::string, std::string>, detail::HttpRoute> routes;
    std::map<std::pair<std::string, std::string>, detail::HttpRoute> prefix_routes;
    std::map<std::string, WsHandlers> sockets;

    std::atomic<bool> stall{false};
    std::atomic<std::size_t> accepted{0};
    // The accepting thread's only.
    std::vector<boost::asio::ip::tcp::socket> stalled;
    // The rest guarded by counts_mutex, which every link thread takes.
    std::mutex counts_mutex;
    std::vector<std::weak_ptr<detail::Droppable>> live;
    // Links counted by the address they came from (see HttpRequest::remote).
    std::size_t pending = 0;
    std::size_t links = 0;
    std::map<boost::asio::ip::address, std::size_t> pending_from;
    std::map<boost::asio::ip::address, std::size_t> links_from;
    std::list<detail::Admission*> idle;  // HTTP links waiting for their next request, longest first
    detail::QuietLog refused_log, upgrade_log, unsent_log;
};

namespace detail {

std::optional<HttpRoute> find_route(Server::Impl& s, const std::string& method, const std::string& path);
std::optional<WsHandlers> find_socket(Server::Impl& s, const std::string& path);
// Shuts the socket down both ways and closes it.
void cut_socket(engine::net::AnyStream& stream);
// Cuts the link on its own thread, if it has not ended by then.
void cut_later(const std::weak_ptr<Droppable>& link);

// A link's place in the server's counts, from its accept to its end: first
// among the links not yet welcomed, then, once its upgrade is accepted,
// among the websockets.
class Admission {
public:
    Admission(Server::Impl& s, boost::asio::ip::address from);
    ~Admission();
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;
    // False when the link would take the websockets past a cap.
    bool welcome();
    // An HTTP link between an answer and its next request: a new link that
    // finds the caps full closes the longest idle such link (of its own
    // address when that is the cap it meets) and takes its place, so that
    // the links clients keep open in case cannot keep new ones out.
    void idle(std::weak_ptr<Droppable> link);
    void busy();
    const boost::asio::ip::address& from() const { return from_; }

    // Under counts_mutex: whether a new link from that address fits, an idle
    // one closed to make room if need be.
    static bool make_room(Server::Impl& s, const boost::asio::ip::address& from);

private:
    void leave(std::size_t& total, std::map<boost::asio::ip::address, std::size_t>& by);
    void set_busy();  // under counts_mutex
    Server::Impl& s_;
    boost::asio::ip::address from_;
    bool welcomed_ = false;
    bool counted_ = true;  // false once closed to make room: its place is given
    bool idle_ = false;
    std::list<Admission*>::iterator idle_at_;
    std::weak_ptr<Droppable> link_;
};

// The address a link is counted under: IPv4 as itself (an IPv4-mapped IPv6
// address too), IPv6 by its /64 network, which one holder has whole.
boost::asio::ip::address counted_address(const boost::asio::ip::address& a);

// Serves HTTP requests on a link until it ends or becomes a websocket.
boost::asio::awaitable<void> serve_http(Server::Impl& s, engine::net::AnyStream& stream, Admission& admission);

// Writes the answer to a request of that HTTP version.
boost::asio::awaitable<boost::beast::error_code> write_reply(engine::net::AnyStream& stream, HttpReply reply,
                                                             unsigned version, bool keep_alive);

// Accepts a websocket upgrade (the request as the parser gave it) and serves
// the link until it ends.
boost::asio::awaitable<void> serve_websocket(Server::Impl& s, engine::net::AnyStream&& stream, HttpRequest opening,
                                             WsHandlers handlers, UpgradeRequest request);

}  // namespace detail
}  // namespace kestrova::peer
