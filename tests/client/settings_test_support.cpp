/*
 * Gives each settings test its own data folder and cleared switches, and takes the folder away in
 * the destructor.
 */
#include "settings_test_support.hpp"

#include <unistd.h>

namespace kestrova::testing {

void DataFolderTest::SetUp() {
    // A parameterised test's name holds a '/', which would make the
    // folder a child of one that TearDown leaves behind.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    report_left_behind("kestrova-settings-");
    // The process id and the test's name keep tests running side by side out of each other's
    // folders.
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

DataFolderTest::~DataFolderTest() {
    kestrova::client::settings::set_secret_service_enabled(true);
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the whole test process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path DataFolderTest::file(const std::string& folder, const std::string& name) const {
    return root_ / folder / name;
}

void DataFolderTest::write(const std::filesystem::path& path, const std::string& text) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a test that cares about the difference
// has to check that the file exists.
std::string DataFolderTest::read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kestrova::testing
