// The campaign as a player meets it, in the real window with the keyboard
// alone: Home's card, a new game in slot 1, the opening scene, the mine map,
// "1-1" won by the pilot with its medals, "1-2" lost and continued, the retry
// left from the pause, and the program quit with everything on disk. A
// player's first level with its help pages, and How to play in the pause. Then a
// game past an ending: its credits, the journal's replay, the boss rush to a
// new record, and a second slot on Easy for two people with friendly fire.
// Last, a second start in Portuguese and in Spanish: the campaign's words
// from Home's card through the saved games, the new game, the mine map and
// the journal to a boss's card.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "client/assets/page_stream.hpp"
#include "client/campaign/boss_card/boss_card.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_menu/campaign_menu.hpp"
#include "client/campaign/saves.hpp"
#include "client/settings/writer.hpp"
#include "client/tutorial/tutorial.hpp"
#include "client/walk/walk_program.hpp"
#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/campaign_run.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "core/game/level_state.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace cm = kestrova::client::campaign_menu;
namespace cc_card = kestrova::client::boss_card;
namespace core = kestrova::core;
namespace tut = kestrova::client::tutorial;
using client::AppState;
using cm::CampaignPage;
using kestrova::engine::KeyCode;

class CampaignWalk : public kestrova::testing::WalkProgram {
  protected:
    void SetUp() override {
        for (const char* s : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "CAMPAIGN_PILOT", "RECORD"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        WalkProgram::SetUp();
    }
    const cc::Campaign& campaign() { return world().resource<cc::Campaign>(); }
    const cm::MenuView& campaign_view() { return world().resource<cm::MenuView>(); }
    CampaignPage page() { return campaign_view().page; }
    const core::LevelState* level() { return core::mode_as<core::LevelState>(match().game); }
    // campaign.json as it stands on disk.
    cc::Saves on_disk() {
        std::ifstream in(root_ / "kestrova" / "campaign.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto saves = cc::parse_saves(text.str());
        EXPECT_TRUE(saves) << saves.error();
        return saves ? *saves : cc::Saves{};
    }
    // From the mine map on its node, down into the level.
    void go_down(const std::string& node) {
        ASSERT_EQ(page(), CampaignPage::Map);
        ASSERT_EQ(campaign_view().node, node);
        press(KeyCode::Enter);
        ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
        ASSERT_EQ(campaign().level_node, std::optional<std::string>(node));
        // Past the countdown. The match stands still while its first
        // frames are held for its pages (seconds on a loaded machine, which
        // would leave the next key to the countdown): those frames are not
        // counted, and their wait is bounded by the wall clock.
        fast(true);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int played = 0; played < 20 && std::chrono::steady_clock::now() < end;) {
            const bool held = kestrova::client::assets::picture_held_for_pages(world());
            frame();
            if (!held) ++played;
        }
        fast(false);
    }
    // The results' options take keys a moment after they open.
    void results_ready() { frames(80); }
    // Down from the map through the options to `item`; false when the
    // options end first.
    bool focus_option(cm::MapItem item) {
        for (int i = 0; i < 10 && campaign_view().focus != item; ++i) press(KeyCode::ArrowDown);
        return campaign_view().focus == item;
    }
};

TEST_F(CampaignWalk, NewGameFirstWinALossContinuedQuitFromThePauseAndTheQuit) {
    ASSERT_EQ(app_state(), AppState::Menu);
    shot("home");

    // Home's focus starts on the campaign's card.
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    EXPECT_EQ(page(), CampaignPage::Slots);
    EXPECT_TRUE(shows("Slot 1"));
    shot("saved-games");

    // The empty slot opens the new game on Normal; Start is two below.
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::NewGame);
    EXPECT_EQ(campaign_view().new_game_slot, 0u);
    EXPECT_EQ(campaign_view().difficulty, 1);
    shot("new-game");
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Story; }, 30));
    EXPECT_EQ(campaign().selected, std::optional<std::uint8_t>(0));
    {
        const cc::Saves saves = on_disk();
        ASSERT_TRUE(saves.slots[0]) << "the new game is on disk before its first level";
        EXPECT_EQ(saves.slots[0]->difficulty, core::Difficulty::Normal);
        EXPECT_FALSE(saves.slots[1] || saves.slots[2]);
    }
    frames(10);
    shot("opening-scene");

    // Each Enter shows a frame's text whole, the next one the next frame.
    for (int i = 0; i < 12 && page() == CampaignPage::Story; ++i) press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    frames(10);
    shot("mine-map");

    // "1-1" won by the pilot, with its medals on the results.
    env_.set("KELMIT_CAMPAIGN_PILOT", "1");
    go_down("1-1");
    shot("first-level");
    ASSERT_TRUE(play_to_results(3000)) << "the pilot never finished 1-1";
    ASSERT_TRUE(campaign().level_over);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->outcome, core::kLevelCleared);
    results_ready();
    EXPECT_TRUE(shows("Mine map"));
    shot("won-results");
    {
        const cc::Saves saves = on_disk();
        ASSERT_TRUE(saves.slots[0]);
        EXPECT_TRUE(saves.slots[0]->cleared.contains("1-1"));
        ASSERT_TRUE(saves.slots[0]->medals.contains("1-1"));
        EXPECT_TRUE(saves.slots[0]->medals.at("1-1").cleared);
        EXPECT_FALSE(saves.attempts[0]) << "a won level leaves no attempt pending";
    }

    // The mine map, standing on the level the win opened.
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    frames(10);
    shot("map-after-win");

    // "1-2" lost: the miner stands on his own dynamite.
    env_.unset("KELMIT_CAMPAIGN_PILOT");
    go_down("1-2");
    EXPECT_TRUE(on_disk().attempts[0]) << "a level under way is on disk as an attempt";
    hold(KeyCode::Space, true);
    hold(KeyCode::Space, false);
    ASSERT_TRUE(play_to_results(3000)) << "1-2 never ended";
    ASSERT_NE(level(), nullptr);
    EXPECT_NE(level()->outcome, core::kLevelCleared);
    results_ready();
    EXPECT_TRUE(shows("Continue"));
    shot("lost-results");

    // Continue: the same level again.
    const auto continue_row = [&] {
        for (int i = 0; i < 6 && !shows("Continue"); ++i) press(KeyCode::ArrowDown);
    };
    continue_row();
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame && !campaign().level_over; }, 60));
    EXPECT_EQ(campaign().level_node, std::optional<std::string>("1-2"));
    EXPECT_FALSE(campaign().depth_reset) << "Normal never sends the run back";
    fast(true);
    frames(20);
    fast(false);

    // Quit from the pause: Up from Resume wraps to Quit.
    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    shot("pause");
    press({KeyCode::ArrowUp, KeyCode::Enter});
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign && page() == CampaignPage::Map; }, 60));
    frames(10);
    shot("map-after-quit");
    {
        const cc::Saves saves = on_disk();
        ASSERT_TRUE(saves.slots[0]);
        EXPECT_TRUE(saves.slots[0]->cleared.contains("1-1"));
        EXPECT_FALSE(saves.slots[0]->cleared.contains("1-2"));
        EXPECT_FALSE(saves.attempts[0] && !saves.attempts[0]->failed) << "the attempt left is settled";
    }

    // Back to the saved games, Home, and Quit two right of Options.
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Slots; }, 30));
    shot("slots-with-progress");
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Menu; }, 30));
    press({KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowRight, KeyCode::ArrowRight, KeyCode::Enter});
    frames_until([&] { return application.exit_requested().has_value(); }, 30);
    EXPECT_EQ(application.exit_requested(), std::optional<int>(0));

    // What a second start reads.
    const cc::Saves saves = cc::load_saves();
    ASSERT_TRUE(saves.slots[0]);
    EXPECT_TRUE(saves.slots[0]->cleared.contains("1-1"));
    EXPECT_TRUE(saves.slots[0]->medals.at("1-1").cleared);
}

