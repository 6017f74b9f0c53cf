#pragma once
// The pairing modal of the host: the QR code of the pad address, the room
// code, the four seats and the buttons to kick a pad, use this device as a
// controller, disconnect all and close. Steered by keys, gamepads and seat
// 0's phone; its buttons answer pointer and touch presses too.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/input/input.hpp"
#include "engine/render/gpu_stores.hpp"

namespace kestrova::engine {
class App;
class World;
}  // namespace kestrova::engine

namespace kestrova::client::remote_pad {
struct RemotePads;
void close_pairing(RemotePads& pads);
}

namespace kestrova::client::remote_pad_ui {

// Component: the root of the pairing modal.
struct PadModalRoot {};
// Component: the root of the local pad screen (this device as a pad).
struct LocalPadRoot {};

// An action of the modal: kick a seat, use this device, disconnect all, close.
struct PadUiAction {
    enum class Kind : std::uint8_t { Kick, UseThisDevice, KickAll, Close };
    Kind kind = Kind::Close;
    std::uint8_t seat = 0;  // for Kick
    friend bool operator==(const PadUiAction&, const PadUiAction&) = default;
};

// The modal's buttons in order: a kick per seat taken or kept, use this
// device, disconnect all while a pad is connected, close.
std::vector<PadUiAction> pad_modal_actions(const remote_pad::RemotePads& pads);

// The action list the cursor was last read against. The cursor is an index
// into a list that grows and shrinks as pads come and go: it follows the
// action it was on, so nobody's focus slides onto another button, and it
// goes to Close when the modal opens over seated pads or a pad joins, so a
// phone's first confirm neither kicks that phone nor makes this device a pad.
struct ModalFocus {
    std::vector<PadUiAction> actions;
};
void follow_modal_focus(remote_pad::RemotePads& pads, ModalFocus& focus);

// Stops admitting new pads and closes the modal; the room and its seats stay.
using remote_pad::close_pairing;
// Tells the relay to drop the seat's pad and empties the seat.
void kick_pad_slot(remote_pad::RemotePads& pads, std::uint64_t seat);
void apply_pad_ui_action(engine::World& world, PadUiAction action);

// What a frame's navigation asks of the modal: the cursor moves at once;
// a confirm or a back is run later, as a command, in this order.
struct ModalCommand {
    enum class Kind : std::uint8_t { Apply, Close };
    Kind kind = Kind::Close;
    PadUiAction action;
    friend bool operator==(const ModalCommand&, const ModalCommand&) = default;
};
std::vector<ModalCommand> navigate_modal(remote_pad::RemotePads& pads, std::span<const input::NavAction> codes);

// The modal's frame of boxes for a canvas W wide: narrow below 430; the
// panel min(W − 20, 410); the QR box and the pads column.
struct PairingLayout {
    bool narrow = false;
    float panel = 410;
    float qr_box = 150;
    std::optional<float> pads_column;  // none: as wide as the row leaves it
};
PairingLayout pairing_layout(std::uint32_t canvas_width);

// The QR picture of `text`, made once for a text: the same text gives the
// kept image; a new one makes another and hands back the one it replaces
// (to be removed once the page that showed it is gone). None for a text
// too long for a symbol, keeping the cache.
struct QrMaker {
    // Makes an image of the RGBA8 pixels; none where there is no renderer.
    engine::render::ImageId (*make)(void* context, std::uint32_t width, std::uint32_t height,
                                 std::vector<std::uint8_t>&& rgba) = nullptr;
    void* context = nullptr;
};
struct QrCached {
    std::optional<engine::render::ImageId> image;
    engine::render::ImageId replaced;  // none when nothing was replaced
};
QrCached qr_image_cached(std::string_view text, remote_pad::RemotePads& pads, const QrMaker& maker);

void plugin(engine::App& app);

}  // namespace kestrova::client::remote_pad_ui
