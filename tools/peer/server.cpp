#include "peer/server.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <strings.h>
#include <thread>
#include <utility>

#include "base/check.hpp"

namespace kestrova::peer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;

namespace {
constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);

// What every open link offers to drop_all.
struct Droppable {
    virtual ~Droppable() = default;
    virtual void cut() = 0;
};
}  // namespace

struct Server::Impl {
    void track(const std::shared_ptr<Droppable>& link) {
        std::erase_if(live, [](const auto& weak) { return weak.expired(); });
        live.push_back(link);
    }

    ServerOptions options;
    // Owned apart so that it, and the pending work holding links, can go
    // before the TLS context and the tables that work refers to.
    std::unique_ptr<asio::io_context> io_owner = std::make_unique<asio::io_context>(1);
    asio::io_context& io = *io_owner;
    std::optional<tcp::acceptor> acceptor;
    std::optional<ssl::context> tls;
    std::thread thread;
    std::uint16_t port = 0;

    std::mutex mutex;  // guards the tables, which tests may extend at any time
    std::map<std::pair<std::string, std::string>, HttpHandler> routes;
    std::map<std::string, WsHandlers> sockets;

    std::atomic<bool> stall{false};
    std::atomic<std::size_t> accepted{0};
    // Touched on the server's thread only.
    std::vector<tcp::socket> stalled;
    std::vector<std::weak_ptr<Droppable>> live;
};

namespace {

std::optional<HttpHandler> find_route(Server::Impl& s, const std::string& method, const std::string& path) {
    std::lock_guard lock(s.mutex);
    auto it = s.routes.find({method, path});
    if (it == s.routes.end()) return std::nullopt;
    return it->second;
}

std::optional<WsHandlers> find_socket(Server::Impl& s, const std::string& path) {
    std::lock_guard lock(s.mutex);
    auto it = s.sockets.find(path);
    if (it == s.sockets.end()) return std::nullopt;
    return it->second;
}

HttpRequest convert(const http::request<http::string_body>& req) {
    HttpRequest out;
    out.method = std::string(req.method_string());
    out.target = std::string(req.target());
    out.path = out.target.substr(0, out.target.find('?'));
    for (const auto& field : req) out.headers.push_back({std::string(field.name_string()), std::string(field.value())});
    out.body = req.body();
    return out;
}

template <class Stream>
void cut_socket(Stream& stream) {
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(stream).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

// After the websocket close handshake a TLS link ends by closing its socket:
// a TLS shutdown racing the other side's close frame would report a failure
// in place of the orderly close.
struct TlsStream : beast::ssl_stream<beast::tcp_stream> {
    using beast::ssl_stream<beast::tcp_stream>::ssl_stream;
};

[[maybe_unused]] void teardown(beast::role_type, TlsStream& stream, beast::error_code& ec) {
    cut_socket(stream);
    ec = {};
}

template <class Handler>
void async_teardown(beast::role_type, TlsStream& stream, Handler&& handler) {
    cut_socket(stream);
    asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), beast::error_code{}));
}

template <class Stream>
struct WsConn final : WsPeer, Droppable, std::enable_shared_from_this<WsConn<Stream>> {
    enum class Kind { Text, Binary, Raw, Close, Drop, Wait, Silence };
    struct Out {
        Kind kind;
        std::string data;
        std::uint16_t code = 0;
        std::chrono::milliseconds wait{0};  // Wait: this long before the next
    };

    WsConn(Server::Impl& server, Stream&& stream, HttpRequest opening, WsHandlers handlers)
        : server(server), ws(std::move(stream)), opening(std::move(opening)), handlers(std::move(handlers)) {}

    Server::Impl& server;
    websocket::stream<Stream> ws;
    HttpRequest opening;
    WsHandlers handlers;
    std::deque<Out> queue;  // server thread only
    bool writing = false;
    bool dead = false;
    bool silent = false;                            // server thread only
    std::chrono::milliseconds delay{0}, jitter{0};  // server thread only
    std::minstd_rand jitter_draw{7};

