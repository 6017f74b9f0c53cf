#pragma once
// Pictures of a menu page for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: the whole program built headless for
// each window (wide, below 400 px, the tall touch layout), signed in, and a
// shot that lets the page settle before it is taken.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "client/app/app.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/render/render.hpp"

namespace kestrova::testing {

struct ShotScreen {
    const char* window;
    bool touch;
    const char* suffix;
};
inline constexpr ShotScreen kShotScreens[] = {
    {"1440x810", false, "wide"}, {"390x844", false, "narrow"}, {"810x1440", true, "tall"}};

class PageShotsTest : public DataFolderTest {
protected:
    using Shoot = std::function<void(const std::string& name)>;

    // `body` runs once a screen with the program and the shot of it, named
    // "<name>-<screen>.png" under the folder's `subfolder`.
    void each_screen(const char* subfolder, const std::function<void(engine::App&, const Shoot&)>& body) {
        const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
        if (!folder || !*folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
        const std::filesystem::path dir = std::filesystem::path(folder) / subfolder;
        std::filesystem::create_directories(dir);
        for (const ShotScreen& screen : kShotScreens) {
            env_.set("KESTROVA_WINDOW", screen.window);
            if (screen.touch)
                env_.set("KESTROVA_TOUCH", "1");
            else
                env_.unset("KESTROVA_TOUCH");
            engine::App program;
            client::app::build(program, {.headless = true, .before_plugin = {}});
            program.update();
            program.world().resource_mut<client::settings::Settings>()->account_token = "t";
            const Shoot shoot = [&](const std::string& name) {
                for (int i = 0; i < 20; ++i) program.update();
                engine::render::screenshot(program.world(), (dir / (name + "-" + screen.suffix + ".png")).string());
                // The picture is read back in the frames after the call.
                for (int i = 0; i < 2; ++i) program.update();
            };
            body(program, shoot);
        }
    }
};

}  // namespace kestrova::testing
