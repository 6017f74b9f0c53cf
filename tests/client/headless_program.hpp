#pragma once
// The whole program built headless over a scratch data folder, its clock
// advancing one fixed step a frame, for the tests of modules that draw a
// running match. A frame costs far more than a step on the software
// renderer, so stretches a test only waits through (a countdown) run many
// steps in one frame.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "client/app/app.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "settings_test_support.hpp"

namespace kestrova::testing {

inline void cameras_off(kestrova::engine::World& w) {
    w.query<kestrova::engine::render::Camera>().each([](kestrova::engine::render::Camera& c) { c.active = false; });
}

// Whether a folder for pictures is named: the tests that write pictures
// skip unless one of these is set.
inline bool pictures_asked() {
    for (const char* name : {"KESTROVA_RENDER_SHOTS", "KESTROVA_SHOTS_DIR", "KESTROVA_UI_SHOTS", "KESTROVA_FILM_DIR",
                             "KESTROVA_FX_SHOTS"}) {
        const char* folder = std::getenv(name);
        if (folder && *folder) return true;
    }
    return false;
}

// For a program whose checks read only what its systems write (states,
// texts, sprites' transforms, layout), never a picture: no camera draws, so
// a frame costs only the program's own work. The cameras, and all that is
// placed from them, stay as they are; when pictures are asked for, they are
// drawn as ever.
inline void draw_no_pictures(kestrova::engine::App& application) {
    if (!pictures_asked()) application.add_systems(kestrova::engine::PostUpdate, cameras_off);
}

// A test that only writes pictures for looking at by eye, and the variable
// that names their folder.
struct PicturesOnlyTest {
    const char* test;
    const char* folder_variable;
};

// The folder variable of the running test when it is one of `tests` and its
// folder is not named; otherwise null.
inline const char* unnamed_picture_folder(const std::vector<PicturesOnlyTest>& tests) {
    const char* running = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const PicturesOnlyTest& t : tests)
        if (std::strcmp(t.test, running) == 0 && !std::getenv(t.folder_variable)) return t.folder_variable;
    return nullptr;
}

class HeadlessProgramTest : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED"})
            env_.unset(n);
        // The help pages would hold every match still before its first step.
        if (!tutorial_pages) env_.set("KESTROVA_TUTORIAL", "0");
        // Building the program is most of what such a test would cost.
        if (const char* unnamed = unnamed_picture_folder(pictures_only)) GTEST_SKIP() << unnamed << " is not set";
        // Pictures are looked at full size; otherwise the small window stands.
        const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
        if (small_window && !(shots && *shots)) env_.set("KESTROVA_WINDOW", small_window);
        if (shot_window && shots && *shots) env_.set("KESTROVA_WINDOW", shot_window);
        kestrova::client::app::build(application, {.headless = true, .before_plugin = {}});
        if (no_pictures) draw_no_pictures(application);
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
    // The cursor onto a node's centre, `dx` pixels to the right, and the
    // frames the pointer takes to reach it.
    void point_at(kestrova::engine::Entity e, float dx = 0) {
        const auto box = *world().get<kestrova::engine::ui::ComputedNode>(e);
        kestrova::engine::inject_cursor(*world().resource_mut<kestrova::engine::InjectedInput>(),
                                        {box.x + box.width / 2 + dx, box.y + box.height / 2});
        application.update();
        application.update();
    }
    // A left click on a node's centre: pressed for a frame, then let go.
    void click(kestrova::engine::Entity e) {
        point_at(e);
        auto& in = *world().resource_mut<kestrova::engine::InjectedInput>();
        kestrova::engine::inject_mouse_button(in, kestrova::engine::MouseButton::Left, true);
        application.update();
        kestrova::engine::inject_mouse_button(in, kestrova::engine::MouseButton::Left, false);
        application.update();
        application.update();
    }

    // Set in a fixture's constructor when none of its checks depend on the
    // window's size: the software renderer's cost grows with the pixels.
    const char* small_window = nullptr;
    // The window size of pictures, when not the program's own.
    const char* shot_window = nullptr;
    // Set in a fixture's constructor when no check reads a picture
    // (draw_no_pictures).
    bool no_pictures = false;
    // Set in a fixture's constructor: its tests that only write pictures.
    // They skip before the program is built unless their folder is named;
    // a fixture's own SetUp returns when IsSkipped().
    std::vector<PicturesOnlyTest> pictures_only;
    // Set in a fixture's constructor by the tests about the help pages:
    // the others keep the first-run gate shut.
    bool tutorial_pages = false;
    kestrova::engine::App application;
};

}  // namespace kestrova::testing
