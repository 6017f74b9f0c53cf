#pragma once
// Input from code, for tests and scripted runs: events queued here are
// applied at the next event pump, after the platform's own events, exactly
// as if a device had sent them. They show in the input resources and
// messages of that frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/platform_event.hpp"

namespace kestrova::engine {

// Resource.
struct InjectedInput {
    std::vector<PlatformEvent> events;
};

void inject_key(InjectedInput& in, KeyCode key, bool pressed, std::string_view text = {});
// Press and release within one frame.
void inject_key_tap(InjectedInput& in, KeyCode key, std::string_view text = {});
void inject_text(InjectedInput& in, std::string_view text);
void inject_mouse_button(InjectedInput& in, MouseButton button, bool pressed);
void inject_cursor(InjectedInput& in, WindowPoint position);
void inject_wheel(InjectedInput& in, float x, float y, MouseScrollUnit unit = MouseScrollUnit::Line);
void inject_touch(InjectedInput& in, TouchPhase phase, uint64_t id, WindowPoint position);
void inject_gamepad_connected(InjectedInput& in, uint32_t id, std::string_view name = "Injected pad");
void inject_gamepad_disconnected(InjectedInput& in, uint32_t id);
void inject_gamepad_button(InjectedInput& in, uint32_t id, GamepadButton button, bool pressed);
void inject_gamepad_axis(InjectedInput& in, uint32_t id, GamepadAxis axis, float value);
void inject_window_close(InjectedInput& in);

}  // namespace kestrova::engine
