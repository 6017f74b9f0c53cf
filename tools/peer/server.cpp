/*
 * Accepts TCP links, counts them against caps and hands each to serve_http on one of several link
 * threads, through TLS if set. An accepted link holds an Admission: it counts as pending until an
 * upgrade is welcomed, then as a link, and its destructor gives the count back. Idle pending links
 * wait in a list from which make_room evicts when a newcomer finds no room. Counts and that list
 * are guarded by counts_mutex, routes and sockets by mutex. Cutting from another thread is posted
 * to the link's own executor.
 */
#include "peer/server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <strings.h>

#include <algorithm>

#include "base/log.hpp"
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

// An exact path wins over any prefix, and among prefixes the longest wins: with "/c/" and "/c/x/"
// mounted, "/c/x/1" goes to the second. The route is returned as a copy, so its handler runs
// without the lock.
std::optional<HttpRoute> find_route(Server::Impl& s, const std::string& method, const std::string& path) {
    std::lock_guard lock(s.mutex);
    if (auto it = s.routes.find({method, path}); it != s.routes.end()) return it->second;
    const HttpRoute* best = nullptr;
    std::size_t best_length = 0;
    for (const auto& [key, handler] : s.prefix_routes) {
        if (key.first != method || !path.starts_with(key.second)) continue;
        // The test for no best yet lets an empty prefix match, since its length 0 is never above
        // the starting 0.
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

// Errors are ignored because the peer may have closed first. A read or write still waiting on the
// socket ends with an error, which lets its coroutine finish.
void cut_socket(AnyStream& stream) {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.socket().close(ignored);
}

void cut_later(const std::weak_ptr<Droppable>& weak) {
    const auto link = weak.lock();
    if (!link) return;
    // Locked again there: a link that ended meanwhile is gone, and an HTTP
    // link's stream with it.
    asio::post(link->executor(), [weak] {
        if (auto l = weak.lock()) l->cut();
    });
}

// Counts this event and returns how many to report, or 0 to stay silent. After a report, four
// events within ten seconds return 0 each, and a fifth after that returns 5.
std::size_t QuietLog::take() {
    ++held;
    const auto now = std::chrono::steady_clock::now();
    if (now < next) return 0;
    next = now + std::chrono::seconds(10);
    return std::exchange(held, 0);
}

asio::ip::address counted_address(const asio::ip::address& a) {
    if (a.is_v4()) return a;
    const asio::ip::address_v6 v6 = a.to_v6();
    if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6);
    auto bytes = v6.to_bytes();
    // Clears the lower eight bytes, so that all addresses of one /64 network share a count; a host
    // there can pick from many.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return asio::ip::address_v6(bytes);
}

Admission::Admission(Server::Impl& s, asio::ip::address from) : s_(s), from_(std::move(from)) {
    std::lock_guard lock(s_.counts_mutex);
    ++s_.pending;
    ++s_.pending_from[from_];
}

// Uses set_busy rather than busy, which would lock counts_mutex a second time. An evicted
// admission has counted_ false, its share already given back by make_room, so it stops before
// leave.
Admission::~Admission() {
    std::lock_guard lock(s_.counts_mutex);
    set_busy();
    if (!counted_) return;
    if (welcomed_) leave(s_.links, s_.links_from);
    else leave(s_.pending, s_.pending_from);
}

void Admission::leave(std::size_t& total, std::map<asio::ip::address, std::size_t>& by) {
    --total;
    // An address whose count reaches zero is erased, so the map holds only addresses with links
    // now.
    if (auto it = by.find(from_); it != by.end() && --it->second == 0) by.erase(it);
}

void Admission::idle(std::weak_ptr<Droppable> link) {
    std::lock_guard lock(s_.counts_mutex);
    if (idle_ || !counted_) return;
    link_ = std::move(link);
    // Added at the end, so the front has been idle longest. A link enters the list only after an
    // answer, so one still on its first request is never evicted.
    idle_at_ = s_.idle.insert(s_.idle.end(), this);
    idle_ = true;
}

void Admission::busy() {
    std::lock_guard lock(s_.counts_mutex);
    set_busy();
}

void Admission::set_busy() {
    if (!idle_) return;
    s_.idle.erase(idle_at_);
    idle_ = false;
}

// The caller holds counts_mutex. Tries the caps as they stand, then evicts at most one idle link
// and tries again.
bool Admission::make_room(Server::Impl& s, const asio::ip::address& from) {
    const auto fits = [&] {
        const auto it = s.pending_from.find(from);
        return s.pending < s.options.max_pending &&
               (it == s.pending_from.end() || it->second < s.options.max_pending_per_address);
    };
    if (fits()) return true;
    const auto it = s.pending_from.find(from);
    const bool address_full = it != s.pending_from.end() && it->second >= s.options.max_pending_per_address;
    // When the address itself is full, only one of its own links will do, as evicting another's
    // would leave its count unchanged. Otherwise the link idle longest goes, whatever its address.
    const auto victim = std::find_if(s.idle.begin(), s.idle.end(),
                                     [&](const Admission* a) { return !address_full || a->from_ == from; });
    if (victim == s.idle.end()) return false;
    Admission& a = **victim;
    a.set_busy();
    // The count drops now, though the cut runs later on the link's thread, so the newcomer need
    // not wait for the socket to close.
    a.leave(s.pending, s.pending_from);
    a.counted_ = false;
    cut_later(a.link_);
    return fits();
}

// Moves the link from the pending counts to the websocket counts in one locked step. A cap of 0
// means no cap, and a refused link stays counted as pending until its admission ends.
bool Admission::welcome() {
    std::lock_guard lock(s_.counts_mutex);
    if (welcomed_) return true;
    const ServerOptions& o = s_.options;
    const auto it = s_.links_from.find(from_);
    const std::size_t from_here = it == s_.links_from.end() ? 0 : it->second;
    if ((o.max_links && s_.links >= o.max_links) ||
        (o.max_links_per_address && from_here >= o.max_links_per_address)) {
        if (const std::size_t n = s_.upgrade_log.take())
            log::warn("servidor: {} websocket(s) recusado(s): ligações demais (a última de {})", n,
                      from_.to_string());
        return false;
    }
    leave(s_.pending, s_.pending_from);
    ++s_.links;
    ++s_.links_from[from_];
    welcomed_ = true;
    return true;
}

}  // namespace detail

