#pragma once
// Golden files of the menu tests and a set-up of the pages' inputs.
// KESTROVA_UPDATE_GOLDEN=1 rewrites a golden file from what the code gives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "client/menu/entries.hpp"
#include "client/settings/settings.hpp"
#include "support/test_paths.hpp"

namespace kestrova::client::menu {
inline void PrintTo(const MenuEntry& e, std::ostream* os) { *os << entry_text(e); }
}  // namespace kestrova::client::menu

namespace menu_test {

inline void expect_golden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(kestrova::testing::tests_dir()) + "/client/fixtures/menu/" + name;
    if (const char* update = std::getenv("KESTROVA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path << " (KESTROVA_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "differs from " << path;
}

}  // namespace menu_test
