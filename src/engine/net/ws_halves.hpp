#pragma once
// Serving an open websocket, for any kind of stream under it: the handshake,
// then a reading and a writing half side by side until either sees the end.
// Included by the file of each stream kind.

#include <optional>
#include <string>
#include <utility>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/ws_serve.hpp"

namespace kestrova::engine::net::ws_detail {

// Shared by the reading and the writing half of an open link. Both halves run
// on the worker's single thread, so plain fields suffice.
struct Link {
    boost::asio::steady_timer& wake;
    std::optional<std::string>& error;
    bool ending = false;
    bool close_wanted = false;
};

// The first half to see the end records why and closes the socket, which
// makes the other half's pending operation return.
template <class Stream>
void finish(Link& link, boost::beast::websocket::stream<Stream>& ws, std::optional<std::string> error) {
    if (link.ending) return;
    link.ending = true;
    link.error = std::move(error);
    link.wake.cancel();
    boost::beast::error_code ignored;
    boost::beast::get_lowest_layer(ws).socket().close(ignored);
}

template <class Stream>
boost::asio::awaitable<void> read_half(boost::beast::websocket::stream<Stream>& ws, Link& link, Worker& w) {
    namespace websocket = boost::beast::websocket;
    boost::beast::flat_buffer buffer;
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
        if (ws.got_binary() == want_binary &&
            !w.events.send(WsMessage{boost::beast::buffers_to_string(buffer.data())})) {
            // Nobody listens any more: leave in an orderly way.
            link.close_wanted = true;
            link.wake.cancel();
        }
        buffer.consume(buffer.size());
    }
}

template <class Stream>
boost::asio::awaitable<void> write_half(boost::beast::websocket::stream<Stream>& ws, Link& link, Worker& w) {
    for (;;) {
        // Everything already queued leaves, in order, before the next wait.
        while (auto item = w.outgoing.try_recv()) {
            auto [ec, n] = co_await ws.async_write(boost::asio::buffer(*item), use_tuple);
            if (link.ending) co_return;
            if (ec) {
                finish(link, ws, ec.message());
                co_return;
            }
        }
        if (link.close_wanted || w.outgoing.closed()) {
            // A close frame without a status code; its failure changes nothing.
            co_await ws.async_close(boost::beast::websocket::close_reason{}, use_tuple);
            finish(link, ws, std::nullopt);
            co_return;
        }
        co_await link.wake.async_wait(use_tuple);
        if (link.ending) co_return;
    }
}

template <class Stream>
boost::asio::awaitable<void> handshake_and_serve(boost::beast::websocket::stream<Stream>& ws, Worker& w,
                                                 boost::asio::steady_timer& wake, std::optional<std::string>& error) {
    namespace beast = boost::beast;
    namespace websocket = beast::websocket;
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
    using namespace boost::asio::experimental::awaitable_operators;
    co_await (read_half(ws, link, w) && write_half(ws, link, w));
}

}  // namespace kestrova::engine::net::ws_detail
