/*
 * Follows settings through a whole run: finding and repairing the file, applying environment
 * overrides, saving changes and keeping the account token out of that file. Many tests plant files
 * in a scratch data folder, call plugin on an App to load them, change the Settings resource and
 * call update to trigger a save. Others call load_settings and save_settings directly. Results are
 * checked on disk as well as in memory, because loading can itself move files aside, store a token
 * or rewrite the settings file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

#include "base/log.hpp"
#include "client/data_files.hpp"
#include "client/settings/store.hpp"
#include "engine/app/app.hpp"
#include "protocol/validation.hpp"
#include "client/settings_test_support.hpp"
#include "support/full_disk.hpp"

namespace {

using namespace kestrova::client::settings;
using kestrova::client::data_files::data_path;
using kestrova::client::data_files::data_path_for_read;
namespace log = kestrova::log;
using kestrova::engine::App;

class SettingsLifecycle : public kestrova::testing::DataFolderTest {
protected:
    // This is a full load with its effects on disk, not a plain read: it can move a token out of
    // the file or remove leftover temporary files. Calling it twice may therefore meet different
    // files.
    Settings loaded() { return load_settings().settings; }
    // Reads the file in the current folder, whichever folder the settings were loaded from.
    std::string current_file() const { return read(file("kestrova")); }
};

TEST_F(SettingsLifecycle, ReadsTheFirstFolderThatHasAFile) {
    EXPECT_EQ(loaded(), default_settings());  // nothing anywhere

    // Files are added from the last folder searched to the first, so each new one must hide those
    // before it. The values 1, 2 and 0 all differ from the default of 3 bots, so no step can pass
    // by falling back to defaults.
    write(file("vesko"), R"({"bots": 1})");
    EXPECT_EQ(loaded().bots, 1);
    write(file("kelmit"), R"({"bots": 2})");
    EXPECT_EQ(loaded().bots, 2);
    write(file("kestrova"), R"({"bots": 0})");
    EXPECT_EQ(loaded().bots, 0);

    // Other files: the current folder, then "kelmit" only.
    write(file("vesko", "campaign.json"), "v");
    // The oldest folder is searched for settings only, so the copy just written there is not
    // found.
    EXPECT_FALSE(data_path_for_read("campaign.json"));
    write(file("kelmit", "campaign.json"), "k");
    auto found = data_path_for_read("campaign.json");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, "k");
    EXPECT_EQ(found->path, file("kelmit", "campaign.json"));
    write(file("kestrova", "campaign.json"), "c");
    EXPECT_EQ(data_path_for_read("campaign.json")->content, "c");
    // data_path gives the place in the current folder even though no editor.json exists; it does
    // not search as data_path_for_read does.
    EXPECT_EQ(data_path("editor.json"), file("kestrova", "editor.json"));
}

TEST_F(SettingsLifecycle, ALegacyFileIsSavedToTheCurrentFolder) {
    write(file("vesko"), R"({"music_volume": 2})");
    App app;
    plugin(app);
    // The first update runs with freshly loaded settings and must not take their arrival for a
    // change, or merely starting the program would write a file.
    app.update();
    EXPECT_FALSE(std::filesystem::exists(file("kestrova")));  // nothing written before a change
    app.world().resource_mut<Settings>()->sfx_volume = 1;
    app.update();
    // The new file holds the complete record: music_volume from the legacy file as well as the
    // field just changed. Otherwise the old value would be lost, since the current folder now
    // comes first.
    const Settings saved = *settings_from_json(current_file());
    EXPECT_EQ(saved.music_volume, 2);
    EXPECT_EQ(saved.sfx_volume, 1);
    // The legacy file must stay byte for byte as it was.
    EXPECT_EQ(read(file("vesko")), R"({"music_volume": 2})");
}

TEST_F(SettingsLifecycle, ACorruptLegacyFileIsLeftAlone) {
    write(file("kelmit"), "{");
    // A broken file in a legacy folder gives defaults, but unlike one in the current folder it is
    // not copied to settings.json.bad.
    EXPECT_EQ(loaded(), default_settings());
    EXPECT_EQ(read(file("kelmit")), "{");
    EXPECT_FALSE(std::filesystem::exists(file("kelmit", "settings.json.bad")));
}

TEST_F(SettingsLifecycle, ACorruptFileIsKeptAsideAndDefaultsUsed) {
    write(file("kestrova"), R"({"shake": 1, "shake": 2})");
    write(file("kelmit"), R"({"bots": 2})");
    // Loading happens inside plugin, so capture has to start before it for the warning to be seen.
    log::begin_capture();
    App app;
    plugin(app);
    const std::string lines = log::end_capture();
    EXPECT_NE(lines.find("configurações inválidas em " + file("kestrova").string() +
                         ": duplicate field `shake` at line 1 column 14; usando padrões"),
              std::string::npos)
        << lines;
    EXPECT_EQ(app.world().resource<Settings>(), default_settings());  // the legacy file is not tried
    EXPECT_EQ(read(file("kestrova", "settings.json.bad")), R"({"shake": 1, "shake": 2})");

    app.update();
    // A change now writes a new settings.json, and the copy kept aside must come through that save
    // untouched.
    app.world().resource_mut<Settings>()->humans = 2;
    app.update();
    EXPECT_EQ(settings_from_json(current_file())->humans, 2);
    EXPECT_EQ(read(file("kestrova", "settings.json.bad")), R"({"shake": 1, "shake": 2})");
}

TEST_F(SettingsLifecycle, OldFilesAreFixedUp) {
    // With video_defaults at 0 the load turns flashes off, lowers High effects to Low and brings
    // shake from 9 to 3, then records version 1. Resolution and music volume are left alone, so
    // the step does not reset everything.
    write(file("kestrova"), R"({"video_defaults": 0, "flashes": true, "effects": "High", "shake": 9,
                                "resolution": "Low", "music_volume": 1, "player_name": "  Zé  ",
                                "server_url": "ws://localhost:7878/ws", "account_token": "abc"})");
    const Settings s = loaded();
    EXPECT_FALSE(s.flashes);
    EXPECT_EQ(s.effects, EffectsLevel::Low);
    EXPECT_EQ(s.shake, 3);
    EXPECT_EQ(s.video_defaults, 1);
    EXPECT_EQ(s.resolution, Resolution::Low);
    EXPECT_EQ(s.music_volume, 1);
    EXPECT_EQ(s.player_name, *kestrova::protocol::normalize_nick("  Zé  "));
    EXPECT_EQ(s.server_url, kDefaultServerUrl);
    // The token is dropped here along with the old local address. The table below keeps
    // well-formed tokens next to a blank address, although that one is replaced by the default
    // too.
    EXPECT_FALSE(s.account_token);

    struct Case {
        std::string token;
        bool kept;
    };
    // A token has 1 to 128 characters: 128 letters pass and 129 do not. Dots, hyphens and
    // underscores are accepted, a plus sign is not. The file is rewritten for each case, and a
    // token kept in one case must not stand in for a bad one in the next.
    const Case cases[] = {{std::string(128, 'a'), true}, {std::string(129, 'a'), false}, {"a+b", false},
                          {"A-z.0_9", true}, {"", false}};
    for (const auto& c : cases) {
        write(file("kestrova"), R"({"server_url": "  ", "account_token": ")" + c.token + R"("})");
        const Settings t = loaded();
        EXPECT_EQ(t.account_token.has_value(), c.kept) << c.token;
        EXPECT_EQ(t.server_url, kDefaultServerUrl);
    }
}

TEST_F(SettingsLifecycle, ControlsMigration) {
    // Slot 1 has no Taunt key and its default (KeyQ) is free; slot 2's default
    // (ControlRight) is taken by slot 3; slot 4's Taunt button repeats Bomb.
    write(file("kestrova"), R"({"controls_version": 0, "players": [
        {"keys": ["KeyW", "KeyS", "KeyA", "KeyD", "Space", "KeyE", "Escape", null], "pad": ["South", "East", "Start", "North"]},
        {"keys": ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "ShiftRight", "Backspace"], "pad": ["South", "East", "Start", "Start"]},
        {"keys": ["KeyI", "KeyK", "KeyJ", "KeyL", "KeyO", "KeyU", "KeyP", "ControlRight"], "pad": ["West", "South", "East", "South"]},
        {"keys": [], "pad": ["South", "East", "Start", "South"]}]})");
    const Settings s = loaded();
    using kestrova::engine::GamepadButton;
    using kestrova::engine::KeyCode;
    // Taunt is the eighth key and the fourth pad button, so the checks look at indexes 7 and 3. A
    // missing key takes the slot's default unless another player uses it, and then stays unset
    // rather than clash. Slot 3 already has ControlRight and keeps it.
    EXPECT_EQ(s.controls_version, 1);
    EXPECT_EQ(s.players[0].keys[7], KeyCode::KeyQ);
    EXPECT_EQ(s.players[1].keys[7], std::nullopt);
    EXPECT_EQ(s.players[2].keys[7], KeyCode::ControlRight);
    EXPECT_EQ(s.players[3].keys[7], KeyCode::NumpadSubtract);
    // A Taunt button that repeats an earlier one becomes West, or North if the slot already uses
    // West. Slot 3 has West, South, East, South, so it gets North; slots 2 and 4 have West free.
    EXPECT_EQ(s.players[1].pad[3], GamepadButton::West);
    EXPECT_EQ(s.players[2].pad[3], GamepadButton::North);
    EXPECT_EQ(s.players[3].pad[3], GamepadButton::West);
}

TEST_F(SettingsLifecycle, EnvironmentOverridesNeverReachTheFile) {
    write(file("kestrova"), R"({"server_url": "wss://saved.example.test/ws", "player_name": "Saved"})");
    // The surrounding spaces are trimmed, but the address is otherwise taken as given, without the
    // "/ws" that dialing would add.
    env_.set("KESTROVA_SERVER", "  ws://127.0.0.1:9999  ");
    env_.set("KELMIT_NAME", "Visitor");
    env_.set("KELMIT_ACCOUNT_TOKEN", " env-token ");
    App app;
    plugin(app);
    const Settings& s = app.world().resource<Settings>();
    EXPECT_EQ(s.server_url, "ws://127.0.0.1:9999");
    EXPECT_EQ(s.player_name, "Visitor");
    EXPECT_EQ(s.account_token, "env-token");
    const auto& o = app.world().resource<SettingsOverrides>();
    ASSERT_TRUE(o.server_url);
    EXPECT_EQ(o.server_url->previous, "wss://saved.example.test/ws");
    // The two optionals mean different things: the outer one says the token was overridden, and
    // the empty previous says there was none before. Without that difference a save could not tell
    // which value to put back.
    ASSERT_TRUE(o.account_token);
    EXPECT_EQ(o.account_token->previous, std::nullopt);

    app.update();
    // Changes an unrelated field to force a save while all three overrides are active. The file
    // must then get the saved address and name, not the values for this run.
    app.world().resource_mut<Settings>()->music_volume = 3;
    app.update();
    std::string text = current_file();
    Settings saved = *settings_from_json(text);
    EXPECT_EQ(saved.music_volume, 3);
    EXPECT_EQ(saved.server_url, "wss://saved.example.test/ws");
    EXPECT_EQ(saved.player_name, "Saved");
    EXPECT_FALSE(saved.account_token);
    // The override must not reach protected storage either, or a token meant for one run would
    // still be there in the next.
    EXPECT_EQ(load_account_token(), std::nullopt);
    EXPECT_EQ(text.find("env-token"), std::string::npos);

    // What the player changes during the run is written.
    app.world().resource_mut<Settings>()->server_url = "wss://chosen.example.test/ws";
    // The new address no longer equals the override, so it counts as the player's choice and is
    // written in place of the remembered one.
    app.update();
    EXPECT_EQ(settings_from_json(current_file())->server_url, "wss://chosen.example.test/ws");
}

TEST_F(SettingsLifecycle, BlankOrMalformedOverridesAreIgnored) {
    env_.set("KELMIT_SERVER", " \t ");
    env_.set("KELMIT_ACCOUNT_TOKEN", "has space");
    Settings s = default_settings();
    // The function edits s in place and returns a record of what it replaced, so both must be
    // unchanged. A server of only spaces and tabs is empty once trimmed, and a space inside a
    // token makes it malformed.
    const SettingsOverrides o = apply_env_overrides(s);
    EXPECT_EQ(o, SettingsOverrides{});
    EXPECT_EQ(s, default_settings());
}

TEST_F(SettingsLifecycle, ResetAndBenchmarkRunsNeverSave) {
    write(file("kestrova"), R"({"bots": 0})");
    {
        // The inner block limits the switch to the first app, so the second half tests NoSave by
        // itself.
        kestrova::testing::ScopedSwitches reset;
        reset.set("KESTROVA_SETTINGS_RESET", "");
        App app;
        plugin(app);
        // An empty value still counts as the switch being present: bots is the default 3, not the
        // 0 in the file.
        EXPECT_EQ(app.world().resource<Settings>().bots, 3);
        app.update();
        app.world().resource_mut<Settings>()->bots = 1;
        app.update();
        // Comparing the raw text also catches a rewrite that keeps the same values, since a save
        // would write the full indented record.
        EXPECT_EQ(current_file(), R"({"bots": 0})");
    }
    App app;
    plugin(app);
    // The resource is added after plugin and before the first update, so the file is loaded
    // normally and only saving is held back.
    app.insert_resource(NoSave{});
    app.update();
    app.world().resource_mut<Settings>()->bots = 1;
    app.update();
    EXPECT_EQ(current_file(), R"({"bots": 0})");
}

TEST_F(SettingsLifecycle, TheTokenLivesInProtectedStorageOnly) {
    // A token an old release kept in the clear moves out of the file at once.
    write(file("kestrova"), R"({"account_token": "plain-token-1", "bots": 2})");
    // Capture covers the load, the first update and the token change, so neither the old nor the
    // new token can be logged unnoticed.
    log::begin_capture();
    App app;
    plugin(app);
    app.update();
    app.world().resource_mut<Settings>()->account_token = "next-token-2";
    app.update();
    const std::string lines = log::end_capture();

    EXPECT_EQ(app.world().resource<Settings>().bots, 2);
    const std::string text = current_file();
    EXPECT_NE(text.find("\"account_token\": null"), std::string::npos);
    // "token-" occurs in both tokens but not in the key "account_token", which is followed by a
    // quote, so one search covers both values.
    EXPECT_EQ(text.find("token-"), std::string::npos);
    EXPECT_EQ(lines.find("token-"), std::string::npos);
    EXPECT_EQ(load_account_token(), "next-token-2");
    struct stat st{};
    ASSERT_EQ(::stat(file("kestrova", std::string(kTokenEntry)).c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions, which must be read
    // and write for the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(load_settings().settings.account_token, "next-token-2");

    // Signing out erases it.
    app.world().resource_mut<Settings>()->account_token.reset();
    app.update();
    EXPECT_EQ(load_account_token(), std::nullopt);
}

TEST_F(SettingsLifecycle, APlainTokenIsRemovedFromTheFileWithoutAChange) {
    write(file("kestrova"), R"({"account_token": "plain-token-1"})");
    EXPECT_EQ(loaded().account_token, "plain-token-1");
    // No App runs here, so it is the load itself that stores the token and rewrites the file
    // without it.
    EXPECT_EQ(current_file().find("plain-token"), std::string::npos);
    EXPECT_EQ(load_account_token(), "plain-token-1");
}

// Whatever happens to settings.json, a stored token stays stored until the
// player signs out; a settings file that is there but does not read is kept
// aside before anything replaces it.
TEST_F(SettingsLifecycle, AStoredTokenOutlivesEverySettingsFileFault) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool kept_aside;  // as settings.json.bad, a copy or the thing itself
    };
    // The large file is 65u << 20, or 68157440 bytes, one MiB over the limit. The folder case puts
    // a directory where the file should be, with something inside so that it is not empty.
    const Case cases[] = {
        {"missing", [](const std::filesystem::path&) {}, false},
        {"corrupt", [&](const std::filesystem::path& p) { write(p, "{\"bots\": "); }, true},
        {"over 64 MiB", [&](const std::filesystem::path& p) { write(p, std::string((65u << 20), ' ')); }, true},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         true},
        {"unreadable",
         [&](const std::filesystem::path& p) {
             write(p, R"({"bots": 1})");
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         ::geteuid() != 0},  // the superuser reads it anyway
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder; a settings.json.bad left by the case before would
        // make the kept_aside check meaningless.
        std::filesystem::remove_all(root_ / "kestrova");
        std::filesystem::create_directories(root_ / "kestrova");
        ASSERT_TRUE(store_account_token(std::string("tok-keep-1"))) << c.what;
        const auto path = file("kestrova");
        c.make(path);
        const Settings s = loaded();
        EXPECT_EQ(s.account_token, "tok-keep-1") << c.what;
        // This is the dangerous step: had the fault made the load return no token, saving that
        // record would erase the stored one.
        save_settings(s);
        EXPECT_EQ(load_account_token(), "tok-keep-1") << c.what;
        EXPECT_EQ(std::filesystem::exists(file("kestrova", "settings.json.bad")), c.kept_aside) << c.what;
        EXPECT_TRUE(settings_from_json(current_file())) << c.what << ": a fresh file took its place";
        // The name is wrapped in a string_view so that the text is compared, not two pointers. The
        // size shifted right by 20 gives whole MiB, so 65 shows that the file was kept in full and
        // not cut at the limit.
        if (std::string_view(c.what) == "over 64 MiB") {
            EXPECT_EQ(std::filesystem::file_size(file("kestrova", "settings.json.bad")) >> 20, 65u);
        }
    }
}

// A token file that does not read as a token is kept aside, private, rather
// than erased by the next save; a trailing line end is no fault.
TEST_F(SettingsLifecycle, ATokenFileThatDoesNotReadIsKeptAside) {
    struct Case {
        std::string content;
        std::optional<std::string> token;
    };
    // The last case is 66560 accepted characters, so only its length is wrong. The first shows
    // that a line end is dropped from the value and does not make the file faulty.
    const Case cases[] = {
        {"tok-ok-1\n", "tok-ok-1"},
        {"", std::nullopt},
        {"not a token!", std::nullopt},
        {std::string(65 * 1024, 'a'), std::nullopt},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root_ / "kestrova");
        const auto token_file = file("kestrova", std::string(kTokenEntry));
        const auto bad = file("kestrova", std::string(kTokenEntry) + ".bad");
        write(token_file, c.content);
        const Settings s = loaded();
        EXPECT_EQ(s.account_token, c.token) << c.content.substr(0, 20);
        // When the token did not read, s has none and this save would normally erase the token
        // file, so its content has to survive under the .bad name.
        save_settings(s);
        if (c.token) {
            EXPECT_EQ(load_account_token(), c.token);
            EXPECT_FALSE(std::filesystem::exists(bad));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(bad)) << c.content.substr(0, 20);
        // The content is kept byte for byte, including the empty file, which is also set aside.
        EXPECT_EQ(read(bad), c.content);
        struct stat st{};
        ASSERT_EQ(::stat(bad.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

// A save killed midway leaves its temporary file, with part of the token in
// it, readable by its owner only from its first byte; the next start removes
// every such file.
TEST_F(SettingsLifecycle, KilledSavesLeaveNoTokenCopyPastTheNextStart) {
    // The token is 128 bytes and the write is stopped after 64, so each leftover holds exactly the
    // first half.
    const std::string token(128, 'k');
    std::filesystem::create_directories(root_ / "kestrova");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(kestrova::testing::killed_past_room(64, [&] { (void)store_account_token(token); }), SIGXFSZ);
    // Lists the folder anew on each call, so the same lambda serves before and after the load.
    auto strays = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(root_ / "kestrova"))
            if (e.path().filename().string().starts_with(".token")) found.push_back(e.path());
        return found;
    };
    // Three killed saves leave three files, so each save uses a temporary name of its own and does
    // not overwrite an earlier leftover.
    ASSERT_EQ(strays().size(), 3u);
    for (const auto& stray : strays()) {
        EXPECT_EQ(read(stray), token.substr(0, 64));
        struct stat st{};
        ASSERT_EQ(::stat(stray.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << stray;
    }
    (void)load_settings();
    // Loading alone does the cleanup; no save is needed.
    EXPECT_TRUE(strays().empty());
}

// Signing out leaves the token nowhere under the data folder: not in the
// private file, nor in what a killed save left, nor in the token file kept
// aside, nor in a settings file from an old release that held it in the
// clear and was kept aside as corrupt: the token is taken out of that one,
// or the copy removed, and the log says so, when it cannot be.
TEST_F(SettingsLifecycle, SigningOutLeavesTheTokenNowhere) {
    struct Case {
        const char* what;
        std::string kept_settings;
        std::optional<std::string> after;  // none: removed
    };
    const Case cases[] = {
        {"a token in the clear", R"({"bots": 2, "account_token" : "plain-old-1", "bots": 3})",
         R"({"bots": 2, "account_token" : null, "bots": 3})"},
        {"cut inside the token", R"({"bots": 2, "account_token": "plain-ol)", std::nullopt},
        {"an escaped token", R"({"account_token": "plain\u002dold-1", "bots": [})", std::nullopt},
        {"no token", R"({"bots": 2, "bots": 3})", R"({"bots": 2, "bots": 3})"},
        {"a null token", R"({"account_token": null, "bots": [})", R"({"account_token": null, "bots": [})"},
    };
    // Searches the bytes of every regular file under the data folder, so a token left under an
    // unexpected name is found too.
    auto holding = [&](const std::string& text) {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_))
            if (e.is_regular_file() && read(e.path()).find(text) != std::string::npos) found.push_back(e.path());
        return found;
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(root_ / "kestrova");
        const auto kept = file("kestrova", "settings.json.bad");
        write(kept, c.kept_settings);
        write(file("kestrova"), "{}");
        // The planted values share prefixes: "tok-" covers the live token, the one kept aside and
        // the killed save, and "plain" covers the old settings copy, so two searches find them
        // all.
        ASSERT_TRUE(store_account_token(std::string("tok-live-1")));
        write(file("kestrova", "token.bad"), "tok-old-0");
        App app;
        plugin(app);
        app.update();
        ASSERT_EQ(app.world().resource<Settings>().account_token, "tok-live-1") << c.what;
        // Written after startup because loading would have removed it; this way only signing out
        // can clear it.
        write(file("kestrova", ".token.tmp.k1lled"), "tok-live");  // a save killed since
        log::begin_capture();
        app.world().resource_mut<Settings>()->account_token.reset();
        app.update();
        const std::string lines = log::end_capture();

        EXPECT_EQ(holding("tok-"), std::vector<std::filesystem::path>{}) << c.what;
        EXPECT_EQ(holding("plain"), std::vector<std::filesystem::path>{}) << c.what;
        EXPECT_EQ(lines.find("tok-"), std::string::npos) << c.what;
        if (c.after) {
            EXPECT_EQ(read(kept), *c.after) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(kept)) << c.what;
            EXPECT_NE(lines.find(kept.string() + " foi apagado ao sair da conta"), std::string::npos)
                << c.what << lines;
        }
        // Permissions are checked only where the copy was rewritten: that file once held a token
        // and must end up private to its owner.
        if (c.after && *c.after != c.kept_settings) {
            struct stat st{};
            ASSERT_EQ(::stat(kept.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;
        }
    }
}

TEST_F(SettingsLifecycle, AFailedSaveWarnsAndGoesOn) {
    // A plain file under the folder's name makes it impossible to create settings.json inside it.
    write(root_ / "kestrova", "a file where the folder should be");
    log::begin_capture();
    Settings s = default_settings();
    // The call has to return normally despite the failure. The expected message stops after the
    // colon because the reason that follows is left open.
    save_settings(s);
    const std::string lines = log::end_capture();
    EXPECT_NE(lines.find("não foi possível salvar as configurações em " + file("kestrova").string() + ": "),
              std::string::npos)
        << lines;
}

}  // namespace
