#pragma once
// This device as the pad of another game: the player types the code the
// host shows, this device takes a seat in the host's relay room and from
// then on sends its keyboard and gamepad as the seat's input bits while the
// host shows a match, and as menu events while it shows anything else.

#include <span>
#include <string_view>

#include "client/remote_pad/hosting.hpp"
#include "client/remote_pad/remote_pad.hpp"

#include "engine/window/button_input.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::engine {
struct Gamepads;
struct KeyboardInput;
class App;
}  // namespace kestrova::engine

namespace kestrova::client::controls {
struct SlotControls;
}

namespace kestrova::client::remote_pad {

// The code alphabet: no I, O, 0 or 1, which read alike.
inline constexpr std::string_view kPadCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// What one frame of pad mode reads: this frame's key messages in order, the
// held keys, the gamepads, player 1's bindings and the application clock.
struct LocalPadFrame {
    std::span<const engine::KeyboardInput> typed;
    const engine::ButtonInput<engine::KeyCode>* keys = nullptr;
    const engine::Gamepads* gamepads = nullptr;
    const controls::SlotControls* player = nullptr;
    double now = 0;
    PadConnect connect;  // empty: the real relay link
};

// The whole of pad mode, once a frame: the link's events first, then what
// the state reads from the keyboard and the gamepad.
void local_pad_handler(LocalController& pad, const LocalPadFrame& frame);

// Leaves pad mode: "leave" on a link there is, the seat's token forgotten.
void leave_local_pad(LocalController& pad);

// Becomes a pad of another game: this device's own pairing stops and any
// earlier pad mode is left; the code is typed next.
void use_device_as_pad(RemotePads& host, LocalController& pad, std::string_view server);

// Registers the pad-mode system beside the hosting one.
void add_local_pad_system(engine::App& app);

}  // namespace kestrova::client::remote_pad
