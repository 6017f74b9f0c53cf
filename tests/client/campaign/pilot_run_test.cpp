// An unattended run of the whole program, headless, on the small test mine:
// with the pilot switch a bot plays the party, wins the hunt "1-2", and the
// results' mine map leads back to the campaign with the level cleared on disk.
#include <gtest/gtest.h>

#include "client/campaign/campaign.hpp"
#include "client/campaign/level_start.hpp"
#include "client/campaign/saves.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/state.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window_plugin.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace engine = kestrova::engine;
using client::AppState;

// Holds no state of its own: campaign, match and screen are looked up in the running program's
// world on each call, so a test sees them as the last update left them.
class PilotRun : public kestrova::testing::HeadlessProgramTest {
  protected:
    // Set in the constructor, which GoogleTest runs before SetUp, so the flag is in place when the
    // base class starts the program.
    PilotRun() { no_pictures = true; }
    // The campaign data is shared by the whole process. It is swapped for the test mine once per
    // suite, and the reload afterwards keeps the mine from leaking into suites that run later.
    static void SetUpTestSuite() { (void)core::testing::load_campaign_from(core::testing::mine_dir()); }
    static void TearDownTestSuite() { (void)core::reload_campaign_data(); }
    void SetUp() override {
        for (const char* s : {"CAMPAIGN_NO_SAVE", "CAMPAIGN", "RECORD"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        env_.set("KELMIT_CAMPAIGN_PILOT", "1");
        HeadlessProgramTest::SetUp();
        // The hunt runs on a fixed seed, which matters to the frame limit and the target time
        // checked below.
        env_.set("KELMIT_SEED", "3");
    }
    cc::Campaign& campaign() { return world().resource_mut<cc::Campaign>().bypass_change_detection(); }
    core::Game& game() { return world().resource_mut<client::session::Match>().bypass_change_detection().game; }
    AppState state() { return world().resource<engine::State<AppState>>().get(); }
};

TEST_F(PilotRun, TheBotWinsTheHuntAndTheMineMapKeepsIt) {
    campaign().saves.slots[0] = core::new_campaign_run(core::Difficulty::Normal, false, 1);
    campaign().saves.slots[0]->cleared.insert("1-1");
    campaign().selected = 0;
    ASSERT_TRUE(cc::start_campaign_level(world(), "1-2"));
    application.update();
    ASSERT_EQ(state(), AppState::InGame);
    EXPECT_TRUE(game().players[0].bot) << "the pilot plays slot 0";

    // The limit of 1200 updates turns a bot that never finishes into a failed assertion instead of
    // a hang.
    for (int frame = 0; frame < 1200 && !campaign().level_over; ++frame) application.update();
    ASSERT_TRUE(campaign().level_over) << "the level ended";
    const auto* level = core::mode_as<core::LevelState>(game());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->outcome, core::kLevelCleared);

    // The options take input a second after the results open; the first is the mine map.
    for (int i = 0; i < 70; ++i) application.update();
    // The tap needs an update to be read, and the screen change it asks for may need another,
    // hence two updates.
    engine::inject_key_tap(engine::injected_input(world()), engine::KeyCode::Enter);
    application.update();
    application.update();
    EXPECT_EQ(state(), AppState::Campaign);

    // Read back from disk, since the campaign in memory would look right even if nothing had been
    // saved.
    const auto saves = cc::parse_saves(read(file("kestrova", "campaign.json")));
    ASSERT_TRUE(saves) << saves.error();
    ASSERT_TRUE(saves->slots[0]);
    EXPECT_TRUE(saves->slots[0]->cleared.contains("1-2"));
    ASSERT_TRUE(saves->slots[0]->medals.contains("1-2"));
    EXPECT_TRUE(saves->slots[0]->medals.at("1-2").cleared);
    EXPECT_TRUE(saves->slots[0]->medals.at("1-2").target) << "well inside its minute";
    // An attempt left in the file would be settled against the run at the next load, although the
    // level is already won.
    EXPECT_FALSE(saves->attempts[0]) << "no attempt left pending";
}

}  // namespace
