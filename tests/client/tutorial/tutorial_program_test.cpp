// The help pages in the whole program, headless: the first-run gate on a
// fresh profile, paging and closing, the seen list, How to play in the
// pause, the players' presses, and screenshots of every page when asked for.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/records/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/remote_pad/remote_pad.hpp"
#include "client/pause/pause.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/tutorial/lights.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/tutorial/vignette.hpp"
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

// Runs the whole program without a display for each test. A test calls start() to enter a match,
// tap() to press keys for one frame, and then reads the world through the small helpers. The
// constructor sets the options, which must be in place before the base class's SetUp() runs.
class TutorialProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    TutorialProgram() {
        small_window = "480x270";
        tutorial_pages = true;
        // No check reads a picture; the pictures asked for are drawn.
        no_pictures = true;
        // Pairs a test's name with the variable that asks for its pictures. The names must match
        // the TEST_F names at the end of the file. Those tests build a path straight from
        // getenv(), which must not return null, so they need the variable set.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"},
                         {"PortraitScreenshots", "KESTROVA_RENDER_SHOTS"},
                         {"SceneScreenshots", "KESTROVA_RENDER_SHOTS"},
                         {"PortraitSceneScreenshots", "KESTROVA_RENDER_SHOTS"}};
        // The window's shape follows the running test's name, so a test that wants the tall window
        // has to begin with "Portrait".
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (name.starts_with("Portrait")) shot_window = "810x1440";
    }
    void SetUp() override {
        // Both prefixes are cleared before the program is set up, so variables in the shell that
        // runs the tests cannot force, block or freeze the pages. A test that wants one sets it
        // afterwards, before start().
        for (const char* n : {"TUTORIAL", "TUTORIAL_PAGE", "TUTORIAL_T", "AUTOSHOT", "BENCH", "CAMPAIGN_PILOT"}) {
            env_.unset(std::string("KESTROVA_") + n);
            env_.unset(std::string("KELMIT_") + n);
        }
        HeadlessProgramTest::SetUp();
    }
    // The setup goes in before the state changes, so entering the match finds it. The map is fixed
    // to keep the page list predictable: the default Galeria adds no map page to a first classic
    // match, while Paiol adds {9, 1}.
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
    // All the keys are injected before the single update, so they land in the same frame. Two
    // calls mean two frames, which is how the tests tell a double press from a repeated one.
    void tap(std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) engine::inject_key_tap(kestrova::engine::injected_input(world()), k);
        application.update();
    }
    const tut::Tutorial& tutorial() { return world().resource<tut::Tutorial>(); }
    const core::Game& game() { return world().resource<client::session::Match>().game; }
    client::settings::Settings& settings() { return *world().resource_mut<client::settings::Settings>(); }
    std::size_t overlays() { return world().query<const tut::TutorialOverlay>().count(); }
    // Returns the ids of the sounds asked for, in order. Tests call it once and drop the result
    // before a press, so the next call holds just what that press caused.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // Where the stage's first shown pictures stand, in the stage, and how many show.
    std::vector<std::pair<float, float>> stage_picture() {
        // Positions come in pool order and hidden images are skipped, so the result can be
        // compared directly with scene_at().
        std::vector<std::pair<float, float>> out;
        world().query<const tut::Vignette>().each([&](const tut::Vignette& v) {
            for (const engine::Entity e : v.image_pool)
                if (*world().get<engine::render::Visibility>(e) == engine::render::Visibility::Inherited)
                    out.emplace_back(world().get<engine::ui::Node>(e)->left.value, world().get<engine::ui::Node>(e)->top.value);
        });
        return out;
    }
    // What the stage shows at scene time `t`, where its pool holds it.
    std::vector<std::pair<float, float>> scene_at(float t) {
        std::vector<std::pair<float, float>> out;
        world().query<const tut::Vignette>().each([&](const tut::Vignette& v) {
            // Paints the scene again from the stage's own topic, keys and scale, giving the
            // expected positions for a chosen time without touching what is on screen.
            for (const auto& item : tut::paint_scene(v.topic.kind, v.topic.arg, t, v.keys)) {
                // The stage cannot show more pictures than its pool has images, so the expected
                // list ends there too.
                if (out.size() == v.image_pool.size()) break;
                // Scene coordinates are scaled to the stage: x = 10 at scale 2 is expected at 20.
                // Items that are neither sprites nor rectangles add nothing and use up no place in
                // the pool. The comparison is exact, so the arithmetic has to match the program's.
                if (const auto* p = std::get_if<tut::SceneSprite>(&item)) out.emplace_back(v.scale * p->x, v.scale * p->y);
                if (const auto* r = std::get_if<tut::SceneRect>(&item)) out.emplace_back(v.scale * r->x, v.scale * r->y);
            }
        });
        return out;
    }
    void every_page(const std::string& prefix);
    void every_scene(const std::string& prefix);
    // Matches a text's entire value, not a part of it, and looks only at text that is a UI node.
    bool shows(const std::string& wanted) {
        bool found = false;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each(
            [&](const tx::Text& t) { found = found || t.value == wanted; });
        return found;
    }
};

