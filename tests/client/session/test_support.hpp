/*
 * Lets session tests drive an application frame by frame. The calls go in order: construct, build,
 * optionally set_setup, enter_match, then frames or frame_of, with match and game usable only
 * while a match exists. Further plugins can be added to the public app before build.
 */
#pragma once
// A headless application with the window layer, the input and session
// modules and the application state, stepped one frame of exactly one fixed
// step at a time unless told otherwise.

#include <gtest/gtest.h>

#include "client/camera/camera.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "engine/app/app.hpp"
#include "engine/window/window_plugin.hpp"

namespace engine = kestrova::engine;

namespace kestrova::testing {

namespace client = kestrova::client;

class SessionApp {
public:
    explicit SessionApp(bool with_settings = true) {
        app.add_plugin(engine::WindowPlugin{.primary = {}, .headless = true});
        if (with_settings) app.insert_resource(client::settings::default_settings());
        app.init_state(client::AppState::Menu);
        // The manual clock adds manual_delta per update, and one timestep is one fixed step, so
        // results do not depend on real time.
        auto clock = app.world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = app.world().resource<engine::FixedTime>().timestep;
    }
    // Builds the modules; `setup` (when given) replaces the local set-up.
    void build() {
        app.add_plugin(client::camera::framing_plugin);
        app.add_plugin(client::input::plugin);
        app.add_plugin(client::session::plugin);
        app.update();
    }
    void set_setup(const client::session::LocalSetup& s) { app.world().insert_resource(s); }
    // The entering frame already runs the match's first step, so frames(3599) after it makes 3600
    // steps.
    void enter_match() {
        engine::set_next_state(world(), client::AppState::InGame);
        app.update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app.update();
    }
    void frame_of(engine::Duration d) {
        auto clock = world().resource_mut<engine::Clock>();
        const engine::Duration old = clock->manual_delta;
        clock->manual_delta = d;
        app.update();
        // Restores the usual delta so that later frames are one step each again. The clock is
        // looked up afresh because an update has run in between.
        world().resource_mut<engine::Clock>()->manual_delta = old;
    }

    engine::World& world() { return app.world(); }
    engine::InjectedInput& in() { return engine::injected_input(app.world()); }
    // Writes through this reference are not marked as changes, so a test can read or alter the
    // match without waking systems that watch for them.
    client::session::Match& match() {
        return world().resource_mut<client::session::Match>().bypass_change_detection();
    }
    kestrova::core::Game& game() { return match().game; }

    engine::App app;
};

inline client::session::LocalSetup setup_of(std::uint8_t humans, std::uint8_t bots,
                                            kestrova::core::Mode mode = kestrova::core::Mode::Classic) {
    client::session::LocalSetup s;
    s.humans = humans;
    s.bots = bots;
    s.mode = mode;
    return s;
}

}  // namespace kestrova::testing
