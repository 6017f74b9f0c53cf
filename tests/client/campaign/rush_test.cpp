// The boss rush: when it may start, the start and each fight on the small
// test mine, the outcome of a fight (losses, continues, the record kept per
// route and party), and the retries and options after a fight.
#include "client/campaign/rush.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/records/app_state.hpp"
#include "client/audio/audio.hpp"
#include "client/campaign/campaign.hpp"
#include "client/campaign/campaign_results/campaign_results.hpp"
#include "client/campaign/level_outcome.hpp"
#include "client/results/build.hpp"
#include "client/records/match.hpp"
#include "client/settings/settings.hpp"
#include "client/settings_test_support.hpp"
#include "support/scoped_switches.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/campaign_match.hpp"
#include "core/game/level_state.hpp"
#include "core/maps/modes.hpp"
#include "engine/app/app.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;

// A run that reached an ending and beat the given boss nodes of the mine.
core::CampaignRun ended_run(core::Difficulty difficulty, std::initializer_list<const char*> bosses) {
    // An ending and a beaten boss are the two conditions of a rush, so callers vary only the
    // nodes. These go into a set: the order they are listed in has no effect on the order of the
    // fights.
    core::CampaignRun run = core::new_campaign_run(difficulty, false, 1);
    run.endings.insert(core::Ending::FoolsGold);
    for (const char* b : bosses) run.cleared.insert(b);
    return run;
}

// Stands in for a match when rush_result is called directly. Fields not set here keep their
// defaults.
core::StageResult fight(bool won, std::uint32_t steps, std::uint8_t lives = 3) {
    core::StageResult r;
    r.won = won;
    r.steps = steps;
    r.lives = lives;
    return r;
}

