#pragma once
// Listening for a new control binding on the player-controls page: the next
// bindable key or pad button becomes the binding; a mouse click or 5 s of
// silence cancels.

#include <cstdint>

#include "client/controls.hpp"

namespace kestrova::client::menu {

inline constexpr float kCaptureTimeoutSecs = 5.0f;

// The pad buttons that can be bound, in the order they are tried (the
// direction pad, the extra face buttons and Mode never are).
inline constexpr std::array<engine::GamepadButton, 12> kBindablePadButtons{
    engine::GamepadButton::South,        engine::GamepadButton::East,
    engine::GamepadButton::West,         engine::GamepadButton::North,
    engine::GamepadButton::LeftTrigger,  engine::GamepadButton::RightTrigger,
    engine::GamepadButton::LeftTrigger2, engine::GamepadButton::RightTrigger2,
    engine::GamepadButton::Select,       engine::GamepadButton::Start,
    engine::GamepadButton::LeftThumb,    engine::GamepadButton::RightThumb,
};

// Gives `button` to pad action `action` of the slot; an action of the same
// slot that had it takes the action's old button.
void bind_pad_button(controls::SlotControls& slot, std::uint8_t action, engine::GamepadButton button);

}  // namespace kestrova::client::menu
