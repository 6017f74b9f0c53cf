#pragma once
// What the platform reports, in one vocabulary whether it comes from SDL or is
// injected by a test or a scripted run. Applying these events is the only way
// the input resources change, so injected input behaves exactly like real input.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/window/gamepad.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

namespace kestrova::engine {

struct KeyEvent {
    KeyCode key_code = KeyCode::Unidentified;
    std::string logical_key = "Unidentified";
    bool pressed = true;
    bool repeat = false;
    std::string text;
};
// Text typed or committed by an input method. Attached to the key press just
// before it when that press has no text yet; otherwise it stands alone.
struct TextEvent {
    std::string text;
};
struct ImePreeditEvent {
    std::string text;
    uint32_t cursor_begin = 0;
    uint32_t cursor_end = 0;
};
struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool pressed = true;
};
struct CursorEvent {
    WindowPoint position;
};
struct CursorLeftEvent {};
struct WheelEvent {
    MouseScrollUnit unit = MouseScrollUnit::Line;
    float x = 0;
    float y = 0;
};
struct TouchEvent {
    TouchPhase phase = TouchPhase::Started;
    uint64_t id = 0;
    WindowPoint position;
};
struct GamepadAddedEvent {
    uint32_t id = 0;
    std::string name;
};
struct GamepadRemovedEvent {
    uint32_t id = 0;
};
struct GamepadButtonEvent {
    uint32_t id = 0;
    GamepadButton button = GamepadButton::South;
    bool pressed = true;
};
struct GamepadAxisEvent {
    uint32_t id = 0;
    GamepadAxis axis = GamepadAxis::LeftStickX;
    float value = 0;
};
struct WindowSizeEvent {
    uint32_t physical_width = 0;
    uint32_t physical_height = 0;
    float scale_factor = 1.0f;
};
struct WindowFocusEvent {
    bool focused = true;
};
struct WindowCloseEvent {};
struct LifecycleEvent {
    AppLifecycle state = AppLifecycle::Running;
};

using PlatformEvent =
    std::variant<KeyEvent, TextEvent, ImePreeditEvent, MouseButtonEvent, CursorEvent, CursorLeftEvent, WheelEvent,
                 TouchEvent, GamepadAddedEvent, GamepadRemovedEvent, GamepadButtonEvent, GamepadAxisEvent,
                 WindowSizeEvent, WindowFocusEvent, WindowCloseEvent, LifecycleEvent>;

// The resources one event pump writes.
struct InputTargets {
    KeyInput& keys;
    MouseButtons& mouse_buttons;
    Touches& touches;
    Gamepads& gamepads;
    Window& window;
};

// The messages one event pump produces, in the order they happened.
struct InputMessages {
    std::vector<KeyboardInput> keyboard;
    std::vector<MouseButtonInput> mouse_buttons;
    std::vector<CursorMoved> cursor_moved;
    std::vector<MouseWheel> wheel;
    std::vector<TouchInput> touches;
    std::vector<Ime> ime;
    std::vector<GamepadConnection> gamepad_connections;
    std::vector<WindowResized> resized;
    std::vector<WindowFocused> focused;
    std::vector<AppLifecycle> lifecycle;
    std::vector<WindowCloseRequested> close_requested;
};

// Start of a frame's pump: every "this frame" set becomes empty.
void begin_input_frame(InputTargets& targets);

// Applies a batch in order. Text directly after a key press joins that press.
// A key or button tapped again in the frame it was already tapped in would
// fold into the first tap (one frame holds one press of it), so from that
// press on that device's events go to `later`, for the next frame to apply
// first.
void apply_platform_events(InputTargets& targets, InputMessages& out, const std::vector<PlatformEvent>& events,
                           std::vector<PlatformEvent>& later);

}  // namespace kestrova::engine
