#pragma once
// The window plugin: opens the primary window (or none, headless), keeps the
// input resources and messages current at the start of PreUpdate, and ends
// the application when the window is closed.
//
//   app.add_plugin(engine::WindowPlugin{.primary = settings});
//   app.add_plugin(engine::WindowPlugin{.primary = settings, .headless = true});  // tests, scripted runs
//
// Resources: Window, KeyInput, MouseButtons, Touches, Gamepads, Clipboard,
// InjectedInput. Messages: KeyboardInput, MouseButtonInput, CursorMoved,
// MouseWheel, TouchInput, Ime, GamepadConnection, WindowResized,
// WindowFocused, WindowCloseRequested, AppLifecycle.

#include <cstdint>

#include "engine/window/clipboard.hpp"
#include "engine/window/gamepad.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/input.hpp"
#include "engine/window/touch.hpp"
#include "engine/window/window.hpp"

struct SDL_Window;

namespace kestrova::engine {

class App;
class World;

struct WindowPlugin {
    WindowSettings primary;
    // No system window at all: input comes only from InjectedInput, the
    // clipboard lives in the process, and Window keeps the requested size.
    bool headless = false;
    bool exit_on_close = true;

    void operator()(App& app) const;
};

// The PreUpdate system that refreshes input from the platform and from
// InjectedInput. Systems that read input in PreUpdate run after it.
void pump_platform_events(World& world);

// The queue tests and scripted runs feed; applied at the next frame's pump.
InjectedInput& injected_input(World& world);

// When the frame that ended at `now` (nanoseconds of a steady clock) may
// end at the soonest so that frames keep `period` apart: one period after
// the last deadline, or after `now` when a slow frame left that behind, so
// a late frame is not made up by frames in a rush.
std::int64_t next_frame_deadline(std::int64_t last_deadline, std::int64_t now, std::int64_t period);

// The system window behind the primary window, for the renderer's surface;
// null when headless.
SDL_Window* primary_native_window(World& world);

}  // namespace kestrova::engine
