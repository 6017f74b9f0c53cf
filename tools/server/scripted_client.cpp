/*
 * Drives one client's side of a WebSocket link from a script that runs in blocking steps. Sending
 * encodes a message and queues its bytes for the link. Receiving waits up to the patience for one
 * event, which becomes bytes and then a decoded message, and whatever the script did not expect is
 * thrown as a ScriptError. The end of the link is remembered, so it can still be asked about after
 * its event has been taken.
 */
#include "server/scripted_client.hpp"

#include "engine/net/websocket.hpp"
#include "protocol/debug_text.hpp"

namespace kestrova::server {

struct ScriptedClient::Impl {
    Options options;
    std::optional<engine::net::WsLink> link;
    bool opened = false;
    bool ended = false;
    // Empty while the link runs and also after an end without an error, so only `ended` tells the
    // two apart.
    std::optional<std::string> end_error;

    // The next event, within the patience.
    engine::net::WsEvent next_event() {
        if (!link) throw ScriptError("the script closed its link");
        auto event = link->events.recv_for(options.patience);
        if (!event) throw ScriptError("the server said nothing within the patience");
        // The end is noted here, whichever caller took the event; the error is copied, so the
        // returned event still carries its own.
        if (auto* closed = std::get_if<engine::net::WsClosed>(&*event)) {
            ended = true;
            end_error = closed->error;
        }
        return std::move(*event);
    }
};

ScriptedClient::ScriptedClient(std::string_view url, Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    engine::net::WsOptions o;
    o.thread_name = "scripted-client";
    o.carry = engine::net::WsCarry::Binary;
    // 256 KiB, four times the 64 KiB of text a map upload may hold.
    o.max_message = 262144;
    o.open_timeout = impl_->options.open_timeout;
    o.read_timeout = impl_->options.read_timeout;
    o.extra_ca_file = impl_->options.ca_file;
    auto link = engine::net::ws_connect(url, o);
    if (!link) throw ScriptError("no link to " + std::string(url) + ": " + link.error());
    impl_->link.emplace(std::move(*link));
    // A link that closes before it opens does not throw here: `opened` stays false, and wait_end()
    // then returns the stored error at once.
    const auto first = impl_->next_event();
    impl_->opened = std::holds_alternative<engine::net::WsOpened>(first);
}

ScriptedClient::~ScriptedClient() { close(); }

bool ScriptedClient::opened() const { return impl_->opened; }
bool ScriptedClient::ended() const { return impl_->ended; }

void ScriptedClient::send(const protocol::ClientMsg& msg) {
    const auto bytes = protocol::encode_client_msg(msg);
    send_bytes(std::string(bytes.begin(), bytes.end()));
}

void ScriptedClient::send_bytes(std::string bytes) {
    // False from the queue and a link already let go by close() end in the same error.
    if (!impl_->link || !impl_->link->outgoing.send(std::move(bytes))) throw ScriptError("the link has already ended");
}

std::optional<std::vector<std::uint8_t>> ScriptedClient::next_bytes() {
    // Once the end was seen no further event is waited for, so repeated calls return empty at once
    // instead of running out the patience.
    if (impl_->ended) return std::nullopt;
    auto event = impl_->next_event();
    if (auto* m = std::get_if<engine::net::WsMessage>(&event))
        return std::vector<std::uint8_t>(m->payload.begin(), m->payload.end());
    if (std::holds_alternative<engine::net::WsClosed>(event)) return std::nullopt;
    throw ScriptError("the link opened twice");
}

protocol::ServerMsg ScriptedClient::next_msg() {
    auto bytes = next_bytes();
    if (!bytes)
        throw ScriptError("the link ended (" + impl_->end_error.value_or("close frame") + ") instead of a message");
    auto msg = protocol::decode_server_msg(*bytes);
    if (!msg) throw ScriptError("a message that does not decode: " + std::string(protocol::decode_error_text(msg.error())));
    return std::move(*msg);
}

std::optional<std::string> ScriptedClient::wait_end() {
    // Undecodable bytes count as a message too: anything but the end throws.
    if (auto bytes = next_bytes()) {
        auto msg = protocol::decode_server_msg(*bytes);
        throw ScriptError("a message came instead of the end: " +
                          (msg ? describe(*msg) : std::string("undecodable bytes")));
    }
    return impl_->end_error;
}

protocol::server_msg::Welcome ScriptedClient::hello(std::string name, std::optional<std::string> token,
                                                    std::optional<SeatId> seat) {
    protocol::client_msg::Hello h;
    h.name = std::move(name);
    h.token = std::move(token);
    h.seat = seat;
    send(h);
    return next<protocol::server_msg::Welcome>();
}

void ScriptedClient::sync(std::uint64_t t) {
    send(protocol::client_msg::Ping{t});
    const auto pong = next<protocol::server_msg::Pong>();
    // The echoed number ties the pong to this ping, so give each call a different `t`: after
    // sync(1), a stray pong for 1 fails sync(2).
    if (pong.t != t) throw ScriptError("a pong for " + std::to_string(pong.t) + " answered " + std::to_string(t));
}

void ScriptedClient::close() {
    // A second call does nothing, which lets the destructor follow an explicit close().
    if (!impl_->link) return;
    // Letting go of the outgoing end makes the worker send a close frame and
    // end. Its end is waited for: a worker still running when the program
    // exits would log into a logger already gone.
    impl_->link->outgoing.reset();
    // Events still queued are discarded, and each one starts the patience anew.
    while (impl_->link->events.recv_for(impl_->options.patience)) {
    }
    impl_->link.reset();
    // `end_error` is left as it was, since the events drained above bypass next_event().
    impl_->ended = true;
}

std::string ScriptedClient::describe(const protocol::ServerMsg& msg) {
    // The number is the message's position among the variant's alternatives, counted from 0.
    std::string out = "message " + std::to_string(msg.index());
    if (auto* e = std::get_if<protocol::server_msg::Error>(&msg)) out += " (" + protocol::debug_text(e->error) + ")";
    if (auto* c = std::get_if<protocol::server_msg::Closing>(&msg)) out += " (" + protocol::debug_text(c->reason) + ")";
    return out;
}

}  // namespace kestrova::server
