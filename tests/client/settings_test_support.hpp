#pragma once
// Scratch data folders and the program's switches for the settings tests,
// removed and restored when the test ends, however it ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "client/settings/store.hpp"
#include "support/scoped_switches.hpp"
#include "support/scratch_dir.hpp"

namespace kestrova::testing {

// APPDATA points at a fresh folder; the switches that change loading are
// cleared; protected storage is the 0600 file, never the desktop keyring.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/', which would make the
        // folder a child of one that TearDown leaves behind.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        report_left_behind("kestrova-settings-");
        root_ = std::filesystem::temp_directory_path() / ("kestrova-settings-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        env_.set("APPDATA", root_.string());
        for (const char* s : {"SETTINGS_RESET", "SERVER", "NAME", "ACCOUNT_TOKEN"}) {
            env_.unset(std::string("KESTROVA_") + s);
            env_.unset(std::string("KELMIT_") + s);
        }
        kestrova::client::settings::set_secret_service_enabled(false);
    }
    // Undone in the destructor, not in TearDown: it runs after every derived
    // fixture's TearDown (which need not call this one's) and after their
    // members, such as a program still writing into the folder, are gone.
    ~DataFolderTest() override {
        kestrova::client::settings::set_secret_service_enabled(true);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path file(const std::string& folder, const std::string& name = "settings.json") const {
        return root_ / folder / name;
    }
    void write(const std::filesystem::path& path, const std::string& text) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path root_;
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace kestrova::testing
