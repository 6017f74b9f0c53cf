// Pictures of the local pad screen for looking at, when KESTROVA_RENDER_SHOTS
// names a folder: every state of this device as a pad, in the three
// languages, on a wide window and on a portrait glass with the touch layout.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::remote_pad_ui {
namespace {

namespace ls = remote_pad::local_state;

class LocalPadShots : public testing::HeadlessProgramTest {
protected:
    // The window size is picked by the running test's name: "Wide" gets 1440x810 and a test of
    // another name gets the portrait 810x1440. A new test needs its own entry in pictures_only as
    // well, since the list goes by test name.
    LocalPadShots() {
        pictures_only = {{"Wide", "KESTROVA_RENDER_SHOTS"}, {"TouchPortrait", "KESTROVA_RENDER_SHOTS"}};
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        shot_window = name == "Wide" ? "1440x810" : "810x1440";
    }
    // Replaces the whole state and then runs two frames, so shoot, called next, captures this
    // state with nothing left over from the one before.
    void show(remote_pad::LocalPadState state, Lang lang) {
        world().resource_mut<settings::Settings>()->lang = lang;
        auto pad = world().resource_mut<remote_pad::LocalController>();
        pad->state = std::move(state);
        // The state is written straight into the resource, so the flag has to be raised by hand.
        pad->dirty = true;
        application.update();
        application.update();
    }
    void all_states(const char* name) {
        // The variable must be set by the time this runs: std::getenv gives null for an unset
        // name, and a path cannot be built from null.
        const auto dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "local-pad" / name;
        std::filesystem::create_directories(dir);
        struct Lng {
            Lang lang;
            const char* name;
        };
        // The base for the four joined pictures. The later ones copy it and change a few fields,
        // so a field added here shows in them all.
        ls::Joined seated{"AB2C", "menu", 38, 1, true, true};
        for (const Lng l : {Lng{Lang::Pt, "pt"}, Lng{Lang::En, "en"}, Lng{Lang::Es, "es"}}) {
            const std::string p = std::string(l.name) + "-";
            // The file name joins language and state, as in "pt-entry-empty.png". The two frames
            // run after the screenshot call and before the next show overwrites the state.
            const auto shoot = [&](const std::string& what) {
                engine::render::screenshot(world(), (dir / (p + what + ".png")).string());
                application.update();
                application.update();
            };
            show(ls::CodeEntry{}, l.lang);
            shoot("entry-empty");
            show(ls::CodeEntry{"AB2", std::nullopt}, l.lang);
            shoot("entry-three");
            show(ls::CodeEntry{"AB2C", "not_found"}, l.lang);
            shoot("entry-error");
            show(ls::Connecting{"AB2C"}, l.lang);
            shoot("connecting");
            show(seated, l.lang);
            shoot("joined-menu");
            auto match = seated;
            match.screen = "match";
            match.slot = 0;
            // With the optional emptied, this picture shows the screen without a ping figure.
            match.ping_ms.reset();
            show(match, l.lang);
            shoot("joined-match");
            auto waiting = seated;
            waiting.active = false;
            waiting.slot = 3;
            show(waiting, l.lang);
            shoot("joined-waiting");
            auto away = seated;
            away.host_online = false;
            away.slot = 2;
            show(away, l.lang);
            shoot("joined-host-away");
        }
    }
};

TEST_F(LocalPadShots, Wide) { all_states("wide"); }
TEST_F(LocalPadShots, TouchPortrait) {
    world().insert_resource(input::InputKind::Touch);
    ui::set_touch_layout(true);
    all_states("touch-portrait");
    // The layout switch is set through a free function, not through this test's world, so it is
    // put back for the tests that follow.
    ui::set_touch_layout(false);
}

}  // namespace
}  // namespace kestrova::client::remote_pad_ui
