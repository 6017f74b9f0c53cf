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
    // Out of line (settings_test_support.cpp): some hundred test files
    // derive from this fixture, and each would compile its own copy.
    void SetUp() override;
    // Undone in the destructor, not in TearDown: it runs after every derived
    // fixture's TearDown (which need not call this one's) and after their
    // members, such as a program still writing into the folder, are gone.
    ~DataFolderTest() override;

    std::filesystem::path file(const std::string& folder, const std::string& name = "settings.json") const;
    void write(const std::filesystem::path& path, const std::string& text) const;
    static std::string read(const std::filesystem::path& path);

    std::filesystem::path root_;
    kestrova::testing::ScopedSwitches env_;
};

}  // namespace kestrova::testing
