/*
 * Makes this device a controller for a host elsewhere: a typed code is dialed, the relay grants a
 * seat, and from then on held controls and menu presses go out over the link. local_pad_system
 * gathers keys, gamepads, bindings and the real clock into one LocalPadFrame a frame;
 * local_pad_handler first takes the link's events and then acts on the resulting state.
 * LocalController holds the state, the link, the seat's token and what was last sent. The token
 * outlives a lost link, so that the seat can be taken back, but not a refusal or a deliberate
 * leave.
 */
#include "client/remote_pad/local_pad.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "client/controls.hpp"
#include "client/input/input.hpp"
#include "client/remote_pad/link.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/app/time.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/window_plugin.hpp"
#include "protocol/validation.hpp"

namespace kestrova::client::remote_pad {

namespace pc = protocol::pad::pad_client;
namespace ps = protocol::pad::pad_server;
using engine::GamepadButton;
using engine::KeyCode;

namespace {

// In seconds. Unlike the host's keep-alive, this ping is not postponed by other messages; its
// answer also gives the displayed round trip.
constexpr double kPingEvery = 2.0;
// One byte on the wire, combined with or: up together with bomb is 1 + 16 = 17. The directions
// from the stick are merged into the same bits, so the values must agree with those of the input
// module.
constexpr std::uint8_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kBomb = 16, kDetonate = 32, kExtra = 64;

void send(LocalController& pad, const protocol::pad::PadClientMsg& msg) { pad_link_send(pad.link, msg); }

// The code of a state that carries one on the way to or in a seat.
std::string linked_code(const LocalPadState& state) {
    // Returned by value because callers go on to replace the state it was read from.
    if (const auto* c = std::get_if<local_state::Connecting>(&state)) return c->code;
    if (const auto* j = std::get_if<local_state::Joined>(&state)) return j->code;
    return {};
}

bool seat_active(const protocol::pad::PadView& view, std::uint64_t slot) {
    // A view that lists too few seats says nothing about this one, which then counts as active and
    // is not locked out.
    return slot < view.slots.size() ? view.slots[slot].active : true;
}

void entry_with_error(LocalController& pad, std::string code, std::optional<std::string> error) {
    pad.state = local_state::CodeEntry{std::move(code), std::move(error)};
    pad.dirty = true;
}

void on_text(LocalController& pad, double now, std::string_view text) {
    auto decoded = protocol::pad::pad_server_msg_from_json(text);
    if (!decoded) return;
    std::visit(
        [&](auto& m) {
            using T = std::decay_t<decltype(m)>;
            // Null unless seated. A state message still refreshes pad.view then, while host status
            // and pong have nowhere to go and are ignored.
            auto* joined = std::get_if<local_state::Joined>(&pad.state);
            if constexpr (std::is_same_v<T, ps::Joined>) {
                pad.token = m.token;
                // The view moves first, as the seat's screen and active flag are read from
                // pad.view below.
                pad.view = std::move(m.state);
                local_state::Joined seat;
                // Has to be read while the state is still Connecting, before the new seat replaces
                // it.
                seat.code = linked_code(pad.state);
                seat.screen = pad.view.ui;
                seat.slot = m.slot;
                seat.active = seat_active(pad.view, m.slot);
                pad.state = std::move(seat);
                pad.dirty = true;
            } else if constexpr (std::is_same_v<T, ps::State>) {
                pad.view = std::move(m.view);
                if (joined) {
                    joined->screen = pad.view.ui;
                    joined->active = seat_active(pad.view, joined->slot);
                    pad.dirty = true;
                }
            } else if constexpr (std::is_same_v<T, ps::HostStatus>) {
                if (joined) {
                    joined->host_online = m.online;
                    pad.dirty = true;
                }
            } else if constexpr (std::is_same_v<T, ps::Pong>) {
                if (joined) {
                    // The pong returns the send time in milliseconds on this same clock: sent at
                    // 10000 and taken at 10.043 seconds gives 43. Negative differences become 0,
                    // and huge ones are capped before the cast, which would otherwise be
                    // undefined.
                    const double ms = std::round(std::max(now * 1000.0 - static_cast<double>(m.n), 0.0));
                    joined->ping_ms = ms >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max()
                                                         : static_cast<std::uint32_t>(ms);
                    pad.dirty = true;
                }
            } else {
                // A refusal ends the link and gives up the token, so the next try asks for a new
                // seat. The code goes back into the field beside the error.
                pad.link.reset();
                pad.token.reset();
                entry_with_error(pad, linked_code(pad.state), m.code);
            }
        },
        *decoded.msg);
}

void take_link_events(LocalController& pad, double now) {
    if (!pad.link) return;
    // Drained into a local list, since handling an event may reset the link the events came from.
    std::vector<PadLinkEvent> events = pad.link->events.drain();
    for (PadLinkEvent& event : events) {
        if (std::holds_alternative<engine::net::WsOpened>(event)) {
            const auto* connecting = std::get_if<local_state::Connecting>(&pad.state);
            if (!connecting) continue;
            // Sent only once the link is open and still belongs to an attempt. A token kept from a
            // lost link goes along with the code.
            send(pad, pc::PadJoin{connecting->code, pad.token});
            // The host sets its count to 0 on a join and accepts only greater numbers, so 1 is the
            // first that passes.
            pad.in_seq = 1;
            // Nothing has been sent over this link yet; a key already held then differs from 0 and
            // goes out in the first match frame.
            pad.sent_bits = 0;
            pad.last_ping = now;
        } else if (auto* text = std::get_if<engine::net::WsMessage>(&event)) {
            on_text(pad, now, text->payload);
        } else {
            pad.link.reset();
            // The token stays: a retry takes the same seat back.
            if (std::holds_alternative<local_state::Connecting>(pad.state) ||
                std::holds_alternative<local_state::Joined>(pad.state))
                entry_with_error(pad, linked_code(pad.state), "lost");
        }
        // An "err" or a close ends the link: what it queued after is stale.
        if (!pad.link) break;
    }
}

bool key_just_pressed(const LocalPadFrame& f, KeyCode k) { return f.keys && f.keys->just_pressed(k); }
bool key_held(const LocalPadFrame& f, KeyCode k) { return f.keys && f.keys->pressed(k); }

void connect(LocalController& pad, const LocalPadFrame& frame, const std::string& text) {
    const auto code = protocol::normalize_code(text);
    if (!code) {
        // Text that does not normalize clears the field; a failed dial below keeps the code for
        // another try.
        entry_with_error(pad, {}, "not_found");
        return;
    }
    // The old link goes before the dial, so a failure leaves no link behind the code entry.
    pad.link.reset();
    const PadConnect& dial = frame.connect ? frame.connect : default_pad_connect();
    auto link = dial(pad_relay_url(pad.server));
    if (!link) {
        entry_with_error(pad, *code, link.error());
        return;
    }
    pad.link = std::move(*link);
    // Nothing is sent here: take_link_events sends the join when the link reports open and finds
    // this state.
    pad.state = local_state::Connecting{*code};
    pad.dirty = true;
}

void code_entry(LocalController& pad, const LocalPadFrame& frame) {
    const auto& entry = std::get<local_state::CodeEntry>(pad.state);
    // The frame's keys are applied in order to a copy and compared once at the end. Deleting a
    // character and typing it again within one frame is therefore no change and does not dial.
    std::string text = entry.code;
    bool enter = false, escape = false;
    for (const engine::KeyboardInput& k : frame.typed) {
        if (k.state != engine::ButtonState::Pressed) continue;
        if (k.logical_key == "Enter") {
            enter = true;
        } else if (k.logical_key == "Backspace") {
            if (!text.empty()) text.pop_back();
        } else if (k.logical_key == "Escape") {
            escape = true;
        } else {
            for (char c : k.text) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // Upper-cased before this test, so either case can be typed. Characters outside
                // the alphabet, or past the fourth, are dropped.
                if (text.size() < 4 && kPadCodeAlphabet.find(c) != std::string_view::npos) text.push_back(c);
            }
        }
    }
    // Escape wins over whatever else was typed in the same frame, even a code that just became
    // complete.
    if (escape) {
        leave_local_pad(pad);
        return;
    }
    if (text != entry.code) {
        // This replaces the state, so entry must not be read afterwards; the dial uses the local
        // text.
        entry_with_error(pad, text, std::nullopt);
        // The fourth character dials without Enter.
        if (text.size() == 4) connect(pad, frame, text);
        return;
    }
    // Enter serves to try an unchanged code again, as after "lost", which leaves it in the field.
    if (enter && text.size() == 4) connect(pad, frame, text);
}

// The pad of player 1 by its place in the list; none unassigned or unplugged.
const engine::Gamepad* player_pad(const LocalPadFrame& f) {
    if (!f.player || !f.player->gamepad || !f.gamepads) return nullptr;
    return f.gamepads->at(*f.player->gamepad);
}

bool bound_key_held(const LocalPadFrame& f, controls::ControlAction a) {
    if (!f.player) return false;
    const auto& key = f.player->keys[static_cast<std::size_t>(a)];
    return key && key_held(f, *key);
}

std::uint8_t action_bits(LocalController& pad, const LocalPadFrame& f) {
    using A = controls::ControlAction;
    std::uint8_t bits = 0;
    // The arrow keys count beside the bound ones, whatever the bindings are.
    if (bound_key_held(f, A::Up) || key_held(f, KeyCode::ArrowUp)) bits |= kUp;
    if (bound_key_held(f, A::Down) || key_held(f, KeyCode::ArrowDown)) bits |= kDown;
    if (bound_key_held(f, A::Left) || key_held(f, KeyCode::ArrowLeft)) bits |= kLeft;
    if (bound_key_held(f, A::Right) || key_held(f, KeyCode::ArrowRight)) bits |= kRight;
    if (bound_key_held(f, A::Bomb)) bits |= kBomb;
    if (bound_key_held(f, A::Detonate)) bits |= kDetonate;
    if (key_held(f, KeyCode::Tab)) bits |= kExtra;
    if (const engine::Gamepad* g = player_pad(f)) {
        // Opposite buttons cancel out: left and right together give 0.
        const float x = (g->pressed(GamepadButton::DPadRight) ? 1.0f : 0.0f) - (g->pressed(GamepadButton::DPadLeft) ? 1.0f : 0.0f);
        const float y = (g->pressed(GamepadButton::DPadUp) ? 1.0f : 0.0f) - (g->pressed(GamepadButton::DPadDown) ? 1.0f : 0.0f);
        if (y > 0.5f) bits |= kUp;
        if (y < -0.5f) bits |= kDown;
        if (x < -0.5f) bits |= kLeft;
        if (x > 0.5f) bits |= kRight;
        // The stick is read only while the D-pad gives no direction on either axis, so the two
        // never mix.
        if (x == 0 && y == 0) {
            const float sx = std::clamp(g->axis(engine::GamepadAxis::LeftStickX), -1.0f, 1.0f);
            const float sy = std::clamp(g->axis(engine::GamepadAxis::LeftStickY), -1.0f, 1.0f);
            // The previous answer goes back in, so stick_bits has to last from frame to frame. The
            // D-pad branch clears it, or an old direction would influence the first reading after
            // the D-pad is let go.
            pad.stick_bits = input::stick_directions(sx, -sy, pad.stick_bits, input::kPadStick);
            bits |= pad.stick_bits;
        } else {
            pad.stick_bits = 0;
        }
        // player_pad gives a gamepad only when the player's settings exist, so f.player is not
        // null here. Place 0 is bomb and 1 detonate; place 2 is pause, read in seated.
        const auto& buttons = f.player->pad;
        if (g->pressed(buttons[0])) bits |= kBomb;
        if (g->pressed(buttons[1])) bits |= kDetonate;
        if (g->pressed(GamepadButton::Select)) bits |= kExtra;
    }
    return bits;
}

void send_bits(LocalController& pad, std::uint8_t bits) {
    // The full set of held bits is sent, not the difference; the host works out presses by
    // comparing. Going from 1 to 17 it sees 16 as newly pressed.
    pad.sent_bits = bits;
    send(pad, pc::Input{bits, pad.in_seq});
    ++pad.in_seq;
}

struct NavRow {
    // The name sent on the wire, which the host looks up to get a menu code; one it does not know
    // has no effect there.
    const char* ev;
    KeyCode keys[3];
    GamepadButton buttons[2];
};

// Each row's spare places repeat its first key or button.
constexpr NavRow kNavRows[] = {
    {"up", {KeyCode::ArrowUp, KeyCode::KeyW, KeyCode::ArrowUp}, {GamepadButton::DPadUp, GamepadButton::DPadUp}},
    {"down", {KeyCode::ArrowDown, KeyCode::KeyS, KeyCode::ArrowDown}, {GamepadButton::DPadDown, GamepadButton::DPadDown}},
    {"left", {KeyCode::ArrowLeft, KeyCode::KeyA, KeyCode::ArrowLeft}, {GamepadButton::DPadLeft, GamepadButton::DPadLeft}},
    {"right", {KeyCode::ArrowRight, KeyCode::KeyD, KeyCode::ArrowRight},
     {GamepadButton::DPadRight, GamepadButton::DPadRight}},
    {"confirm", {KeyCode::Enter, KeyCode::NumpadEnter, KeyCode::Space}, {GamepadButton::South, GamepadButton::Start}},
    {"back", {KeyCode::Backspace, KeyCode::Backspace, KeyCode::Backspace}, {GamepadButton::East, GamepadButton::Select}},
    {"tab_prev", {KeyCode::KeyQ, KeyCode::KeyQ, KeyCode::KeyQ}, {GamepadButton::LeftTrigger, GamepadButton::LeftTrigger}},
    {"tab_next", {KeyCode::KeyE, KeyCode::KeyE, KeyCode::KeyE},
     {GamepadButton::RightTrigger, GamepadButton::RightTrigger}},
};

void seated(LocalController& pad, const LocalPadFrame& f) {
    // Stands before the early returns below, so pings go out on every screen and also for an
    // inactive seat.
    if (f.now - pad.last_ping >= kPingEvery) {
        pad.last_ping = f.now;
        send(pad, pc::Ping{static_cast<std::uint64_t>(std::max(f.now * 1000.0, 0.0))});
    }
    const auto& seat = std::get<local_state::Joined>(pad.state);
    const bool in_match = seat.screen == "match";
    // Outside a match Escape means "back", and only seat 0 sends it. In a match it has no meaning
    // of its own and works only if bound to pause.
    if (!in_match && key_just_pressed(f, KeyCode::Escape)) {
        if (seat.slot == 0) send(pad, pc::Event{"back", std::nullopt});
        return;
    }
    const engine::Gamepad* g = player_pad(f);
    if (in_match && seat.active) {
        const std::uint8_t bits = action_bits(pad, f);
        if (g && g->just_pressed(f.player->pad[2])) send(pad, pc::Event{"pause", std::nullopt});
        const auto& pause_key = f.player ? f.player->keys[static_cast<std::size_t>(controls::ControlAction::Pause)]
                                         : std::optional<KeyCode>();
        if (pause_key && key_just_pressed(f, *pause_key)) send(pad, pc::Event{"pause", std::nullopt});
        // Sent on change only; a key held down costs one message when pressed and one when
        // released.
        if (bits != pad.sent_bits) send_bits(pad, bits);
        return;
    }
    // When the match ends or the seat turns inactive with keys held, one empty input releases
    // them; otherwise the host would keep them held. sent_bits is then 0, so this does not repeat.
    if (pad.sent_bits != 0) send_bits(pad, 0);
    // The host takes menu events from seat 0 alone.
    if (seat.slot != 0 || !seat.active) return;
    for (const NavRow& row : kNavRows) {
        // any_of gives one event a row and frame, so the repeated spare places, or a key and a
        // button pressed together, do not double it.
        const bool by_key = std::any_of(std::begin(row.keys), std::end(row.keys),
                                        [&](KeyCode k) { return key_just_pressed(f, k); });
        const bool by_pad = g && std::any_of(std::begin(row.buttons), std::end(row.buttons),
                                             [&](GamepadButton b) { return g->just_pressed(b); });
        if (by_key || by_pad) send(pad, pc::Event{row.ev, std::nullopt});
    }
}

struct PadModeClaim {
    bool held = false;
};

// While this device is a pad its keys and gamepad are the host's: the
// menus, the pause and the results take no navigation.
void claim_navigation(engine::World& world, bool claim) {
    bool& claimed = world.local<PadModeClaim>().held;
    // Only a change is passed on, which lets the system below state the claim twice in a frame.
    if (claim != claimed) input::set_nav_claim(world, input::NavClaim::LinkedPad, claim);
    claimed = claim;
}

void local_pad_system(engine::World& world) {
    auto pad = world.get_resource_mut<LocalController>();
    if (!pad) return;
    // Read before the handler runs, since the handler may end pad mode within this frame.
    const bool was_pad = !local_pad_idle(pad.get());
    claim_navigation(world, was_pad);
    // The cursor moves on every frame, so a key typed before pad mode began
    // is never taken as part of the code; only code entry keeps the keys.
    std::vector<engine::KeyboardInput> typed;
    if (world.has_resource<engine::Messages<engine::KeyboardInput>>()) {
        const bool typing = std::holds_alternative<local_state::CodeEntry>(pad.get().state);
        for (const engine::KeyboardInput& k : world.read_messages<engine::KeyboardInput>())
            if (typing) typed.push_back(k);
    }
    // Nothing is read or sent while this device is no pad.
    if (local_pad_idle(pad.get()) && !pad.get().link) return;
    LocalPadFrame frame;
    // Real time, uncapped, as the relay that times a silent pad out keeps it.
    frame.now = world.resource<engine::Time>().raw_elapsed.as_secs_f64();
    frame.typed = typed;
    frame.keys = world.get_resource<engine::KeyInput>();
    frame.gamepads = world.get_resource<engine::Gamepads>();
    // Without settings there are no bindings and, through player_pad, no gamepad; the arrow keys
    // and Tab still count.
    if (const auto* settings = world.get_resource<settings::Settings>()) frame.player = &settings->players[0];
    local_pad_handler(*pad, frame);
    // The frame whose Escape or button ended pad mode keeps the claim: that
    // press was pad mode's, not a "back" for the page beneath.
    claim_navigation(world, was_pad || !local_pad_idle(pad.get()));
}

}  // namespace

