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

void cameras_off(kestrova::engine::World& w);

// Whether a folder for pictures is named: the tests that write pictures
// skip unless one of these is set.
bool pictures_asked();

// For a program whose checks read only what its systems write (states,
// texts, sprites' transforms, layout), never a picture: no camera draws, so
// a frame costs only the program's own work. The cameras, and all that is
// placed from them, stay as they are; when pictures are asked for, they are
// drawn as ever.
void draw_no_pictures(kestrova::engine::App& application);

// A test that only writes pictures for looking at by eye, and the variable
// that names their folder.
struct PicturesOnlyTest {
    const char* test;
    const char* folder_variable;
};

// The folder variable of the running test when it is one of `tests` and its
// folder is not named; otherwise null.
const char* unnamed_picture_folder(const std::vector<PicturesOnlyTest>& tests);

class HeadlessProgramTest : public kestrova::testing::DataFolderTest {
protected:
    // The fixture's work is out of line (headless_program.cpp): dozens of
    // test files derive from it.
    void SetUp() override;
    kestrova::engine::World& world() { return application.world(); }
    // Runs `steps` fixed steps in one frame, then goes back to one a frame.
    void run_steps(std::uint32_t steps);
    void enter(kestrova::client::AppState state);
    // The cursor onto a node's centre, `dx` pixels to the right, and the
    // frames the pointer takes to reach it.
    void point_at(kestrova::engine::Entity e, float dx = 0);
    // A left click on a node's centre: pressed for a frame, then let go.
    void click(kestrova::engine::Entity e);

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
