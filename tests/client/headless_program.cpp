/*
 * Builds the program headless for a test and steps it by hand. SetUp puts the environment in order
 * before the build, then switches the clock to manual and runs a first frame. From there time
 * moves only with updates: the helpers write a state change, a longer delta or pointer input, then
 * run the frames it needs to take effect.
 */
#include "headless_program.hpp"

namespace kestrova::testing {

void cameras_off(kestrova::engine::World& w) {
    w.query<kestrova::engine::render::Camera>().each([](kestrova::engine::render::Camera& c) { c.active = false; });
}

// A variable set to an empty string counts as not set. One variable with a folder is enough to
// keep the cameras drawing for the whole program.
bool pictures_asked() {
    for (const char* name : {"KESTROVA_RENDER_SHOTS", "KESTROVA_SHOTS_DIR", "KESTROVA_UI_SHOTS", "KESTROVA_FILM_DIR",
                             "KESTROVA_FX_SHOTS"}) {
        const char* folder = std::getenv(name);
        if (folder && *folder) return true;
    }
    return false;
}

void draw_no_pictures(kestrova::engine::App& application) {
    // Added as a system and not run once, so cameras that appear or are switched on later are
    // turned off as well.
    if (!pictures_asked()) application.add_systems(kestrova::engine::PostUpdate, cameras_off);
}

// Tests are matched by name alone, without their suite, and a test must be running when this is
// called, as there is no current test otherwise.
const char* unnamed_picture_folder(const std::vector<PicturesOnlyTest>& tests) {
    const char* running = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (const PicturesOnlyTest& t : tests)
        if (std::strcmp(t.test, running) == 0 && !std::getenv(t.folder_variable)) return t.folder_variable;
    return nullptr;
}

void HeadlessProgramTest::SetUp() {
    DataFolderTest::SetUp();
    for (const char* n : {"KESTROVA_WINDOW", "KELMIT_WINDOW", "KESTROVA_TOUCH", "KELMIT_TOUCH", "KELMIT_SEED"})
        env_.unset(n);
    // The help pages would hold every match still before its first step.
    if (!tutorial_pages) env_.set("KESTROVA_TUTORIAL", "0");
    // Building the program is most of what such a test would cost.
    if (const char* unnamed = unnamed_picture_folder(pictures_only)) GTEST_SKIP() << unnamed << " is not set";
    // Pictures are looked at full size; otherwise the small window stands.
    const char* shots = std::getenv("KESTROVA_RENDER_SHOTS");
    // The two conditions exclude each other, so at most one size is set; with neither, the
    // variable stays unset as the loop above left it.
    if (small_window && !(shots && *shots)) env_.set("KESTROVA_WINDOW", small_window);
    if (shot_window && shots && *shots) env_.set("KESTROVA_WINDOW", shot_window);
    kestrova::client::app::build(application, {.headless = true, .before_plugin = {}});
    if (no_pictures) draw_no_pictures(application);
    auto clock = world().resource_mut<kestrova::engine::Clock>();
    clock->mode = kestrova::engine::ClockMode::Manual;
    clock->manual_delta = world().resource<kestrova::engine::FixedTime>().timestep;
    application.update();
}

void HeadlessProgramTest::run_steps(std::uint32_t steps) {
    auto clock = world().resource_mut<kestrova::engine::Clock>();
    const kestrova::engine::Clock saved = *clock;
    // For 180 steps of 1/60 s the frame lasts 3 s. The cap on a frame's length is raised to match,
    // or the clock could cut the time short and run fewer steps. The saved copy then puts both
    // values back, so they last for one frame.
    clock->manual_delta = kestrova::engine::Duration{saved.manual_delta.ns * steps};
    clock->max_delta = std::max(clock->max_delta, clock->manual_delta);
    application.update();
    *world().resource_mut<kestrova::engine::Clock>() = saved;
}

void HeadlessProgramTest::enter(kestrova::client::AppState state) {
    kestrova::engine::set_next_state(world(), state);
    application.update();
}

// The node must already have been laid out by an earlier frame, since its computed box gives the
// position.
void HeadlessProgramTest::point_at(kestrova::engine::Entity e, float dx) {
    const auto box = *world().get<kestrova::engine::ui::ComputedNode>(e);
    kestrova::engine::inject_cursor(*world().resource_mut<kestrova::engine::InjectedInput>(),
                                    {box.x + box.width / 2 + dx, box.y + box.height / 2});
    application.update();
    application.update();
}

void HeadlessProgramTest::click(kestrova::engine::Entity e) {
    point_at(e);
    auto& in = *world().resource_mut<kestrova::engine::InjectedInput>();
    // Press and release go into separate frames; put in together, the button would never be seen
    // held down. The last update leaves a frame for what the click set off.
    kestrova::engine::inject_mouse_button(in, kestrova::engine::MouseButton::Left, true);
    application.update();
    kestrova::engine::inject_mouse_button(in, kestrova::engine::MouseButton::Left, false);
    application.update();
    application.update();
}

}  // namespace kestrova::testing
