// The whole program, headless, on the small test mine: a level started from
// the environment with the record switch is played (the test-run switch
// walks slot 0 right), and the tape it leaves replays to the same outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "client/campaign/campaign.hpp"
#include "client/campaign/tapes.hpp"
#include "client/headless_program.hpp"
#include "client/records/app_state.hpp"
#include "client/records/match.hpp"
#include "core/campaign/mine_fixture.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/game/level_state.hpp"
#include "engine/app/state.hpp"

namespace {

namespace client = kestrova::client;
namespace cc = kestrova::client::campaign;
namespace core = kestrova::core;
namespace fs = std::filesystem;

// Swaps the process's campaign for the test mine once per suite. The tear-down reloads the usual
// data, so later suites in the same process don't run on the mine.
class RecordedProgram : public kestrova::testing::HeadlessProgramTest {
  protected:
    RecordedProgram() { no_pictures = true; }
    static void SetUpTestSuite() { (void)core::testing::load_campaign_from(core::testing::mine_dir()); }
    static void TearDownTestSuite() { (void)core::reload_campaign_data(); }
    void SetUp() override {
        // Both prefixes are cleared, so a switch inherited from the shell can't steer the run or
        // its saving.
        for (const char* s : {"CAMPAIGN_NO_SAVE", "CAMPAIGN_PILOT", "RECORD", "TESTRUN_RIGHT", "AUTOSHOT"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        env_.set("KELMIT_CAMPAIGN", "saida");
        env_.set("KELMIT_TESTRUN_RIGHT", "1");
        // Emptied before the run as well as after it: a tape left by a crashed run with the same
        // process id would break the count of one below.
        fs::remove_all(folder_);
        env_.set("KELMIT_RECORD", folder_.string());
        // The base set-up comes last, so whatever it reads from the environment already sees the
        // switches set above.
        HeadlessProgramTest::SetUp();
    }
    void TearDown() override {
        fs::remove_all(folder_);
        HeadlessProgramTest::TearDown();
    }
    const fs::path folder_ = fs::temp_directory_path() / ("kestrova-tapes-" + std::to_string(::getpid()));
};

TEST_F(RecordedProgram, ThePlayedLevelsTapeReplaysToItsOutcome) {
    const client::session::Match* match = nullptr;
    // The bound turns a level that never ends into a failed assertion instead of a hang.
    for (int frame = 0; frame < 4000; ++frame) {
        application.update();
        if (frame == 0) {
            EXPECT_TRUE(world().has_resource<cc::Recorder>()) << "the level is recorded";
        }
        // Fetched again after each update, because a frame may add, replace or remove the resource
        // and an old pointer would dangle.
        match = world().get_resource<client::session::Match>();
        if (match && match->game.phase.kind == core::PhaseKind::MatchOver) break;
    }
    ASSERT_TRUE(match && match->game.phase.kind == core::PhaseKind::MatchOver) << "the level ended";
    const auto* level = core::mode_as<core::LevelState>(match->game);
    ASSERT_TRUE(level);
    const std::uint32_t steps = match->game.total_steps;

    std::vector<fs::path> tapes;
    for (const auto& e : fs::directory_iterator(folder_)) tapes.push_back(e.path());
    ASSERT_EQ(tapes.size(), 1u);
    EXPECT_TRUE(tapes[0].filename().string().starts_with("saida-"));
    const auto tape = core::parse_challenge(read(tapes[0]));
    ASSERT_TRUE(tape) << tape.error();
    std::uint64_t counter = 0;
    bool cancelled = false;
    core::ReplayProgress progress{counter, {}, cancelled};
    const std::uint64_t word = core::replay_tape(*tape, core::kReplayCap, progress);
    // Either outcome passes, as long as the replay agrees: 0 for a cleared level, 1 for anything
    // else.
    EXPECT_EQ(core::replay_outcome(word), level->outcome == core::kLevelCleared ? 0 : 1);
    // The step count catches a replay that drifts yet happens to end the same way.
    EXPECT_EQ(core::replay_steps(word), steps);
}

}  // namespace
