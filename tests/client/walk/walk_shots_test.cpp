// Pictures of the walk's stops for looking at by eye, skipped unless
// KESTROVA_RENDER_SHOTS names a folder: Home, New match and Rules in Paint,
// the Paint match of two people and a bot, its pause and pause options, its
// results, a battle royale and its results, and Options, wide (1440 x 810),
// at 800 x 600 and as the narrow portrait touch layout (810 x 1440), each in
// the three languages. The program is the headless one: the stops are the
// walk's, the frames are cheaper.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/app/app.hpp"
#include "client/input/input.hpp"
#include "client/menu/menu.hpp"
#include "client/menu/navigation.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/results.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/game/deaths.hpp"
#include "core/game/game.hpp"
#include "core/game/paint.hpp"
#include "core/modes/match_step.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"
#include "engine/app/time.hpp"
#include "engine/render/render.hpp"
#include "engine/window/inject.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;
using client::Lang;
using client::menu::MenuPage;
using engine::KeyCode;

class WalkShots : public kestrova::testing::DataFolderTest {
protected:
    struct Screen {
        const char* window;
        bool touch;
        const char* suffix;
    };
    void every_stop(const Screen& screen);
};

TEST_F(WalkShots, EveryStopWideInThreeLanguages) { every_stop({"1440x810", false, "wide"}); }
TEST_F(WalkShots, EveryStopAt800x600InThreeLanguages) { every_stop({"800x600", false, "800"}); }
TEST_F(WalkShots, EveryStopTallOnTouchInThreeLanguages) { every_stop({"810x1440", true, "tall"}); }

void WalkShots::every_stop(const Screen& screen) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    const std::filesystem::path dir = std::filesystem::path(folder) / "walk-sizes";
    std::filesystem::create_directories(dir);
    const std::pair<Lang, const char*> langs[] = {{Lang::Pt, "pt"}, {Lang::En, "en"}, {Lang::Es, "es"}};
    env_.set("KELMIT_WINDOW", screen.window);
    env_.set("KELMIT_SEED", "20261217");
    env_.set("KESTROVA_TUTORIAL", "0");
    if (screen.touch)
        env_.set("KELMIT_TOUCH", "1");
    else
        env_.unset("KELMIT_TOUCH");
    for (const auto& [lang, lang_name] : langs) {
        engine::App program;
        client::app::build(program, {.headless = true, .before_plugin = {}});
        engine::World& w = program.world();
        auto clock = w.resource_mut<engine::Clock>();
        clock->mode = engine::ClockMode::Manual;
        clock->manual_delta = w.resource<engine::FixedTime>().timestep;
        program.update();
        w.resource_mut<client::settings::Settings>()->lang = lang;
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) program.update();
        };
        const auto fast = [&](bool on) {
            const engine::Duration step = w.resource<engine::FixedTime>().timestep;
            w.resource_mut<engine::Clock>()->manual_delta = on ? engine::Duration::nanos(step.ns * 15) : step;
        };
        // A key would turn a touch screen into a keyboard one; here the
        // keys stand in for the fingers, so the narrow layout stays.
        const auto tap = [&](KeyCode key) {
            engine::inject_key_tap(*w.resource_mut<engine::InjectedInput>(), key);
            frames(1);
            if (screen.touch) w.resource_mut<client::input::InputKind>().set_if_neq(client::input::InputKind::Touch);
            frames(1);
        };
        const auto shot = [&](const char* stop) {
            frames(8);
            const std::string name = std::string(stop) + "-" + screen.suffix + "-" + lang_name + ".png";
            engine::render::screenshot(w, (dir / name).string());
            frames(1);
        };
        const auto open = [&](MenuPage page) {
            auto state = w.resource_mut<client::menu::MenuState>();
            state->back.clear();
            state->page = MenuPage::Home;
            state->selected = 0;
            if (page != MenuPage::Home) client::menu::push_menu_page(*state, page, 0);
        };
        // The matches end as play ends them, so the results show what a
        // player would see: Paint at its time limit with red ahead on the
        // floor, blue next and the bot last; the battle royale with the
        // others falling one a step, each to a player still standing, the
        // local player last to stand.
        const auto end_match = [&] {
            core::Game& game = w.resource_mut<client::session::Match>().bypass_change_detection().game;
            if (game.mode == core::Mode::Paint) {
                core::PaintState& paint = std::get<core::PaintState>(game.mode_state);
                const std::size_t shares[] = {14, 9, 4};
                std::size_t cell = 0;
                for (std::uint8_t colour = 0; colour < 3; ++colour)
                    for (std::size_t n = 0; n < shares[colour]; ++cell) {
                        if (cell >= game.tiles.size()) break;
                        if (game.tiles[cell].kind != core::TileKind::Floor) continue;
                        core::paint_colour(paint, cell, colour);
                        ++n;
                    }
                game.round_steps = std::max(game.round_steps, game.rules.time_secs * 60u);
            } else {
                for (std::size_t victim = game.players.size(); victim-- > 1;) {
                    if (!game.players[victim].alive) continue;
                    core::kill_player(game, std::uint8_t(victim), core::DeathCauseKind::Flame,
                                      std::uint8_t(victim % 3 == 0 ? 0 : victim / 2));
                    core::step(game);
                }
            }
            for (int i = 0; i < 600 && game.phase.kind != core::PhaseKind::MatchOver; ++i) core::step(game);
            ASSERT_EQ(game.phase.kind, core::PhaseKind::MatchOver);
            fast(true);
            frames(6);
            fast(false);
        };

        shot("01-home");
        auto& setup = *w.resource_mut<client::session::LocalSetup>();
        setup.mode = core::Mode::Paint;
        setup.humans = 2;
        setup.bots = 1;
        open(MenuPage::NewMatch);
        shot("02-new-match");
        open(MenuPage::Rules);
        shot("03-rules");
        engine::set_next_state(w, AppState::InGame);
        fast(true);
        frames(16);  // past the countdown, paint on the floor
        fast(false);
        shot("04-paint");
        tap(KeyCode::Escape);
        shot("05-pause");
        tap(KeyCode::ArrowDown);
        tap(KeyCode::ArrowDown);
        tap(KeyCode::Enter);
        shot("06-pause-options");
        tap(KeyCode::Escape);
        tap(KeyCode::ArrowUp);
        tap(KeyCode::ArrowUp);
        tap(KeyCode::Enter);
        end_match();
        shot("07-results");

        engine::set_next_state(w, AppState::Menu);
        frames(2);
        w.resource_mut<client::session::LocalSetup>()->mode = core::Mode::BattleRoyale;
        w.resource_mut<client::session::LocalSetup>()->humans = 1;
        engine::set_next_state(w, AppState::InGame);
        fast(true);
        frames(16);
        fast(false);
        shot("08-royale");
        end_match();
        shot("09-royale-results");

        engine::set_next_state(w, AppState::Menu);
        frames(2);
        open(MenuPage::Options);
        shot("10-options");
    }
}

}  // namespace