// A player's first level: its help pages before the first step, closed with
// Play! into the match, and the same pages from How to play in the pause.
TEST_F(CampaignWalk, TheFirstLevelsHelpPagesAndHowToPlayInThePause) {
    // The gate reads its switch when the first match starts, so the walks'
    // switch that keeps the pages shut can go after the program is built.
    env_.unset("KESTROVA_TUTORIAL");
    const auto tutorial = [&]() -> const tut::Tutorial& { return world().resource<tut::Tutorial>(); };
    struct Page {
        const char* title;
        const char* first_run;  // the main button when the pages open by themselves
        const char* asked;      // and when they are asked for from the pause
    };
    const Page pages[] = {{"Stage goal", "Next", "Next"}, {"Teamwork", "Next", "Next"}, {"Controls", "Play!", "Got it"}};
    const std::vector<client::pause::HelpTopic> topics = {{6, 0}, {7, 0}, {5, 0}};
    const std::vector<std::string> seen = {"goal-hunt", "team", "controls-keys"};
    // Enter on each page in turn, from the first to the one that closes;
    // the match stands still until the last.
    const auto walk_pages = [&](bool asked, const std::string& name) {
        const std::uint32_t steps = match().game.total_steps;
        for (std::size_t i = 0; i < std::size(pages); ++i) {
            ASSERT_TRUE(tutorial().open);
            ASSERT_EQ(tutorial().page, i);
            EXPECT_EQ(match().game.total_steps, steps) << pages[i].title;
            const char* button = asked ? pages[i].asked : pages[i].first_run;
            EXPECT_TRUE(frames_until([&] { return shows(pages[i].title) && shows(button); }, 30))
                << pages[i].title << " / " << button;
            shot(name + "-" + std::to_string(i + 1));
            press(KeyCode::Enter);
        }
    };

    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::NewGame);
    press({KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Story; }, 30));
    for (int i = 0; i < 12 && page() == CampaignPage::Story; ++i) press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));

    // Fast frames past where the countdown would end: the match waits.
    go_down("1-1");
    ASSERT_TRUE(tutorial().open) << "the first level opens its pages";
    EXPECT_FALSE(tutorial().on_request);
    EXPECT_EQ(tutorial().pages, topics);
    EXPECT_EQ(match().game.total_steps, 0u) << "the match waits for the pages";
    EXPECT_TRUE(settings().tutorials_seen.empty());
    walk_pages(false, "first-level-help");
    ASSERT_FALSE(tutorial().open) << "Play! closes the pages";
    EXPECT_EQ(settings().tutorials_seen, seen);
    ASSERT_TRUE(frames_until([&] { return match().game.total_steps > 0; }, 60)) << "Play! starts the match";
    {
        auto& writer = world().resource_mut<client::settings::SettingsWriter>().bypass_change_detection();
        writer.wait();
        auto on_disk = client::settings::settings_from_json(read(file("kestrova")));
        ASSERT_TRUE(on_disk) << on_disk.error().message;
        EXPECT_EQ(on_disk->tutorials_seen, seen);
    }
    fast(true);
    frames(20);
    fast(false);
    shot("first-level-playing");

    // How to play, second in the pause, opens every page of the level again.
    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    press(KeyCode::ArrowDown);
    ASSERT_EQ(pause().selected, 1u);
    EXPECT_TRUE(shows("How to play"));
    shot("pause-how-to-play");
    press(KeyCode::Enter);
    ASSERT_TRUE(tutorial().open);
    EXPECT_TRUE(tutorial().on_request);
    EXPECT_EQ(tutorial().pages, topics) << "asked for, seen pages show too";
    const std::uint32_t steps = match().game.total_steps;
    walk_pages(true, "how-to-play");
    ASSERT_FALSE(tutorial().open) << "Got it closes the pages";
    frames(5);
    EXPECT_FALSE(tutorial().open) << "the Enter that closed the pages does not open them again";
    EXPECT_TRUE(pause().open) << "Got it goes back to the pause";
    EXPECT_EQ(pause().selected, 1u);
    EXPECT_TRUE(match().game.paused);
    EXPECT_EQ(match().game.total_steps, steps);
    EXPECT_EQ(settings().tutorials_seen, seen);
    shot("pause-after-help");

    // Up to Quit: the mine map.
    for (int i = 0; i < 4 && pause().selected != 3; ++i) press(KeyCode::ArrowUp);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign && page() == CampaignPage::Map; }, 60));
    EXPECT_EQ(tutorial(), tut::Tutorial{});
    frames(10);
    shot("map-after-help");
}

