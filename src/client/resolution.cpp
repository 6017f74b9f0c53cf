/*
 * Registers an Update system that reads and discards the pending window-resize messages; it
 * returns without reading when the settings, the window or the message queue is missing, and the
 * empty loop body is deliberate.
 */
#include "client/resolution.hpp"

#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window.hpp"

namespace kestrova::client::resolution {

namespace {

void drain_resolution_messages(engine::World& world) {
    if (!world.has_resource<settings::Settings>() || !world.has_resource<engine::Window>() ||
        !world.has_resource<engine::Messages<engine::WindowResized>>())
        return;
    for ([[maybe_unused]] const engine::WindowResized& resized : world.read_messages<engine::WindowResized>()) {
    }
}

}  // namespace

void plugin(engine::App& app) { app.add_systems(engine::Update, drain_resolution_messages); }

}  // namespace kestrova::client::resolution
