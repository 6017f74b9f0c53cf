#include "engine/os/env.hpp"

#include <gtest/gtest.h>

#include "engine/os/languages.hpp"
#include "engine/os/paths.hpp"
#include "support/scoped_env.hpp"

namespace os = kestrova::engine::os;
using kestrova::testing::ScopedEnv;

TEST(Env, Utf8Check) {
    struct Case {
        std::string bytes;
        bool valid;
    };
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
    ScopedEnv env;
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
    const Case cases[] = {
        {"/tmp/appdata", "/x", "/home/u", "/tmp/appdata/kestrova"},
        {"", "/x", "/home/u", "/x/kestrova"},
        {std::nullopt, "/x", "/home/u", "/x/kestrova"},
        {std::nullopt, "relative", "/home/u", "/home/u/.config/kestrova"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/kestrova"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ScopedEnv env;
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
    const Case cases[] = {
        {"pt_BR:es:en", "C", std::nullopt, "en_US.UTF-8", {"pt-BR", "es", "en", "en-US"}},
        {std::nullopt, std::nullopt, "es_ES.UTF-8@euro", "pt_BR.UTF-8", {"es-ES", "pt-BR"}},
        {"", "POSIX", std::nullopt, "C.UTF-8", {}},
        {"en::en", std::nullopt, std::nullopt, "en", {"en"}},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        ScopedEnv env;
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
