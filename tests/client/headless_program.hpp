#pragma once
// The whole program built headless over a scratch data folder, its clock
// advancing one fixed step a frame, for the tests of modules that draw a
// running match.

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
        kestrova::client::app::build(application, {.headless = true, .before_plugin = {}});
        auto clock = world().resource_mut<kestrova::engine::Clock>();
        clock->mode = kestrova::engine::ClockMode::Manual;
        clock->manual_delta = world().resource<kestrova::engine::FixedTime>().timestep;
        application.update();
    }
    kestrova::engine::World& world() { return application.world(); }
    void enter(kestrova::client::AppState state) {
        kestrova::engine::set_next_state(world(), state);
        application.update();
    }

    kestrova::engine::App application;
};

}  // namespace kestrova::testing
