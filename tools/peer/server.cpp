#include "peer/server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>

#include <strings.h>

#include "engine/net/any_stream_tls.hpp"
#include "peer/server_impl.hpp"

namespace kestrova::peer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;
using engine::net::AnyStream;
using detail::use_tuple;

namespace detail {

std::optional<HttpHandler> find_route(Server::Impl& s, const std::string& method, const std::string& path) {
    std::lock_guard lock(s.mutex);
    if (auto it = s.routes.find({method, path}); it != s.routes.end()) return it->second;
    const HttpHandler* best = nullptr;
    std::size_t best_length = 0;
    for (const auto& [key, handler] : s.prefix_routes) {
        if (key.first != method || !path.starts_with(key.second)) continue;
        if (!best || key.second.size() > best_length) {
            best = &handler;
            best_length = key.second.size();
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

std::optional<WsHandlers> find_socket(Server::Impl& s, const std::string& path) {
    std::lock_guard lock(s.mutex);
    auto it = s.sockets.find(path);
    if (it == s.sockets.end()) return std::nullopt;
    return it->second;
}

void cut_socket(AnyStream& stream) {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.socket().close(ignored);
}

}  // namespace detail

namespace {

awaitable<void> serve_socket(Server::Impl& s, tcp::socket socket) {
    if (!s.tls) {
        AnyStream stream = engine::net::plain_stream(std::move(socket));
        co_await detail::serve_http(s, stream);
        co_return;
    }
    AnyStream secure = engine::net::tls_stream(std::move(socket), *s.tls);
    // Generous: the peer serves slow sanitizer builds, and tests time nothing.
    secure.expires_after(std::chrono::seconds(60));
    auto [ec] = co_await engine::net::async_tls_handshake(secure, beast::role_type::server, use_tuple);
    if (ec) co_return;
    secure.expires_never();
    co_await detail::serve_http(s, secure);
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
    const auto address = asio::ip::make_address(s.options.bind);
    s.acceptor.emplace(s.io, tcp::endpoint(address, s.options.port));
    s.port = s.acceptor->local_endpoint().port();
    if (address.is_unspecified()) s.host = address.is_v6() ? "[::1]" : "127.0.0.1";
    else s.host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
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
    return std::string(scheme) + "://" + impl_->host + ":" + std::to_string(impl_->port) + std::string(path);
}

void Server::route(std::string method, std::string path, HttpHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = std::move(handler);
}

void Server::route_prefix(std::string method, std::string prefix, HttpHandler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->prefix_routes[{std::move(method), std::move(prefix)}] = std::move(handler);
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
