#pragma once
// The program's start: the one window, the framework's default plugins with
// the program's own settings, and every module plugin in its fixed order.
// `run` holds no game logic; everything the client does is registered by the
// plugins it adds.

#include <functional>
#include <span>
#include <string_view>

#include "client/app/window_size.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::app {

// The primary window from the window-size switch and the film switch. A size
// that came from the switch is fixed; the default size may be resized.
engine::WindowSettings primary_window_settings();

struct ModulePlugin {
    std::string_view name;
    engine::Plugin plugin;
};
// The program's module plugins, in the order they are built. A new module
// adds its plugin here, at its place in this one list.
std::span<const ModulePlugin> module_plugins();

struct BuildOptions {
    // No system window and no sound device: tests and scripted runs.
    bool headless = false;
    // Told each module plugin's name just before it builds.
    std::function<void(std::string_view)> before_plugin;
};

// Everything `run` does before handing control to the event loop.
void build(engine::App& app, const BuildOptions& options = {});

// Builds the application and runs it until the window closes or a system
// asks to exit; returns the exit code (non-zero when it ended on an error).
int run();

}  // namespace kestrova::client::app
