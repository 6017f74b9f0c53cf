#include "engine/net/websocket.hpp"

#include <fmt/core.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <exception>
#include <memory>
#include <utility>

#include "base/log.hpp"
#include "engine/net/secret_route.hpp"
#include "engine/net/tls_trust.hpp"
#include "engine/net/worker_thread.hpp"
#include "engine/net/ws_url.hpp"

namespace kestrova::engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;

constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);

struct Worker {
    WsAddress address;
    WsOptions options;
    Receiver<std::string> outgoing;
    Sender<WsEvent> events;
};

// Shared by the reading and the writing half of an open link. Both halves run
// on the worker's single thread, so plain fields suffice.
struct Link {
    asio::steady_timer& wake;
    std::optional<std::string>& error;
    bool ending = false;
    bool close_wanted = false;
};

// Once the websocket close handshake is done, the TLS shutdown after it only
// adds a way to fail (the peer's close frame arriving after our close_notify)
// that would replace the real reason the link ended. So a TLS link ends by
// closing its socket.
struct TlsStream : beast::ssl_stream<beast::tcp_stream> {
    using beast::ssl_stream<beast::tcp_stream>::ssl_stream;
};

void close_socket(TlsStream& stream) {
    beast::error_code ignored;
    auto& socket = beast::get_lowest_layer(stream).socket();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

[[maybe_unused]] void teardown(beast::role_type, TlsStream& stream, beast::error_code& ec) {
    close_socket(stream);
    ec = {};
}

template <class Handler>
void async_teardown(beast::role_type, TlsStream& stream, Handler&& handler) {
    close_socket(stream);
    asio::post(stream.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), beast::error_code{}));
}

std::string endpoint_text(const tcp::endpoint& endpoint) {
    const auto address = endpoint.address();
    if (address.is_v6()) return fmt::format("[{}]:{}", address.to_string(), endpoint.port());
    return fmt::format("{}:{}", address.to_string(), endpoint.port());
}

// The first half to see the end records why and closes the socket, which
// makes the other half's pending operation return.
template <class Stream>
void finish(Link& link, websocket::stream<Stream>& ws, std::optional<std::string> error) {
    if (link.ending) return;
    link.ending = true;
    link.error = std::move(error);
    link.wake.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
}

template <class Stream>
awaitable<void> read_half(websocket::stream<Stream>& ws, Link& link, Worker& w) {
    beast::flat_buffer buffer;
    const bool want_binary = w.options.carry == WsCarry::Binary;
    for (;;) {
        auto [ec, n] = co_await ws.async_read(buffer, use_tuple);
        if (link.ending) co_return;
        if (ec == websocket::error::closed) {
            finish(link, ws, std::nullopt);
            co_return;
        }
        if (ec) {
            finish(link, ws, ec.message());
            co_return;
        }
        if (ws.got_binary() == want_binary && !w.events.send(WsMessage{beast::buffers_to_string(buffer.data())})) {
            // Nobody listens any more: leave in an orderly way.
            link.close_wanted = true;
            link.wake.cancel();
        }
        buffer.consume(buffer.size());
    }
}

template <class Stream>
awaitable<void> write_half(websocket::stream<Stream>& ws, Link& link, Worker& w) {
    for (;;) {
        // Everything already queued leaves, in order, before the next wait.
        while (auto item = w.outgoing.try_recv()) {
            auto [ec, n] = co_await ws.async_write(asio::buffer(*item), use_tuple);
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

template <class Stream>
awaitable<void> handshake_and_serve(websocket::stream<Stream>& ws, Worker& w, asio::steady_timer& wake,
                                    std::optional<std::string>& error) {
    beast::get_lowest_layer(ws).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = w.options.open_timeout;
    timeout.idle_timeout = w.options.read_timeout;
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "kestrova"); }));
    ws.read_message_max(w.options.max_message);
    ws.write_buffer_bytes(w.options.write_buffer);
    ws.binary(w.options.carry == WsCarry::Binary);

    auto [ec] = co_await ws.async_handshake(host_header(w.address), w.address.target, use_tuple);
    if (ec) {
        error = ec.message();
        co_return;
    }
    w.events.send(WsOpened{});

    Link link{wake, error};
    using namespace asio::experimental::awaitable_operators;
    co_await (read_half(ws, link, w) && write_half(ws, link, w));
}

