#pragma once
// The whole program built headless over a scratch data folder, its clock
// advancing one fixed step a frame, for the tests of modules that draw a
// running match. A frame costs far more than a step on the software
// renderer, so stretches a test only waits through (a countdown) run many
// steps in one frame.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "client/app/app.hpp"
#include "client/app/app_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "settings_test_support.hpp"

namespace kestrova::testing {

class HeadlessProgramTest : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED"})
            env_.unset(n);
        // Pictures are looked at full size; otherwise the small window stands.
        const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
        if (small_window && !(shots && *shots)) env_.set("KESTROVA_WINDOW", small_window);
        kestrova::client::app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<kestrova::engine::Clock>();
        clock->mode = kestrova::engine::ClockMode::Manual;
        clock->manual_delta = world().resource<kestrova::engine::FixedTime>().timestep;
        application.update();
    }
    kestrova::engine::World& world() { return application.world(); }
    // Runs `steps` fixed steps in one frame, then goes back to one a frame.
    void run_steps(std::uint32_t steps) {
        auto clock = world().resource_mut<kestrova::engine::Clock>();
        const kestrova::engine::Clock saved = *clock;
        clock->manual_delta = kestrova::engine::Duration{saved.manual_delta.ns * steps};
        clock->max_delta = std::max(clock->max_delta, clock->manual_delta);
        application.update();
        *world().resource_mut<kestrova::engine::Clock>() = saved;
    }
    void enter(kestrova::client::AppState state) {
        kestrova::engine::set_next_state(world(), state);
        application.update();
    }

    // Set in a fixture's constructor when none of its checks depend on the
    // window's size: the software renderer's cost grows with the pixels.
    const char* small_window = nullptr;
    kestrova::engine::App application;
};

}  // namespace kestrova::testing
