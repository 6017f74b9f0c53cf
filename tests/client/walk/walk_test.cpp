// The local game from the first frame to Quit, with the real window and the
// keyboard alone: a match set up on the menu, played to its results, played
// again, paused with its options, left for the menu, the language switched
// and the program quit.
#include <gtest/gtest.h>

#include "client/walk/walk_program.hpp"
#include "core/game/deaths.hpp"
#include "core/game/game.hpp"
#include "core/modes/match_step.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
using client::AppState;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;

using LocalGameWalk = kestrova::testing::WalkProgram;

TEST_F(LocalGameWalk, PaintForTwoPeopleAndABotFromHomeToQuit) {
    ASSERT_EQ(app_state(), AppState::Menu) << "the program starts on the menu";
    EXPECT_EQ(menu().page, MenuPage::Home);
    EXPECT_TRUE(shows("Play!"));
    shot("home");

    // New match: Paint, two people, one bot, a one-minute round. Play sits
    // left of the campaign's card, where Home's focus starts.
    press({KeyCode::ArrowLeft, KeyCode::Enter});
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    press({KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::ArrowRight});
    ASSERT_EQ(setup().mode, core::Mode::Paint);
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowRight});
    EXPECT_EQ(setup().humans, 2);
    press({KeyCode::ArrowDown, KeyCode::ArrowLeft});
    EXPECT_EQ(setup().bots, 1);
    ASSERT_TRUE(select_row("Rules"));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Rules);
    const auto paint_time = [&] {
        const auto it = setup().rules.find(core::Mode::Paint);
        return it == setup().rules.end() ? 0 : it->second.time_secs;
    };
    for (int i = 0; i < 9 && paint_time() != 60; ++i) press(KeyCode::ArrowLeft);
    EXPECT_EQ(paint_time(), 60);
    // Into the items' grid, along to Kick, and off.
    ASSERT_TRUE(select_row("Dynamite +1"));
    ASSERT_TRUE(select_row("Kick", KeyCode::ArrowRight));
    press(KeyCode::Enter);
    EXPECT_EQ(selected_row(), "Kick: No");
    shot("rules");
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    ASSERT_TRUE(select_row("Start"));
    shot("new-match");
    press(KeyCode::Enter);

    ASSERT_EQ(app_state(), AppState::InGame);
    EXPECT_EQ(match().game.mode, core::Mode::Paint);
    EXPECT_EQ(match().game.players.size(), 3u);
    EXPECT_EQ(match().local_players, 2u);
    EXPECT_EQ(match().game.rules.time_secs, 60);
    EXPECT_TRUE(match().game.rules.items_off.contains(core::Item::Kick));
    frames(2);
    EXPECT_TRUE(shows("1:00")) << "the HUD's clock";
    shot("paint");

    ASSERT_TRUE(play_to_results()) << "the one-minute match ends";
    frames(1);
    shot("results");
    EXPECT_EQ(world().resource<client::results::ResultsState>().selected, 0u);
    fast(true);
    frames(5);  // the options answer a second after the podium opens
    fast(false);
    press(KeyCode::Enter);  // Play again
    ASSERT_EQ(app_state(), AppState::InGame);
    ASSERT_FALSE(results_open());
    EXPECT_EQ(match().game.mode, core::Mode::Paint);
    EXPECT_EQ(match().game.players.size(), 3u);
    EXPECT_EQ(match().game.rules.time_secs, 60);
    EXPECT_TRUE(match().game.rules.items_off.contains(core::Item::Kick));

    // The second player pauses with their own key; the first resumes.
    fast(true);
    frames(16);  // past the countdown
    fast(false);
    press(KeyCode::Backspace);
    ASSERT_TRUE(match().game.paused);
    EXPECT_EQ(match().game.paused_by, 1);
    EXPECT_TRUE(pause().open);
    shot("paused-by-two");
    press(KeyCode::Escape);
    EXPECT_FALSE(match().game.paused);

    // Pause, music to 30 %, back, resume.
    press(KeyCode::Escape);
    ASSERT_TRUE(match().game.paused);
    ASSERT_TRUE(pause().open);
    shot("pause");
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(pause().settings_open);
    for (int i = 0; i < 11 && settings().music_volume != 3; ++i) press(KeyCode::ArrowLeft);
    EXPECT_EQ(settings().music_volume, 3);
    shot("pause-options");
    press(KeyCode::Escape);
    EXPECT_FALSE(pause().settings_open);
    EXPECT_TRUE(match().game.paused);
    press({KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::Enter});
    EXPECT_FALSE(match().game.paused);
    EXPECT_FALSE(pause().open);

    // The second match is cut short: one match played to its end is enough
    // for the walk, and every frame costs here.
    world().resource_mut<client::session::Match>().bypass_change_detection().game.phase =
        core::Phase::match_over(std::uint8_t{0});
    ASSERT_TRUE(play_to_results(20));
    fast(true);
    frames(5);
    fast(false);
    shot("results-again");
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);  // Quit to menu
    ASSERT_EQ(app_state(), AppState::Menu);
    EXPECT_EQ(menu().page, MenuPage::NewMatch);
    EXPECT_EQ(selected_row(), "Start") << "back where the match was started";

    // Options, Language: Portuguese; Home in Portuguese; Quit.
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);
    ASSERT_TRUE(select_row("Options", KeyCode::ArrowUp));
    press(KeyCode::Enter);
    ASSERT_EQ(menu().page, MenuPage::Options);
    ASSERT_TRUE(select_row("Language"));
    press(KeyCode::ArrowLeft);
    EXPECT_EQ(settings().lang, client::Lang::Pt);
    shot("options-pt");
    press(KeyCode::Escape);
    ASSERT_EQ(menu().page, MenuPage::Home);
    EXPECT_TRUE(shows("Jogar!"));
    shot("home-pt");
    ASSERT_TRUE(select_row("Sair", KeyCode::ArrowRight));  // the top bar, right of Options
    EXPECT_EQ(application.exit_requested(), std::nullopt);
    press(KeyCode::Enter);
    EXPECT_EQ(application.exit_requested(), std::optional<int>(0));
}

