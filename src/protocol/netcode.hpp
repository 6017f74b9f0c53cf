#pragma once
// Keeping an online match playable here while the server runs the real one:
// the match is predicted ahead of the newest confirmed state with the local
// input, rebuilt from every confirmed state by replaying the recorded inputs,
// and the others are shown between the two confirmed states around a display
// clock that runs a few steps behind.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/game/game.hpp"
#include "protocol/client_msg.hpp"

namespace kestrova::protocol {

// One confirmed match state.
struct ServerState {
    core::Game game;
    std::vector<core::GameEvent> events;  // of the steps this state covers
    std::uint32_t frame = 0;              // the server's step number
    bool events_taken = false;            // already handed to the display
};

// One local input: `frame` is the step number the prediction reaches with
// the step that used it.
struct InputMark {
    std::uint32_t frame = 0;
    std::uint8_t input = 0;
};

struct Offset {
    float x = 0;
    float y = 0;
};

inline constexpr std::int64_t kMaxLeadSteps = 20;       // past the newest confirmed step
inline constexpr std::uint32_t kMaxResimSteps = 60;     // a longer replay drops the prediction
inline constexpr double kDisplayDelaySteps = 5;
inline constexpr double kDisplayJumpSteps = 30;
inline constexpr float kMaxCorrection = 384;            // 1.5 cells, in 1/256 cell

struct NetSync {
    std::deque<ServerState> server_states;  // oldest first; frames strictly increase
    std::deque<InputMark> inputs;           // oldest first
    std::optional<core::Game> predicted;
    core::Position prev_local_pos;
    std::uint32_t key_frame = 0;
    std::optional<std::vector<std::uint8_t>> key_bytes;
    std::size_t local_slot = 0;
    double last_state_at = 0;
    double display_frame = 0;
    Offset visual_offset;
    double lead = 0.1;  // seconds; the display replaces it with the round-trip estimate
    std::uint32_t input_seq = 0;
    bool display_started = false;
    bool needs_reconcile = false;
    bool whole_state_asked = false;
    std::uint8_t last_input = 0;
};

NetSync new_net_sync(std::size_t local_slot);

// Once per fixed step with the local input; gives the input message to send
// when the input changed.
std::optional<ClientMsg> advance_prediction(NetSync& sync, std::uint8_t input, double now);
// Rebuilds the prediction from the newest confirmed state, when one arrived.
void reconcile(NetSync& sync);
void push_server_state(NetSync& sync, ServerState state, double now);

struct LocalView {
    core::Position pos;
    core::Dir facing = core::Dir::Down;
    bool moving = false;
};
// What to draw this frame. `from` and `to` point into the sync's confirmed
// states and stay valid until the sync changes.
struct InterpolatedView {
    std::vector<core::GameEvent> events;
    const ServerState* from = nullptr;
    const ServerState* to = nullptr;
    std::optional<LocalView> local;
    float t = 0;
};
std::optional<InterpolatedView> interpolated_view(NetSync& sync, double now, double dt, float alpha);

// The step the prediction aims at (0 without a confirmed state).
std::int64_t prediction_target(const NetSync& sync, double now);

}  // namespace kestrova::protocol
