// The won fights kept as tapes under tests/core/campaign/tapes, each named
// after its stage: replayed headless on the carried content, each still
// wins, on content the tape was recorded on, within the step cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/campaign/run/challenge_text.hpp"
#include "core/campaign/run/tape_replay.hpp"
#include "support/test_paths.hpp"

namespace kestrova::core {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> tape_files() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(kestrova::testing::tests_dir()) / "core/campaign/tapes"))
        if (entry.path().extension() == ".txt") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(CarriedTapes, EveryKeptFightIsStillWon) {
    const std::vector<fs::path> files = tape_files();
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto tape = parse_challenge(text.str());
        ASSERT_TRUE(tape) << tape.error();
        EXPECT_EQ(tape->stage, file.stem().string()) << "a tape is named after its stage";
        std::uint64_t counter = 0;
        bool cancelled = false;
        ReplayProgress progress{counter, [] { return false; }, cancelled};
        const std::uint64_t word = replay_tape(*tape, kReplayCap, progress);
        EXPECT_EQ(replay_outcome(word), 0) << "won";
        EXPECT_EQ(word & (kReplayChanged | kReplayCapped | kReplayCancelled | kReplayNoMatch), 0u);
    }
}

}  // namespace
}  // namespace kestrova::core
