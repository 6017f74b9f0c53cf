#pragma once
// A client that speaks the protocol by hand, for tests of the server: it
// opens a websocket the way the game does (the same worker, limits and
// time-outs), sends client messages and takes the server's messages one at a
// time. Every wait has a bounded patience: a server that never answers fails
// the test with a clear message instead of hanging it. Nothing is timed.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/client_msg.hpp"
#include "protocol/server_msg.hpp"
#include "server/room.hpp"

namespace kestrova::server {

// What a script met instead of what it waited for.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScriptedClient {
public:
    struct Options {
        std::string ca_file;  // an authority to trust beside the system's (a test's)
        std::chrono::milliseconds open_timeout{5000};
        std::chrono::milliseconds read_timeout{5000};
        std::chrono::seconds patience{20};
    };

    // Starts the link and waits for it to open or fail.
    ScriptedClient(std::string_view url, Options options);
    ~ScriptedClient();
    ScriptedClient(const ScriptedClient&) = delete;
    ScriptedClient& operator=(const ScriptedClient&) = delete;

    bool opened() const;
    void send(const protocol::ClientMsg& msg);
    void send_bytes(std::string bytes);

    // The next message's bytes; none when the link ended first.
    std::optional<std::vector<std::uint8_t>> next_bytes();
    // The next message, which must come and decode.
    protocol::ServerMsg next_msg();
    // The next message, which must be a T.
    template <typename T>
    T next() {
        protocol::ServerMsg msg = next_msg();
        if (auto* t = std::get_if<T>(&msg)) return std::move(*t);
        throw ScriptError("expected server message " + std::to_string(protocol::ServerMsg(T{}).index()) +
                          ", got " + describe(msg));
    }
    // Waits for the link's end, which must come before any further message;
    // gives the error it ended on, none for an orderly close.
    std::optional<std::string> wait_end();
    bool ended() const;

    // A hello and the welcome that answers it.
    protocol::server_msg::Welcome hello(std::string name, std::optional<std::string> token = std::nullopt,
                                        std::optional<SeatId> seat = std::nullopt);
    // A ping whose pong must come back: the server has handled everything
    // sent before it.
    void sync(std::uint64_t t = 1);
    // Lets go of the link, as a program that quits: a close frame.
    void close();

    static std::string describe(const protocol::ServerMsg& msg);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kestrova::server