// The campaign plugin on the small test mine, in a test App on the match
// screen, with campaign.json in a scratch folder.
class BossRush : public kestrova::testing::DataFolderTest {
  protected:
    static void SetUpTestSuite() { (void)core::testing::load_campaign_from(core::testing::mine_dir()); }
    static void TearDownTestSuite() { (void)core::reload_campaign_data(); }
    void SetUp() override {
        DataFolderTest::SetUp();
        for (const char* s : {"CAMPAIGN_NO_SAVE", "SEED", "CAMPAIGN", "CAMPAIGN_PILOT", "RECORD"}) {
            // Both prefixes are cleared before the plugins are added. A CAMPAIGN_NO_SAVE left in
            // the environment, for one, would keep the record test from finding its campaign.json.
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        env_.set("KELMIT_SEED", "5");
        // Only the two campaign plugins are added, so the screen state, the settings and the
        // messages they work with are put in by hand first. The settings are the defaults, which
        // keeps a player's own file out of the test.
        app.init_state(AppState::Campaign);
        app.insert_resource(client::settings::default_settings());
        app.add_message<client::session::MatchStarted>();
        app.add_message<client::audio::PlaySfx>();
        app.add_plugin(cc::plugin);
        app.add_plugin(client::campaign_results::plugin);
        app.update();
    }
    cc::Campaign& campaign() { return app.world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    // Tests compare the whole list, so an extra sound fails them as much as a missing one.
    std::vector<std::uint8_t> sounds() {
        std::vector<std::uint8_t> out;
        for (const auto& m : app.world().read_messages<client::audio::PlaySfx>()) out.push_back(m.id);
        return out;
    }
    // The screen asked for but not yet entered; it is empty when nobody has asked. The current
    // screen is in State and follows at an update.
    std::optional<AppState> requested() { return app.world().resource<engine::NextState<AppState>>().pending; }
    core::Game& game() { return app.world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    // The fight in play ends, and its outcome is taken.
    void end_fight(bool won, std::uint32_t steps) {
        // Needs a fight already started, because the match and its LevelState are used without a
        // check. The first update moves the app onto the match screen before the result is
        // planted.
        engine::set_next_state(app.world(), AppState::InGame);
        app.update();
        auto& level = *core::mode_as<core::LevelState>(game());
        level.outcome = won ? core::kLevelCleared : core::kLevelFailed;
        // A loss also empties the party's lives, so the level looks like one that ended by running
        // out of them.
        if (!won) level.lives = 0;
        game().phase = core::Phase::match_over(std::nullopt);
        // Outcome, phase and steps must all be set before the update below, which is when the
        // campaign takes the result. The steps given here come back in the rush's totals.
        game().round_steps = steps;
        app.update();
    }

    engine::App app;
};

TEST_F(BossRush, ARushNeedsAnEndingAndABeatenBoss) {
    campaign().saves.slots[0] = ended_run(core::Difficulty::Normal, {});
    campaign().saves.slots[1] = ended_run(core::Difficulty::Normal, {"chefe-1"});
    campaign().saves.slots[1]->endings.clear();
    campaign().saves.slots[2] = ended_run(core::Difficulty::Normal, {"chefe-1", "1-1"});
    EXPECT_FALSE(cc::boss_rush_unlocked(campaign(), 0)) << "an ending without a beaten boss";
    EXPECT_FALSE(cc::boss_rush_unlocked(campaign(), 1)) << "a boss without an ending";
    EXPECT_TRUE(cc::boss_rush_unlocked(campaign(), 2));
    // There are three slots, 0 to 2. An index past them has to answer false.
    EXPECT_FALSE(cc::boss_rush_unlocked(campaign(), 3));

    // Slot 0 lacks a boss, so the start is refused: sound 19 is the only effect, with no rush and
    // no match created. An accepted start plays 18 instead.
    cc::start_boss_rush(app.world(), 0);
    app.update();
    EXPECT_EQ(sounds(), std::vector<std::uint8_t>{19});
    EXPECT_FALSE(campaign().rush);
    EXPECT_FALSE(app.world().has_resource<client::session::Match>());
}

TEST_F(BossRush, AStartSelectsItsSlotAndFightsTheFirstBoss) {
    campaign().saves.slots[2] = ended_run(core::Difficulty::Normal, {"chefe-2a", "chefe-1"});
    // Everything here must be corrected by the start: another slot is selected, nobody plays,
    // there are too many bots, and an old summary is lying about. One person is assumed, and the 9
    // bots are cut to 3, making a party of four.
    campaign().selected = 0;
    campaign().people = 0;
    campaign().bots = 9;
    campaign().rush_summary = cc::RushSummary{};
    cc::start_boss_rush(app.world(), 2);
    EXPECT_EQ(campaign().selected, 2);
    ASSERT_TRUE(campaign().rush);
    EXPECT_EQ(campaign().rush->nodes, (std::vector<std::string>{"chefe-1", "chefe-2a"})) << "in the mine's order";
    EXPECT_EQ(campaign().rush->humans, 1) << "no people plays as one";
    EXPECT_EQ(campaign().rush->bots, 3) << "bots fill the other seats only";
    EXPECT_EQ(campaign().rush->lives, 3);
    EXPECT_FALSE(campaign().rush_summary);
    EXPECT_EQ(campaign().level_node, "chefe-1");
    // Across these tests rush_fight reads 2 while a fight is on, 1 after a win and 0 after a loss.
    EXPECT_EQ(campaign().rush_fight, 2);
    EXPECT_EQ(requested(), AppState::InGame);
    ASSERT_TRUE(app.world().has_resource<client::session::Match>());
    EXPECT_EQ(game().bot_count, 3);
    app.update();
    EXPECT_EQ(sounds(), std::vector<std::uint8_t>{18});
    EXPECT_FALSE(campaign().saves.attempts[2]) << "a rush fight records no attempt";
}

TEST_F(BossRush, LossesAddTheirStepsAndContinuesAndTheRecordIsKeptPerRouteAndParty) {
    campaign().saves.slots[0] = ended_run(core::Difficulty::Normal, {"chefe-1", "chefe-2a", "chefe-3a"});
    campaign().selected = 0;
    cc::start_boss_rush(app.world(), 0);
    end_fight(false, 100);
    EXPECT_EQ(campaign().rush_fight, 0);
    // What a retry does depends on the last fight. After a loss it costs a continue and repeats
    // the boss; after a win it starts the next one and costs nothing.
    cc::retry_campaign_level(app.world());
    end_fight(false, 200);
    cc::retry_campaign_level(app.world());
    EXPECT_EQ(campaign().rush->continues, 2u);
    EXPECT_EQ(campaign().rush->index, 0u) << "the same boss again";
    EXPECT_EQ(campaign().level_node, "chefe-1");
    end_fight(true, 1000);
    EXPECT_EQ(campaign().rush_fight, 1);
    // The win itself moves the index on, before any retry, so the retry below only has to start
    // the boss it points at.
    EXPECT_EQ(campaign().rush->index, 1u);
    cc::retry_campaign_level(app.world());
    EXPECT_EQ(campaign().level_node, "chefe-2a") << "after a win the retry is the next boss";
    end_fight(true, 2000);
    // Two of the three bosses are beaten; the summary appears only with the last one.
    EXPECT_FALSE(campaign().rush_summary);
    cc::play_rush_boss(app.world());
    end_fight(true, 3000);

    ASSERT_TRUE(campaign().rush_summary);
    const cc::RushSummary& s = *campaign().rush_summary;
    EXPECT_FALSE(s.had_best);
    EXPECT_TRUE(s.new_record);
    // 100 + 200 for the two losses plus 1000 + 2000 + 3000 for the wins. The list per boss below
    // holds only the winning fights, so it adds up to 6000.
    EXPECT_EQ(s.total_steps, 6300u) << "the lost fights count";
    EXPECT_EQ(s.continues, 2u);
    EXPECT_EQ(s.per_boss, (std::vector<std::pair<std::string, std::uint32_t>>{
                              {"chefe-1", 1000}, {"chefe-2a", 2000}, {"chefe-3a", 3000}}));
    const auto saved = cc::parse_saves(read(file("kestrova", "campaign.json")));
    ASSERT_TRUE(saved) << saved.error();
    // The key is made of the number of bosses and of people: three bosses and one person give
    // "3c1p". Routes of another length or parties of another size therefore never share a record.
    ASSERT_TRUE(saved->rush[0].contains("3c1p"));
    EXPECT_EQ(saved->rush[0].at("3c1p"), (core::Record{6300, 2}));
    EXPECT_EQ(campaign().saves.attempts[0], std::nullopt);
}

// The calls build on one map, so their order matters: 500 is stored, 500 and 501 are turned down,
// and 499 replaces it. The return value tells whether the map changed.
TEST(BossRushRecord, OnlyStrictlyFewerStepsMakeANewRecord) {
    std::map<std::string, core::Record> records;
    EXPECT_TRUE(cc::rush_record_update(records, "3c1p", 500, 4));
    EXPECT_FALSE(cc::rush_record_update(records, "3c1p", 500, 0)) << "a tie keeps the older record";
    EXPECT_FALSE(cc::rush_record_update(records, "3c1p", 501, 0));
    EXPECT_TRUE(cc::rush_record_update(records, "3c2p", 900, 0)) << "another party keeps its own record";
    EXPECT_TRUE(cc::rush_record_update(records, "3c1p", 499, 9)) << "continues are not compared";
    EXPECT_EQ(records, (std::map<std::string, core::Record>{{"3c1p", {499, 9}}, {"3c2p", {900, 0}}}));
}

TEST(BossRushRecord, AFinishedRushComparesWithTheSlotsEarlierBest) {
    // Runs the last fight of a one-boss rush on a bare Campaign, without an App. An earlier value
    // of 0 means the slot holds no record yet.
    const auto finish = [](std::uint64_t earlier, std::uint32_t steps) {
        cc::Campaign c;
        c.selected = 1;
        if (earlier) c.saves.rush[1]["1c1p"] = core::Record{earlier, 1};
        core::BossRush rush;
        rush.nodes = {"chefe-1"};
        // Steps from earlier fights of the same rush: 40 + 960 makes the total of 1000 used below.
        rush.ticks = 40;
        c.rush = rush;
        kestrova::testing::ScopedSwitches env;
        // This test has no scratch folder, so saving is switched off; finishing a rush would
        // otherwise write campaign.json to the usual place.
        env.set("KELMIT_CAMPAIGN_NO_SAVE", "1");
        cc::rush_result(c, fight(true, steps));
        return std::pair{*c.rush_summary, c.saves.rush[1].at("1c1p")};
    };
    auto [first, kept] = finish(0, 960);
    EXPECT_EQ(first.total_steps, 1000u);
    EXPECT_TRUE(first.new_record);
    EXPECT_FALSE(first.had_best);
    std::tie(first, kept) = finish(1000, 960);
    EXPECT_FALSE(first.new_record) << "exactly the record's steps";
    EXPECT_TRUE(first.had_best);
    EXPECT_EQ(first.best_steps, 1000u);
    // The continues tell the two records apart: the earlier one has 1 and the new one 0. A tie
    // therefore shows the old record still in place, and beating 1500 shows it replaced.
    EXPECT_EQ(kept, (core::Record{1000, 1}));
    std::tie(first, kept) = finish(1500, 960);
    EXPECT_TRUE(first.new_record);
    EXPECT_EQ(kept, (core::Record{1000, 0}));
}

TEST_F(BossRush, TheResultsOptionsLeadOnOrSpendAContinue) {
    campaign().saves.slots[0] = ended_run(core::Difficulty::Hard, {"chefe-1", "chefe-2a"});
    campaign().people = 3;
    cc::start_boss_rush(app.world(), 0);
    EXPECT_EQ(campaign().rush->lives, 6) << "2 x 2 + 2 on Hard for three people";
    end_fight(false, 300);
    // Emptied by hand so that the refill shows: the ignored option must leave 0, and the continue
    // must bring back the 6 the rush started with.
    campaign().rush->lives = 0;
    client::results::post_match_action(app.world(), 2);
    app.update();
    EXPECT_EQ(campaign().rush->continues, 0u) << "an option past the list does nothing";
    EXPECT_EQ(campaign().rush->lives, 0);
    client::results::post_match_action(app.world(), 0);
    EXPECT_EQ(campaign().rush->continues, 1u);
    EXPECT_EQ(campaign().rush->lives, 6);
    EXPECT_EQ(campaign().rush_fight, 2) << "the same boss again";

    end_fight(true, 300);
    // Option 0 follows the result of the fight: it spends a continue after a loss and leads on
    // after a win. Option 1 leaves the rush, and the campaign screen shows after the next update.
    client::results::post_match_action(app.world(), 0);
    EXPECT_EQ(campaign().level_node, "chefe-2a") << "the next boss";
    end_fight(false, 300);
    client::results::post_match_action(app.world(), 1);
    app.update();
    EXPECT_EQ(app.world().resource<engine::State<AppState>>().get(), AppState::Campaign) << "leaving the rush";
}

}  // namespace