// On Hard a depth gives three continues; a defeat after them sends the run
// back to the depth's first level, with the lives and the count full again.
TEST_F(CampaignWalk, HardLosesTheDepthsLastContinueAndStartsTheDepthAgain) {
    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph) << graph.error();
    const core::Node* second = core::node_by_id(**graph, "1-2");
    ASSERT_NE(second, nullptr);
    {
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Hard, false, 1);
        run.cleared.insert("1-1");
        run.node = "1-2";
        run.continues_used[second->profundidade] = 3;
        world().resource_mut<cc::Campaign>().bypass_change_detection().saves.slots[0] = run;
    }
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    EXPECT_TRUE(shows("Slot 1 · Hard"));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    go_down("1-2");
    hold(KeyCode::Space, true);
    hold(KeyCode::Space, false);
    ASSERT_TRUE(play_to_results(3000)) << "1-2 never ended";
    ASSERT_NE(level(), nullptr);
    EXPECT_NE(level()->outcome, core::kLevelCleared);
    results_ready();
    shot("hard-lost-results");
    for (int i = 0; i < 6 && !shows("Continue"); ++i) press(KeyCode::ArrowDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign && page() == CampaignPage::Map; }, 60))
        << "the depth's reset leads back to the mine map";
    EXPECT_TRUE(campaign().depth_reset);
    frames(10);
    shot("hard-depth-reset");
    const cc::Saves saves = on_disk();
    ASSERT_TRUE(saves.slots[0]);
    EXPECT_EQ(saves.slots[0]->node, "1-1") << "back at the depth's entrance";
    EXPECT_EQ(saves.slots[0]->continues_used.at(second->profundidade), 0);
    EXPECT_EQ(saves.slots[0]->lives, core::start_lives(core::Difficulty::Hard, 1));
    EXPECT_TRUE(saves.slots[0]->cleared.contains("1-1")) << "what was cleared stays cleared";
}

