// The pause overlay in the whole program, headless: who paused and the rows
// in three languages, the options page and its rebuilds, the way back out,
// the confirmation where leaving counts as a loss, and another player's
// resume. Screenshots when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "client/headless_program.hpp"
#include "client/input/input.hpp"
#include "client/pause/pause.hpp"
#include "client/records/app_state.hpp"
#include "client/session/session.hpp"
#include "client/settings/settings.hpp"
#include "client/ui/sizes.hpp"
#include "core/game/game.hpp"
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
namespace pause = kestrova::client::pause;
namespace tx = kestrova::engine::text;
using client::AppState;
using engine::KeyCode;

// Drives the pause overlay by keys through the whole headless program. start puts a LocalSetup in
// the world, enters the game and runs past the countdown; tap then sends one key and runs one
// frame, and the tests read the outcome from the Match, PauseState, Settings and app state
// resources and from the texts on screen. A page change or a change of app state can need one more
// update after the tap before it shows. The main page's rows are numbered from 0 for Resume to 3
// for Quit to menu, and the tests count their arrow taps by that.
class PauseProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    // Keys, texts and states: nothing here depends on the picture's size.
    PauseProgram() {
        small_window = "480x270";
        // The first string is the name of the last test here and the second is the variable that
        // test reads, so a rename has to reach both places.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
        // No check reads a picture; the pictures asked for are drawn.
        no_pictures = true;
    }
    void start(core::Mode mode, std::uint8_t humans, std::uint8_t bots) {
        client::session::LocalSetup setup;
        setup.mode = mode;
        setup.humans = humans;
        setup.bots = bots;
        // Only the entry of the mode being played is set, so each match is played on the same
        // fixed map.
        setup.maps[mode] = core::map_choice::Fixed{core::Trick::Galeria};
        // The setup goes in before the state changes, because enter is given only the state and
        // not the mode or the players.
        world().insert_resource(setup);
        enter(AppState::InGame);
        // Past the countdown, where pausing starts to count.
        run_steps(240);
    }
    // One frame per key, so that repeated taps arrive as separate presses and the caller sees the
    // state right after each.
    void tap(KeyCode key) {
        engine::inject_key_tap(engine::injected_input(world()), key);
        application.update();
    }
    // Goes around change detection, so that a mere look at game().paused does not mark the match
    // as changed. Edits made through it leave no mark either.
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Takes the ordinary mutable access, so unlike game() it does not go around change detection.
    client::settings::Settings& settings() { return *world().resource_mut<client::settings::Settings>(); }
    const pause::PauseState& state() { return world().resource<pause::PauseState>(); }
    std::size_t overlays() { return world().query<const pause::PauseOverlay>().count(); }
    // Collects the text of every UI node in the world, not only those under the overlay.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        world().query<const tx::Text, engine::With<engine::ui::Node>>().each(
            [&](const tx::Text& t) { out.push_back(t.value); });
        return out;
    }
    // Asks only that each wanted text is present, since texts() also returns what lies outside the
    // overlay. It stops at the first one missing and names it.
    bool shows(const std::vector<std::string>& wanted) {
        const std::vector<std::string> all = texts();
        for (const std::string& w : wanted)
            if (std::find(all.begin(), all.end(), w) == all.end()) {
                ADD_FAILURE() << "missing " << w;
                return false;
            }
        return true;
    }
    AppState app_state() { return world().resource<engine::State<AppState>>().get(); }
};

