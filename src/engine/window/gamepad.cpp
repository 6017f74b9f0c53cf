/*
 * Keeps the list of connected pads and their button and axis state. Changes go through `by_id`, so
 * input for an id that is not connected is dropped, and `clear_frame` empties the per-frame sets
 * while held buttons stay held.
 */
#include "engine/window/gamepad.hpp"

#include <algorithm>

namespace kestrova::engine {

Gamepad* Gamepads::by_id(uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Gamepad& g) { return g.id == id; });
    return it == list.end() ? nullptr : &*it;
}

const Gamepad* Gamepads::by_id(uint32_t id) const { return const_cast<Gamepads*>(this)->by_id(id); }

// Connecting a known id returns the existing pad and ignores the new name. The reference points
// into the vector, so a later connect or disconnect can leave it dangling.
Gamepad& Gamepads::connect(uint32_t id, std::string name) {
    if (Gamepad* g = by_id(id)) return *g;
    auto at = std::lower_bound(list.begin(), list.end(), id, [](const Gamepad& g, uint32_t v) { return g.id < v; });
    Gamepad pad;
    pad.id = id;
    pad.name = std::move(name);
    return *list.insert(at, std::move(pad));
}

bool Gamepads::disconnect(uint32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Gamepad& g) { return g.id == id; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void Gamepads::set_button(uint32_t id, GamepadButton button, bool down) {
    Gamepad* g = by_id(id);
    if (g == nullptr) return;
    g->button_values[static_cast<std::size_t>(button)] = down ? 1.0f : 0.0f;
    if (down) g->buttons.press(button);
    else g->buttons.release(button);
}

void Gamepads::set_axis(uint32_t id, GamepadAxis axis, float value) {
    Gamepad* g = by_id(id);
    if (g == nullptr) return;
    const bool trigger = axis == GamepadAxis::LeftZ || axis == GamepadAxis::RightZ;
    value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    g->axes[static_cast<std::size_t>(axis)] = value;
    // A trigger is also a button. Rising to 0.8 presses it, falling to 0.7 changes nothing, and
    // 0.6 releases it.
    if (!trigger) return;
    const GamepadButton b = axis == GamepadAxis::LeftZ ? GamepadButton::LeftTrigger2 : GamepadButton::RightTrigger2;
    g->button_values[static_cast<std::size_t>(b)] = value;
    if (value >= kTriggerPressAt) g->buttons.press(b);
    else if (value < kTriggerReleaseBelow) g->buttons.release(b);
}

void Gamepads::clear_frame() {
    for (auto& g : list) g.buttons.clear();
}

}  // namespace kestrova::engine
