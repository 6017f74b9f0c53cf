// Saving the settings: off the frame for a program with a window, at once
// for a headless one, never for a frame that changed nothing.

#include <gtest/gtest.h>

#include <string>

#include "client/headless_program.hpp"
#include "client/settings/store.hpp"
#include "client/settings/writer.hpp"
#include "engine/app/app.hpp"
#include "engine/window/inject.hpp"
#include "engine/window/window.hpp"
#include "client/settings_test_support.hpp"

namespace {

using namespace kestrova::client::settings;
using kestrova::engine::App;

class SettingsSaving : public kestrova::testing::DataFolderTest {
protected:
    std::string saved_text() const { return read(file("kestrova")); }
    bool saved_exists() const { return std::filesystem::exists(file("kestrova")); }
};

// The worker's writes land whatever their timing: everything handed over is
// written before `wait` returns or the writer goes, and the last record
// handed over is the one on the disk.
TEST_F(SettingsSaving, TheWriterLeavesTheLastRecordHandedOver) {
    Settings s = default_settings();
    {
        SettingsWriter writer;
        for (int i = 0; i < 40; ++i) {
            s.bots = static_cast<std::uint8_t>(i % 4);
            s.player_name = "Nick" + std::to_string(i);
            s.account_token = "tok-" + std::to_string(i);
            writer.save(prepare_save(s));
        }
        writer.wait();
        const auto on_disk = settings_from_json(saved_text());
        ASSERT_TRUE(on_disk);
        EXPECT_EQ(on_disk->player_name, "Nick39");
        EXPECT_EQ(on_disk->bots, 3);
        EXPECT_EQ(load_account_token(), "tok-39");

        // Handed over and not waited for: the writer's end still writes it.
        s.player_name = "AtTheEnd";
        s.account_token.reset();
        writer.save(prepare_save(s));
    }
    EXPECT_EQ(settings_from_json(saved_text())->player_name, "AtTheEnd");
    EXPECT_EQ(load_account_token(), std::nullopt) << "signing out reaches protected storage too";
}

// The bytes are those of a save on the frame, token kept out of the file.
TEST_F(SettingsSaving, TheWriterWritesTheSameBytesAsASaveOnTheFrame) {
    Settings s = default_settings();
    s.music_volume = 2;
    s.account_token = "tok-same-1";
    save_settings(s);
    const std::string at_once = saved_text();
    std::filesystem::remove(file("kestrova"));
    {
        SettingsWriter writer;
        writer.save(prepare_save(s));
    }
    EXPECT_EQ(saved_text(), at_once);
    EXPECT_EQ(at_once.find("tok-same"), std::string::npos);
    EXPECT_EQ(load_account_token(), "tok-same-1");
}

// A program with a window hands its saves to the worker; the app's end waits
// for them, so two changes in a row, the last in the last frame, are both on
// the disk once the program is gone.
TEST_F(SettingsSaving, AWindowedProgramLosesNoSaveAtItsEnd) {
    {
        App app;
        plugin(app);
        kestrova::engine::Window window;
        window.headless = false;
        app.insert_resource(window);
        app.update();
        app.world().resource_mut<Settings>()->sfx_volume = 1;
        app.update();
        {
            auto s = app.world().resource_mut<Settings>();
            s->bots = 0;
            s->account_token = "tok-exit-2";
        }
        app.update();
    }
    const auto on_disk = settings_from_json(saved_text());
    ASSERT_TRUE(on_disk);
    EXPECT_EQ(on_disk->sfx_volume, 1);
    EXPECT_EQ(on_disk->bots, 0);
    EXPECT_EQ(load_account_token(), "tok-exit-2");
}

TEST_F(SettingsSaving, AFrameThatTakesTheRecordAndChangesNothingSavesNothing) {
    App app;
    plugin(app);
    app.update();
    app.world().resource_mut<Settings>().set_changed();
    app.update();
    EXPECT_FALSE(saved_exists());
    // A change and its undoing are two saves: the file follows the record.
    app.world().resource_mut<Settings>()->bots = 1;
    app.update();
    EXPECT_EQ(settings_from_json(saved_text())->bots, 1);
    app.world().resource_mut<Settings>()->bots = 3;
    app.update();
    EXPECT_EQ(settings_from_json(saved_text())->bots, 3);
    std::filesystem::remove(file("kestrova"));
    app.world().resource_mut<Settings>()->bots = 3;
    app.update();
    EXPECT_FALSE(saved_exists()) << "the same value written again is no change";
}

class SettingsSavingProgram : public kestrova::testing::HeadlessProgramTest {
protected:
    SettingsSavingProgram() { no_pictures = true; }
};

// Moving about Home changes no setting, so no frame of it writes the file.
TEST_F(SettingsSavingProgram, HomeKeysThatOnlyMoveTheSelectionSaveNothing) {
    for (int i = 0; i < 5; ++i) application.update();
    const auto path = file("kestrova");
    std::filesystem::remove(path);
    using kestrova::engine::KeyCode;
    for (KeyCode key : {KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowDown, KeyCode::ArrowUp,
                        KeyCode::ArrowUp, KeyCode::ArrowUp, KeyCode::ArrowUp}) {
        kestrova::engine::inject_key_tap(*world().resource_mut<kestrova::engine::InjectedInput>(), key);
        for (int i = 0; i < 3; ++i) application.update();
        EXPECT_FALSE(std::filesystem::exists(path)) << "after " << static_cast<int>(key);
    }
}

}  // namespace
