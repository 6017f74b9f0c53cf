#pragma once
// Gamepads, in a stable list ordered by ascending identifier: identifiers
// grow as pads are connected, so a pad keeps its place and "gamepad k" means
// the k-th connected pad. Buttons are named by position: South is the bottom
// face button whatever its label.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/window/button_input.hpp"

namespace kestrova::engine {

enum class GamepadButton : uint8_t {
    South, East, West, North,
    LeftTrigger, RightTrigger,    // shoulder buttons
    LeftTrigger2, RightTrigger2,  // analogue triggers, pressed past a threshold
    Select, Start, Mode,
    LeftThumb, RightThumb,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
};
inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Touchpad) + 1;

// Sticks in -1..1 with x to the right and y upwards; triggers in 0..1.
enum class GamepadAxis : uint8_t { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftZ, RightZ };
inline constexpr std::size_t kGamepadAxisCount = 6;

// A trigger counts as pressed from this value on and released below the lower
// one; the gap keeps a trigger resting near the threshold from chattering.
inline constexpr float kTriggerPressAt = 0.75f;
inline constexpr float kTriggerReleaseBelow = 0.65f;

struct Gamepad {
    uint32_t id = 0;
    std::string name;
    ButtonInput<GamepadButton> buttons;
    std::array<float, kGamepadButtonCount> button_values{};  // 0..1; triggers analogue
    std::array<float, kGamepadAxisCount> axes{};

    bool pressed(GamepadButton b) const { return buttons.pressed(b); }
    bool just_pressed(GamepadButton b) const { return buttons.just_pressed(b); }
    float value(GamepadButton b) const { return button_values[static_cast<std::size_t>(b)]; }
    float axis(GamepadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
    friend bool operator==(const Gamepad&, const Gamepad&) = default;
};

// Message.
struct GamepadConnection {
    uint32_t id = 0;
    bool connected = true;
    std::string name;
};

// Resource.
struct Gamepads {
    std::vector<Gamepad> list;  // ascending id

    // The k-th connected gamepad, or null past the end.
    const Gamepad* at(std::size_t index) const { return index < list.size() ? &list[index] : nullptr; }
    Gamepad* by_id(uint32_t id);
    const Gamepad* by_id(uint32_t id) const;

    Gamepad& connect(uint32_t id, std::string name);
    bool disconnect(uint32_t id);
    void set_button(uint32_t id, GamepadButton button, bool down);
    void set_axis(uint32_t id, GamepadAxis axis, float value);
    void clear_frame();
    friend bool operator==(const Gamepads&, const Gamepads&) = default;
};


}  // namespace kestrova::engine