void local_pad_handler(LocalController& pad, const LocalPadFrame& frame) {
    // Events come first so that the branch below acts on the newest state: a seat granted in this
    // frame can send at once, and a lost link is back at code entry.
    take_link_events(pad, frame.now);
    if (std::holds_alternative<local_state::CodeEntry>(pad.state)) {
        code_entry(pad, frame);
    } else if (std::holds_alternative<local_state::Connecting>(pad.state)) {
        if (key_just_pressed(frame, KeyCode::Escape)) leave_local_pad(pad);
    } else if (std::holds_alternative<local_state::Joined>(pad.state)) {
        seated(pad, frame);
    }
}

void leave_local_pad(LocalController& pad) {
    if (pad.link) {
        // The farewell must precede the reset, because sending without a link does nothing.
        send(pad, pc::Leave{});
        pad.link.reset();
    }
    // A deliberate leave gives the seat up, so the next join carries no token.
    pad.token.reset();
    pad.sent_bits = pad.stick_bits = 0;
    pad.in_seq = 1;
    // When already idle, dirty is left as it was, so a needless call causes no redraw.
    if (!local_pad_idle(pad)) {
        pad.state = local_state::Idle{};
        pad.dirty = true;
    }
}

void use_device_as_pad(RemotePads& host, LocalController& pad, std::string_view server) {
    close_pairing(host);
    // Has to run before the new state is set, as it ends in Idle; it also drops any link and token
    // belonging to the previous server.
    leave_local_pad(pad);
    pad.server = std::string(server);
    pad.state = local_state::CodeEntry{};
    pad.dirty = true;
}

void add_local_pad_system(engine::App& app) {
    app.add_systems(engine::PreUpdate, engine::group(local_pad_system).in_set(RemotePadSet::Host));
}

}  // namespace kestrova::client::remote_pad
