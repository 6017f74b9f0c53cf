// Pictures of the pairing modal for looking at, when KESTROVA_RENDER_SHOTS
// names a folder: every room state, seats free, connected and kept, each
// action focused, the narrow and the wide canvas, in the three languages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/camera/camera.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/ui/sizes.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/settings/settings.hpp"
#include "engine/render/render.hpp"

namespace kestrova::client::remote_pad_ui {
namespace {

namespace hs = remote_pad::host_state;

class PairingShots : public testing::HeadlessProgramTest {
protected:
    PairingShots() {
        pictures_only = {{"Wide", "KESTROVA_RENDER_SHOTS"}, {"TouchLandscape", "KESTROVA_RENDER_SHOTS"},
                         {"TouchPortrait", "KESTROVA_RENDER_SHOTS"}};
        // The two touch sizes fall on either side of the limit in pairing_layout: a 430 canvas is
        // the narrowest that keeps the boxes side by side, and 270 stacks them.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The touch layout's canvases: 430 wide on a landscape glass, 270 on a portrait one.
        shot_window = name == "Wide" ? "1440x810" : name == "TouchLandscape" ? "860x600" : "600x900";
    }
    void all_states(const char* name);
    // Two frames run after the screenshot call, before the next show can change what is on the
    // screen.
    void shoot(const std::filesystem::path& dir, const std::string& name) {
        engine::render::screenshot(world(), (dir / (name + ".png")).string());
        application.update();
        application.update();
    }
    // In seats, 1 means connected, 2 reserved and 0 free. The cursor is an index into the action
    // list those seats produce, so the two arguments have to be chosen together.
    void show(const remote_pad::HostLinkState& state, std::array<int, 4> seats, std::uint64_t cursor, Lang lang) {
        world().resource_mut<settings::Settings>()->lang = lang;
        auto pads = world().resource_mut<remote_pad::RemotePads>();
        pads->state = state;
        // Both flags are written for each seat, so one taken in the previous picture does not
        // linger in this one.
        for (std::size_t k = 0; k < 4; ++k) {
            pads->seats[k].connected = seats[k] == 1;
            pads->seats[k].reserved = seats[k] == 2;
        }
        pads->modal_open = true;
        pads->modal_dirty = true;
        pads->modal_cursor = cursor;
        application.update();
        application.update();
    }
};

void PairingShots::all_states(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(std::getenv("KESTROVA_RENDER_SHOTS")) / "pairing" / name;
    std::filesystem::create_directories(dir);
    // Touch input and layout are set before the first picture, with one frame to take effect. The
    // layout switch outlives this function, so both touch tests turn it off afterwards.
    if (std::string(name) != "wide") {
        world().insert_resource(input::InputKind::Touch);
        ui::set_touch_layout(true);
        application.update();
    }
    const hs::Hosted hosted{"K7PX", "http://192.168.1.20:8080/c/K7PX"};
    struct Lng {
        Lang lang;
        const char* name;
    };
    for (const Lng l : {Lng{Lang::Pt, "pt"}, Lng{Lang::En, "en"}, Lng{Lang::Es, "es"}}) {
        const std::string p = std::string(l.name) + "-";
        show(hs::Connecting{}, {0, 0, 0, 0}, 0, l.lang);
        shoot(dir, p + "connecting");
        show(hosted, {0, 0, 0, 0}, 0, l.lang);
        shoot(dir, p + "hosted-free");
        show(hosted, {1, 1, 2, 0}, 0, l.lang);
        shoot(dir, p + "hosted-seats");
        // Seats 0 and 2 give Kick 0, Kick 2, this device, Disconnect all and Close, so cursor 3 is
        // on Disconnect all.
        show(hs::Reconnecting{hosted.code, hosted.pad_url}, {1, 0, 2, 0}, 3, l.lang);
        shoot(dir, p + "reconnecting");
        // With no seats taken the list is this device and Close, so cursor 1 is on Close.
        show(hs::Failed{"lost"}, {0, 0, 0, 0}, 1, l.lang);
        shoot(dir, p + "failed");
    }
    // Each action focused in turn: kick 0, kick 1, kick 2, use, all, close.
    for (std::uint64_t cursor = 0; cursor < 6; ++cursor) {
        show(hosted, {1, 1, 2, 0}, cursor, Lang::Pt);
        shoot(dir, "focus-" + std::to_string(cursor));
    }
    // Printed so that whoever looks at the pictures can tell which canvas the window size gave.
    std::printf("canvas %u x %u\n", world().resource<camera::Canvas>().size[0],
                world().resource<camera::Canvas>().size[1]);
}

TEST_F(PairingShots, Wide) { all_states("wide"); }
TEST_F(PairingShots, TouchLandscape) {
    all_states("touch-landscape");
    ui::set_touch_layout(false);
}
TEST_F(PairingShots, TouchPortrait) {
    all_states("touch-portrait");
    ui::set_touch_layout(false);
}

}  // namespace
}  // namespace kestrova::client::remote_pad_ui