// The drill's node with depth 1 cleared before it: its card over the fight,
// the pilot's win, the boss's scene after the results, and the map again.
TEST_F(CampaignWalk, TheDrillsCardFightAndSceneFromTheMineMap) {
    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph) << graph.error();
    const core::Node* boss = core::node_by_id(**graph, "perfuratriz");
    ASSERT_NE(boss, nullptr);
    {
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        for (const core::Node& n : (*graph)->no)
            if (n.profundidade == boss->profundidade && n.id != boss->id) run.cleared.insert(n.id);
        run.node = boss->id;
        world().resource_mut<cc::Campaign>().bypass_change_detection().saves.slots[0] = run;
    }
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    frames(10);
    shot("boss-node");

    env_.set("KELMIT_CAMPAIGN_PILOT", "1");
    ASSERT_EQ(campaign_view().node, boss->id);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
    ASSERT_TRUE(frames_until([&] { return world().resource<cc_card::CardState>().showing; }, 400))
        << "no boss card";
    frames(20);
    shot("boss-card");
    ASSERT_TRUE(play_to_results(8000)) << "the pilot never finished the drill";
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->outcome, core::kLevelCleared);
    results_ready();
    shot("boss-results");
    EXPECT_TRUE(on_disk().slots[0]->cleared.contains(boss->id));

    // The results lead to the boss's scene, then the map.
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Story; }, 30)) << "no scene after the boss";
    frames(10);
    shot("boss-scene");
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    EXPECT_FALSE(campaign().beaten_boss) << "the scene was told";
    frames(10);
    shot("map-after-boss");
}