TEST_F(TutorialProgram, FirstMatchOpensItsNewPagesOnceAndClosingRecordsThem) {
    // Set before the match starts, because the checks below compare the Portuguese words exactly.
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

    // Drops the sounds made so far, so the check after the press sees the page turn's alone.
    sounds();
    tap({KeyCode::Enter});
    EXPECT_EQ(tutorial().page, 1u);
    EXPECT_EQ(sounds(), (std::vector<std::uint8_t>{17}));
    EXPECT_EQ(overlays(), 1u) << "the turned page replaces the overlay in the same frame";
    EXPECT_TRUE(shows("Controles"));
    // The first press goes from page 1 to 0; the second finds no earlier page and must not wrap or
    // close.
    tap({KeyCode::ArrowLeft});
    tap({KeyCode::ArrowLeft});
    EXPECT_EQ(tutorial().page, 0u) << "back on the first page stays there";
    // Each key counts as its own step forward, so the page goes from 0 to 2 in one update.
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
    // The list started empty, so closing writes the ids of all three pages in page order.
    EXPECT_EQ(settings().tutorials_seen, (std::vector<std::string>{"classic", "controls-keys", "items"}));
    run_steps(5);
    EXPECT_GT(game().total_steps, 0u);

    // Going through the menu gives a second match in the same program, with the seen list kept in
    // the settings.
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
    // Escape also pauses a match, so one more frame runs after the close to show that the same
    // press does not reach the pause.
    tap({KeyCode::Escape});
    EXPECT_FALSE(tutorial().open);
    application.update();
    EXPECT_FALSE(game().paused) << "the key that closed the pages does not pause";

    // Leaving with pages open records nothing.
    enter(AppState::Menu);
    // A mode not played yet, so there is an unseen page to leave open.
    start(core::Mode::Deathmatch, 1);
    ASSERT_TRUE(tutorial().open);
    // A copy, not a reference, so it still holds the old list after the match is left.
    const auto seen = settings().tutorials_seen;
    enter(AppState::Menu);
    // Leaving resets the whole resource to its default, so no page list or open flag carries over
    // into the next match.
    EXPECT_EQ(tutorial(), tut::Tutorial{});
    EXPECT_EQ(settings().tutorials_seen, seen);
    EXPECT_EQ(overlays(), 0u);
}

TEST_F(TutorialProgram, PlayersPausesCloseAndThePairingWindowHoldsThePages) {
    start(core::Mode::Classic, 2);
    ASSERT_TRUE(tutorial().open);
    tap({KeyCode::Enter});
    // at() throws on a short list instead of reading past its end.
    ASSERT_EQ(tutorial().pages.at(1), (HelpTopic{5, 0}));
    EXPECT_TRUE(shows("P1") && shows("P2")) << "both players' keys on the controls page";
    EXPECT_FALSE(shows("P3"));
    EXPECT_TRUE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Tutorial));
    // The pages hold a claim of their own, yet this one takes precedence: Enter turns nothing
    // while it is set. It is released before the next presses, which have to reach the pages.
    client::input::set_nav_claim(world(), client::input::NavClaim::PhonePads, true);
    tap({KeyCode::Enter});
    EXPECT_EQ(tutorial().page, 1u) << "the phone pads' pairing window owns the presses";
    client::input::set_nav_claim(world(), client::input::NavClaim::PhonePads, false);
    tap({KeyCode::KeyP});  // player 3's pause, in a match of two
    EXPECT_TRUE(tutorial().open);
    // Closes from the second of the pages, so a playing person's pause key need not wait for the
    // last one.
    tap({KeyCode::Backspace});  // player 2's
    EXPECT_FALSE(tutorial().open);
    // The claim has to end with the pages, or menus opened later would find navigation still
    // taken.
    EXPECT_FALSE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Tutorial));
}

