// The help pages in the whole program, headless: the first-run gate on a
// fresh profile, paging and closing, the seen list, How to play in the
// pause, the players' presses, and screenshots of every page when asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/input/neighbours.hpp"
#include "client/pause/pause.hpp"
#include "client/session/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/ui/sizes.hpp"
#include "engine/app/state.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/ui/ui.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace tut = kestrova::client::tutorial;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::pause::HelpTopic;
using engine::KeyCode;
using Topics = std::vector<HelpTopic>;

class TutorialProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    TutorialProgram() {
        small_window = "480x270";
        tutorial_pages = true;
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}, {"PortraitScreenshots", "KESTROVA_RENDER_SHOTS"}};
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) == "PortraitScreenshots")
            shot_window = "810x1440";
    }
    void SetUp() override {
        for (const char* n : {"TUTORIAL", "TUTORIAL_PAGE", "AUTOSHOT", "BENCH", "CAMPAIGN_PILOT"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
    }
    void start(core::Mode mode, std::uint8_t humans, core::Trick trick = core::Trick::Galeria) {
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = humans;
        setup.bots = 1;
        setup.maps[mode] = core::map_choice::Fixed{trick};
        world().insert_resource(setup);
        enter(AppState::InGame);
        application.update();
    }
    void tap(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) engine::inject_key_tap(kestrova::engine::injected_input(world()), k);
        application.update();
    }
    const tut::Tutorial& tutorial() { return world().resource<tut::Tutorial>(); }
    const core::Game& game() { return world().resource<client::session::Match>().game; }
    client::settings::Settings& settings() { return *world().resource_mut<client::settings::Settings>(); }
    std::size_t overlays() { return world().query<const tut::TutorialOverlay>().count(); }
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    void every_page(const std::string& prefix);
    bool shows(const std::string& wanted) {
        bool found = false;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each(
            [&](const tx::Text& t) { found = found || t.value == wanted; });
        return found;
    }
};

TEST_F(TutorialProgram, FirstMatchOpensItsNewPagesOnceAndClosingRecordsThem) {
    settings().lang = client::Lang::Pt;
    start(core::Mode::Classic, 1);
    ASSERT_TRUE(tutorial().open);
    EXPECT_EQ(tutorial().pages, (Topics{{0, 0}, {5, 0}, {8, 0}}));
    EXPECT_FALSE(tutorial().on_request);
    for (int i = 0; i < 5; ++i) application.update();
    EXPECT_EQ(game().total_steps, 0u) << "the match waits for the pages";
    EXPECT_EQ(overlays(), 1u);
    EXPECT_TRUE(shows("Clássico"));
    EXPECT_TRUE(shows("Pular"));

    sounds();
    tap({KeyCode::Enter});
    EXPECT_EQ(tutorial().page, 1u);
    EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{17}));
    EXPECT_EQ(overlays(), 1u) << "the turned page replaces the overlay in the same frame";
    EXPECT_TRUE(shows("Controles"));
    tap({KeyCode::ArrowLeft});
    tap({KeyCode::ArrowLeft});
    EXPECT_EQ(tutorial().page, 0u) << "back on the first page stays there";
    tap({KeyCode::Enter, KeyCode::ArrowRight});
    EXPECT_EQ(tutorial().page, 2u) << "confirm and right in one frame turn two pages";
    EXPECT_TRUE(shows("Entendi") || shows("Jogar!"));
    EXPECT_TRUE(shows("Jogar!")) << "the last page of a first run starts the match";
    EXPECT_FALSE(shows("Pular"));
    sounds();
    tap({KeyCode::Enter});
    EXPECT_FALSE(tutorial().open);
    EXPECT_EQ(overlays(), 0u);
    EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{19}));
    EXPECT_EQ(settings().tutorials_seen, (std::vector<std::string>{"classic", "controls-keys", "items"}));
    run_steps(5);
    EXPECT_GT(game().total_steps, 0u);

    enter(AppState::Menu);
    start(core::Mode::Classic, 1);
    EXPECT_FALSE(tutorial().open) << "seen pages stay shut";
    enter(AppState::Menu);
    start(core::Mode::Classic, 1, core::Trick::Paiol);
    ASSERT_TRUE(tutorial().open);
    EXPECT_EQ(tutorial().pages, (Topics{{9, 1}})) << "only the new trick";
    application.update();
    EXPECT_TRUE(shows("Jogar!"));
    EXPECT_TRUE(shows("Barris de pólvora explodem com o fogo."));
    tap({KeyCode::Escape});
    EXPECT_FALSE(tutorial().open);
    application.update();
    EXPECT_FALSE(game().paused) << "the key that closed the pages does not pause";

    // Leaving with pages open records nothing.
    enter(AppState::Menu);
    start(core::Mode::Deathmatch, 1);
    ASSERT_TRUE(tutorial().open);
    const auto seen = settings().tutorials_seen;
    enter(AppState::Menu);
    EXPECT_EQ(tutorial(), tut::Tutorial{});
    EXPECT_EQ(settings().tutorials_seen, seen);
    EXPECT_EQ(overlays(), 0u);
}

