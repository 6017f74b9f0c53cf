#pragma once
// Knobs that make the server misbehave toward one client on purpose, in every
// way a client must survive: state messages lost, late, swapped, doubled or
// spoilt, a frame its websocket refuses, a message over its limit, a server
// gone quiet, a link closed with a chosen reason or cut. They act on what the
// server sends that client; what it hears is never touched. Draws come from
// a generator seeded per link, so a run under the same seed misbehaves the
// same way.

#include <chrono>
#include <cstdint>
#include <optional>

#include "protocol/server_msg.hpp"

namespace kestrova::server {

// A link ended on purpose: a `Closing` with the reason and then a close
// frame, or without a reason a cut with neither.
struct CloseKnob {
    std::optional<protocol::CloseReason> reason;
    std::uint32_t after = 0;  // state messages sent first
    friend bool operator==(const CloseKnob&, const CloseKnob&) = default;
};

// "State messages" are the three that carry the match: Snapshot, Update and
// Delta. The counts of `malformed` and of the one-off knobs run over them
// alone, so a spoilt or late message never costs a client its welcome or its
// room.
struct FaultKnobs {
    // Probability of leaving a state message out.
    double drop = 0.0;
    // Every message leaves this late plus a part below the jitter, in order.
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds jitter{0};
    // Every k-th pair of consecutive state messages goes out swapped; 0 never.
    std::uint32_t reorder = 0;
    // Probability of sending a state message twice.
    double duplicate = 0.0;
    // Every n-th state message is replaced by bytes that do not decode; 0 never.
    std::uint32_t malformed = 0;

    // One-offs: each fires once, on a welcomed link, when this many state
    // messages have gone out since the knobs were set (0: at once).
    std::optional<std::uint32_t> bad_frame;  // a frame with a reserved opcode, which fails the client's link
    std::optional<std::uint32_t> oversized;  // one binary message of 300 KiB, past the client's limit
    std::optional<std::uint32_t> silent;     // nothing more is sent or read on the link
    std::optional<CloseKnob> close;

    // For the whole server, not one link: new links are accepted and their
    // handshakes never answered.
    bool stall = false;

    friend bool operator==(const FaultKnobs&, const FaultKnobs&) = default;
};

// The oversized knob's message: above the client's 256 KiB.
inline constexpr std::size_t kOversizedBytes = 300 * 1024;

}  // namespace kestrova::server
