// The modal's actions and its navigation, over the pads' record alone.

#include <algorithm>
#include <optional>

#include "client/qr.hpp"
#include "client/remote_pad/link.hpp"
#include "client/remote_pad/local_pad.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/remote_pad_ui/remote_pad_ui.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/world.hpp"

namespace kestrova::client::remote_pad_ui {

namespace hc = protocol::pad::host_client;
using remote_pad::RemotePads;
using K = PadUiAction::Kind;

// The order of this list is the focus order: kicks by rising seat, then use this device, kick all,
// close. With seat 0 connected and seat 2 reserved it holds Kick 0, Kick 2, UseThisDevice,
// KickAll, Close; a reserved seat alone brings a Kick but no KickAll. UseThisDevice and Close are
// added unconditionally, so the list is never empty, and the callers that take `size() - 1` or a
// remainder by its size depend on that.
std::vector<PadUiAction> pad_modal_actions(const RemotePads& pads) {
    std::vector<PadUiAction> out;
    bool any_connected = false;
    for (std::uint8_t k = 0; k < 4; ++k) {
        const auto& seat = pads.seats[k];
        if (seat.connected || seat.reserved) out.push_back({K::Kick, k});
        any_connected |= seat.connected;
    }
    out.push_back({K::UseThisDevice, 0});
    if (any_connected) out.push_back({K::KickAll, 0});
    out.push_back({K::Close, 0});
    return out;
}

// Keeps the cursor on the same action, not the same number, when seats come and go.
// `focus.actions` is the list of the previous run; empty means the modal was closed, which is why
// closing clears it.
void follow_modal_focus(RemotePads& pads, ModalFocus& focus) {
    if (!pads.modal_open) {
        focus.actions.clear();
        return;
    }
    std::vector<PadUiAction> now = pad_modal_actions(pads);
    if (now == focus.actions) return;
    const auto kick = [](const PadUiAction& a) { return a.kind == K::Kick; };
    const bool opened = focus.actions.empty();
    // Only a Kick entry that was not listed before counts as a join. A reserved seat that connects
    // again keeps its entry, so the cursor stays where it is.
    const bool joined = std::ranges::any_of(now, [&](const PadUiAction& a) {
        return kick(a) && pads.seats[a.seat].connected && std::ranges::find(focus.actions, a) == focus.actions.end();
    });
    std::optional<PadUiAction> target;
    // A new pad moves the cursor to Close, so it does not rest on the Kick that just appeared.
    // Opening with no seat taken sets no target and leaves the cursor as it was.
    if ((opened && std::ranges::any_of(now, kick)) || (!opened && joined))
        target = PadUiAction{K::Close, 0};
    else if (!opened)
        target = focus.actions[std::min<std::size_t>(pads.modal_cursor, focus.actions.size() - 1)];
    // With the cursor at 1 in Kick 0, UseThisDevice, KickAll, Close, losing seat 0 leaves
    // UseThisDevice, Close and the cursor moves to 0. When the focused action itself is gone, the
    // number stays and `navigate_modal` and the page clamp it.
    if (target)
        if (const auto at = std::ranges::find(now, *target); at != now.end()) {
            const auto index = static_cast<std::uint64_t>(at - now.begin());
            if (index != pads.modal_cursor) {
                pads.modal_cursor = index;
                pads.modal_dirty = true;
            }
        }
    focus.actions = std::move(now);
}

void kick_pad_slot(RemotePads& pads, std::uint64_t seat) {
    // Checked before the cast below: 256 narrowed to eight bits would name seat 0.
    if (seat > 3) return;
    remote_pad::pad_link_send_json(pads, hc::Kick{static_cast<std::uint8_t>(seat)});
    remote_pad::PadSeat& s = pads.seats[seat];
    // Resetting the whole seat drops both its connected and reserved marks; the emote index alone
    // is carried over.
    const std::uint8_t emote = s.emote_index;
    s = remote_pad::PadSeat{};
    s.emote_index = emote;
    pads.modal_dirty = true;
}

void apply_pad_ui_action(engine::World& world, PadUiAction action) {
    auto pads = world.get_resource_mut<RemotePads>();
    if (!pads) return;
    switch (action.kind) {
        case K::Kick:
            kick_pad_slot(*pads, action.seat);
            break;
        case K::UseThisDevice: {
            const auto* settings = world.get_resource<settings::Settings>();
            auto local = world.get_resource_mut<remote_pad::LocalController>();
            // Needs both the settings and the pad controller; without either the press does
            // nothing.
            if (settings && local) remote_pad::use_device_as_pad(*pads, *local, settings->server_url);
            break;
        }
        case K::KickAll:
            // Reserved seats are freed too, although the action is offered only while some seat is
            // connected.
            for (std::uint8_t k = 0; k < 4; ++k)
                if (pads.get().seats[k].connected || pads.get().seats[k].reserved) kick_pad_slot(*pads, k);
            break;
        case K::Close:
            close_pairing(*pads);
            break;
    }
}

// Moves the cursor at once but hands back confirms and closes for the caller to run. The list is
// read once, so a Down and a Confirm in the same frame apply the entry the Down reached.
std::vector<ModalCommand> navigate_modal(RemotePads& pads, std::span<const input::NavAction> codes) {
    std::vector<ModalCommand> out;
    if (codes.empty()) return out;
    const std::vector<PadUiAction> actions = pad_modal_actions(pads);
    const std::uint64_t d = actions.size();
    if (pads.modal_cursor >= d) pads.modal_cursor = d - 1;
    for (const input::NavAction code : codes) {
        switch (code) {
            case input::NavAction::Down:
            case input::NavAction::Right:
                pads.modal_cursor = (pads.modal_cursor + 1) % d;
                pads.modal_dirty = true;
                break;
            case input::NavAction::Confirm:
                if (pads.modal_cursor < d) out.push_back({ModalCommand::Kind::Apply, actions[pads.modal_cursor]});
                break;
            // Back ends the walk: codes after it are dropped, while confirms before it stay in the
            // result ahead of the close.
            case input::NavAction::Back:
                out.push_back({ModalCommand::Kind::Close, {}});
                return out;
            default:
                // Every code not named above steps back. Adding `d` first keeps the unsigned value
                // from going below zero: from 0 in a list of 3, (0 + 3 - 1) % 3 gives 2, the last
                // entry.
                pads.modal_cursor = (pads.modal_cursor + d - 1) % d;
                pads.modal_dirty = true;
                break;
        }
    }
    return out;
}

// A 480 px canvas gives a 410 px panel, a 150 px code box and no set column width; a 400 px one is
// narrow, with a 380 px panel and both parts 360 px wide, 20 px going to the panel's padding.
PairingLayout pairing_layout(std::uint32_t canvas_width) {
    PairingLayout l;
    const float w = static_cast<float>(canvas_width);
    l.narrow = canvas_width < 430;
    l.panel = std::max(0.0f, std::min(w - 20, 410.0f));
    l.qr_box = l.narrow ? l.panel - 20 : 150;
    if (l.narrow) l.pads_column = l.panel - 20;
    return l;
}

// Makes a picture only when the text differs from the cached one. A text that does not encode
// returns an empty result and leaves the cache untouched.
QrCached qr_image_cached(std::string_view text, RemotePads& pads, const QrMaker& maker) {
    if (pads.qr_text && *pads.qr_text == text) return {pads.qr_handle, {}};
    const auto code = qr::qr_encode(text);
    if (!code) return {};
    qr::QrImage image = qr::qr_image(*code);
    const engine::render::ImageId made =
        maker.make ? maker.make(maker.context, image.width, image.height, std::move(image.rgba)) : engine::render::ImageId{};
    // Takes the old handle before the cache is overwritten below; the caller has to remove that
    // image, as nothing here does.
    QrCached out{made, pads.qr_handle};
    pads.qr_text = std::string(text);
    pads.qr_handle = made;
    return out;
}

}  // namespace kestrova::client::remote_pad_ui