// Checks the peer's name against its certificate: a DNS name, or an address
// when the host is written as one.
void verify_host(SSL* ssl, const std::string& host) {
    beast::error_code ec;
    asio::ip::make_address(host, ec);
    if (!ec) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, host.c_str());
        SSL_set1_host(ssl, host.c_str());
    }
}

awaitable<void> open_and_serve(Worker& w, asio::steady_timer& wake, std::optional<std::string>& error) {
    auto executor = co_await asio::this_coro::executor;
    if (w.address.host.empty()) {
        error = "endereço sem servidor";
        co_return;
    }

    tcp::resolver resolver(executor);
    auto [rec, results] = co_await resolver.async_resolve(w.address.host, std::to_string(w.address.port), use_tuple);
    if (rec) {
        error = rec.message();
        co_return;
    }

    // The addresses in the resolver's order; the first that answers wins.
    beast::tcp_stream stream(executor);
    std::string failure = "servidor não encontrado";
    bool connected = false;
    for (const auto& entry : results) {
        stream.expires_after(w.options.connect_timeout);
        auto [cec] = co_await stream.async_connect(entry.endpoint(), use_tuple);
        if (!cec) {
            connected = true;
            break;
        }
        failure = fmt::format("{}: {}", endpoint_text(entry.endpoint()), cec.message());
        beast::error_code ignored;
        stream.socket().close(ignored);
    }
    if (!connected) {
        error = failure;
        co_return;
    }
    stream.expires_never();
    beast::error_code ec;
    stream.socket().set_option(tcp::no_delay(true), ec);
    if (ec) {
        error = ec.message();
        co_return;
    }

    if (!w.address.secure) {
        websocket::stream<beast::tcp_stream> ws(std::move(stream));
        co_await handshake_and_serve(ws, w, wake, error);
        co_return;
    }

    ssl::context tls(ssl::context::tls_client);
    trust_system_authorities(tls.native_handle());
    if (!w.options.extra_ca_file.empty()) {
        auto trusted = trust_extra_authorities(tls.native_handle(), w.options.extra_ca_file);
        if (!trusted) {
            error = trusted.error();
            co_return;
        }
    }
    tls.set_verify_mode(ssl::verify_peer);
    websocket::stream<TlsStream> ws(std::move(stream), tls);
    verify_host(ws.next_layer().native_handle(), w.address.host);
    beast::get_lowest_layer(ws).expires_after(w.options.open_timeout);
    auto [hec] = co_await ws.next_layer().async_handshake(ssl::stream_base::client, use_tuple);
    if (hec) {
        error = hec.message();
        co_return;
    }
    co_await handshake_and_serve(ws, w, wake, error);
}

void run_worker(Worker& w) {
    std::optional<std::string> error;
    {
        asio::io_context io(1);
        asio::steady_timer wake(io, asio::steady_timer::time_point::max());
        // New outgoing messages, or the main thread letting go, wake the
        // writing half; the reads never poll.
        w.outgoing.set_waker([executor = io.get_executor(), &wake] { asio::post(executor, [&wake] { wake.cancel(); }); });
        asio::co_spawn(io, open_and_serve(w, wake, error), [&error](std::exception_ptr failure) {
            if (!failure) return;
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "erro interno";
            }
        });
        io.run();
        w.outgoing.set_waker(nullptr);
    }
    if (error) log::info("{}: {}", w.options.end_log, *error);
    w.events.send(WsClosed{std::move(error)});
}

}  // namespace

Result<WsLink, std::string> ws_connect(std::string_view url, WsOptions options) {
    auto address = parse_ws_url(url);
    if (!address) return Err(std::move(address).error());
    auto [outgoing_tx, outgoing_rx] = channel<std::string>();
    auto [events_tx, events_rx] = channel<WsEvent>();
    auto worker = std::make_shared<Worker>(
        Worker{std::move(*address), std::move(options), std::move(outgoing_rx), std::move(events_tx)});
    const std::string name = worker->options.thread_name;
    const std::size_t stack = worker->options.stack_size;
    auto started = start_worker_thread(name, stack, [worker] { run_worker(*worker); });
    if (!started) return Err(std::move(started).error());
    return WsLink{std::move(outgoing_tx), std::move(events_rx), secret_may_travel_to(url)};
}

}  // namespace kestrova::engine::net
