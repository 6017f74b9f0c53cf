/*
 * Applies a batch of platform events to the input resources and writes the matching messages. A
 * frame first calls `begin_input_frame` to empty the per-frame sets, then `apply_platform_events`,
 * which updates state and messages together, event by event. Presses that the per-frame sets could
 * not show are copied to `later`, with the events that must stay behind them, for the caller to
 * pass in again.
 */
#include "engine/window/platform_event.hpp"

#include <cmath>

#include "base/overload.hpp"

namespace kestrova::engine {
// Held keys and buttons survive this; only what happened last frame is forgotten. If it were
// skipped, `again` below would take last frame's taps for this frame's and hold new presses back.
void begin_input_frame(InputTargets& t) {
    t.keys.clear();
    t.mouse_buttons.clear();
    t.touches.clear_frame();
    t.gamepads.clear_frame();
}

// Messages and waiting events are appended, so earlier contents of `out` and `later` remain.
// `later` must not be the same vector as `events`, since growing it would break the loop over the
// batch.
void apply_platform_events(InputTargets& t, InputMessages& out, const std::vector<PlatformEvent>& events,
                           std::vector<PlatformEvent>& later) {
    // Index of the key press that text may still join: only the event right
    // before the text qualifies.
    std::optional<size_t> open_press;
    // Once one event of a device waits, every later one of that device
    // waits behind it: presses keep their order, and text stays with the
    // key press it belongs to. Mouse and pad buttons fold the same way.
    bool keys_wait = false, mouse_waits = false, pads_wait = false;
    // True when the button went down and up already in this frame. A further press would add
    // nothing to the just-pressed set and so be lost: of down, up, down, the first two apply now
    // and the third waits.
    const auto again = [](const auto& buttons, auto button) {
        return buttons.just_pressed(button) && !buttons.pressed(button);
    };

    for (const PlatformEvent& event : events) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            // Repeats are not new presses, and Unidentified never enters the key set, so neither
            // starts a wait.
            keys_wait = keys_wait || (key->pressed && !key->repeat && key->key_code != KeyCode::Unidentified &&
                                      again(t.keys, key->key_code));
        } else if (const auto* click = std::get_if<MouseButtonEvent>(&event)) {
            mouse_waits = mouse_waits || (click->pressed && again(t.mouse_buttons, click->button));
        } else if (const auto* pad_button = std::get_if<GamepadButtonEvent>(&event)) {
            // The pad is looked up afresh for each event because pads can come and go within the
            // batch. An unknown pad starts no wait.
            const Gamepad* pad = t.gamepads.by_id(pad_button->id);
            pads_wait = pads_wait || (pad_button->pressed && pad && again(pad->buttons, pad_button->button));
        }
        // Each device waits alone, so a cursor or wheel event may overtake a waiting click.
        // Releases wait as well; otherwise a release could be applied before its own press.
        const bool waits =
            (keys_wait && (std::holds_alternative<KeyEvent>(event) || std::holds_alternative<TextEvent>(event))) ||
            (mouse_waits && std::holds_alternative<MouseButtonEvent>(event)) ||
            (pads_wait && std::holds_alternative<GamepadButtonEvent>(event));
        if (waits) {
            later.push_back(event);
            continue;
        }
        // Starts empty for each applied event, so anything applied between a press and its text
        // breaks the link. A waiting event skips this and leaves the link as it was.
        std::optional<size_t> next_open_press;
        std::visit(
            Overload{
                [&](const KeyEvent& e) {
                    // An unidentified key still sends its message below, but two such keys would
                    // be one entry in the set.
                    if (e.key_code != KeyCode::Unidentified) {
                        if (e.pressed) t.keys.press(e.key_code);
                        else t.keys.release(e.key_code);
                    }
                    out.keyboard.push_back(KeyboardInput{e.key_code, e.logical_key,
                                                         e.pressed ? ButtonState::Pressed : ButtonState::Released,
                                                         e.pressed ? e.text : std::string(), e.pressed && e.repeat});
                    // A press that brought its own text is not left open, as following text would
                    // overwrite it. An index is kept because a pointer could dangle when the
                    // vector grows.
                    if (e.pressed && e.text.empty()) next_open_press = out.keyboard.size() - 1;
                },
                [&](const TextEvent& e) {
                    if (e.text.empty()) return;
                    // Text that arrives during composition ends it, so the commit goes out as an
                    // Ime message as well as a keyboard one.
                    if (t.window.ime_composing) {
                        out.ime.push_back(Ime{Ime::Kind::Commit, e.text, std::nullopt});
                        t.window.ime_composing = false;
                    }
                    // KeyA down followed by text "a" gives one message holding both, not two.
                    if (open_press) {
                        out.keyboard[*open_press].text = e.text;
                    } else {
                        // Text without a key of its own (an input method's commit):
                        // still a typed event, but no key goes down.
                        out.keyboard.push_back(
                            KeyboardInput{KeyCode::Unidentified, "Unidentified", ButtonState::Pressed, e.text, false});
                    }
                },
                [&](const ImePreeditEvent& e) {
                    // An empty preedit means the composition ended without a commit.
                    t.window.ime_composing = !e.text.empty();
                    out.ime.push_back(Ime{Ime::Kind::Preedit, e.text, std::pair{e.cursor_begin, e.cursor_end}});
                },
                [&](const MouseButtonEvent& e) {
                    if (e.pressed) t.mouse_buttons.press(e.button);
                    else t.mouse_buttons.release(e.button);
                    out.mouse_buttons.push_back(
                        MouseButtonInput{e.button, e.pressed ? ButtonState::Pressed : ButtonState::Released});
                },
                [&](const CursorEvent& e) {
                    t.window.cursor_position = e.position;
                    out.cursor_moved.push_back(CursorMoved{e.position});
                },
                [&](const CursorLeftEvent&) { t.window.cursor_position.reset(); },
                [&](const WheelEvent& e) { out.wheel.push_back(MouseWheel{e.unit, e.x, e.y}); },
                [&](const TouchEvent& e) {
                    TouchInput input{e.phase, e.position, e.id};
                    t.touches.apply(input);
                    out.touches.push_back(input);
                },
                [&](const GamepadAddedEvent& e) {
                    // A pad reported twice sends one connection message and keeps its state.
                    if (t.gamepads.by_id(e.id) != nullptr) return;
                    t.gamepads.connect(e.id, e.name);
                    out.gamepad_connections.push_back(GamepadConnection{e.id, true, e.name});
                },
                [&](const GamepadRemovedEvent& e) {
                    const Gamepad* g = t.gamepads.by_id(e.id);
                    if (g == nullptr) return;
                    // The name is copied before the disconnect, which erases the pad that `g`
                    // points to.
                    GamepadConnection message{e.id, false, g->name};
                    t.gamepads.disconnect(e.id);
                    out.gamepad_connections.push_back(std::move(message));
                },
                [&](const GamepadButtonEvent& e) { t.gamepads.set_button(e.id, e.button, e.pressed); },
                [&](const GamepadAxisEvent& e) { t.gamepads.set_axis(e.id, e.axis, e.value); },
                [&](const WindowSizeEvent& e) {
                    // A zero, negative, infinite or NaN scale counts as 1. This comes before the
                    // comparison, since a NaN would never equal the stored scale and each such
                    // event would look like a resize.
                    const float scale = e.scale_factor > 0 && std::isfinite(e.scale_factor) ? e.scale_factor : 1.0f;
                    if (e.physical_width == t.window.physical_width && e.physical_height == t.window.physical_height &&
                        scale == t.window.scale_factor)
                        return;
                    t.window.physical_width = e.physical_width;
                    t.window.physical_height = e.physical_height;
                    t.window.scale_factor = scale;
                    // The new sizes and scale are stored before `width()` and `height()` are
                    // asked, and the physical size is passed along with them.
                    out.resized.push_back(WindowResized{t.window.width(), t.window.height(), e.physical_width,
                                                        e.physical_height});
                },
                [&](const WindowFocusEvent& e) {
                    if (e.focused == t.window.focused) return;
                    t.window.focused = e.focused;
                    // Keys let go while another window had the focus would stay held.
                    if (!e.focused) {
                        t.keys.release_all();
                        t.mouse_buttons.release_all();
                    }
                    out.focused.push_back(WindowFocused{e.focused});
                },
                [&](const WindowCloseEvent&) { out.close_requested.push_back(WindowCloseRequested{}); },
                [&](const LifecycleEvent& e) { out.lifecycle.push_back(e.state); },
            },
            event);
        // Set only after the visit, because the text handler needs the link left by the event
        // before it.
        open_press = next_open_press;
    }
}

}  // namespace kestrova::engine