TEST_F(TutorialProgram, HowToPlayInThePauseOpensEveryPageAndEscGoesBackToThePause) {
    // Exactly the ids this match would show, so the gate has nothing to open and the pages can
    // only come from the pause.
    settings().tutorials_seen = {"classic", "controls-keys", "items"};
    settings().lang = client::Lang::En;
    start(core::Mode::Classic, 1);
    EXPECT_FALSE(tutorial().open);
    run_steps(240);
    tap({KeyCode::Escape});
    ASSERT_TRUE(game().paused);
    // Moves to entry 1 of the pause list, the one that opens the pages.
    tap({KeyCode::ArrowDown});
    tap({KeyCode::Enter});
    ASSERT_TRUE(tutorial().open);
    EXPECT_TRUE(tutorial().on_request);
    EXPECT_EQ(tutorial().page, 0u) << "the press that opened the pages turns none";
    // All three are in the seen list and still appear: pages opened on request skip that filter.
    EXPECT_EQ(tutorial().pages.size(), 3u);
    tap({KeyCode::Enter});
    tap({KeyCode::Enter});
    EXPECT_TRUE(shows("Got it"));
    tap({KeyCode::Escape});
    EXPECT_FALSE(tutorial().open);
    // Gives the Escape that closed the pages a further frame in which it could wrongly close the
    // pause as well.
    application.update();
    EXPECT_TRUE(game().paused);
    EXPECT_TRUE(world().resource<client::pause::PauseState>().open);
    EXPECT_EQ(world().resource<client::pause::PauseState>().selected, 1u);
}

// Writes the page list, index and flags straight into the Tutorial resource, so each topic can be
// shown without a match that would call for it. With 27 topics in three languages it takes 81
// pictures.
void TutorialProgram::every_page(const std::string& prefix) {
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    env_.set("KESTROVA_TUTORIAL", "1");
    // The position in this list becomes the number in the file name: {9, 1} in Portuguese is
    // "pt-9" after the prefix. Inserting a topic renumbers the ones behind it; adding at the end
    // does not.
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
            // Marks the page as newly opened on each pass, since the list was swapped from outside
            // and no key press turned the page.
            t->just_opened = true;
            for (int f = 0; f < 3; ++f) application.update();
            engine::render::screenshot(
                world(), (dir / (prefix + std::string(look.name) + "-" + std::to_string(i) + ".png")).string());
            application.update();
        }
    }
}

TEST_F(TutorialProgram, AFixedSceneTimeHoldsEveryStageAndLightsItsStep) {
    // Pins the scene time at 4 seconds, and must be set before the match opens the pages.
    env_.set("KELMIT_TUTORIAL_T", "4");
    start(core::Mode::Classic, 1);
    ASSERT_TRUE(tutorial().open);
    for (int i = 0; i < 3; ++i) application.update();
    ASSERT_EQ(world().query<const tut::Vignette>().count(), 1u);
    const auto held = stage_picture();
    EXPECT_EQ(held, scene_at(4));
    // Twenty more frames move the clock but must leave the pictures where they were.
    for (int i = 0; i < 20; ++i) application.update();
    EXPECT_EQ(stage_picture(), held);
    std::vector<std::size_t> lit;
    // A step counts as lit by its text colour. Indexes start at 0, so the third step is 2, and the
    // list must hold nothing else.
    world().query<const tut::StepLight>().each([&](const tut::StepLight& l) {
        if (world().get<engine::text::TextColor>(l.text)->color == tut::step_lit_color()) lit.push_back(l.index);
    });
    EXPECT_EQ(lit, (std::vector<std::size_t>{2})) << "3.6 <= 4 < 5.5: the third step";
}

TEST_F(TutorialProgram, ScenesRunFromTheirPageOpeningAndATurnRestartsThem) {
    // Not a number, so the scene must run on the clock as if no time had been given.
    env_.set("KELMIT_TUTORIAL_T", "abc");
    start(core::Mode::Classic, 1);
    ASSERT_TRUE(tutorial().open);
    for (int i = 0; i < 30; ++i) application.update();
    // Read after the last update, so it is the clock value that the last frame drew with.
    const float elapsed = world().resource<engine::Time>().elapsed_secs();
    EXPECT_EQ(stage_picture(), scene_at(elapsed - tutorial().opened_at)) << "the scene runs on the clock";
    // Guards against a scene frozen at its start, which the check above alone might not make
    // plain.
    EXPECT_NE(stage_picture(), scene_at(0));
    tap({KeyCode::Enter});
    application.update();
    EXPECT_EQ(tutorial().page, 1u);
    // A turn moves opened_at to the present. Only the turning frame and one more have run, so the
    // new scene is under 0.05 seconds old; without the reset it would carry the first page's time.
    const float since = world().resource<engine::Time>().elapsed_secs() - tutorial().opened_at;
    EXPECT_LT(since, 0.05f);
    EXPECT_EQ(stage_picture(), scene_at(since)) << "the controls scene starts again from its beginning";
}

