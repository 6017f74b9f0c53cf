/*
 * Sets up an engine app with no real window and a clock that moves by a fixed step per update, so
 * a test needs neither devices nor wall time. The constructor installs windowing, settings and
 * clock; build() then adds the input plugin; frame() runs one update over whatever was injected
 * before it.
 */
#pragma once
// A headless application with the window layer, the settings record and the
// input module, driven frame by frame with a hand-set clock and injected
// devices.

#include <gtest/gtest.h>

#include "client/input/input.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace engine = kestrova::engine;

namespace kestrova::testing {

class InputApp {
public:
    explicit InputApp(double frame_secs = 1.0 / 60.0) {
        app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
        app.insert_resource(kestrova::client::settings::default_settings());
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = engine::Duration::from_secs_f64(frame_secs);
    }
    // Call it after any change to the starting settings or clock and before the first frame().
    void build() { app.add_plugin(kestrova::client::input::plugin); }

    engine::World& world() { return app.world(); }
    engine::InjectedInput& in() { return engine::injected_input(app.world()); }
    void frame() { app.update(); }

    void key(engine::KeyCode k, bool down) { engine::inject_key(in(), k, down); }
    void pad(uint32_t id) { engine::inject_gamepad_connected(in(), id); }
    void button(uint32_t id, engine::GamepadButton b, bool down) { engine::inject_gamepad_button(in(), id, b, down); }
    void stick(uint32_t id, float x, float y) {
        engine::inject_gamepad_axis(in(), id, engine::GamepadAxis::LeftStickX, x);
        engine::inject_gamepad_axis(in(), id, engine::GamepadAxis::LeftStickY, y);
    }

    // Writes through this reference leave the settings unmarked as changed, so a system waiting
    // for a change will not notice them.
    kestrova::client::settings::Settings& settings() {
        return world().resource_mut<kestrova::client::settings::Settings>().bypass_change_detection();
    }

    engine::App app;
};

}  // namespace kestrova::testing