// A game that reached the fool's gold ending with the drill beaten: the
// scene after the final boss and the credits (from the mark the final boss's
// results leave), the Mine Journal's replay, a boss rush of the one beaten
// boss to a new record, then slot 2 on Easy with friendly fire for two people
// at one keyboard, both miners in the first level.
TEST_F(CampaignWalk, AnEndingsCreditsJournalBossRushAndASecondSlotForTwo) {
    const auto graph = core::campaign_graph(core::campaign_data());
    ASSERT_TRUE(graph) << graph.error();
    const core::Node* drill = core::node_by_id(**graph, "perfuratriz");
    ASSERT_NE(drill, nullptr);
    const std::string route = cc::rush_key(1, 1);
    {
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        for (const core::Node& n : (*graph)->no)
            if (n.profundidade == drill->profundidade) run.cleared.insert(n.id);
        run.endings.insert(core::Ending::FoolsGold);
        run.story_seen = {"prologo", "perfuratriz"};
        run.node = "1-1";
        auto c = world().resource_mut<cc::Campaign>();
        c.bypass_change_detection().saves.slots[0] = run;
        c.bypass_change_detection().saves.rush[0][route] = core::Record{1'000'000, 2};
        c.bypass_change_detection().selected = 0;
        c.bypass_change_detection().beaten_boss = "falso-coracao";
    }

    // Home's card: the ending's scene, then the credits; Enter leaves them.
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    ASSERT_EQ(page(), CampaignPage::Story);
    ASSERT_TRUE(campaign_view().story);
    EXPECT_EQ(campaign_view().story->id, "final-ouro");
    frames(10);
    shot("ending-scene");
    for (int i = 0; i < 12 && page() == CampaignPage::Story; ++i) press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::Credits) << "the ending's scene goes on to the credits";
    frames(120);
    EXPECT_TRUE(shows("The fool's gold ending"));
    shot("credits");
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    EXPECT_TRUE(on_disk().slots[0]->story_seen.contains("final-ouro"));

    // The journal from the options: the prologue replayed, back to the list.
    ASSERT_TRUE(focus_option(cm::MapItem::Journal));
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::Journal);
    EXPECT_TRUE(shows("MINE JOURNAL"));
    frames(5);
    shot("journal");
    const std::size_t chapter = campaign_view().selected;
    EXPECT_EQ((*graph)->historia.at(chapter).id, "prologo") << "the list opens on the first chapter seen";
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::Story);
    EXPECT_EQ(campaign_view().story->id, "prologo");
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Journal; }, 30)) << "a replay returns to the journal";
    EXPECT_EQ(campaign_view().selected, chapter);
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));

    // The boss rush of the one beaten boss, won by the pilot: a new record.
    ASSERT_TRUE(focus_option(cm::MapItem::BossRush));
    env_.set("KELMIT_CAMPAIGN_PILOT", "1");
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
    ASSERT_TRUE(campaign().rush);
    EXPECT_EQ(campaign().rush->nodes, std::vector<std::string>{drill->id});
    EXPECT_EQ(campaign().level_node, std::optional<std::string>(drill->id));
    ASSERT_TRUE(play_to_results(8000)) << "the pilot never finished the rush";
    env_.unset("KELMIT_CAMPAIGN_PILOT");
    ASSERT_TRUE(campaign().rush_summary) << "no summary after the rush's last boss";
    EXPECT_TRUE(campaign().rush_summary->new_record);
    EXPECT_TRUE(campaign().rush_summary->had_best);
    results_ready();
    EXPECT_TRUE(shows("New record!"));
    shot("rush-summary");
    {
        const cc::Saves saves = on_disk();
        ASSERT_TRUE(saves.rush[0].contains(route));
        EXPECT_LT(saves.rush[0].at(route).ticks, 1'000'000u);
        EXPECT_EQ(saves.rush[0].at(route).ticks, campaign().rush_summary->total_steps);
    }
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 60));
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));

    // Slot 2: a new game on Easy with friendly fire.
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Slots; }, 30));
    for (int i = 0; i < 4 && campaign_view().selected != 1; ++i) press(KeyCode::ArrowDown);
    ASSERT_EQ(campaign_view().selected, 1u);
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::NewGame);
    EXPECT_EQ(campaign_view().new_game_slot, 1u);
    press({KeyCode::ArrowLeft, KeyCode::ArrowDown, KeyCode::ArrowRight});
    EXPECT_EQ(campaign_view().difficulty, 0) << "Easy";
    EXPECT_TRUE(campaign_view().friendly_fire);
    shot("new-game-easy");
    press({KeyCode::ArrowDown, KeyCode::Enter});
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Story; }, 30));
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    EXPECT_EQ(campaign().selected, std::optional<std::uint8_t>(1));
    {
        const cc::Saves saves = on_disk();
        ASSERT_TRUE(saves.slots[1]);
        EXPECT_EQ(saves.slots[1]->difficulty, core::Difficulty::Easy);
        EXPECT_TRUE(saves.slots[1]->friendly_fire);
        EXPECT_TRUE(saves.slots[0]->endings.contains(core::Ending::FoolsGold)) << "slot 1 untouched";
    }

    // Two people from the options' People row, then Up to Go down.
    ASSERT_TRUE(focus_option(cm::MapItem::People));
    press(KeyCode::ArrowRight);
    EXPECT_EQ(campaign().people, 2);
    frames(5);
    shot("map-two-people");
    for (int i = 0; i < 6 && campaign_view().focus != cm::MapItem::GoDown; ++i) press(KeyCode::ArrowUp);
    ASSERT_EQ(campaign_view().focus, cm::MapItem::GoDown);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
    EXPECT_EQ(campaign().level_node, std::optional<std::string>("1-1"));
    EXPECT_EQ(match().local_players, 2u);
    EXPECT_EQ(match().game.players.size(), 2u) << "two miners, no bots";
    ASSERT_NE(level(), nullptr);
    EXPECT_TRUE(level()->friendly_fire);
    fast(true);
    frames(20);
    fast(false);
    shot("level-two-people");

    // Quit from the pause: the map of slot 2.
    press(KeyCode::Escape);
    ASSERT_TRUE(pause().open);
    press({KeyCode::ArrowUp, KeyCode::Enter});
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign && page() == CampaignPage::Map; }, 60));
    EXPECT_EQ(campaign().selected, std::optional<std::uint8_t>(1));
}

