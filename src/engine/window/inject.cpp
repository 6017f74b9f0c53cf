/*
 * Turns calls from code into platform events appended to one queue. Nothing here touches the input
 * resources or checks an id or value; that happens when the queue is applied, so the order of the
 * calls is the order of the events.
 */
#include "engine/window/inject.hpp"

namespace kestrova::engine {
namespace {

// The key value a US layout gives the key, so injected presses read like real ones.
std::string logical_for(KeyCode key, std::string_view text) {
    // Typed text wins over the key's name: KeyA with text "A" gives "A", not "a".
    if (!text.empty()) return std::string(text);
    const std::string_view name = key_code_name(key);
    // The length check ensures a fourth letter to lower: "KeyQ" becomes "q".
    if (name.starts_with("Key") && name.size() == 4) return std::string(1, static_cast<char>(name[3] - 'A' + 'a'));
    // Drops the five letters of "Digit", so "Digit7" becomes "7".
    if (name.starts_with("Digit")) return std::string(name.substr(5));
    switch (key) {
        case KeyCode::Space: return " ";
        case KeyCode::ShiftLeft: case KeyCode::ShiftRight: return "Shift";
        case KeyCode::ControlLeft: case KeyCode::ControlRight: return "Control";
        case KeyCode::AltLeft: case KeyCode::AltRight: return "Alt";
        case KeyCode::NumpadEnter: return "Enter";
        // Names such as "Enter", "Escape" and "ArrowUp" are key values already.
        default: return std::string(name);
    }
}

}  // namespace

// On a release the text only picks the logical key; the event itself carries none.
void inject_key(InjectedInput& in, KeyCode key, bool pressed, std::string_view text) {
    in.events.emplace_back(KeyEvent{key, logical_for(key, text), pressed, false, pressed ? std::string(text) : ""});
}

// Two taps of one key in the same batch stay separate: the second press is held back when the
// events are applied.
void inject_key_tap(InjectedInput& in, KeyCode key, std::string_view text) {
    inject_key(in, key, true, text);
    inject_key(in, key, false);
}

// Queued right after a press that has no text, this joins that press; otherwise it arrives as
// typed text with no key.
void inject_text(InjectedInput& in, std::string_view text) { in.events.emplace_back(TextEvent{std::string(text)}); }

void inject_mouse_button(InjectedInput& in, MouseButton button, bool pressed) {
    in.events.emplace_back(MouseButtonEvent{button, pressed});
}

void inject_cursor(InjectedInput& in, WindowPoint position) { in.events.emplace_back(CursorEvent{position}); }

void inject_wheel(InjectedInput& in, float x, float y, MouseScrollUnit unit) {
    in.events.emplace_back(WheelEvent{unit, x, y});
}

void inject_touch(InjectedInput& in, TouchPhase phase, uint64_t id, WindowPoint position) {
    in.events.emplace_back(TouchEvent{phase, id, position});
}

void inject_gamepad_connected(InjectedInput& in, uint32_t id, std::string_view name) {
    in.events.emplace_back(GamepadAddedEvent{id, std::string(name)});
}

void inject_gamepad_disconnected(InjectedInput& in, uint32_t id) { in.events.emplace_back(GamepadRemovedEvent{id}); }

void inject_gamepad_button(InjectedInput& in, uint32_t id, GamepadButton button, bool pressed) {
    in.events.emplace_back(GamepadButtonEvent{id, button, pressed});
}

void inject_gamepad_axis(InjectedInput& in, uint32_t id, GamepadAxis axis, float value) {
    in.events.emplace_back(GamepadAxisEvent{id, axis, value});
}

void inject_window_close(InjectedInput& in) { in.events.emplace_back(WindowCloseEvent{}); }

}  // namespace kestrova::engine
