// The tapes kept under tests/core/campaign/tapes, each named after its
// stage: won fights of the bosses (the final one also on the route of the
// b-branches, "mae-kelmita.bbbb") and one won run of every carried graph
// level, recorded by the campaign's bot on a person's slot (with a short
// script where it needed one). Replayed headless on the carried content,
// each still wins, on content the tape was recorded on, within the step
// cap. A tape that stops winning after a change to the rules or the enemies
// is recorded again (the folder's README says how).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/campaign/run/campaign_graph.hpp"
#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "core/campaign/stages/campaign_data.hpp"
#include "support/test_paths.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

fs::path tapes_dir() { return fs::path(kestrova::testing::tests_dir()) / "core/campaign/tapes"; }

std::vector<fs::path> tape_files() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(tapes_dir()))
        if (entry.path().extension() == ".txt") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CarriedTapes, EveryTapeWins) {
    const std::vector<fs::path> files = tape_files();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto tape = parse_challenge(text.str());
        ASSERT_TRUE(tape) << tape.error();
        const std::string route = route_letters(tape->last_branch);
        EXPECT_EQ(tape->stage + (route.empty() ? "" : "." + route), file.stem().string())
            << "a tape is named after its stage, and the route it was fought on when it names one";
        std::uint64_t counter = 0;
        bool cancelled = false;
        ReplayProgress progress{counter, [] { return false; }, cancelled};
        const std::uint64_t word = replay_tape(*tape, kReplayCap, progress);
        EXPECT_EQ(replay_outcome(word), 0) << "won";
        EXPECT_EQ(word & kReplayChanged, 0u) << "the stage changed since the tape was recorded";
        EXPECT_EQ(word & (kReplayCapped | kReplayCancelled | kReplayNoMatch), 0u);
    }
}

// Every level of the graph that is carried has its tape.
TEST(CarriedTapes, EveryGraphLevelHasATape) {
    const auto data = build_campaign_data(carried_documents(), "embutido");
    const auto graph = campaign_graph(*data);
    ASSERT_TRUE(graph) << graph.error();
    for (const Node& node : (*graph)->no) {
        if (!node.fase || !node_has_stage(*data, node)) continue;
        EXPECT_TRUE(fs::exists(tapes_dir() / (*node.fase + ".txt"))) << node.id;
    }
}

// Every test level outside the graph has its tape too.
TEST(CarriedTapes, EveryTestLevelHasATape) {
    const auto data = build_campaign_data(carried_documents(), "embutido");
    std::size_t levels = 0;
    for (const StageEntry& entry : data->stages) {
        if (!entry.name.starts_with("fases/teste/")) continue;
        ++levels;
        EXPECT_TRUE(fs::exists(tapes_dir() / (entry.id + ".txt"))) << entry.name;
    }
    EXPECT_GT(levels, 0u);
}

}  // namespace
}  // namespace kestrova::core
