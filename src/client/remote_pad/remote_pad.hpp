#pragma once
// Phones (or another copy of the game) as pads of the local players. This
// game hosts a room of four seats on the pad relay; what a seated pad sends
// becomes the seat's values below, which the input, menu, session, pause,
// emote, camera and touch modules read. The pairing modal (remote_pad_ui)
// shows the room and runs the settings' phone-pad rows.
//
// Per-frame values of a seat (`nav`, `emote_requested`, `pause_requested`,
// `frame_presses`) and `activity` live from one run of the hosting system to
// the next, so a reader sees them once whether it runs before or after it.
// The hosting system hands the seats' inputs on to the input's record
// (`input::PadInputs`) each run; `press_latch` holds the presses of the run
// up to that hand-on.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/remote_pad/text_transport.hpp"
#include "engine/render/gpu_stores.hpp"
#include "protocol/pad_messages.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::remote_pad {

namespace host_state {
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
struct Connecting {
    friend bool operator==(const Connecting&, const Connecting&) = default;
};
struct Hosted {
    std::string code;
    std::string pad_url;  // the pad address the pairing page shows as a QR code
    friend bool operator==(const Hosted&, const Hosted&) = default;
};
// The link was lost while hosted; the last code and address stay on screen.
struct Reconnecting {
    std::string code;
    std::string pad_url;
    friend bool operator==(const Reconnecting&, const Reconnecting&) = default;
};
// "unreachable", "lost", a relay error code or a link error text.
struct Failed {
    std::string reason;
    friend bool operator==(const Failed&, const Failed&) = default;
};
}  // namespace host_state
using HostLinkState = std::variant<host_state::Idle, host_state::Connecting, host_state::Hosted,
                                   host_state::Reconnecting, host_state::Failed>;

// One seat of the room.
struct PadSeat {
    std::vector<std::uint8_t> nav;  // menu codes 0..7 queued this frame; only seat 0 gets any
    std::uint32_t last_seq = 0;     // highest input number accepted
    bool emote_requested = false;
    std::uint8_t emote_index = 0;  // 0..3
    bool connected = false;
    bool reserved = false;  // kept for a pad that timed out
    bool tab_held = false;  // the extra button (input bit 64)
    bool pause_requested = false;
    std::uint8_t held = 0;           // action bits 0..5 held now
    std::uint8_t press_latch = 0;    // bits turned on, until handed on to the input
    std::uint8_t frame_presses = 0;  // bits turned on in this frame's run
    friend bool operator==(const PadSeat&, const PadSeat&) = default;
};

// Resource: this game as the host of up to four pads.
struct RemotePads {
    HostLinkState state;
    std::optional<PadLink> link;
    std::array<PadSeat, 4> seats{};
    std::string server;  // the server address the current link was made for
    std::optional<std::string> qr_text;
    engine::render::ImageId qr_handle;
    std::optional<std::string> token;
    std::optional<std::string> last_state_text;
    std::uint64_t modal_cursor = 0;
    std::array<double, 4> last_haptic{};
    double last_send = 0;
    double dropped_at = 0;
    double next_attempt = 0;
    double now = 0;
    bool accepting = false;
    bool modal_open = false;
    bool modal_dirty = false;
    bool activity = false;  // seat 0 sent input bits or a menu event in this frame's run
    // This machine's network address, probed once (with the first "hosted")
    // and kept for the resource's life: outer none before the probe.
    std::optional<std::optional<std::string>> lan;
};

// This device as the pad of another game: not a pad, typing the host's
// code, linking to the relay, or seated.
namespace local_state {
struct Idle {
    friend bool operator==(const Idle&, const Idle&) = default;
};
struct CodeEntry {
    std::string code;                  // 0 to 4 code characters
    std::optional<std::string> error;  // why the last attempt failed, shown as it is
    friend bool operator==(const CodeEntry&, const CodeEntry&) = default;
};
struct Connecting {
    std::string code;
    friend bool operator==(const Connecting&, const Connecting&) = default;
};
struct Joined {
    std::string code;
    std::string screen;                    // the host's published "ui"
    std::optional<std::uint32_t> ping_ms;  // none until the first "pong"
    std::uint64_t slot = 0;                // 0 is the host's player 1
    bool host_online = true;
    bool active = true;  // the host lets this seat act
    friend bool operator==(const Joined&, const Joined&) = default;
};
}  // namespace local_state
using LocalPadState =
    std::variant<local_state::Idle, local_state::CodeEntry, local_state::Connecting, local_state::Joined>;

// Resource: this device as the pad of another game (a link exists only
// while connecting or seated).
struct LocalController {
    std::optional<PadLink> link;
    std::string server;  // the settings' server address when pad mode began
    protocol::pad::PadView view;
    std::optional<std::string> token;  // the seat's, sent back in every join
    LocalPadState state;
    double last_ping = 0;
    std::uint32_t in_seq = 0;
    bool dirty = false;  // the local pad screen must be rebuilt
    std::uint8_t sent_bits = 0;
    std::uint8_t stick_bits = 0;
};

inline bool local_pad_idle(const LocalController& c) { return std::holds_alternative<local_state::Idle>(c.state); }

// Whether the state holds a room code (hosted, or keeping it while reconnecting).
const std::string* shown_code(const HostLinkState& state);
const std::string* shown_pad_url(const HostLinkState& state);

// The points others order against: the hosting system in PreUpdate, after
// the platform's events and before the input latch; the pad state and cues
// in PostUpdate.
enum class RemotePadSet : std::uint8_t { Host, Publish };

void plugin(engine::App& app);

}  // namespace kestrova::client::remote_pad
