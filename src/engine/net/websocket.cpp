/*
 * Runs a websocket connection as a coroutine on a thread with its own io_context. ws_connect
 * parses the address, makes the two channels and gives the worker its ends; run_worker then drives
 * open_and_serve, which resolves, connects and hands the socket to the plain or TLS serving code.
 * Failures on the way are gathered in one optional error, which is logged and sent as the closing
 * event once the loop has ended.
 */
#include "engine/net/websocket.hpp"

#include <fmt/core.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <exception>
#include <memory>
#include <utility>

#include "base/log.hpp"
#include "engine/net/secret_route.hpp"
#include "engine/net/worker_thread.hpp"
#include "engine/net/ws_serve.hpp"

namespace kestrova::engine::net {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using asio::awaitable;

using ws_detail::use_tuple;
using ws_detail::Worker;

std::string endpoint_text(const tcp::endpoint& endpoint) {
    const auto address = endpoint.address();
    if (address.is_v6()) return fmt::format("[{}]:{}", address.to_string(), endpoint.port());
    return fmt::format("{}:{}", address.to_string(), endpoint.port());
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
    // Holds the latest failure: this text survives only if the resolver gave no addresses,
    // otherwise the last address tried is the one reported.
    std::string failure = "servidor não encontrado";
    bool connected = false;
    for (const auto& entry : results) {
        // Set again on each pass, so every address gets the full connect_timeout: with 5000 ms and
        // three silent addresses, connecting can take about 15 seconds.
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
    // Ends the connect deadline.
    stream.expires_never();
    beast::error_code ec;
    // Turns off the delay TCP may add to gather small writes, so short messages leave promptly.
    stream.socket().set_option(tcp::no_delay(true), ec);
    if (ec) {
        error = ec.message();
        co_return;
    }

    if (!w.address.secure) {
        co_await ws_detail::serve(plain_stream(stream.release_socket()), w, wake, error);
    } else {
        co_await ws_detail::serve_tls(stream.release_socket(), w, wake, error);
    }
}

void run_worker(Worker& w) {
    std::optional<std::string> error;
    {
        asio::io_context io(1);
        // Set to the farthest time point, this timer serves as a signal: cancelling it is what
        // resumes a coroutine waiting on it.
        asio::steady_timer wake(io, asio::steady_timer::time_point::max());
        // New outgoing messages, or the main thread letting go, wake the
        // writing half; the reads never poll.
        w.outgoing.set_waker([executor = io.get_executor(), &wake] { asio::post(executor, [&wake] { wake.cancel(); }); });
        // An exception leaving the coroutine arrives here and becomes the error text, so the
        // worker still reaches its closing steps below.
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
        // The waker refers to wake, which dies with this block, so it is removed first.
        w.outgoing.set_waker(nullptr);
    }
    if (error) log::info("{}: {}", w.options.end_log, *error);
    // Both ends go here, in this order, rather than whenever the thread lets
    // go of the worker: by the time the owner sees Closed, a send already
    // fails, and the events channel closes right after.
    w.outgoing.reset();
    w.events.send(WsClosed{std::move(error)});
    w.events.reset();
}

}  // namespace

Result<WsLink, std::string> ws_connect(std::string_view url, WsOptions options) {
    auto address = parse_ws_url(url);
    if (!address) return Err(std::move(address).error());
    auto [outgoing_tx, outgoing_rx] = channel<std::string>();
    auto [events_tx, events_rx] = channel<WsEvent>();
    // Shared because the thread body is a std::function, which must be copyable, while the lambda
    // has to keep the worker alive until run_worker returns.
    auto worker = std::make_shared<Worker>(
        Worker{std::move(*address), std::move(options), std::move(outgoing_rx), std::move(events_tx)});
    // Read from the worker, since options has already been moved into it.
    const std::string name = worker->options.thread_name;
    const std::size_t stack = worker->options.stack_size;
    auto started = start_worker_thread(name, stack, [worker] { run_worker(*worker); });
    if (!started) return Err(std::move(started).error());
    return WsLink{std::move(outgoing_tx), std::move(events_rx), secret_may_travel_to(url)};
}

}  // namespace kestrova::engine::net