// Every scene page at the moments its scene is about, the scene's clock set
// by the page's opening time.
void TutorialProgram::every_scene(const std::string& prefix) {
    const std::filesystem::path dir(std::getenv("KESTROVA_RENDER_SHOTS"));
    std::filesystem::create_directories(dir);
    // The times are seconds into the topic's scene, each giving one picture.
    struct Shot {
        HelpTopic topic;
        std::vector<float> times;
    };
    const std::vector<Shot> shots = {
        {{0, 0}, {1.2f, 3.2f, 4.0f, 8.0f, 9.0f}}, {{1, 0}, {2.9f, 3.0f, 6.6f, 8.5f, 9.4f}},
        {{2, 0}, {3.1f, 4.0f, 5.6f}},             {{3, 0}, {2.6f, 6.0f, 9.1f}},
        {{4, 0}, {0.5f, 1.2f, 3.0f, 5.3f, 8.5f}}, {{5, 0}, {1.0f, 2.5f, 4.0f, 8.2f, 8.3f}},
        {{5, 1}, {1.0f, 4.0f, 8.3f}},             {{5, 2}, {1.0f, 2.5f, 4.0f, 8.3f}},
        {{7, 0}, {1.0f, 4.0f, 5.8f, 7.6f}},       {{6, 0}, {1.5f, 3.3f, 7.3f}},
        {{6, 1}, {3.1f, 4.0f}},                   {{6, 2}, {3.45f, 5.5f}},
        {{6, 3}, {1.0f, 2.0f, 3.5f, 4.6f}},       {{6, 4}, {1.5f, 2.9f, 7.0f}},
        {{6, 5}, {3.1f, 3.4f}},                   {{6, 6}, {3.2f, 4.5f, 5.0f}},
        {{6, 7}, {2.0f, 3.5f}},                   {{6, 8}, {2.2f, 2.45f, 7.05f}},
    };
    start(core::Mode::Classic, 1);
    settings().lang = client::Lang::Pt;
    // Built in the order of `shots`, so index i names the same topic in both lists.
    Topics all;
    for (const Shot& s : shots) all.push_back(s.topic);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (const float at : shots[i].times) {
            auto t = world().resource_mut<tut::Tutorial>();
            t->pages = all;
            t->page = i;
            t->open = true;
            t->just_opened = true;
            // The page opens in these frames, before its opening time is set by hand below; set
            // earlier, the time could be replaced by the opening itself.
            application.update();
            application.update();
            // The scene's clock reads `at` in the frame drawn next.
            const float step = world().resource<engine::FixedTime>().timestep.as_secs_f32();
            // The next update moves the clock on by one step, so that step is added in advance.
            // With the clock at 10, a step of 0.02 and `at` 3, opened_at becomes 7.02, and the
            // next frame reads 10.02 - 7.02 = 3.
            world().resource_mut<tut::Tutorial>()->opened_at = world().resource<engine::Time>().elapsed_secs() + step - at;
            application.update();
            // Two decimals keep close moments apart, such as 2.20 and 2.45. The first picture of
            // the first topic ends in "0_0-1.20.png".
            engine::render::screenshot(world(), (dir / fmt::format("{}{}_{}-{:.2f}.png", prefix, all[i].kind, all[i].arg, at)).string());
            application.update();
        }
    }
}

TEST_F(TutorialProgram, Screenshots) { every_page("tutorial-"); }
TEST_F(TutorialProgram, SceneScreenshots) { every_scene("scene-"); }
// Has its own prefix because the wide and tall pictures go to the same directory and would
// otherwise overwrite each other.
TEST_F(TutorialProgram, PortraitSceneScreenshots) { every_scene("scene-portrait-"); }
TEST_F(TutorialProgram, PortraitScreenshots) { every_page("tutorial-portrait-"); }

}  // namespace