// A battle royale from New match: the quit asks first while the player is
// in play, and the match played out gives the battle royale's results.
TEST_F(LocalGameWalk, BattleRoyaleAsksBeforeQuittingAndEndsOnItsResults) {
    press({KeyCode::ArrowLeft, KeyCode::Enter});
    ASSERT_EQ(menu().page, MenuPage::NewMatch);
    for (int i = 0; i < 5 && setup().mode != core::Mode::BattleRoyale; ++i) press(KeyCode::ArrowRight);
    ASSERT_EQ(setup().mode, core::Mode::BattleRoyale);
    ASSERT_TRUE(select_row("Start"));
    press(KeyCode::Enter);
    ASSERT_EQ(app_state(), AppState::InGame);
    EXPECT_EQ(match().game.mode, core::Mode::BattleRoyale);
    EXPECT_EQ(match().game.players.size(), 32u);
    EXPECT_EQ(match().local_players, 1u);
    fast(true);
    frames(16);  // past the countdown
    fast(false);

    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(pause().quit_confirm) << "leaving a battle royale in play asks first";
    EXPECT_TRUE(shows("Leaving now counts as a loss"));
    shot("royale-quit");
    EXPECT_EQ(pause().selected, 1u) << "on Back";
    press(KeyCode::Enter);
    EXPECT_FALSE(pause().quit_confirm);
    EXPECT_EQ(app_state(), AppState::InGame);
    press(KeyCode::Escape);
    ASSERT_FALSE(match().game.paused);

    // The others fall one a step, the local player last to stand.
    {
        core::Game& game = world().resource_mut<client::session::Match>().bypass_change_detection().game;
        for (std::size_t victim = game.players.size(); victim-- > 1;) {
            if (!game.players[victim].alive) continue;
            core::kill_player(game, std::uint8_t(victim), core::DeathCauseKind::Flame, 0);
            core::step(game);
        }
    }
    ASSERT_TRUE(play_to_results(40));
    fast(true);
    frames(5);
    fast(false);
    EXPECT_TRUE(shows("You win!"));
    EXPECT_EQ(world().query<const client::results::PodiumMiner>().count(), 0u) << "rows, not a podium";
    shot("royale-results");
    press(KeyCode::ArrowDown);
    press(KeyCode::Enter);  // Quit to menu
    ASSERT_EQ(app_state(), AppState::Menu);
    EXPECT_EQ(menu().page, MenuPage::NewMatch);
}

}  // namespace