TEST_F(PauseProgram, EscPausesAndTheOverlayNamesWhoInEachLanguage) {
    start(core::Mode::Classic, 1, 1);
    struct Case {
        client::Lang lang;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {client::Lang::En, {"PAUSED", "by", "Red", "Resume", "How to play", "Options", "Quit to menu"}},
        {client::Lang::Pt, {"PAUSADO", "por", "Vermelho", "Continuar", "Como jogar", "Opções", "Sair para o menu"}},
        {client::Lang::Es, {"PAUSA", "por", "Rojo", "Continuar", "Cómo jugar", "Opciones", "Salir al menú"}},
    };
    for (const Case& c : cases) {
        // The language changes while the overlay is closed, so each opening has to build its texts
        // in the new one.
        settings().lang = c.lang;
        tap(KeyCode::Escape);
        // Escape both pauses and resumes. Had this one failed to pause, the later Escape would
        // pause instead, and the checks after it would mislead.
        ASSERT_TRUE(game().paused);
        EXPECT_EQ(overlays(), 1u);
        EXPECT_TRUE(state().open);
        EXPECT_TRUE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Pause))
            << "the open overlay holds the stick";
        EXPECT_TRUE(shows(c.texts));
        tap(KeyCode::ArrowDown);
        tap(KeyCode::ArrowDown);
        tap(KeyCode::ArrowDown);
        EXPECT_EQ(state().selected, 3u);
        tap(KeyCode::Escape);  // resumes
        EXPECT_FALSE(game().paused);
        EXPECT_EQ(overlays(), 0u);
        EXPECT_FALSE(state().open);
        EXPECT_FALSE(world().resource<client::input::NavClaims>().has(client::input::NavClaim::Pause));
    }
    // The last round closed the overlay on row 3, so a row 0 here shows that the old row was not
    // kept.
    tap(KeyCode::Escape);
    EXPECT_EQ(state().selected, 0u);  // a fresh start on every opening
}

TEST_F(PauseProgram, OptionsPageStepsSettingsAndRebuildsKeepingTheRow) {
    start(core::Mode::Classic, 1, 1);
    // The values sit at the ends of their ranges so that one step wraps: volume 10 goes right to
    // 0, and Minimal goes left to High.
    settings().music_volume = 10;
    settings().effects = client::settings::EffectsLevel::Minimal;
    settings().flashes = false;
    tap(KeyCode::Escape);
    tap(KeyCode::ArrowDown);
    tap(KeyCode::ArrowDown);
    tap(KeyCode::Enter);
    ASSERT_TRUE(state().settings_open);
    // Lets the options page be built before its entity is noted. Otherwise opening the page could
    // itself account for the new entity below.
    application.update();
    const engine::Entity before = *world().query<const pause::PauseOverlay>().single();
    tap(KeyCode::ArrowRight);
    application.update();
    EXPECT_EQ(settings().music_volume, 0);
    EXPECT_TRUE(shows({"0%"}));
    // A different entity means the overlay was built anew, and the selected row has to survive
    // that. Dereferencing single() also relies on there being exactly one overlay.
    EXPECT_NE(*world().query<const pause::PauseOverlay>().single(), before);
    EXPECT_EQ(state().selected, 0u);
    for (int i = 0; i < 3; ++i) tap(KeyCode::ArrowUp);  // 0 -> 5 -> 4 -> 3
    tap(KeyCode::ArrowLeft);
    // With two values, left and right both flip the setting.
    EXPECT_TRUE(settings().flashes);
    tap(KeyCode::ArrowRight);
    EXPECT_FALSE(settings().flashes);
    tap(KeyCode::ArrowDown);
    tap(KeyCode::ArrowLeft);
    EXPECT_EQ(settings().effects, client::settings::EffectsLevel::High);
    tap(KeyCode::Escape);  // closes the options page only
    EXPECT_FALSE(state().settings_open);
    // Back on the Options row, from which the page was opened.
    EXPECT_EQ(state().selected, 2u);
    EXPECT_TRUE(game().paused);
    tap(KeyCode::Escape);
    EXPECT_FALSE(game().paused);
    application.update();
    EXPECT_EQ(overlays(), 0u);
}

TEST_F(PauseProgram, BattleRoyaleQuitAsksFirstWhileThePlayerIsInPlay) {
    start(core::Mode::BattleRoyale, 1, 3);
    tap(KeyCode::Escape);
    ASSERT_TRUE(game().paused);
    for (int i = 0; i < 3; ++i) tap(KeyCode::ArrowDown);
    tap(KeyCode::Enter);
    EXPECT_TRUE(state().quit_confirm);
    // The confirmation opens on Back, so pressing Enter twice by accident does not leave the
    // match.
    EXPECT_EQ(state().selected, 1u);
    application.update();
    EXPECT_TRUE(shows({"Leaving now counts as a loss", "Leave anyway", "Back"}));
    tap(KeyCode::Enter);  // Back
    EXPECT_FALSE(state().quit_confirm);
    EXPECT_EQ(state().selected, 3u);
    tap(KeyCode::Enter);
    // Enter on row 3 has opened the question again, once more on row 1, so one step up reaches row
    // 0.
    tap(KeyCode::ArrowUp);  // Leave anyway
    tap(KeyCode::Enter);
    application.update();
    EXPECT_EQ(app_state(), AppState::Menu);
}

