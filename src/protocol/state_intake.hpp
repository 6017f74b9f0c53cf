#pragma once
// Turning the server's three match-state messages into confirmed states: a
// whole state, a per-step patch on top of the newest confirmed state, and a
// byte delta against a kept key state (campaign matches only). A delta that
// cannot be applied asks once for the whole state.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "protocol/netcode.hpp"
#include "protocol/server_msg.hpp"

namespace kestrova::protocol {

// The longest state a delta may rebuild.
inline constexpr std::uint64_t kMaxDeltaResult = 262'144;

Result<void, std::string> receive_snapshot(NetSync& sync, const server_msg::Snapshot& msg, double now);
// False when the patched state would not be safe to step; it is then dropped.
bool receive_frame(NetSync& sync, const server_msg::Update& msg, double now);
// Gives the request for the whole state when the caller must send it.
std::optional<ClientMsg> receive_delta(NetSync& sync, const server_msg::Delta& msg, double now);

void apply_frame_update(const server_msg::Update& msg, core::Game& game);
std::optional<std::vector<std::uint8_t>> apply_delta(std::span<const std::uint8_t> base,
                                                     std::span<const std::uint8_t> data);
std::optional<std::pair<std::vector<std::uint8_t>, core::Game>> rebuild_from_delta(
    std::span<const std::uint8_t> key_bytes, const server_msg::Delta& msg);

// The server's side: a delta that rebuilds `target` from `base` (the shared
// front and back copied, the middle sent as it is).
std::vector<std::uint8_t> make_delta(std::span<const std::uint8_t> base, std::span<const std::uint8_t> target);

// The server's side of `apply_frame_update`: what turns `before` into
// `after` as far as a patch reaches (the phase and its counters, the tiles
// that changed, the fire that burns, every player and bomb, the radar).
// Whatever else changed, the caller must send a whole state for.
StatePatch make_state_patch(const core::Game& before, const core::Game& after);

}  // namespace kestrova::protocol