namespace {

using detail::Admission;

// The admission is counted as the link is accepted, not when this starts,
// so that a burst of accepts meets the caps one by one.
awaitable<void> serve_socket(Server::Impl& s, tcp::socket socket, std::unique_ptr<Admission> admission) {
    if (!s.tls) {
        AnyStream stream = engine::net::plain_stream(std::move(socket));
        co_await detail::serve_http(s, stream, *admission);
        co_return;
    }
    AnyStream secure = engine::net::tls_stream(std::move(socket), *s.tls);
    // The deadline covers the handshake alone; serve_http sets its own for each request.
    secure.expires_after(s.options.deadlines.tls);
    auto [ec] = co_await engine::net::async_tls_handshake(secure, beast::role_type::server, use_tuple);
    if (ec) co_return;
    secure.expires_never();
    co_await detail::serve_http(s, secure, *admission);
}

// Running out of file descriptors (or of kernel memory) is a passing state,
// not the end of the server: the loop waits a little and accepts again, and
// says so once for each time it happens.
bool out_of_resources(const beast::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == beast::errc::too_many_files_open_in_system ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

// Whether the link fits under the caps on links not yet welcomed.
bool room_for(Server::Impl& s, const asio::ip::address& from) {
    std::lock_guard lock(s.counts_mutex);
    return Admission::make_room(s, from);
}

awaitable<void> accept_loop(Server::Impl& s) {
    auto backoff = std::chrono::milliseconds(10);
    bool starved = false;
    for (;;) {
        // Links take turns among the link threads.
        asio::io_context& serving = *s.io_owners[s.next_io];
        // The socket is bound to the serving context from the start, so its work runs on that
        // context's thread. next_io moves on only when a link is served, so refused ones use up no
        // turn.
        auto [ec, socket] = co_await s.acceptor->async_accept(serving, use_tuple);
        if (ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor || !s.acceptor->is_open())
            co_return;
        if (ec && out_of_resources(ec)) {
            if (!starved) log::warn("servidor: não há como aceitar ligações ({}); tentando de novo", ec.message());
            starved = true;
            asio::steady_timer wait(*s.io, backoff);
            co_await wait.async_wait(use_tuple);
            // The waits run 10, 20, 40, 80, 160 and then 200 ms, and return to 10 after the next
            // accept that succeeds.
            backoff = std::min(backoff * 2, std::chrono::milliseconds(200));
            continue;
        }
        if (ec) continue;  // one link that failed on its way in
        if (starved) log::info("servidor: aceitando ligações de novo");
        starved = false;
        backoff = std::chrono::milliseconds(10);
        ++s.accepted;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);  // small frames leave at once
        if (s.stall) {
            // Kept open but never read, so the client sees a connection whose handshake gets no
            // reply.
            s.stalled.push_back(std::move(socket));
            continue;
        }
        const auto remote = socket.remote_endpoint(ignored);
        if (ignored) continue;  // gone already
        auto from = detail::counted_address(remote.address());
        if (!room_for(s, from)) {
            if (const std::size_t n = s.quiet(s.refused_log))
                log::warn("servidor: {} ligação(ões) recusada(s): ligações por abrir demais (a última de {})", n,
                          from.to_string());
            socket.close(ignored);
            continue;
        }
        // This loop alone creates admissions, so between room_for and here the pending counts can
        // only fall and the caps still hold.
        auto admission = std::make_unique<Admission>(s, std::move(from));
        s.next_io = (s.next_io + 1) % s.io_owners.size();
        asio::co_spawn(serving, serve_socket(s, std::move(socket), std::move(admission)), asio::detached);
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
    // At least one context, even for link_threads 0. Each is run by a single thread, so handlers
    // of one link never run at the same time.
    for (std::size_t i = 0; i < std::max<std::size_t>(1, s.options.link_threads); ++i)
        s.io_owners.push_back(std::make_unique<asio::io_context>(1));
    s.io = s.io_owners.front().get();
    const auto address = asio::ip::make_address(s.options.bind);
    // Before any thread starts: a port that cannot be had throws from here.
    s.acceptor.emplace(*s.io, tcp::endpoint(address, s.options.port));
    // Read back from the socket, since port 0 in the options lets the system choose one.
    s.port = s.acceptor->local_endpoint().port();
    // An unspecified address means every interface and is nothing to connect to, so url() names
    // the loopback address instead.
    if (address.is_unspecified()) s.host = address.is_v6() ? "[::1]" : "127.0.0.1";
    else s.host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    if (s.options.http_workers > 0) {
        s.workers = std::make_unique<asio::io_context>();
        for (std::size_t i = 0; i < s.options.http_workers; ++i)
            s.worker_threads.emplace_back([&io = *s.workers] {
                auto work = asio::make_work_guard(io);
                io.run();
            });
    }
    asio::co_spawn(*s.io, accept_loop(s), asio::detached);
    for (auto& io : s.io_owners) {
        // An idle link thread waits for links rather than ending.
        s.threads.emplace_back([&io = *io] {
            auto work = asio::make_work_guard(io);
            io.run();
        });
    }
}

Server::~Server() {
    auto& s = *impl_;
    // Link threads stop and join first, so no coroutine is running while the rest is taken down.
    for (auto& io : s.io_owners) io->stop();
    for (auto& t : s.threads) t.join();
    // Answers under way finish; the links waiting on them go with the rest.
    if (s.workers) {
        s.workers->stop();
        for (auto& t : s.worker_threads) t.join();
        s.workers.reset();
    }
    // Pending work (and the links it holds) goes before what it refers to.
    s.stalled.clear();
    s.acceptor.reset();
    s.live.clear();
    // Destroys the suspended coroutines and their admissions, whose destructors still lock
    // counts_mutex and change the counts, so Impl must outlive this step.
    s.io_owners.clear();
}

std::uint16_t Server::port() const { return impl_->port; }

std::string Server::url(std::string_view scheme, std::string_view path) const {
    return std::string(scheme) + "://" + impl_->host + ":" + std::to_string(impl_->port) + std::string(path);
}

// Registering the same method and path again replaces the route. A max_body of 0 leaves the
// server's limit; another value can only lower it: 1024 under a server's 65536 gives 1024.
void Server::route(std::string method, std::string path, HttpHandler handler, std::size_t max_body) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{std::move(method), std::move(path)}] = {std::move(handler), max_body};
}

void Server::route_prefix(std::string method, std::string prefix, HttpHandler handler, std::size_t max_body) {
    std::lock_guard lock(impl_->mutex);
    impl_->prefix_routes[{std::move(method), std::move(prefix)}] = {std::move(handler), max_body};
}

void Server::websocket(std::string path, WsHandlers handlers) {
    std::lock_guard lock(impl_->mutex);
    impl_->sockets[std::move(path)] = std::move(handlers);
}

void Server::stall_handshakes(bool on) { impl_->stall = on; }

// Cuts the links tracked so far, each on its own executor, so some may still be open on return.
// The server goes on accepting new ones.
void Server::drop_all() {
    auto& s = *impl_;
    std::lock_guard lock(s.counts_mutex);
    for (auto& weak : s.live) detail::cut_later(weak);
    s.live.clear();
}

// Counts each successful accept, including links then stalled or refused for want of room.
std::size_t Server::connections_accepted() const { return impl_->accepted; }

}  // namespace kestrova::peer
