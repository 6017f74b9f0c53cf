#include "engine/window/window_plugin.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "base/log.hpp"
#include "engine/app/app.hpp"
#include "engine/window/sdl_platform.hpp"

namespace kestrova::engine {
namespace {

// Resource: the system window and what the plugin was asked to do with it.
// The platform is shared with the renderer's surface source, which keeps the
// window (and SDL's connection to the display) open until its swapchain is gone.
struct PrimaryWindowHost {
    std::shared_ptr<SdlPlatform> platform;
    bool exit_on_close = true;
};

// Resource: key events a frame left for the next (a second tap of a key
// within one frame), applied before anything newer.
struct CarriedInput {
    std::vector<PlatformEvent> events;
};

// Resource, with a frame rate cap: the frames' pace and when the last may end.
struct FramePace {
    std::int64_t period_ns = 0;
    std::int64_t deadline_ns = 0;
};

std::int64_t steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Last in the frame: waits out what is left of the frame's share of a second.
void pace_frames(World& world) {
    auto pace = world.resource_mut<FramePace>();
    FramePace& p = pace.bypass_change_detection();
    const std::int64_t now = steady_ns();
    p.deadline_ns = next_frame_deadline(p.deadline_ns, now, p.period_ns);
    if (p.deadline_ns > now) std::this_thread::sleep_for(std::chrono::nanoseconds(p.deadline_ns - now));
}

template <typename T>
void write_all(World& world, std::vector<T>& messages) {
    for (auto& m : messages) world.write_message(std::move(m));
}

}  // namespace

void pump_platform_events(World& world) {
    std::vector<PlatformEvent> events;
    if (auto carried = world.get_resource_mut<CarriedInput>(); carried && !carried.get().events.empty())
        events.swap(carried.bypass_change_detection().events);
    auto host = world.get_resource_mut<PrimaryWindowHost>();
    if (host && host.get().platform) {
        SdlPlatform& platform = *host.bypass_change_detection().platform;
        platform.sync(world.resource_mut<Window>().bypass_change_detection());
        platform.pump(events);
    }
    {
        auto injected = world.resource_mut<InjectedInput>();
        if (!injected.get().events.empty()) {
            auto& queue = injected->events;
            events.insert(events.end(), std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
            queue.clear();
        }
    }

    // Work on copies and write back only what differs, so change ticks mean
    // real input rather than every frame.
    KeyInput keys = world.resource<KeyInput>();
    MouseButtons mouse = world.resource<MouseButtons>();
    Touches touches = world.resource<Touches>();
    Gamepads pads = world.resource<Gamepads>();
    Window window = world.resource<Window>();
    InputTargets targets{keys, mouse, touches, pads, window};
    InputMessages out;
    begin_input_frame(targets);
    std::vector<PlatformEvent> later;
    apply_platform_events(targets, out, events, later);
    if (!later.empty()) world.resource_mut<CarriedInput>().bypass_change_detection().events = std::move(later);
    world.resource_mut<KeyInput>().set_if_neq(std::move(keys));
    world.resource_mut<MouseButtons>().set_if_neq(std::move(mouse));
    world.resource_mut<Touches>().set_if_neq(std::move(touches));
    world.resource_mut<Gamepads>().set_if_neq(std::move(pads));
    world.resource_mut<Window>().set_if_neq(std::move(window));

    write_all(world, out.keyboard);
    write_all(world, out.mouse_buttons);
    write_all(world, out.cursor_moved);
    write_all(world, out.wheel);
    write_all(world, out.touches);
    write_all(world, out.ime);
    write_all(world, out.gamepad_connections);
    write_all(world, out.resized);
    write_all(world, out.focused);
    write_all(world, out.lifecycle);
    const bool close = !out.close_requested.empty();
    write_all(world, out.close_requested);
    if (close && (!host || host.get().exit_on_close)) world.request_exit(0);
}

std::int64_t next_frame_deadline(std::int64_t last_deadline, std::int64_t now, std::int64_t period) {
    return std::max(last_deadline + period, now);
}

InjectedInput& injected_input(World& world) {
    // Queuing is not a change anyone reacts to; the pump applies it.
    return world.resource_mut<InjectedInput>().bypass_change_detection();
}

SDL_Window* primary_native_window(World& world) {
    const auto* host = world.get_resource<PrimaryWindowHost>();
    return host && host->platform ? host->platform->native() : nullptr;
}

std::shared_ptr<SdlPlatform> primary_platform(World& world) {
    const auto* host = world.get_resource<PrimaryWindowHost>();
    return host ? host->platform : nullptr;
}

void WindowPlugin::operator()(App& app) const {
    app.init_resource<KeyInput>();
    app.init_resource<MouseButtons>();
    app.init_resource<Touches>();
    app.init_resource<Gamepads>();
    app.init_resource<InjectedInput>();
    app.init_resource<CarriedInput>();
    app.add_message<KeyboardInput>();
    app.add_message<MouseButtonInput>();
    app.add_message<CursorMoved>();
    app.add_message<MouseWheel>();
    app.add_message<TouchInput>();
    app.add_message<Ime>();
    app.add_message<GamepadConnection>();
    app.add_message<WindowResized>();
    app.add_message<WindowFocused>();
    app.add_message<WindowCloseRequested>();
    app.add_message<AppLifecycle>();

    Window window;
    PrimaryWindowHost host;
    host.exit_on_close = exit_on_close;
    if (headless) {
        window.title = primary.title;
        window.physical_width = primary.width;
        window.physical_height = primary.height;
        window.resizable = primary.resizable;
        window.headless = true;
    } else if (auto opened = SdlPlatform::open(primary)) {
        host.platform = std::move(opened).value();
        window = host.platform->describe();
    } else {
        // Nothing to show the game on: the program ends, reporting failure.
        log::error("cannot open the window: {}", opened.error());
        window.headless = true;
        app.world().request_exit(1);
    }
    window.present_mode = primary.present_mode;
    const bool system_clipboard = host.platform != nullptr;
    app.insert_resource(std::move(window));
    app.insert_resource(Clipboard{system_clipboard, std::nullopt});
    app.insert_resource(std::move(host));
    app.add_systems(PreUpdate, pump_platform_events);
    if (!headless && primary.frame_rate_cap > 0) {
        app.insert_resource(FramePace{.period_ns = 1'000'000'000 / std::int64_t(primary.frame_rate_cap)});
        app.add_systems(Last, pace_frames);
    }
}

}  // namespace kestrova::engine
