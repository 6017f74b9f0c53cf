// Pictures of the campaign walk's stops for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: the saved games, a new game, the
// opening scene, the mine map, the first level, its pause, its results won
// and the map after them, wide (1440 x 810), at 800 x 600 and as the narrow
// portrait touch layout (810 x 1440), each in the three languages. The
// program is the headless one, driven by the walk's keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/input/input.hpp"
#include "client/records/app_state.hpp"
#include "client/results/results.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace cm = kestrova::client::campaign_menu;
namespace engine = kestrova::engine;
using client::AppState;
using client::Lang;
using engine::KeyCode;

// Each test walks the same stops on one screen. The scratch folder root_ and the environment env_
// come from the base fixture.
class CampaignWalkShots : public kestrova::testing::DataFolderTest {
  protected:
    // window is the width x height text given to KELMIT_WINDOW. suffix goes into each picture's
    // name, so two screens sharing one would write to the same files.
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    // Returns void because GTEST_SKIP and the ASSERT macros return from it; a failed assertion in
    // one language also leaves the later languages without pictures.
    void every_stop(const Screen& screen);
};

TEST_F(CampaignWalkShots, EveryStopWideInThreeLanguages) { every_stop({"1440x810", false, "wide"}); }
TEST_F(CampaignWalkShots, EveryStopAt800x600InThreeLanguages) { every_stop({"800x600", false, "800"}); }
TEST_F(CampaignWalkShots, EveryStopTallOnTouchInThreeLanguages) { every_stop({"810x1440", true, "tall"}); }

void CampaignWalkShots::every_stop(const Screen& screen) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "campaign-sizes";
    std::filesystem::create_directories(dir);
    const std::pair<Lang, const char*> langs[] = {{Lang::Pt, "pt"}, {Lang::En, "en"}, {Lang::Es, "es"}};
    env_.set("KELMIT_WINDOW", screen.window);
    env_.set("KELMIT_SEED", "20261217");
    env_.set("KESTROVA_TUTORIAL", "0");
    env_.set("KELMIT_CAMPAIGN_PILOT", "1");
    // Unset explicitly, so a value inherited from the shell cannot put the wide screens on touch.
    if (screen.touch)
        env_.set("KELMIT_TOUCH", "1");
    else
        env_.unset("KELMIT_TOUCH");
    for (const auto& [lang, lang_name] : langs) {
        // The three languages share root_. The previous pass left a game in slot 1, and with it
        // there the second Enter would not reach the new game page.
        std::filesystem::remove(root_ / "kestrova" / "campaign.json");
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        engine::World& w = program.world();
        // With the clock in manual mode an update moves time by one fixed timestep, however slow
        // the machine, so the frame counts below are counts of game time.
        auto clock = w.resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = w.resource<engine::FixedTime>().timestep;
        program.update();
        w.resource_mut<client::settings::Settings>()->lang = lang;
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) program.update();
        };
        // Fifteen timesteps per update while on. Turned off before each shot, whose nine updates
        // would otherwise run 135 timesteps.
        const auto fast = [&](bool on) {
            const engine::Duration step = w.resource<engine::FixedTime>().timestep;
            w.resource_mut<engine::Clock>()->manual_delta = on ? engine::Duration::nanos(step.ns * 15) : step;
        };
        // The keys stand in for the fingers: the narrow layout stays.
        const auto tap = [&](KeyCode key) {
            engine::inject_key_tap(*w.resource_mut<engine::InjectedInput>(), key);
            frames(1);
            // The injected key can switch the input kind away from touch during the first update;
            // it is put back before the second, so the next picture keeps the touch layout.
            if (screen.touch) w.resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
            frames(1);
        };
        const auto shot = [&](const char* stop) {
            frames(8);
            // For example "04-mine-map-tall-pt.png". Nine stops, three languages and three screens
            // give 81 different names.
            const std::string name = std::string(stop) + "-" + screen.suffix + "-" + lang_name + ".png";
            engine::render::screenshot(w, (dir / name).string());
            frames(1);
        };
        const auto page = [&] { return w.resource<cm::MenuView>().page; };
        const auto state = [&] { return w.resource<engine::State<AppState>>().get(); };

        tap(KeyCode::Enter);
        frames(4);
        ASSERT_EQ(state(), AppState::Campaign);
        shot("01-saved-games");
        tap(KeyCode::Enter);
        ASSERT_EQ(page(), cm::CampaignPage::NewGame);
        shot("02-new-game");
        // Start is two rows below the difficulty, where the new game page opens.
        tap(KeyCode::ArrowDown);
        tap(KeyCode::ArrowDown);
        tap(KeyCode::Enter);
        frames(30);
        ASSERT_EQ(page(), cm::CampaignPage::Story);
        tap(KeyCode::Enter);  // the frame's text whole
        shot("03-opening-scene");
        // Escape leaves the whole scene for the map; Enter would go through it frame by frame.
        tap(KeyCode::Escape);
        frames(20);
        ASSERT_EQ(page(), cm::CampaignPage::Map);
        shot("04-mine-map");
        tap(KeyCode::Enter);
        frames(2);
        ASSERT_EQ(state(), AppState::InGame);
        // 20 updates of 15 timesteps, 300 in all, take the match past its countdown.
        fast(true);
        frames(20);
        fast(false);
        shot("05-first-level");
        tap(KeyCode::Escape);
        shot("06-pause");
        // Closes the pause, as the pilot cannot finish a match that stands still.
        tap(KeyCode::Escape);
        fast(true);
        // Stops at the first update that shows the results, or after 3000 updates (45,000
        // timesteps); the assertion below tells the two apart.
        for (int i = 0; i < 3000 && w.query<const client::results::ResultsOverlay>().count() == 0; ++i) frames(1);
        fast(false);
        ASSERT_GT(w.query<const client::results::ResultsOverlay>().count(), 0u) << "the pilot never won 1-1";
        // The results take keys only a moment after they open, so the Enter below needs this wait
        // at normal speed.
        frames(80);
        shot("07-results");
        tap(KeyCode::Enter);
        frames(20);
        ASSERT_EQ(page(), cm::CampaignPage::Map);
        shot("08-map-after-win");
        // From the map Escape goes back to the saved games, where slot 1 now holds the game with
        // its first win.
        tap(KeyCode::Escape);
        frames(10);
        shot("09-saved-games-after");
    }
}

}  // namespace
