// The sound generator writes the same bytes every time: each clip's noise is
// seeded from its name and its Ogg serial number is fixed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "client/audio/carried_clips.hpp"
#include "support/test_paths.hpp"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SoundGenerator, TwoRunsWriteIdenticalClips) {
    const fs::path scratch = fs::temp_directory_path() / ("kestrova_sound_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    for (const char* run : {"a", "b"}) {
        const std::string cmd =
            std::string("\"") + kestrova::testing::programs_dir() + "/kestrova_sound\" \"" + (scratch / run).string() +
            "\" --only Dynamite \"Menu: move\" \"Explosion 3\" Cough \"Ending: chord\" \"Dwarf: dies\" \"Music: victory\" >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(scratch / "a" / "ogg")) {
        const fs::path other = scratch / "b" / "ogg" / e.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        const std::string a = read(e.path());
        EXPECT_FALSE(a.empty()) << e.path();
        EXPECT_EQ(a, read(other)) << e.path().filename();
        ++files;
    }
    EXPECT_EQ(files, 7u);
    // And what the program carries is what the generator writes.
    const auto carried = kestrova::client::audio::carried_clip(kestrova::client::audio::ClipKind::Effect, 0);
    EXPECT_EQ(read(scratch / "a" / "ogg" / "000_sfx_000_dynamite.ogg"),
              std::string(carried.begin(), carried.end()));
    fs::remove_all(scratch);
}

}  // namespace
