/*
 * Drives the campaign plugin in a bare App, with no window, and follows a level from its start
 * through wins, losses, retries and interruptions. Tests change the game's state directly, run a
 * frame and then compare three things: the campaign in memory, campaign.json on disk and the state
 * change that was requested. A run has to be put in slot 0 and selected before a level can start,
 * and starting one creates the match that the level helpers reach into. The last tests cover the
 * choice of race and bots and the reloading of content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/records/app_state.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_run.hpp"
#include "client/campaign/level_outcome.hpp"
#include "client/campaign/level_start.hpp"
#include "client/campaign/party.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "support/scoped_env.hpp"
#include "support/test_paths.hpp"
#include "client/audio/audio.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;

// The campaign plugin in a test App on the match screen, with slot 0 holding
// a run on the carried campaign and campaign.json in a scratch folder.
class CampaignLevel : public kestrova::testing::DataFolderTest {
  protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Cleared under both prefixes before the plugin is added, so that the outer shell cannot
        // change how these levels start or save.
        for (const char* s : {"CAMPAIGN_NO_SAVE", "SEED", "CAMPAIGN", "CAMPAIGN_PILOT", "RECORD"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        env_.set("KELMIT_SEED", "7");
        app.init_state(AppState::InGame);
        app.insert_resource(client::settings::default_settings());
        app.add_message<client::session::MatchStarted>();
        app.add_plugin(cc::plugin);
        // Keeps the restart flag of each announcement, so tests can check both how many came and
        // of which kind.
        app.world().add_observer<client::session::MatchStarted>(
            [this](engine::Trigger<client::session::MatchStarted>& started, engine::World&) {
                announced.push_back(started->restart);
            });
        app.update();
    }

    cc::Campaign& campaign() { return app.world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    // Slot 0 is dereferenced unchecked, so new_game must come first.
    core::CampaignRun& run() { return *campaign().saves.slots[0]; }
    void new_game(core::Difficulty difficulty) {
        campaign().saves.slots[0] = core::new_campaign_run(difficulty, false, 1);
        campaign().selected = 0;
    }
    core::Game& game() { return app.world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    core::LevelState& level() { return *core::mode_as<core::LevelState>(game()); }
    // A state change that was asked for and is still waiting to be applied.
    std::optional<AppState> requested() { return app.world().resource<engine::NextState<AppState>>().pending; }
    // Drops the waiting request, so that a later check sees only what the next call asks for.
    void clear_request() { app.world().resource_mut<engine::NextState<AppState>>()->reset(); }
    // The level ends this step, then the frame runs.
    void end_level(bool won) {
        level().outcome = won ? core::kLevelCleared : core::kLevelFailed;
        game().phase = core::Phase::match_over(std::nullopt);
        game().round_steps = 600;
        app.update();
    }
    // Reads the file afresh on each call. A file that does not parse fails the test but still
    // gives empty saves, so the caller can go on.
    cc::Saves on_disk() {
        auto saves = cc::parse_saves(read(file("kestrova", "campaign.json")));
        EXPECT_TRUE(saves) << saves.error();
        return saves ? saves.value() : cc::Saves{};
    }

    engine::App app;
    std::vector<bool> announced;
};

TEST_F(CampaignLevel, AStartSavesTheAttemptBeforeTheFirstStepAndAWinClearsIt) {
    new_game(core::Difficulty::Normal);
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    EXPECT_EQ(requested(), AppState::InGame) << "the level opens the match screen";
    EXPECT_TRUE(announced.empty()) << "the session announces it when the screen opens";
    // No frame has run since the start, so the attempt on disk was written by the start itself.
    const auto attempt = on_disk().attempts[0];
    ASSERT_TRUE(attempt);
    EXPECT_EQ(attempt->node, "1-1");
    EXPECT_EQ(attempt->start_lives, 3);
    EXPECT_EQ(attempt->lives, 3);
    EXPECT_EQ(attempt->ticks, 0u);
    EXPECT_EQ(campaign().level_node, "1-1");

    end_level(true);
    EXPECT_TRUE(campaign().level_over);
    EXPECT_TRUE(run().cleared.contains("1-1"));
    EXPECT_TRUE(run().medals.at("1-1").cleared);
    // A win settles the attempt: it leaves memory and disk together, and the run on disk already
    // holds the cleared level.
    EXPECT_FALSE(campaign().saves.attempts[0]);
    EXPECT_FALSE(campaign().beaten_boss) << "not a boss level";
    EXPECT_EQ(on_disk().slots[0], run());
    EXPECT_FALSE(on_disk().attempts[0]);

    // A second frame after match over records nothing more.
    const core::CampaignRun once = run();
    app.update();
    EXPECT_EQ(run(), once);
}

TEST_F(CampaignLevel, ARestartFromInsideTheGameIsAnnouncedWithoutReenteringTheScreen) {
    new_game(core::Difficulty::Normal);
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    clear_request();
    // The same call as before, but now a match exists. It is therefore announced at once as a
    // restart, and no change of state is requested.
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    EXPECT_EQ(requested(), std::nullopt);
    EXPECT_EQ(announced, std::vector<bool>{true});
}

TEST_F(CampaignLevel, NoRunOrNoMatchStartsNothing) {
    EXPECT_FALSE(cc::start_campaign_level(app.world(), "1-1")) << "no slot selected";
    new_game(core::Difficulty::Normal);
    // The run is in place this time, so the unknown node alone makes the start fail, and it fails
    // before a match or an attempt is made.
    EXPECT_FALSE(cc::start_campaign_level(app.world(), "no-such-node"));
    EXPECT_FALSE(app.world().has_resource<client::session::Match>());
    EXPECT_FALSE(campaign().saves.attempts[0]);
    EXPECT_EQ(requested(), std::nullopt);
}

TEST_F(CampaignLevel, OnHardTheFourthLossInADepthSendsTheRunToItsEntry) {
    new_game(core::Difficulty::Hard);
    run().cleared.insert("1-1");
    // Put past the entry of the depth, so that the return to "1-1" can be seen at the end.
    run().node = "1-2";
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-2"));
    // Three losses are each replayed in place with the two lives of Hard; the fourth, after the
    // loop, sends the run back.
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        end_level(false);
        ASSERT_TRUE(on_disk().attempts[0]);
        EXPECT_TRUE(on_disk().attempts[0]->failed) << "a loss before a choice is on disk as failed";
        clear_request();
        cc::retry_campaign_level(app.world());
        EXPECT_FALSE(campaign().depth_reset);
        EXPECT_EQ(requested(), std::nullopt) << "replayed in place";
        EXPECT_FALSE(campaign().level_over);
        EXPECT_EQ(level().lives, 2) << "a continue restores the lives";
    }
    end_level(false);
    cc::retry_campaign_level(app.world());
    EXPECT_TRUE(campaign().depth_reset);
    EXPECT_EQ(requested(), AppState::Campaign) << "the mine map instead of the level";
    EXPECT_EQ(run().node, "1-1");
    EXPECT_FALSE(on_disk().attempts[0]);
}

TEST_F(CampaignLevel, AProgramDroppedMidLevelSettlesTheAttemptAtTheNextStart) {
    new_game(core::Difficulty::Normal);
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    // A life lost mid-level is saved with the steps so far.
    game().total_steps = 240;
    // The lost life is what triggers the save, and the steps so far go along with it.
    level().lives = 2;
    app.update();
    ASSERT_TRUE(on_disk().attempts[0]);
    EXPECT_EQ(on_disk().attempts[0]->lives, 2);
    EXPECT_EQ(on_disk().attempts[0]->ticks, 240u);
    // Steps alone write nothing.
    game().total_steps = 300;
    app.update();
    EXPECT_EQ(on_disk().attempts[0]->ticks, 240u);

    // Loading stands in for the next start of the program. The open attempt is folded into the run
    // with what was last saved: 2 lives and 240 steps, not the 300 reached since. The level stays
    // uncleared, and the settled saves are written back at once.
    const cc::Campaign interrupted = cc::load_campaign();
    ASSERT_TRUE(interrupted.saves.slots[0]);
    EXPECT_EQ(interrupted.saves.slots[0]->lives, 2) << "lives as saved";
    EXPECT_EQ(interrupted.saves.slots[0]->ticks_played, 240u);
    EXPECT_FALSE(interrupted.saves.slots[0]->cleared.contains("1-1"));
    EXPECT_FALSE(on_disk().attempts[0]) << "written back settled";

    // Dropped after a loss, before the player chose: a defeat.
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    level().lives = 0;
    end_level(false);
    // The continue is spent on a copy, which gives the expected lives without touching the run in
    // play.
    core::CampaignRun lost = run();
    EXPECT_FALSE(core::use_continue(lost, 1));
    const cc::Campaign defeated = cc::load_campaign();
    EXPECT_EQ(defeated.saves.slots[0]->lives, lost.lives);
    EXPECT_EQ(defeated.saves.slots[0]->lives, 3) << "a continue on Normal restores the lives";
}

TEST_F(CampaignLevel, BackToTheMapAfterALossSpendsAContinue) {
    new_game(core::Difficulty::Normal);
    ASSERT_TRUE(cc::start_campaign_level(app.world(), "1-1"));
    level().lives = 0;
    end_level(false);
    // Leaving for the map costs the same continue as a retry: the lives go from 0 back to 3, the
    // attempt is closed and the run is saved.
    EXPECT_FALSE(cc::continue_after_defeat(app.world()));
    EXPECT_FALSE(campaign().saves.attempts[0]);
    EXPECT_EQ(run().lives, 3);
    EXPECT_EQ(on_disk().slots[0], run());
}

TEST(CampaignParty, RacesAndBotsStepRoundWithWrapAround) {
    const std::vector<std::uint8_t> two{0, 2};
    // Steps move through the list of unlocked races and not through the race numbers, so one step
    // from 0 in either direction lands on 2.
    EXPECT_EQ(cc::stepped_race(two, 0, -1), 2);
    EXPECT_EQ(cc::stepped_race(two, 0, +1), 2);
    EXPECT_EQ(cc::stepped_race(two, 2, +1), 0);
    EXPECT_EQ(cc::stepped_race(two, 3, +1), 2) << "a race not unlocked counts as the first";
    const std::vector<std::uint8_t> all{0, 1, 2, 3};
    // Index 1 - 6 is -5, which wraps to 3 in a list of four. A plain remainder would give -1, so
    // negative steps need care.
    EXPECT_EQ(cc::stepped_race(all, 1, -6), 3);

    struct Case {
        std::uint8_t bots, people;
        int step;
        std::uint8_t next;
    };
    // People and bots together fill at most four places, so the bots run from 0 to 4 - people.
    // Beside two people there are three choices, and 0 - 7 wraps to 2; beside four people 0 is the
    // only one.
    for (const Case& c : {Case{0, 1, -1, 3}, Case{3, 1, 1, 0}, Case{1, 3, 1, 0}, Case{0, 4, 1, 0}, Case{0, 2, -7, 2}})
        EXPECT_EQ(cc::stepped_bots(c.bots, c.people, c.step), c.next)
            << int(c.bots) << " + " << c.step << " beside " << int(c.people);
}

TEST_F(CampaignLevel, ThePartyRaceStepsThroughTheUnlockedRacesAndIsSaved) {
    // The audio messages are registered here because the fixture does not do it, and the checks
    // below read them.
    app.add_message<client::audio::PlaySfx>();
    app.add_message<client::audio::PlayVoice>();
    new_game(core::Difficulty::Normal);
    const auto sounds = [&] { return app.world().read_messages<client::audio::PlaySfx>().size(); };
    cc::cycle_party_race(app.world(), 1);
    EXPECT_EQ(campaign().saves.party_race[0], 0) << "one race: nothing to step to";
    EXPECT_EQ(sounds(), 0u);

    // Clearing this level unlocks race 2. The list is then 0 and 2, and a step back from 0 wraps
    // round to 2.
    run().cleared.insert("drusa");
    cc::cycle_party_race(app.world(), -1);
    EXPECT_EQ(campaign().saves.party_race[0], 2);
    EXPECT_EQ(on_disk().party_race[0], 2);
    EXPECT_EQ(sounds(), 1u);
    const auto voices = app.world().read_messages<client::audio::PlayVoice>();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices.begin()->race, 2);
    EXPECT_EQ(voices.begin()->kind, 4);

    campaign().people = 2;
    // Two people leave room for two bots, so one step up from 2 wraps to 0.
    campaign().bots = 2;
    cc::cycle_bots(app.world(), 1);
    EXPECT_EQ(campaign().bots, 0);
}

TEST_F(CampaignLevel, AReloadStartsTheLevelInPlayAfreshOnTheNewContent) {
    const std::string dir =
        (std::filesystem::path(kestrova::testing::tests_dir()) / "client/fixtures/campaign_levels").string();
    // Read by the core itself, from the environment: this fixture's program
    // starts no thread.
    kestrova::testing::ScopedEnv content;  // no thread runs in this fixture
    content.set("KELMIT_CAMPAIGN_DIR", dir);
    env_.set("KELMIT_CAMPAIGN", "caverna");
    (void)core::reload_campaign_data();
    auto start = cc::start_campaign_from_env(app.world());
    ASSERT_TRUE(start);
    // The start only hands back a game, so the test puts it into a match itself before reloading.
    app.world().insert_resource(client::session::Match{std::move(start->game), std::nullopt, 1});
    const std::size_t enemies = level().enemies.size();
    ASSERT_GT(enemies, 0u);
    // With the enemies removed, finding their first number again after the reload proves that the
    // level was built anew and not merely kept.
    level().enemies.clear();
    const cc::Saves saves = campaign().saves;

    cc::reload_campaign(app.world());
    EXPECT_EQ(level().enemies.size(), enemies) << "the level began again";
    EXPECT_EQ(announced, std::vector<bool>{true});
    EXPECT_EQ(campaign().saves, saves);

    // Outside a level the content is read again and nothing else happens.
    app.world().insert_resource(client::session::Match{core::Game{}, std::nullopt, 1});
    // An empty game has no level in it, so there is nothing to restart and the count of
    // announcements stays at one.
    cc::reload_campaign(app.world());
    EXPECT_EQ(announced.size(), 1u);
    // Unset before the last read, so that later tests in the process get the usual content back.
    content.unset("KELMIT_CAMPAIGN_DIR");
    (void)core::reload_campaign_data();
}

}  // namespace