// The campaign's own words where a player reads them, in each language the
// program starts in: the page headers show their titles upper-cased.
struct CampaignWords {
    const char* name;  // of the test and its shots
    const char* lang;  // as settings.json spells it
    const char* card;
    const char* saved_games;
    const char* new_game;
    const char* go_down;
    const char* journal;
    const char* mine_boss;
};

void PrintTo(const CampaignWords& words, std::ostream* out) { *out << words.name; }

// The language and a game standing on the drill's node are on disk before
// the program starts, as a player's second start finds them.
class CampaignWalkInLanguage : public CampaignWalk, public ::testing::WithParamInterface<CampaignWords> {
  protected:
    void SetUp() override {
        const auto graph = core::campaign_graph(core::campaign_data());
        ASSERT_TRUE(graph) << graph.error();
        const core::Node* boss = core::node_by_id(**graph, "perfuratriz");
        ASSERT_NE(boss, nullptr);
        core::CampaignRun run = core::new_campaign_run(core::Difficulty::Normal, false, 1);
        for (const core::Node& n : (*graph)->no)
            if (n.profundidade == boss->profundidade && n.id != boss->id) run.cleared.insert(n.id);
        run.story_seen = {"prologo"};
        run.node = boss->id;
        cc::Saves saves;
        saves.slots[0] = run;
        program_files = {{"kestrova/settings.json", std::string(R"({"lang": ")") + GetParam().lang + "\"}"},
                         {"kestrova/campaign.json", cc::saves_to_json(saves)}};
        CampaignWalk::SetUp();
    }
    std::string stop(const char* name) { return std::string(name) + "-" + GetParam().name; }
};