    const HttpRequest& request() const override { return opening; }
    void send_text(std::string text) override { push({Kind::Text, std::move(text)}); }
    void send_binary(std::string bytes) override { push({Kind::Binary, std::move(bytes)}); }
    void send_raw(std::string bytes) override { push({Kind::Raw, std::move(bytes)}); }
    void close(std::uint16_t code, std::string reason) override { push({Kind::Close, std::move(reason), code}); }
    void drop() override { push({Kind::Drop, {}}); }
    void pace(std::chrono::milliseconds d, std::chrono::milliseconds j) override {
        asio::post(server.io, [self = this->shared_from_this(), d, j] {
            self->delay = d;
            self->jitter = j;
        });
    }
    void send_trickle(std::string payload, bool binary, std::size_t chunk,
                      std::chrono::milliseconds gap) override {
        // A server's frame: final, unmasked, with the shortest length form.
        std::string frame(1, char(binary ? 0x82 : 0x81));
        const std::uint64_t n = payload.size();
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
        chunk = std::max<std::size_t>(chunk, 1);
        for (std::size_t at = 0; at < frame.size(); at += chunk) {
            if (at != 0) push({Kind::Wait, {}, 0, gap});
            push({Kind::Raw, frame.substr(at, chunk)});
        }
    }
    void go_silent() override { push({Kind::Silence, {}}); }
    void cut() override {
        dead = true;
        cut_socket(ws);
    }

    void push(Out out) {
        asio::post(server.io, [self = this->shared_from_this(), out = std::move(out)]() mutable {
            self->queue.push_back(std::move(out));
            if (!self->writing) {
                self->writing = true;
                asio::co_spawn(self->server.io, write_all(self), asio::detached);
            }
        });
    }

    static awaitable<void> sleep(std::shared_ptr<WsConn> self, std::chrono::milliseconds d) {
        asio::steady_timer timer(self->server.io, d);
        co_await timer.async_wait(use_tuple);
    }

    static awaitable<void> write_all(std::shared_ptr<WsConn> self) {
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

    static awaitable<void> run(std::shared_ptr<WsConn> self, http::request<http::string_body> req) {
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::seconds(60);
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        self->ws.set_option(timeout);
        self->ws.read_message_max(self->server.options.max_message);
        auto [ec] = co_await self->ws.async_accept(req, use_tuple);
        if (ec) co_return;
        self->server.track(self);
        const WsPeerPtr peer = self;
        if (self->handlers.on_open) self->handlers.on_open(peer);
        beast::flat_buffer buffer;
        for (;;) {
            // A silent peer leaves whatever arrives unread until the link is cut.
            while (self->silent && !self->dead) co_await sleep(self, std::chrono::milliseconds(20));
            if (self->dead) co_return;
            auto [rec, n] = co_await self->ws.async_read(buffer, use_tuple);
            if (rec) {
                WsCloseInfo info;
                if (rec == websocket::error::closed) {
                    info.frame = true;
                    info.code = static_cast<std::uint16_t>(self->ws.reason().code);
                    info.reason = std::string(self->ws.reason().reason.c_str());
                } else {
                    info.error = rec.message();
                }
                self->dead = true;
                if (self->handlers.on_close) self->handlers.on_close(peer, info);
                co_return;
            }
            if (self->handlers.on_message)
                self->handlers.on_message(peer, beast::buffers_to_string(buffer.data()), self->ws.got_binary());
            buffer.consume(buffer.size());
        }
    }
};

// A plain HTTP link waiting for its next request, so drop_all can cut it.
template <class Stream>
struct HttpLink final : Droppable {
    explicit HttpLink(Stream& stream) : stream(stream) {}
    Stream& stream;
    void cut() override { cut_socket(stream); }
};

template <class Stream>
awaitable<void> serve_http(Server::Impl& s, Stream& stream) {
    auto link = std::make_shared<HttpLink<Stream>>(stream);
    s.track(link);
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(s.options.max_body);
        auto [ec, n] = co_await http::async_read(stream, buffer, parser, use_tuple);
        if (ec) co_return;
        auto req = parser.release();

        if (websocket::is_upgrade(req)) {
            const std::string path(req.target().substr(0, req.target().find('?')));
            if (auto handlers = find_socket(s, path)) {
                link.reset();  // the stream moves into the websocket, which tracks itself
                auto conn = std::make_shared<WsConn<Stream>>(s, std::move(stream), convert(req), std::move(*handlers));
                co_await WsConn<Stream>::run(conn, std::move(req));
                co_return;
            }
        }

        const HttpRequest request = convert(req);
        HttpReply reply{404, {}, "not found"};
        if (auto handler = find_route(s, request.method, request.path)) reply = (*handler)(request);
        if (reply.delay.count() > 0) {
            asio::steady_timer timer(s.io, reply.delay);
            co_await timer.async_wait(use_tuple);
        }
        if (reply.drop) {
            cut_socket(stream);
            co_return;
        }
        http::response<http::string_body> res{static_cast<http::status>(reply.status), req.version()};
        for (const auto& h : reply.headers) res.set(h.name, h.value);
        // These statuses carry no body.
        if (reply.status >= 200 && reply.status != 204 && reply.status != 304) res.body() = std::move(reply.body);
        res.keep_alive(req.keep_alive());
        res.prepare_payload();
        auto [wec, wn] = co_await http::async_write(stream, res, use_tuple);
        if (wec || !req.keep_alive()) {
            cut_socket(stream);
            co_return;
        }
    }
}

