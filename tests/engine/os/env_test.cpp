/*
 * Checks how the os layer reads its settings from environment variables: which bytes count as
 * text, which folder holds the data, and which languages are preferred, largely through tables of
 * cases. The lookups under test read process-wide state, so each test that touches it sets or
 * clears the variables it depends on first. Switches form a second layer that env_var consults
 * ahead of the environment, and one test follows a value through both layers and into a child's
 * environment. The last test calls setenv and unsetenv directly, with a second thread held running
 * by an atomic flag, to see the changes refused.
 */
#include "engine/os/env.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "engine/os/languages.hpp"
#include "engine/os/paths.hpp"
#include "support/scoped_env.hpp"
#include "support/scoped_switches.hpp"

namespace os = kestrova::engine::os;
using kestrova::testing::ScopedEnv;  // the environment itself is read here: no thread runs in these tests

TEST(Env, Utf8Check) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // The rejected forms are well shaped but decode to something forbidden, or break off. C0 AF
    // would be a two-byte spelling of 0x2F, the slash; ED A0 80 gives U+D800, the first surrogate;
    // F4 90 80 80 gives U+110000, one past the last code point.
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {"ação ¡hola! €", true},
        {"\xF0\x9F\x92\xA3", true},           // four-byte form
        {"\xC3", false},                      // cut short
        {"\xC3\x28", false},                  // bad continuation
        {"\xC0\xAF", false},                  // overlong
        {"\xED\xA0\x80", false},              // surrogate
        {"\xF4\x90\x80\x80", false},          // past U+10FFFF
        {"\x80", false},                      // lone continuation
        {"ok\xFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(os::is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(Env, VariableThatIsNotUtf8CountsAsAbsent) {
    ScopedEnv env;  // no thread runs
    // An empty value is still a value, so A must come back as an empty string and not as absent. C
    // is set, but its bytes are not UTF-8, so a caller sees the same result as for D, which is not
    // set at all.
    env.set("KESTROVA_TEST_A", "").set("KESTROVA_TEST_B", "1024x768").set("KESTROVA_TEST_C", "\xFF\xFE");
    env.unset("KESTROVA_TEST_D");
    EXPECT_EQ(os::env_var("KESTROVA_TEST_A"), std::optional<std::string>(""));
    EXPECT_EQ(os::env_var("KESTROVA_TEST_B"), std::optional<std::string>("1024x768"));
    EXPECT_EQ(os::env_var("KESTROVA_TEST_C"), std::nullopt);
    EXPECT_EQ(os::env_var("KESTROVA_TEST_D"), std::nullopt);
}

TEST(Env, DataFolderFollowsAppdataThenXdgThenHome) {
    struct Case {
        std::optional<std::string> appdata, xdg, home;
        std::optional<std::string> folder;
    };
    // The first usable variable wins. An empty APPDATA is passed over like an unset one, and a
    // relative XDG_CONFIG_HOME is ignored in favour of HOME. Only the HOME route adds .config
    // before the program's own folder. With none of the three there is no folder, which callers
    // must handle.
    const Case cases[] = {
        {"/tmp/appdata", "/x", "/home/u", "/tmp/appdata/kestrova"},
        {"", "/x", "/home/u", "/x/kestrova"},
        {std::nullopt, "/x", "/home/u", "/x/kestrova"},
        {std::nullopt, "relative", "/home/u", "/home/u/.config/kestrova"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/kestrova"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ScopedEnv env;  // no thread runs
        // Clears a variable when the case has none, so that a value from the shell running the
        // tests cannot decide the result.
        auto put = [&](const char* name, const std::optional<std::string>& v) {
            if (v) env.set(name, *v);
            else env.unset(name);
        };
        put("APPDATA", c.appdata);
        put("XDG_CONFIG_HOME", c.xdg);
        put("HOME", c.home);
        auto folder = os::data_folder();
        EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder)
            << c.appdata.value_or("-") << " " << c.xdg.value_or("-") << " " << c.home.value_or("-");
    }
}

TEST(Env, PreferredLanguagesInOrderAsTags) {
    struct Case {
        std::optional<std::string> language, lc_all, lc_messages, lang;
        std::vector<std::string> tags;
    };
    // The variables add up instead of the first one hiding the rest. In the first row LANGUAGE is
    // split at its colons into pt-BR, es and en, the C in LC_ALL adds nothing, and LANG still adds
    // en-US. Encoding and modifier are cut, so es_ES.UTF-8@euro becomes es-ES. In the fourth row
    // the empty item is skipped and the repeated en is kept once.
    const Case cases[] = {
        {"pt_BR:es:en", "C", std::nullopt, "en_US.UTF-8", {"pt-BR", "es", "en", "en-US"}},
        {std::nullopt, std::nullopt, "es_ES.UTF-8@euro", "pt_BR.UTF-8", {"es-ES", "pt-BR"}},
        {"", "POSIX", std::nullopt, "C.UTF-8", {}},
        {"en::en", std::nullopt, std::nullopt, "en", {"en"}},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        ScopedEnv env;  // no thread runs
        auto put = [&](const char* name, const std::optional<std::string>& v) {
            if (v) env.set(name, *v);
            else env.unset(name);
        };
        put("LANGUAGE", c.language);
        put("LC_ALL", c.lc_all);
        put("LC_MESSAGES", c.lc_messages);
        put("LANG", c.lang);
        EXPECT_EQ(os::preferred_languages(), c.tags) << c.language.value_or("-") << " " << c.lang.value_or("-");
    }
}