TEST_P(CampaignWalkInLanguage, TheCampaignsWordsFromHomeToTheBossCard) {
    const CampaignWords& words = GetParam();
    ASSERT_EQ(app_state(), AppState::Menu);
    EXPECT_TRUE(shows(words.card));
    shot(stop("home"));

    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::Campaign; }, 30));
    ASSERT_EQ(page(), CampaignPage::Slots) << "a game past its opening scene waits in its slot";
    EXPECT_TRUE(shows(words.saved_games));
    shot(stop("saved-games"));

    // Slot 2 is empty: its new game, then back to the saved games.
    for (int i = 0; i < 4 && campaign_view().selected != 1; ++i) press(KeyCode::ArrowDown);
    ASSERT_EQ(campaign_view().selected, 1u);
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::NewGame);
    EXPECT_TRUE(shows(words.new_game));
    shot(stop("new-game"));
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Slots; }, 30));

    // Slot 1 opens on the mine map, on the drill's node.
    for (int i = 0; i < 4 && campaign_view().selected != 0; ++i) press(KeyCode::ArrowUp);
    ASSERT_EQ(campaign_view().selected, 0u);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));
    EXPECT_EQ(campaign_view().node, "perfuratriz");
    EXPECT_TRUE(shows(words.go_down));
    frames(10);
    shot(stop("mine-map"));

    ASSERT_TRUE(focus_option(cm::MapItem::Journal));
    press(KeyCode::Enter);
    ASSERT_EQ(page(), CampaignPage::Journal);
    EXPECT_TRUE(shows(words.journal));
    frames(5);
    shot(stop("journal"));
    press(KeyCode::Escape);
    ASSERT_TRUE(frames_until([&] { return page() == CampaignPage::Map; }, 30));

    // Back on the map itself, where Enter goes down: the drill's card over
    // the fight.
    ASSERT_EQ(campaign_view().focus, cm::MapItem::Map);
    press(KeyCode::Enter);
    ASSERT_TRUE(frames_until([&] { return app_state() == AppState::InGame; }, 60));
    ASSERT_TRUE(frames_until([&] { return world().resource<cc_card::CardState>().showing; }, 400))
        << "no boss card";
    EXPECT_TRUE(shows(words.mine_boss));
    frames(20);
    shot(stop("boss-card"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CampaignWalkInLanguage,
    ::testing::Values(CampaignWords{"pt", "Pt", "Campanha", "JOGOS SALVOS", "NOVO JOGO", "Descer", "DIÁRIO DA MINA",
                                    "CHEFE DA MINA"},
                      CampaignWords{"es", "Es", "Campaña", "PARTIDAS GUARDADAS", "PARTIDA NUEVA", "Bajar",
                                    "DIARIO DE LA MINA", "JEFE DE LA MINA"}),
    [](const ::testing::TestParamInfo<CampaignWords>& info) { return std::string(info.param.name); });

}  // namespace
