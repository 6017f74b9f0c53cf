/*
 * Checks how settings are looked up in the environment and how a typed server address is turned
 * into URLs. The lookup tests change real variables through a scoped helper. The address tests run
 * tables of inputs through plain functions, first to build the dial and API addresses and then to
 * decide whether a secret may go to a URL.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/env.hpp"
#include "client/settings_test_support.hpp"
#include "support/scoped_env.hpp"

namespace {

using namespace kestrova::client::env;

TEST(SettingsEnv, LookupPrefersTheCurrentName) {
    kestrova::testing::ScopedEnv env;  // the environment itself is read here: no thread runs
    env.set("KESTROVA_SERVER", "new");
    env.set("KELMIT_SERVER", "old");
    EXPECT_EQ(env_lookup("KELMIT_SERVER"), "new");

    env.set("KESTROVA_SERVER", "\xff\xfe");  // not UTF-8: the legacy name decides
    EXPECT_EQ(env_lookup("KELMIT_SERVER"), "old");
    // The undecodable current value is still set, so with the legacy name gone the result is no
    // value, not the raw bytes.
    env.unset("KELMIT_SERVER");
    EXPECT_EQ(env_lookup("KELMIT_SERVER"), std::nullopt);

    env.set("KESTROVA_SERVER", "  kept as is  ");
    EXPECT_EQ(env_lookup("KELMIT_SERVER"), "  kept as is  ");
    env.set("KESTROVA_SETTINGS_RESET", "");
    EXPECT_EQ(env_lookup("KELMIT_SETTINGS_RESET"), "");  // empty is present

    // A name without the legacy prefix is read under that name only.
    env.set("KESTROVA_DEBUG_UI", "1");
    env.unset("DEBUG_UI");
    EXPECT_EQ(env_lookup("KESTROVA_DEBUG_UI"), "1");
    // AUTOSHOT_TICK carries no legacy prefix, so setting the prefixed form to "5" must not answer
    // for it: a prefix is swapped, never added.
    env.unset("KELMIT_AUTOSHOT_TICK");
    env.set("KESTROVA_AUTOSHOT_TICK", "5");
    EXPECT_EQ(env_lookup("AUTOSHOT_TICK"), std::nullopt);
}

TEST(SettingsEnv, SwitchTableNamesEachSwitchOnce) {
    std::set<std::string_view> names;
    for (const auto& s : switch_table()) {
        EXPECT_TRUE(s.name.starts_with(s.read == SwitchRead::Current ? "KESTROVA_" : "KELMIT_")) << s.name;
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate entry fails.
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
    }
    EXPECT_TRUE(names.count("KELMIT_SERVER"));
    EXPECT_TRUE(names.count("KELMIT_AUTOSHOT_WHEN"));
}

TEST(SettingsEnv, ServerAddresses) {
    struct Case {
        std::string_view typed, dial, api;
    };
    // A path, even a lone "/", stops "/ws" from being added. The API address keeps host and port,
    // drops path and query, and is https only for wss or https in any letter case. The em space
    // literal is split because \x83 followed by "e" would be read as one longer hex escape.
    const Case cases[] = {
        {"example.test", "ws://example.test/ws", "http://example.test"},
        {"wss://example.test", "wss://example.test/ws", "https://example.test"},
        {"wss://example.test/", "wss://example.test/", "https://example.test"},
        {"WSS://example.test:9000/game", "WSS://example.test:9000/game", "https://example.test:9000"},
        {"https://example.test/x?y=1", "https://example.test/x?y=1", "https://example.test"},
        {"  example.test:8787\t\n", "ws://example.test:8787/ws", "http://example.test:8787"},
        {"\xE2\x80\x83" "example.test" "\xC2\xA0", "ws://example.test/ws", "http://example.test"},  // em space, nbsp
        {"ftp://example.test", "ftp://example.test/ws", "http://example.test"},
        {"HTTPS://Example.Test", "HTTPS://Example.Test/ws", "https://Example.Test"},
        {"ws://example.test?q=1", "ws://example.test?q=1/ws", "http://example.test"},
        {"://example.test", "://example.test/ws", "http://example.test"},
        {"", "ws:///ws", "http://"},
        {"   ", "ws:///ws", "http://"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_server_url(c.typed), c.dial) << c.typed;
        EXPECT_EQ(api_base_url(c.typed), c.api) << c.typed;
    }
}

TEST(SettingsEnv, WhereSecretsMayTravel) {
    struct Case {
        std::string_view url;
        bool allowed;
    };
    const Case cases[] = {
        {"wss://example.test/ws", true},     {"https://example.test", true},
        {"WSS://example.test/ws", true},     {"ws://example.test/ws", false},
        {"http://example.test", false},      {"ws://localhost:7878/ws", true},
        {"http://LOCALHOST", true},          {"ws://127.0.0.1:9000/ws", true},
        {"http://127.255.3.4", true},        {"ws://[::1]:7878/ws", true},
        {"http://[0:0:0:0:0:0:0:1]/x", true}, {"ws://0.0.0.0/ws", false},
        {"ws://127.0.0.1.example.test/ws", false}, {"ws://localhost.example.test/ws", false},
        {"ws://127.0.0.256/ws", false},      {"ws://128.0.0.1/ws", false},
        {"ws://[::2]/ws", false},            {"ws://localhost:x/ws", false},
        {"example.test", false},             {"ftp://localhost/ws", true},
    };
    for (const auto& c : cases) EXPECT_EQ(secret_may_travel_to(c.url), c.allowed) << c.url;
}

}  // namespace
