#include "engine/os/secrets.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "base/log.hpp"
#include "engine/os/files.hpp"
#include "support/scratch_dir.hpp"

namespace os = kestrova::engine::os;
namespace fs = std::filesystem;
using kestrova::testing::ScratchDir;

namespace {

// Whether any file under the folder holds the text.
std::vector<fs::path> files_containing(const fs::path& folder, const std::string& text) {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        auto content = os::read_file(e.path());
        if (content && content->find(text) != std::string::npos) out.push_back(e.path());
    }
    return out;
}

}  // namespace

TEST(Secrets, PrivateFileRoundTripsWithoutTheValueLeaking) {
    ScratchDir dir;
    const fs::path folder = dir.path() / "kestrova";
    ASSERT_TRUE(os::write_file_atomic(folder / "settings.json", R"({"account_token": null})"));
    const os::SecretStore store{folder, /*use_secret_service=*/false};
    const std::string token = "tok-3f9a.Zq_81";

    const auto level = kestrova::log::level();
    kestrova::log::set_level(kestrova::log::Level::Trace);
    kestrova::log::begin_capture();
    EXPECT_EQ(os::load_secret(store, "token").value(), std::nullopt);
    ASSERT_TRUE(os::store_secret(store, "token", token));
    EXPECT_EQ(os::load_secret(store, "token").value(), std::optional<std::string>(token));
    ASSERT_TRUE(os::store_secret(store, "token", "second"));
    EXPECT_EQ(os::load_secret(store, "token").value(), std::optional<std::string>("second"));
    ASSERT_TRUE(os::store_secret(store, "token", token));
    const std::string logged = kestrova::log::end_capture();
    kestrova::log::set_level(level);
    EXPECT_EQ(logged.find(token), std::string::npos);

    // Only the private entry holds it, and only its owner may read it.
    EXPECT_EQ(files_containing(dir.path(), token), std::vector<fs::path>{folder / "token"});
    struct stat st {};
    ASSERT_EQ(::stat((folder / "token").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(os::erase_secret(store, "token"));
    EXPECT_EQ(os::load_secret(store, "token").value(), std::nullopt);
    EXPECT_TRUE(os::erase_secret(store, "token")) << "erasing nothing is not an error";
    EXPECT_TRUE(files_containing(dir.path(), token).empty());
}

TEST(Secrets, UnreadableEntryIsAnErrorWithoutTheValue) {
    ScratchDir dir;
    const os::SecretStore store{dir.path(), false};
    fs::create_directory(dir.path() / "token");  // something that is not a file holds the name
    auto r = os::load_secret(store, "token");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("token"), std::string::npos);
}

// A trailing line end of the private file is not part of the secret; a
// file that does not read is kept aside, still private, not erased.
TEST(Secrets, PrivateFileLineEndAndKeepingAside) {
    ScratchDir dir;
    const os::SecretStore store{dir.path(), /*use_secret_service=*/false};
    for (const std::string_view ending : {"\n", "\r\n", ""}) {
        ASSERT_TRUE(os::write_file_atomic(dir.path() / "token", "tok-1" + std::string(ending)));
        EXPECT_EQ(os::load_secret(store, "token").value(), std::optional<std::string>("tok-1"));
    }
    ASSERT_TRUE(os::write_file_atomic(dir.path() / "token", "junk", os::WriteOptions{.mode = 0644}));
    ASSERT_TRUE(os::keep_secret_aside(store, "token"));
    EXPECT_FALSE(fs::exists(dir.path() / "token"));
    EXPECT_EQ(os::read_file(dir.path() / "token.bad").value(), "junk");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "token.bad").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(os::load_secret(store, "token").value(), std::nullopt);
    EXPECT_TRUE(os::keep_secret_aside(store, "token")) << "nothing to keep aside is no fault";
}

// Forgetting a secret leaves no copy of it: not the file, not the temporary
// files writes killed midway left of it or of its kept-aside file, not the
// file kept aside. Files that only look alike stay.
TEST(Secrets, ForgettingLeavesNoCopy) {
    ScratchDir dir;
    const os::SecretStore store{dir.path(), /*use_secret_service=*/false};
    ASSERT_TRUE(os::store_secret(store, "token", "tok-1"));
    auto put = [&](const char* name) { ASSERT_TRUE(os::write_file_atomic(dir.path() / name, "tok-0")); };
    for (const char* name : {"token.bad", ".token.tmp.a1B2c3", ".token.bad.tmp.Zz9_-x"}) put(name);
    const std::vector<fs::path> alike = {dir.path() / ".token.tmp.short", dir.path() / ".tokens.tmp.abcdef",
                                         dir.path() / "token.tmp.abcdef"};
    for (const auto& path : alike) put(path.filename().c_str());

    ASSERT_TRUE(os::forget_secret(store, "token"));
    std::vector<fs::path> left;
    for (auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, alike);
    EXPECT_TRUE(os::forget_secret(store, "token")) << "nothing to forget is no fault";
}

TEST(Secrets, EntryNamesArePlainWords) {
    struct Case {
        const char* name;
        bool ok;
    };
    const Case cases[] = {{"token", true}, {"account-token_2.v1", true}, {"", false},
                          {"../token", false}, {".hidden", false}, {"a/b", false}, {"a b", false}};
    for (const auto& c : cases) EXPECT_EQ(os::valid_secret_name(c.name), c.ok) << c.name;
}

// Runs only where a secret service answers and the run opts in (it writes an
// entry into the user's keyring and erases it again).
TEST(Secrets, SecretServiceRoundTrip) {
    const char* opt_in = std::getenv("KESTROVA_TEST_SECRET_SERVICE");
    if (opt_in == nullptr || std::string(opt_in) != "1") GTEST_SKIP() << "set KESTROVA_TEST_SECRET_SERVICE=1";
    if (!os::secret_service_available()) GTEST_SKIP() << "no secret service on the session bus";
    ScratchDir dir;
    const os::SecretStore store{dir.path(), true};
    ASSERT_TRUE(os::store_secret(store, "kestrova-test-entry", "service-held"));
    EXPECT_FALSE(fs::exists(dir.path() / "kestrova-test-entry")) << "no file copy while the service holds it";
    EXPECT_EQ(os::load_secret(store, "kestrova-test-entry").value(), std::optional<std::string>("service-held"));
    ASSERT_TRUE(os::erase_secret(store, "kestrova-test-entry"));
    EXPECT_EQ(os::load_secret(store, "kestrova-test-entry").value(), std::nullopt);
}