awaitable<void> serve_socket(Server::Impl& s, tcp::socket socket) {
    beast::tcp_stream stream(std::move(socket));
    if (!s.tls) {
        co_await serve_http(s, stream);
        co_return;
    }
    TlsStream secure(std::move(stream), *s.tls);
    // Generous: the peer serves slow sanitizer builds, and tests time nothing.
    beast::get_lowest_layer(secure).expires_after(std::chrono::seconds(60));
    auto [ec] = co_await secure.async_handshake(ssl::stream_base::server, use_tuple);
    if (ec) co_return;
    beast::get_lowest_layer(secure).expires_never();
    co_await serve_http(s, secure);
}

awaitable<void> accept_loop(Server::Impl& s) {
    for (;;) {
        auto [ec, socket] = co_await s.acceptor->async_accept(use_tuple);
        if (ec) co_return;
        ++s.accepted;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);  // small frames leave at once
        if (s.stall) {
            s.stalled.push_back(std::move(socket));
            continue;
        }
        asio::co_spawn(s.io, serve_socket(s, std::move(socket)), asio::detached);
    }
}

}  // namespace

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& h : headers)
        if (h.name.size() == name.size() && strncasecmp(h.name.data(), name.data(), name.size()) == 0) return h.value;
    return std::nullopt;
}

WsHandlers echo_handlers() {
    WsHandlers h;
    h.on_message = [](const WsPeerPtr& peer, std::string payload, bool binary) {
        if (binary) peer->send_binary(std::move(payload));
        else peer->send_text(std::move(payload));
    };
    return h;
}

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    auto& s = *impl_;
    s.options = std::move(options);
    if (s.options.tls) {
        s.tls.emplace(ssl::context::tls_server);
        s.tls->use_certificate_chain(asio::buffer(s.options.tls->cert_pem));
        s.tls->use_private_key(asio::buffer(s.options.tls->key_pem), ssl::context::pem);
    }
    s.acceptor.emplace(s.io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    s.port = s.acceptor->local_endpoint().port();
    asio::co_spawn(s.io, accept_loop(s), asio::detached);
    s.thread = std::thread([&s] { s.io.run(); });
}

Server::~Server() {
    auto& s = *impl_;
    s.io.stop();
    s.thread.join();
    // Pending work (and the links it holds) goes before what it refers to.
    s.stalled.clear();
    s.acceptor.reset();
    s.live.clear();
    s.io_owner.reset();
}

std::uint16_t Server::port() const { return impl_->port; }

std::string Server::url(std::string_view scheme, std::string_view path) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void Server::route(std::string method, std::string path, HttpHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void Server::websocket(std::string path, WsHandlers handlers) {
    std::lock_guard lock(impl_->mutex);
    impl_->sockets[std::move(path)] = std::move(handlers);
}

void Server::stall_handshakes(bool on) { impl_->stall = on; }

void Server::drop_all() {
    auto& s = *impl_;
    asio::post(s.io, [&s] {
        for (auto& weak : s.live)
            if (auto link = weak.lock()) link->cut();
        s.live.clear();
    });
}

std::size_t Server::connections_accepted() const { return impl_->accepted; }

}  // namespace kestrova::peer