TEST_F(PauseProgram, QuitGoesStraightToTheMenuWhenNothingIsLost) {
    for (const bool knocked_out : {false, true}) {
        start(knocked_out ? core::Mode::BattleRoyale : core::Mode::Classic, 1, 1);
        if (knocked_out) {
            // std::get throws unless the match holds a BrState, which is why this runs only for
            // the battle royale round.
            auto& br = std::get<core::BrState>(game().mode_state);
            if (br.eliminated.empty()) br.eliminated.resize(game().players.size());
            // The knock-out is entered in both places, the step in eliminated and the alive flag,
            // so the match agrees with itself when Quit is chosen.
            br.eliminated[0] = game().total_steps;
            game().players[0].alive = false;
        }
        tap(KeyCode::Escape);
        ASSERT_TRUE(game().paused) << knocked_out;
        for (int i = 0; i < 3; ++i) tap(KeyCode::ArrowDown);
        // One Enter is enough here, where a player still in play would get the question first.
        tap(KeyCode::Enter);
        application.update();
        EXPECT_EQ(app_state(), AppState::Menu) << knocked_out;
    }
}

TEST_F(PauseProgram, AnotherPlayerResumesAndTheOverlayFollows) {
    start(core::Mode::Classic, 2, 0);
    tap(KeyCode::Escape);
    ASSERT_TRUE(game().paused);
    EXPECT_EQ(game().paused_by, 0);
    // Backspace ends a pause that player 0 made with Escape, and the one frame of the tap also has
    // to take the overlay away.
    tap(KeyCode::Backspace);
    EXPECT_FALSE(game().paused);
    EXPECT_EQ(overlays(), 0u);
}

// Pictures of the overlay for looking at by eye; skipped unless
// KESTROVA_RENDER_SHOTS names a folder.
TEST_F(PauseProgram, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir(folder);
    std::filesystem::create_directories(dir);
    struct Look {
        client::Lang lang;
        bool touch;
        const char* suffix;
    };
    for (const Look look : {Look{client::Lang::En, false, ""}, Look{client::Lang::Pt, false, "-pt"},
                            Look{client::Lang::En, true, "-touch"}, Look{client::Lang::Pt, true, "-touch-pt"}}) {
        const std::string suffix = look.suffix;
        // Set before the match starts, so that everything built for it uses this layout.
        client::ui::set_touch_layout(look.touch);
        start(core::Mode::BattleRoyale, 1, 3);
        settings().lang = look.lang;
        settings().music_volume = 6;
        settings().sfx_volume = 8;
        settings().shake = 3;
        settings().flashes = true;
        settings().effects = client::settings::EffectsLevel::Low;
        tap(KeyCode::Escape);
        for (int i = 0; i < 3; ++i) application.update();
        engine::render::screenshot(world(), (dir / ("pause-main" + suffix + ".png")).string());
        // The still is read back after the next frame is drawn: that frame
        // runs with no key, or the key would already have changed the page.
        application.update();
        tap(KeyCode::ArrowDown);
        tap(KeyCode::ArrowDown);
        tap(KeyCode::Enter);
        for (int i = 0; i < 3; ++i) application.update();
        engine::render::screenshot(world(), (dir / ("pause-options" + suffix + ".png")).string());
        application.update();
        // Closes the options page with row 2 selected, so a single step down reaches Quit to menu.
        tap(KeyCode::Escape);
        tap(KeyCode::ArrowDown);
        tap(KeyCode::Enter);
        for (int i = 0; i < 3; ++i) application.update();
        engine::render::screenshot(world(), (dir / ("pause-confirm" + suffix + ".png")).string());
        application.update();
        // Leaves the paused match, so that the next look starts a new one from the menu.
        enter(AppState::Menu);
    }
    // The layout is set without naming a world, so it would outlast this test and reach later ones
    // in the same process.
    client::ui::set_touch_layout(false);
}

}  // namespace
