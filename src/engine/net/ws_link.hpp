#pragma once
// An open websocket link of the worker: its reading and its writing half, each
// a coroutine in a file of its own, side by side until either sees the end.
// Only the worker's own files include this.

#include <chrono>
#include <optional>
#include <string>

#include <boost/beast/websocket/stream.hpp>

#include "engine/net/ws_serve.hpp"

namespace kestrova::engine::net::ws_detail {

// Without permessage-deflate, which neither side offers: its code would only
// be compiled.
using Ws = boost::beast::websocket::stream<AnyStream, false>;

// Shared by the reading and the writing half of an open link. Both halves run
// on the worker's single thread, so plain fields suffice.
struct Link {
    boost::asio::steady_timer& wake;
    std::optional<std::string>& error;
    // The read time-out's own clock: the link fails once nothing has arrived
    // since `heard` for the time-out. The websocket layer's idle time-out
    // counts only finished reads, and a peer that sends nothing but pings
    // never finishes one.
    boost::asio::steady_timer idle;
    std::chrono::steady_clock::time_point heard = std::chrono::steady_clock::now();
    bool ending = false;
    bool close_wanted = false;
};

// The first half to see the end records why and closes the socket, which
// makes the other half's pending operation return.
void finish(Link& link, Ws& ws, std::optional<std::string> error);

// The websocket's opening handshake, with the link's options set first.
boost::asio::awaitable<boost::beast::error_code> open_link(Ws& ws, const Worker& w);

// Delivers each message of the carried kind until the link ends, and ends
// it when nothing arrives for the read time-out: any frame counts, a ping, a
// pong or a part of a message.
boost::asio::awaitable<void> read_half(Ws& ws, Link& link, Worker& w);
// Sends what the main thread queues, in order, and the close frame once it
// lets go.
boost::asio::awaitable<void> write_half(Ws& ws, Link& link, Worker& w);

}  // namespace kestrova::engine::net::ws_detail
