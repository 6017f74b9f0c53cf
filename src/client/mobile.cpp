#include "client/mobile.hpp"

#include "client/input/input.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace kestrova::client::mobile {

namespace {

// Mirrors the logical key "BrowserBack" onto the key code Escape, in the
// order the presses and releases came this frame.
void back_key_as_escape(engine::World& world) {
    if (!world.has_resource<engine::Messages<engine::KeyboardInput>>() || !world.has_resource<engine::KeyInput>())
        return;
    for (const engine::KeyboardInput& input : world.read_messages<engine::KeyboardInput>()) {
        if (input.logical_key != "BrowserBack") continue;
        auto keys = world.resource_mut<engine::KeyInput>();
        if (input.state == engine::ButtonState::Pressed) keys->press(engine::KeyCode::Escape);
        else keys->release(engine::KeyCode::Escape);
    }
}

}  // namespace

void plugin(engine::App& app) {
    // After the platform's refresh and before the input module's readers, so
    // the mirrored Escape is seen in the frame the Back key was pressed.
    app.add_systems(engine::PreUpdate, engine::SystemConfigs(back_key_as_escape)
                                           .after(engine::pump_platform_events)
                                           .before(input::InputSet::Latch));
}

}  // namespace kestrova::client::mobile
