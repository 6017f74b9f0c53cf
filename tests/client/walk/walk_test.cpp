// The local game from the first frame to Quit, with the real window and the
// keyboard alone: a match set up on the menu, played to its results, played
// again, paused with its options, left for the menu, the language switched
// and the program quit.
#include <gtest/gtest.h>

#include "client/walk/walk_program.hpp"

#include <string>

#include "client/assets/assets.hpp"
#include "client/assets/page_stream.hpp"
#include "client/assets/page_texels.hpp"
#include "client/editor/editor.hpp"
#include "client/records/app_state.hpp"
#include "engine/app/state.hpp"
#include "core/game/deaths.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transform.hpp"
#include "engine/ui/ui.hpp"
#include "core/game/game.hpp"
#include "core/modes/match_step.hpp"

namespace {

namespace client = kestrova::client;
namespace core = kestrova::core;
using client::AppState;
using client::menu::MenuPage;
using kestrova::engine::KeyCode;

using LocalGameWalk = kestrova::testing::WalkProgram;
namespace engine = kestrova::engine;

// Pictures on show whose page does not hold their cell yet (it lies past
// the page's image, whose corner texel is transparent): "image:cell" each.
std::string pictures_not_in(engine::World& world) {
    const auto& ctx = world.resource<engine::render::RenderContext>();
    const auto& layouts = world.resource<engine::render::AtlasLayouts>();
    std::string missing;
    const auto check = [&](engine::render::ImageId image, const std::optional<engine::render::TextureAtlas>& atlas) {
        if (!image || !atlas) return;
        const engine::render::AtlasLayout* layout = layouts.get(atlas->layout);
        if (!layout || atlas->index >= layout->cells.size()) return;
        const engine::gpu::Extent held = ctx.gpu->image_size(image);
        const engine::render::Rect& cell = layout->cells[atlas->index];
        if (cell.min[0] >= float(held.width) || cell.min[1] >= float(held.height))
            missing += std::to_string(image.value) + ":" + std::to_string(atlas->index) + " ";
    };
    world.query<const engine::render::Sprite, const engine::render::InheritedVisibility>().each(
        [&](const engine::render::Sprite& s, const engine::render::InheritedVisibility& v) {
            if (v.visible) check(s.image, s.atlas);
        });
    world.query<const engine::ui::ImageNode, const engine::render::InheritedVisibility>().each(
        [&](const engine::ui::ImageNode& n, const engine::render::InheritedVisibility& v) {
            if (v.visible) check(n.image, n.atlas);
        });
    return missing;
}

// Home holds of the world's pages only its own few pictures, so a match
// asks for them as it begins: its first frame on show draws the whole of
// its world, and the match has not stepped through its countdown unseen.
// (New match and the other ways in ask for them ahead.)
TEST_F(LocalGameWalk, AMatchsFirstFrameOnShowDrawsItsWorldFromTheCountdownsStart) {
    {
        const auto& pages = world().resource<client::assets::GameAssets>().pages;
        const auto& gpu = *world().resource<engine::render::RenderContext>().gpu;
        for (const size_t page : {1, 2, 3}) {
            const engine::gpu::Extent held = gpu.image_size(pages[page].image);
            const client::assets::PageTexels whole = client::assets::page_texels(page);
            EXPECT_LT(uint64_t(held.width) * held.height, uint64_t(whole.width) * whole.height / 10) << page;
        }
        EXPECT_FALSE(client::assets::page_asked_for(5)) << "the tiles";
    }
    struct FirstShown {
        bool seen = false;
        std::string missing;
        std::uint64_t steps = 0;
        core::PhaseKind phase{};
    };
    FirstShown first;
    application.add_systems(
        engine::Last, engine::SystemConfigs([&first](engine::World& w) {
                          const auto& ctx = w.resource<engine::render::RenderContext>();
                          const auto* match = w.get_resource<client::session::Match>();
                          if (first.seen || !match || ctx.hold_window || !ctx.last_frame_drawn) return;
                          first = {true, pictures_not_in(w), match->game.total_steps, match->game.phase.kind};
                      }).after(engine::render::render_frame));
    draw_frames(true);
    // Straight from Home, as a capture or a benchmark goes: nothing asked
    // ahead on the way.
    kestrova::engine::set_next_state(world(), AppState::InGame);
    ASSERT_TRUE(frames_until([&] { return first.seen; }, 2000));
    EXPECT_EQ(first.missing, "");
    EXPECT_EQ(first.phase, core::PhaseKind::Countdown);
    EXPECT_LE(first.steps, 1u);
}

// The editor's hub draws its thumbnails from the world's pages, which Home
// holds only a few pieces of: its first frame on show has every picture it
// asked for in, none drawn empty while the pages decode.
using EditorOpeningWalk = kestrova::testing::WalkProgram;
TEST_F(EditorOpeningWalk, TheHubsFirstFrameOnShowHasItsPicturesIn) {
    struct FirstShown {
        bool seen = false;
        bool in = false;
        std::string missing;
    };
    FirstShown first;
    application.add_systems(
        engine::Last, engine::SystemConfigs([&first](engine::World& w) {
                          const auto& ctx = w.resource<engine::render::RenderContext>();
                          if (first.seen || engine::current_state<AppState>(w) != AppState::Editor ||
                              ctx.hold_window || !ctx.last_frame_drawn)
                              return;
                          first = {true, client::assets::asked_pages_in(w), pictures_not_in(w)};
                      }).after(engine::render::render_frame));
    draw_frames(true);
    client::editor::open_editor_hub(world());
    ASSERT_TRUE(frames_until([&] { return first.seen; }, 2000));
    EXPECT_TRUE(first.in) << "a picture asked for was still on its way";
    EXPECT_EQ(first.missing, "");
}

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
