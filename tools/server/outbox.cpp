// What the server sends a link, through that link's fault knobs.

#include <string>

#include "base/log.hpp"
#include "core/game/rng.hpp"
#include "server/state.hpp"

namespace kestrova::server::detail {
namespace {

bool is_state_message(const protocol::ServerMsg& msg) {
    return std::holds_alternative<protocol::server_msg::Snapshot>(msg) ||
           std::holds_alternative<protocol::server_msg::Update>(msg) ||
           std::holds_alternative<protocol::server_msg::Delta>(msg);
}

std::string bytes_of(const protocol::ServerMsg& msg) {
    const auto bytes = protocol::encode_server_msg(msg);
    return std::string(bytes.begin(), bytes.end());
}

// A draw in [0, 1) from the link's own generator.
double draw(FaultState& f) { return double(core::splitmix64_next(f.rng) >> 11) * 0x1p-53; }

// Every message of every kind counts against what may wait for a link: a
// client that stopped reading is let go with its queue, told why first
// should it read again.
bool has_room(State& s, ServerLink& link) {
    const std::size_t unsent = link.peer->unsent_bytes();
    if (unsent <= s.options.max_unsent) return true;
    log::info("ligação {}: {} bytes por enviar, lenta demais; fechada", link.id, unsent);
    close_link_now(s, link, 1008, "too slow", bytes_of(protocol::server_msg::Closing{protocol::CloseReason::TooSlow}));
    return false;
}

void emit_state(ServerLink& link, std::string bytes) {
    FaultState& f = link.faults;
    const bool twice = f.knobs.duplicate > 0.0 && draw(f) < f.knobs.duplicate;
    if (twice) link.peer->send_binary(bytes);
    link.peer->send_binary(std::move(bytes));
}

}  // namespace

bool send_state(State& s, ServerLink& link, std::string bytes) {
    if (!link.live || link.silent || !has_room(s, link)) return false;
    FaultState& f = link.faults;
    const std::uint64_t n = ++f.offered;
    // A variant index no server message has: the client's decoder refuses
    // it as a whole, as it would a message spoilt on the way.
    const bool spoilt = f.knobs.malformed > 0 && n % f.knobs.malformed == 0;
    if (spoilt) bytes = std::string(1, '\x14');
    const bool dropped = f.knobs.drop > 0.0 && draw(f) < f.knobs.drop;
    // Messages 2p-1 and 2p make pair p; every reorder-th pair goes out as
    // 2p, 2p-1. A lost partner leaves the other to go alone.
    const bool swapping = f.knobs.reorder > 0 && ((n + 1) / 2) % f.knobs.reorder == 0;
    const bool held_back = swapping && n % 2 == 1;
    if (held_back) {
        if (!dropped) f.held = std::move(bytes);
    } else {
        if (!dropped) emit_state(link, std::move(bytes));
        flush_held(s, link);
    }
    fire_one_offs(s, link);
    return !spoilt && !dropped && !held_back;
}

void flush_held(State& s, ServerLink& link) {
    FaultState& f = link.faults;
    if (!f.held) return;
    if (link.live && !link.silent && has_room(s, link)) emit_state(link, std::move(*f.held));
    f.held.reset();
}

void send(State& s, ServerLink& link, const protocol::ServerMsg& msg) {
    if (!link.live || link.silent) return;
    if (is_state_message(msg)) {
        send_state(s, link, bytes_of(msg));
        return;
    }
    if (has_room(s, link)) link.peer->send_binary(bytes_of(msg));
}

void send(State& s, ServerLink& link, const protocol::server_msg::Welcome& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Room& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Left& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Pong& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Queue& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Redirect& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Outcome& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Closing& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::MatchStart& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Invite& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Emote& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::Coop& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::LevelResult& msg) { send(s, link, protocol::ServerMsg(msg)); }
void send(State& s, ServerLink& link, const protocol::server_msg::MapData& msg) { send(s, link, protocol::ServerMsg(msg)); }

void send_error(State& s, ServerLink& link, protocol::ServerError error) {
    send(s, link, protocol::ServerMsg(protocol::server_msg::Error{error}));
}

void send_error(State& s, ServerLink& link, protocol::ServerErrorKind kind) {
    send_error(s, link, protocol::ServerError{kind});
}

void set_faults(State& s, ServerLink& link, const FaultKnobs& knobs) {
    FaultState& f = link.faults;
    if (f.held && link.live && !link.silent) link.peer->send_binary(std::move(*f.held));
    const std::uint64_t rng = f.rng;
    f = FaultState{};
    f.knobs = knobs;
    f.rng = rng;
    if (link.live) link.peer->pace(knobs.delay, knobs.jitter);
    fire_one_offs(s, link);
}

void fire_one_offs(State& s, ServerLink& link) {
    FaultState& f = link.faults;
    if (!link.live || !link.welcomed || link.silent) return;
    auto due = [&](const std::optional<std::uint32_t>& after, bool& fired) {
        if (!after || fired || f.offered < *after) return false;
        fired = true;
        return true;
    };
    // A final, unfragmented frame of opcode 3, which no websocket may use.
    if (due(f.knobs.bad_frame, f.bad_frame_fired)) link.peer->send_raw(std::string("\x83\x00", 2));
    if (due(f.knobs.oversized, f.oversized_fired)) {
        std::string big(kOversizedBytes, '\0');
        big[0] = '\x05';  // it would be a Snapshot, if the client took it
        link.peer->send_binary(std::move(big));
    }
    if (due(f.knobs.silent, f.silent_fired)) {
        link.peer->go_silent();
        link.silent = true;
        return;
    }
    if (!f.knobs.close) return;
    if (const std::optional<std::uint32_t> after = f.knobs.close->after; due(after, f.close_fired)) {
        if (f.knobs.close->reason) end_link(s, link, f.knobs.close->reason);
        else cut_link(s, link);
    }
}

}  // namespace kestrova::server::detail
