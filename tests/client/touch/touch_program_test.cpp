// The on-screen controls in the whole program, headless and in the touch
// layout: they come with the match and go with it. Screenshots when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/camera/camera.hpp"
#include "client/camera/resources.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/settings_test_support.hpp"
#include "client/touch/touch.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace app = kestrova::client::app;
namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace touch = kestrova::client::touch;

// Builds the real program through app::build and steps it by hand. The constructor ends with the
// match requested, so a test has to run some frames before it looks at the controls.
struct Program {
    engine::App application;
    engine::World& world() { return application.world(); }

    explicit Program(core::Mode mode) {
        app::build(application, {.headless = true, .before_plugin = {}});
        // On a manual clock each update advances time by exactly one fixed timestep, so a number
        // of frames means the same on a fast and on a slow machine.
        auto clock = world().resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = world().resource<engine::FixedTime>().timestep;
        // One update runs before the setup goes in, so the LocalSetup inserted below is the one in
        // place when the match is requested.
        application.update();
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = 1;
        setup.bots = 3;
        // Maps are kept per mode, so the choice has to be stored under the mode about to be
        // played.
        setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
        world().insert_resource(setup);
        engine::set_next_state(world(), client::AppState::InGame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    // Worked out anew on each call from the current canvas, view and scale, by the layout
    // functions of the touch module itself. Fingers therefore land on the controls at whatever
    // window size the test has set.
    touch::TouchLayout layout() {
        const auto& c = world().resource<client::camera::Canvas>();
        const auto& v = world().resource<client::camera::View>();
        const float w = static_cast<float>(c.size[0]), h = static_cast<float>(c.size[1]);
        return touch::touch_layout(w, h, touch::arena_rect(w, h, v), scale(), v.masked);
    }
    float scale() { return world().resource<engine::ui::UiScale>().scale; }
    // A finger at a UI point.
    void finger(engine::TouchPhase phase, std::uint64_t id, touch::Point ui) {
        // Layout points are in UI units while injected touches are in window pixels, hence the
        // multiplication by the scale.
        engine::inject_touch(engine::injected_input(world()), phase, id, {ui[0] * scale(), ui[1] * scale()});
    }
    std::size_t nodes() { return world().query<const touch::Part>().count(); }
    // Stays false when there is no root at all, so true means that a root exists and is not
    // hidden.
    bool root_shown() {
        bool shown = false;
        world().query<const touch::ControlsRoot, const engine::render::Visibility>().each(
            [&](const touch::ControlsRoot&, engine::render::Visibility v) {
                shown = v != engine::render::Visibility::Hidden;
            });
        return shown;
    }
};

class TouchProgram : public kestrova::testing::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Cleared so that values inherited from the shell cannot reach the program under these
        // names.
        for (const char* n : {"KELMIT_TOUCH", "KELMIT_SEED", "KELMIT_WINDOW"}) env_.unset(n);
        env_.set("KESTROVA_TUTORIAL", "0");
        env_.set("KESTROVA_WINDOW", "1440x810");
        env_.set("KESTROVA_TOUCH", "1");
    }
    // A member and not a local of SetUp, so it lives on while the test body builds and runs its
    // Program.
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace

TEST_F(TouchProgram, ControlsComeWithTheMatchAndGoWithIt) {
    Program p(core::Mode::Classic);
    p.frames(3);
    EXPECT_EQ(p.nodes(), 11u);
    EXPECT_TRUE(p.root_shown());
    // The bomb button drives slot 0's bomb through the press latch.
    p.finger(engine::TouchPhase::Started, 1, p.layout().bomb);
    p.frames(1);
    EXPECT_TRUE(p.world().resource<client::input::TouchPad>().bomb_held);
    // Finger 1 is still down here, as no Ended was injected. Leaving the match alone has to
    // release the bomb, or it would stay held in the menu.
    engine::set_next_state(p.world(), client::AppState::Menu);
    p.frames(2);
    EXPECT_EQ(p.nodes(), 0u);
    EXPECT_EQ(p.world().resource<client::input::TouchPad>().bomb_held, false);
}

// Pictures of the controls for looking at by eye, into the render tests'
// shots folder; skipped unless KESTROVA_RENDER_SHOTS names it.
TEST_F(TouchProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        const char* window;
        core::Mode mode;
    };
    const Shot shots[] = {
        {"touch-classic-landscape", "1440x810", core::Mode::Classic},
        {"touch-classic-portrait", "810x1440", core::Mode::Classic},
        {"touch-royale-wheel", "1440x810", core::Mode::BattleRoyale},
    };
    for (const Shot& s : shots) {
        // The window size has to be set before the Program is built, so each shot gets a new
        // Program of its own.
        env_.set("KESTROVA_WINDOW", s.window);
        Program p(s.mode);
        p.frames(4);
        const touch::TouchLayout l = p.layout();
        // The stick held off centre, up and to the right; the bomb pressed.
        p.finger(engine::TouchPhase::Started, 1, l.stick_home);
        p.finger(engine::TouchPhase::Started, 2, l.bomb);
        // Fingers 3 and 4 join the two already down. Each needs its own id, since all four are
        // held at the same time.
        if (s.mode == core::Mode::BattleRoyale) {
            p.finger(engine::TouchPhase::Started, 3, l.royale);
            p.finger(engine::TouchPhase::Started, 4, l.emote_wheel);
        }
        // The stick finger has to be taken in at its home position first, so that the move after
        // it counts as a push away from the centre.
        p.frames(1);
        // The length of one window pixel in UI units. finger() multiplies by the scale again, so
        // the stick moves 26 pixels right and 18 up at any scale; y grows downwards.
        const float u = 1.0f / p.scale();
        p.finger(engine::TouchPhase::Moved, 1, {l.stick_home[0] + 26 * u, l.stick_home[1] - 18 * u});
        p.frames(2);
        engine::render::screenshot(p.world(), (dir / (std::string(s.name) + ".png")).string());
        p.frames(2);
    }
}
