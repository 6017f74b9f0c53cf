// A campaign level's results in the whole program, headless: the headline,
// time, medals, players, lives and options of a won and a lost level in each
// language, and the road they lead: the mine map, a retry in place, a
// continue. Screenshots when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>
#include <algorithm>

#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/level_start.hpp"
#include "client/custom_meta.hpp"
#include "client/headless_program.hpp"
#include "client/hud/campaign_hud/campaign_hud.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "client/results/build.hpp"
#include "client/results/results.hpp"
#include "client/settings/settings.hpp"
#include "client/testrun/testrun.hpp"
#include "client/ui/select.hpp"
#include "client/ui/sizes.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/generated.hpp"
#include "core/maps/registry.hpp"
#include "engine/app/state.hpp"
#include "engine/render/render.hpp"
#include "engine/text/text.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
namespace results = kestrova::client::results;
namespace campaign_results = kestrova::client::campaign_results;
namespace tx = kestrova::engine::text;
using client::AppState;
using client::Lang;

// Runs the whole program without a window and drives it as a player would, while setting the
// outcome by hand. A test calls start_level, then end_level, then reads the screen through the
// texts in the world, and may go on with confirm, which presses keys. The helpers share one world,
// so each step depends on the state the one before left behind: level() needs a running level, and
// confirm needs the results on screen.
class CampaignResults : public kestrova::testing::HeadlessProgramTest {
  protected:
    CampaignResults() {
        no_pictures = true;
        // Pairs the Screenshots test below with the environment variable it checks; a rename of
        // either has to be made in both places.
        pictures_only = {{"Screenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    void SetUp() override {
        // Cleared before the base SetUp runs, so that values left in the shell do not reach what
        // it starts.
        for (const char* s : {"KESTROVA_CAMPAIGN_NO_SAVE", "KELMIT_CAMPAIGN_NO_SAVE", "KESTROVA_CAMPAIGN",
                              "KELMIT_CAMPAIGN"})
            env_.unset(s);
        HeadlessProgramTest::SetUp();
    }
    cc::Campaign& campaign() { return world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    // Puts a new run in slot 0, replacing the one there, so a test can call this once per language
    // and begin from the same point. An ASSERT that fails in here leaves only this helper, not the
    // test that called it.
    void start_level(Lang lang, const char* node = "1-1") {
        world().resource_mut<client::settings::Settings>()->lang = lang;
        campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        campaign().selected = 0;
        ASSERT_TRUE(cc::start_campaign_level(world(), node));
        // The change of state takes effect while frames run, so it is checked only after them.
        frames(3);
        ASSERT_EQ(state(), AppState::InGame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) application.update();
    }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // Dereferences without a check: the current match must be a campaign level.
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    // Ends the level by writing its result into the match instead of playing it. The steps become
    // the time shown at 60 a second: 65 * 60 is 3900 steps, or 1:05. All values are written before
    // the frames run, so the results screen is built from a complete set.
    void end_level(bool won, std::uint32_t steps) {
        level().outcome = won ? core::kLevelCleared : core::kLevelFailed;
        if (!won) level().lives = 0;
        // There is no winner to name; whether the level was won is told by its outcome alone.
        game().phase = core::Phase::match_over(std::nullopt);
        game().round_steps = steps;
        game().players[0].stats.kills = 3;
        game().players[0].stats.deaths = 1;
        frames(2);
    }
    // Compares whole texts, with case: "cleared" does not match the headline "LEVEL CLEARED!", and
    // "Lives" would not match "Lives 3". It looks at what exists in the world, not at whether it
    // is visible.
    bool shows(const std::string& text) {
        bool found = false;
        world().query<const tx::Text>().each([&](const tx::Text& t) { found = found || t.value == text; });
        return found;
    }
    // Stays empty when no results headline exists, so a screen that never opened fails the
    // comparison.
    std::string headline() {
        std::string out;
        world().query<const results::Headline, const tx::Text>().each(
            [&](const results::Headline&, const tx::Text& t) { out = t.value; });
        return out;
    }
    // Options count from 0 at the top. The selection is expected to start on the first one, so
    // option 1 takes one press down before Enter.
    void confirm(std::size_t option) {
        // The options take input a second after the screen opens.
        for (int i = 0; i < 70; ++i) application.update();
        for (std::size_t i = 0; i < option; ++i) {
            engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::ArrowDown);
            // One frame per tap, so that several presses are seen as separate ones.
            application.update();
        }
        engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Enter);
        frames(2);
    }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
};

TEST_F(CampaignResults, AWonLevelShowsItsMedalsAndGoesToTheMineMap) {
    struct Case {
        Lang lang;
        const char* headline;
        const char* time;
        const char* player;
        const char* map;
    };
    const Case cases[] = {
        {Lang::Pt, "FASE CONCLUÍDA!", "Tempo 1:05", "abates 3  mortes 1", "Mapa da mina"},
        {Lang::En, "LEVEL CLEARED!", "Time 1:05", "kills 3  deaths 1", "Mine map"},
        {Lang::Es, "¡FASE COMPLETADA!", "Tiempo 1:05", "bajas 3  muertes 1", "Mapa de la mina"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        start_level(c.lang);
        // 3900 steps, which the three languages show as 1:05.
        end_level(true, 65 * 60);
        EXPECT_EQ(headline(), c.headline);
        EXPECT_TRUE(shows(c.time));
        bool player = false;
        // The line begins with the player's name, which this test does not fix, so only its end is
        // compared: two spaces, then the kills and deaths from end_level.
        world().query<const tx::Text>().each([&](const tx::Text& t) {
            player = player || t.value.ends_with(std::string("  ") + c.player);
        });
        EXPECT_TRUE(player);
        EXPECT_TRUE(shows(c.map));
        confirm(0);
        EXPECT_EQ(state(), AppState::Campaign);
        // The win is kept in the slot's run, while the attempt at the level is closed.
        EXPECT_TRUE(campaign().saves.slots[0]->cleared.contains("1-1"));
        EXPECT_FALSE(campaign().saves.attempts[0]);
        // Leaves the campaign so that the next language starts its level from the menu.
        enter(AppState::Menu);
    }
}

TEST_F(CampaignResults, ACoopLevelShowsItsMedalsAndLivesAndNoRoomButtons) {
    start_level(Lang::En);
    // Set once the level is running, as start_level itself sets up a solo run.
    campaign().coop.emplace().room_code = "K7MP";
    {
        // Two names and two looks, so that the lists stay the same length.
        client::session::Online online;
        online.names = {"Ana", "Bia"};
        online.looks.resize(2);
        world().resource_mut<client::session::Match>().bypass_change_detection().online = online;
    }
    // Read before the level ends; end_level leaves the lives alone on a win, so the same number
    // must appear in the results.
    const std::string lives = "Lives " + std::to_string(level().lives);
    end_level(true, 65 * 60);
    EXPECT_EQ(headline(), "LEVEL CLEARED!");
    for (const char* medal : {"cleared", "on time", "Sample"}) EXPECT_TRUE(shows(medal)) << medal;
    EXPECT_TRUE(shows(lives));
    EXPECT_TRUE(shows("Mine map"));
    // An open room does not bring the room's options here: a coop level still leads to the mine
    // map.
    EXPECT_FALSE(shows("Back to room"));
    EXPECT_FALSE(shows("Leave room"));
}

TEST_F(CampaignResults, ABossWonListsNoOnTimeMedalABossCannotEarn) {
    // Sorted, so that the comparison does not depend on the order in which the world yields the
    // medals.
    const auto medals = [&] {
        std::vector<std::uint32_t> out;
        world().query<const campaign_results::ResultsMedal>().each([&](const campaign_results::ResultsMedal& m) { out.push_back(m.sprite); });
        std::sort(out.begin(), out.end());
        return out;
    };
    // A level won well within its target: three medals, "on time" among them.
    start_level(Lang::En);
    // 1200 steps, or 20 seconds. The boss below gets the same time, so the missing medal can only
    // come from the kind of level.
    end_level(true, 20 * 60);
    EXPECT_EQ(medals(), (std::vector<std::uint32_t>{2736, 2737, 2738}));
    EXPECT_TRUE(shows("on time"));
    enter(AppState::Menu);
    // The drill won as fast: cleared and sample only, in every language.
    for (const auto& [lang, cleared, on_time] : {std::tuple{Lang::En, "cleared", "on time"},
                                                 {Lang::Pt, "concluída", "no tempo"},
                                                 {Lang::Es, "completada", "a tiempo"}}) {
        SCOPED_TRACE(cleared);
        start_level(lang, "perfuratriz");
        // Without a boss in this level the checks below would not test the rule.
        ASSERT_NE(level().boss, std::nullopt);
        end_level(true, 20 * 60);
        // 2737 is the one left out, and the text "on time" goes with it.
        EXPECT_EQ(medals(), (std::vector<std::uint32_t>{2736, 2738}));
        EXPECT_TRUE(shows(cleared));
        EXPECT_FALSE(shows(on_time));
        enter(AppState::Menu);
    }
}

TEST_F(CampaignResults, ALostLevelOffersAContinueThatReplaysItInPlace) {
    start_level(Lang::En);
    end_level(false, 600);
    EXPECT_EQ(headline(), "OUT OF LIVES");
    EXPECT_TRUE(shows("Continue"));
    EXPECT_TRUE(shows("Mine map"));
    EXPECT_TRUE(shows("Lives 0"));
    // Option 0 is Continue: the same level starts again without a visit to the map.
    confirm(0);
    EXPECT_EQ(state(), AppState::InGame);
    EXPECT_EQ(world().query<const results::ResultsOverlay>().count(), 0u);
    // end_level had set the lives to 0.
    EXPECT_EQ(level().lives, 3) << "the continue restored the lives";
    // Stops here if there is no attempt, since the next line dereferences it.
    ASSERT_TRUE(campaign().saves.attempts[0]);
    EXPECT_FALSE(campaign().saves.attempts[0]->failed) << "a fresh attempt";

    // The replayed level is lost too, and this time option 1, the mine map, is taken. No attempt
    // may remain in the slot afterwards.
    end_level(false, 600);
    confirm(1);
    EXPECT_EQ(state(), AppState::Campaign);
    EXPECT_FALSE(campaign().saves.attempts[0]) << "the continue was taken on the way out";
}

TEST_F(CampaignResults, APlayerMadeLevelShowsItsNameAndVerdictAndLeadsBackToItsTestPlay) {
    core::CustomMap map = core::classic_layout(core::MapKind::Desafio, 15, 13);
    map.level->objetivo = core::objective::Sobreviver{};
    map.level->tempo = 40;
    auto built = core::check_custom_legend(map);
    // The error is read only when the check fails, because GoogleTest evaluates the streamed
    // message only then.
    ASSERT_TRUE(built) << built.error().front().message;
    // Registering takes over the built map and gives back the stored one, whose id the name, the
    // matches and the test run below all use.
    const core::MapDef& def = core::register_map(std::move(*built));
    world().resource_mut<client::custom_meta::CustomMeta>()->names[def.id] = "Poço do Lobo";
    // Set directly, because this test does not go through start_level.
    world().resource_mut<client::settings::Settings>()->lang = Lang::En;

    using client::testrun::VictoryTape;
    // Starts the map as a test play from the editor, with the given state of the victory tape and
    // number of people. It builds the match itself and never fills a save slot, which is why slot
    // 0 must still be empty further down. The test run and its origin are in place before the game
    // state is entered.
    const auto play = [&](VictoryTape victory, std::uint8_t people = 1) {
        auto g = core::map_stage_match(core::new_campaign_run(core::Difficulty::Normal, false, 1), def.id, 1, 0, 4);
        // Leaves only this lambda on failure, before the empty match would be used.
        ASSERT_TRUE(g);
        world().insert_resource(client::testrun::TestRun{
            client::testrun::plan::CampaignRules{true, 1, victory, def.id, people}, client::testrun::TestOrigin::Editor});
        client::testrun::set_test_play_origin(1);
        world().insert_resource(client::session::Match{std::move(*g), std::nullopt, 1});
        enter(AppState::InGame);
        frames(2);
    };

    play(VictoryTape::Saved);
    end_level(true, 600);
    EXPECT_EQ(headline(), "LEVEL CLEARED!");
    EXPECT_TRUE(shows("Poço do Lobo"));
    EXPECT_TRUE(shows("Win saved: you can publish."));
    EXPECT_TRUE(shows("Back to the editor"));
    EXPECT_FALSE(shows("Mine map"));
    EXPECT_FALSE(shows("cleared")) << "no medals for a player-made level";
    EXPECT_EQ(world().query<const campaign_results::ResultsMedal>().count(), 0u);
    // The one option here is the way back to the editor; taking it must also clear the test run
    // and set the origin back to 0.
    confirm(0);
    EXPECT_EQ(state(), AppState::Editor) << "the test goes back to where it was started";
    EXPECT_FALSE(world().has_resource<client::testrun::TestRun>());
    EXPECT_EQ(client::testrun::test_play_origin(), 0);
    EXPECT_FALSE(campaign().saves.slots[0]) << "no run is touched";

    // A win with two people could not count; a failed check says so.
    play(VictoryTape::None, 2);
    end_level(true, 600);
    EXPECT_TRUE(shows("To publish, win solo, without bots, on normal."));
    play(VictoryTape::CheckFailed);
    end_level(true, 600);
    EXPECT_TRUE(shows("The tape check failed: try to win again."));

    // Outside a test play, played again as it was set up, and no run pays for it.
    play(VictoryTape::None);
    // Removing the test run and its origin before the level ends leaves the same match as an
    // ordinary play of the map, so the results offer a replay and give no verdict.
    world().remove_resource<client::testrun::TestRun>();
    client::testrun::set_test_play_origin(0);
    end_level(false, 600);
    EXPECT_FALSE(shows("To publish, win solo, without bots, on normal."));
    EXPECT_TRUE(shows("Play again"));
    EXPECT_TRUE(shows("Back to the maps"));
    confirm(0);
    EXPECT_EQ(state(), AppState::InGame);
    EXPECT_EQ(world().query<const results::ResultsOverlay>().count(), 0u) << "played again in place";
    // The replay must be of the same map; the phase check that follows tells a new match from the
    // finished one with its overlay removed.
    EXPECT_EQ(core::mode_as<core::LevelState>(game())->map_id, def.id);
    EXPECT_FALSE(game().phase.kind == core::PhaseKind::MatchOver) << "a fresh level";

    // A lost test play shows no verdict.
    play(VictoryTape::None, 2);
    end_level(false, 600);
    EXPECT_FALSE(shows("To publish, win solo, without bots, on normal."));
}

// Checks the lines without starting the program. The labels come in the order in which confirm
// counts the options, so "Continue" is option 0 and "Mine map" option 1.
TEST(CampaignResultLines, OptionsAndVerdictsBySituation) {
    using S = campaign_results::LevelSituation;
    using V = std::vector<std::string>;
    // The first flag outranks the third: both are set, and the room's options come out.
    EXPECT_EQ(campaign_results::campaign_option_labels(Lang::Pt, S{true, false, true, 0}), (V{"Voltar para a sala", "Sair da sala"}));
    EXPECT_EQ(campaign_results::campaign_option_labels(Lang::Es, S{false, true, true, 1}), (V{"Volver al editor"}));
    EXPECT_EQ(campaign_results::campaign_option_labels(Lang::En, S{false, true, false, 2}), (V{"Play again", "Back to the maps"}));
    EXPECT_EQ(campaign_results::campaign_option_labels(Lang::En, S{false, false, false, 0}), (V{"Continue", "Mine map"}));
    // The number picks the verdict: 0 for a win that does not count, 1 for a saved one, 2 for a
    // failed tape check.
    EXPECT_EQ(campaign_results::publish_verdict_line(Lang::En, 0), "To publish, win solo, without bots, on normal.");
    EXPECT_EQ(campaign_results::publish_verdict_line(Lang::Pt, 1), "Vitória salva: você pode publicar.");
    EXPECT_EQ(campaign_results::publish_verdict_line(Lang::Es, 2), "La verificación de la grabación falló: intenta ganar de nuevo.");
}

// The same pictures on a tall touch screen.
class CampaignResultsTall : public CampaignResults {
  protected:
    // Runs after the base constructor, so this pair replaces the one for Screenshots.
    CampaignResultsTall() {
        shot_window = "810x1440";
        pictures_only = {{"TouchPortraitScreenshots", "KESTROVA_RENDER_SHOTS"}};
    }
    // The touch layout is set without a world, so it would outlast this test's program and carry
    // over into the next test of the same process.
    void TearDown() override { client::ui::set_touch_layout(false); }
};

// The results of a level on a tall touch screen stand in its middle, with
// the campaign HUD's boxes gone from under them.
class CampaignResultsTouchTall : public CampaignResults {
  protected:
    // The same 9 to 16 shape as the tall pictures, at half their size.
    CampaignResultsTouchTall() { small_window = "405x720"; }
    void TearDown() override { client::ui::set_touch_layout(false); }
};

TEST_F(CampaignResultsTouchTall, TheResultsStandInTheMiddleOverNoHud) {
    client::ui::set_touch_layout(true);
    start_level(Lang::En);
    // The marker type is a template parameter of the lambda, hence the explicit operator() in the
    // calls. It gives false both when the marked entities are hidden and when there are none.
    const auto shown = [&]<typename Marker>() {
        bool out = false;
        world().query<const engine::render::Visibility, engine::With<Marker>>().each(
            [&](engine::render::Visibility v) { out = out || v != engine::render::Visibility::Hidden; });
        return out;
    };
    // Proves that the HUD was visible during play; otherwise finding it gone at the end would mean
    // nothing.
    ASSERT_TRUE(shown.operator()<kestrova::client::campaign_hud::LeftBox>());
    end_level(true, 65 * 60);
    // Further frames, so that the positions read below come from a finished layout.
    frames(3);
    // The block runs from the top of the headline to the lower edge of an option. A top still at
    // -1 means no headline was found, which the ASSERT below catches.
    float top = -1, bottom = -1;
    world().query<const results::Headline, const engine::ui::ComputedNode>().each(
        [&](const results::Headline&, const engine::ui::ComputedNode& n) { top = n.y; });
    world().query<const client::ui::Selectable, const engine::ui::ComputedNode>().each(
        [&](const client::ui::Selectable&, const engine::ui::ComputedNode& n) { bottom = n.y + n.height; });
    // With a height of 720 the block's middle may lie between 288 and 432.
    const float height = static_cast<float>(world().resource<engine::Window>().physical_height);
    ASSERT_GT(top, 0);
    // The block's middle within a tenth of the screen's.
    EXPECT_NEAR((top + bottom) / 2, height / 2, height / 10);
    for (const bool box : {shown.operator()<kestrova::client::campaign_hud::LeftBox>(),
                           shown.operator()<kestrova::client::campaign_hud::RightBox>(),
                           shown.operator()<kestrova::client::campaign_hud::BottomBox>()})
        EXPECT_FALSE(box);
}

TEST_F(CampaignResultsTall, TouchPortraitScreenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    // Ends the test as skipped, so an ordinary run neither draws pictures nor fails for lack of a
    // folder.
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    std::filesystem::create_directories(folder);
    // Chosen before the level starts, so that its screens are laid out for touch from the
    // beginning.
    client::ui::set_touch_layout(true);
    struct Shot {
        const char* name;
        Lang lang;
        bool won;
    };
    for (const Shot& s : {Shot{"campaign-results-touch-tall-won-en", Lang::En, true},
                          Shot{"campaign-results-touch-tall-lost-pt", Lang::Pt, false},
                          Shot{"campaign-results-touch-tall-lost-es", Lang::Es, false}}) {
        start_level(s.lang);
        end_level(s.won, 65 * 60);
        frames(40);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / (std::string(s.name) + ".png")).string());
        // Gives the picture time to be taken while the results are still up, before the menu
        // replaces them.
        frames(2);
        enter(AppState::Menu);
    }
}

// Draws the results in the fixture's default window, a won or a lost level per language. The name
// has to match the one in the fixture's pictures_only.
TEST_F(CampaignResults, Screenshots) {
    const char* folder = std::getenv("KESTROVA_RENDER_SHOTS");
    if (!folder) GTEST_SKIP() << "KESTROVA_RENDER_SHOTS is not set";
    std::filesystem::create_directories(folder);
    struct Shot {
        const char* name;
        Lang lang;
        bool won;
    };
    for (const Shot& s : {Shot{"campaign-results-won-pt", Lang::Pt, true},
                          Shot{"campaign-results-lost-en", Lang::En, false},
                          Shot{"campaign-results-won-es", Lang::Es, true}}) {
        start_level(s.lang);
        end_level(s.won, 65 * 60);
        // Lets the screen move past its first moments before it is captured.
        frames(40);
        engine::render::screenshot(world(), (std::filesystem::path(folder) / (std::string(s.name) + ".png")).string());
        frames(2);
        enter(AppState::Menu);
    }
}

}  // namespace
