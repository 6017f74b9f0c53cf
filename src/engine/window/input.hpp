#pragma once
// Keyboard, mouse and text input as the frame's systems see them: resources
// holding what is held now, and messages for what happened this frame. The
// window plugin refreshes them at the start of PreUpdate, from the platform or
// from injected input.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/window/button_input.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::engine {

// A point in logical window pixels, y downwards.
struct WindowPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

enum class ButtonState : uint8_t { Pressed, Released };

// Resource: physical keys held / pressed / released.
using KeyInput = ButtonInput<KeyCode>;

// Message: one key going down (or repeating) or up, in the order it happened.
struct KeyboardInput {
    KeyCode key_code = KeyCode::Unidentified;
    // The W3C key value of the layout in force: "a", "ç", "Enter",
    // "BrowserBack", or "Unidentified".
    std::string logical_key;
    ButtonState state = ButtonState::Pressed;
    // The text this press typed (after the layout, shift and dead keys), or
    // text committed by an input method; empty for releases.
    std::string text;
    bool repeat = false;
};

enum class MouseButton : uint8_t { Left, Right, Middle, Back, Forward };

// Resource: mouse buttons held / pressed / released.
using MouseButtons = ButtonInput<MouseButton>;

// Message.
struct MouseButtonInput {
    MouseButton button = MouseButton::Left;
    ButtonState state = ButtonState::Pressed;
};

enum class MouseScrollUnit : uint8_t { Line, Pixel };

// Message: x to the right, y away from the user (scrolling up is positive).
struct MouseWheel {
    MouseScrollUnit unit = MouseScrollUnit::Line;
    float x = 0;
    float y = 0;
};

// Message: the pointer's new position over the window.
struct CursorMoved {
    WindowPoint position;
};

// Message: the input method's state. While composing, `Preedit` carries the
// text under composition and the cursor inside it (byte offsets); `Commit`
// carries finished text (also delivered as a KeyboardInput with that text).
struct Ime {
    enum class Kind : uint8_t { Preedit, Commit, Enabled, Disabled };
    Kind kind = Kind::Preedit;
    std::string text;
    std::optional<std::pair<uint32_t, uint32_t>> cursor;
};

}  // namespace kestrova::engine