// The program's switches of a test: read before the environment, an unset
// one as unset, at any time; a child's environment carries them; all put
// back afterwards.
TEST(Env, OverridesComeBeforeTheEnvironmentAndGoBack) {
    ScopedEnv env;  // no thread runs
    env.set("KESTROVA_TEST_E", "from the environment").set("KESTROVA_TEST_F", "kept");
    {
        kestrova::testing::ScopedSwitches switches;
        // Covers the three kinds of override: a replaced value, a variable hidden although the
        // environment has it, and a value that is not UTF-8, which gets the same check as one from
        // the environment.
        switches.set("KESTROVA_TEST_E", "overridden").unset("KESTROVA_TEST_F").set("KESTROVA_TEST_G", "\xFF");
        EXPECT_EQ(os::env_var("KESTROVA_TEST_E"), std::optional<std::string>("overridden"));
        EXPECT_EQ(os::env_var("KESTROVA_TEST_F"), std::nullopt);
        EXPECT_EQ(os::env_var("KESTROVA_TEST_G"), std::nullopt) << "not UTF-8";
        EXPECT_STREQ(std::getenv("KESTROVA_TEST_E"), "from the environment") << "the environment itself unchanged";
        {
            kestrova::testing::ScopedSwitches inner;
            inner.set("KESTROVA_TEST_E", "inner");
            EXPECT_EQ(os::env_var("KESTROVA_TEST_E"), std::optional<std::string>("inner"));
        }
        // Ending the inner scope restores the outer override, not the environment's value.
        EXPECT_EQ(os::env_var("KESTROVA_TEST_E"), std::optional<std::string>("overridden"));
        const std::vector<std::string> child = kestrova::testing::child_environment();
        const auto has = [&](const std::string& entry) { return std::find(child.begin(), child.end(), entry) != child.end(); };
        EXPECT_TRUE(has("KESTROVA_TEST_E=overridden"));
        EXPECT_FALSE(has("KESTROVA_TEST_E=from the environment"));
        // Matched by prefix, since an entry for the hidden variable must be missing whatever its
        // value.
        EXPECT_FALSE(std::any_of(child.begin(), child.end(), [](const std::string& e) { return e.starts_with("KESTROVA_TEST_F="); }));
    }
    EXPECT_EQ(os::env_var("KESTROVA_TEST_E"), std::optional<std::string>("from the environment"));
    EXPECT_EQ(os::env_var("KESTROVA_TEST_F"), std::optional<std::string>("kept"));
    EXPECT_EQ(os::env_var("KESTROVA_TEST_G"), std::nullopt);
    EXPECT_TRUE(os::env_overrides().empty());
}

namespace {

// Keeps the second thread alive until the refused changes have been checked. It must be set before
// the join, which would otherwise wait forever.
std::atomic<bool> other_thread_may_end{false};

}  // namespace

// A test that changes the environment while another thread runs fails under
// its own name, and the change is not made; alone again, it may.
TEST(EnvGuard, AChangeWhileAnotherThreadRunsFailsTheTest) {
    ::unsetenv("KESTROVA_TEST_GUARD");  // no thread runs yet
    std::thread other([] {
        while (!other_thread_may_end) std::this_thread::yield();
    });
    // While the other thread runs, the check refuses both changes.
    EXPECT_NONFATAL_FAILURE(::setenv("KESTROVA_TEST_GUARD", "1", 1),  // refused: the check's own test
                            "EnvGuard.AChangeWhileAnotherThreadRunsFailsTheTest changes the environment (setenv "
                            "KESTROVA_TEST_GUARD) while 1 other threads run (");
    EXPECT_NONFATAL_FAILURE(::unsetenv("HOME"), "(unsetenv HOME)");  // refused: the check's own test
    EXPECT_EQ(std::getenv("KESTROVA_TEST_GUARD"), nullptr);
    // Needs HOME to be set when the test program starts, since it shows that the refused unsetenv
    // left it in place.
    EXPECT_NE(std::getenv("HOME"), nullptr);
    other_thread_may_end = true;
    other.join();
    // Only after the join is this the one thread again, so the same call that was refused above
    // now succeeds.
    EXPECT_EQ(::setenv("KESTROVA_TEST_GUARD", "1", 1), 0);  // alone again
    EXPECT_STREQ(std::getenv("KESTROVA_TEST_GUARD"), "1");
    ::unsetenv("KESTROVA_TEST_GUARD");  // alone again
}