TEST_F(TutorialProgram, PlayersPausesCloseAndThePairingWindowHoldsThePages) {
    start(core::Mode::Classic, 2);
    ASSERT_TRUE(tutorial().open);
    tap({KeyCode::Enter});
    ASSERT_EQ(tutorial().pages.at(1), (HelpTopic{5, 0}));
    EXPECT_TRUE(shows("P1") && shows("P2")) << "both players' keys on the controls page";
    EXPECT_FALSE(shows("P3"));
    EXPECT_TRUE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Tutorial));
    client::input::set_nav_claim(world(), client::input::NavClaim::PhonePads, true);
    tap({KeyCode::Enter});
    EXPECT_EQ(tutorial().page, 1u) << "the phone pads' pairing window owns the presses";
    client::input::set_nav_claim(world(), client::input::NavClaim::PhonePads, false);
    tap({KeyCode::KeyP});  // player 3's pause, in a match of two
    EXPECT_TRUE(tutorial().open);
    tap({KeyCode::Backspace});  // player 2's
    EXPECT_FALSE(tutorial().open);
    EXPECT_FALSE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Tutorial));
}

TEST_F(TutorialProgram, HowToPlayInThePauseOpensEveryPageAndEscGoesBackToThePause) {
    settings().tutorials_seen = {"classic", "controls-keys", "items"};
    settings().lang = client::Lang::En;
    start(core::Mode::Classic, 1);
    EXPECT_FALSE(tutorial().open);
    run_steps(240);
    tap({KeyCode::Escape});
    ASSERT_TRUE(game().paused);
    tap({KeyCode::ArrowDown});
    tap({KeyCode::Enter});
    ASSERT_TRUE(tutorial().open);
    EXPECT_TRUE(tutorial().on_request);
    EXPECT_EQ(tutorial().page, 0u) << "the press that opened the pages turns none";
    EXPECT_EQ(tutorial().pages.size(), 3u);
    tap({KeyCode::Enter});
    tap({KeyCode::Enter});
    EXPECT_TRUE(shows("Got it"));
    tap({KeyCode::Escape});
    EXPECT_FALSE(tutorial().open);
    application.update();
    EXPECT_TRUE(game().paused);
    EXPECT_TRUE(world().resource<client::pause::PauseState>().open);
    EXPECT_EQ(world().resource<client::pause::PauseState>().selected, 1u);
}

void TutorialProgram::every_page(const std::string& prefix) {
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    env_.set("KESTROVA_TUTORIAL", "1");
    const Topics all = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {8, 0}, {9, 1}, {9, 2},
                        {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4},
                        {6, 5}, {6, 6}, {6, 7}, {6, 8}, {7, 0}};
    struct Look {
        client::Lang lang;
        const char* name;
    };
    start(core::Mode::Classic, 2);
    for (const Look look : {Look{client::Lang::Pt, "pt"}, Look{client::Lang::En, "en"}, Look{client::Lang::Es, "es"}}) {
        settings().lang = look.lang;
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto t = world().resource_mut<tut::Tutorial>();
            t->pages = all;
            t->page = i;
            t->open = true;
            t->just_opened = true;
            for (int f = 0; f < 3; ++f) application.update();
            engine::render::screenshot(
                world(), (dir / (prefix + std::string(look.name) + "-" + std::to_string(i) + ".png")).string());
            application.update();
        }
    }
}

TEST_F(TutorialProgram, Screenshots) { every_page("tutorial-"); }
TEST_F(TutorialProgram, PortraitScreenshots) { every_page("tutorial-portrait-"); }

}  // namespace
