#pragma once
// The text of "settings.json" and where the record is kept: the file's codec,
// the account token's protected storage, reading at start (with the fix-ups of
// old files and the environment's overrides) and saving.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "client/settings/settings.hpp"
#include "engine/os/secrets.hpp"

namespace kestrova::client::settings {

// ---- the file ---------------------------------------------------------------

struct DecodeError {
    std::string message;  // the reader's description, with line and column
    friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

std::string settings_to_json(const Settings& settings);
// A token written in the clear by an old release is taken from the text (and
// `token_in_clear` set, so the caller can move it to protected storage at
// once); otherwise the token is the one protected storage holds.
Result<Settings, DecodeError> settings_from_json(std::string_view text, bool* token_in_clear = nullptr);

// ---- protected storage of the token -----------------------------------------

// The entry name of the account token in protected storage.
inline constexpr std::string_view kTokenEntry = "token";
// Where the token lives: the secret service, or a 0600 file in the data folder.
// Tests switch the service off so they stay off the desktop's keyring.
void set_secret_service_enabled(bool enabled);
bool store_account_token(const std::optional<std::string>& token);
std::optional<std::string> load_account_token();

// ---- load and save ------------------------------------------------------------

// 1 to 128 of [A-Za-z0-9._-].
bool well_formed_token(std::string_view token);

struct Loaded {
    Settings settings;
    SettingsOverrides overrides;
};
// Reading at start: the file (current folder, then the legacy ones), the
// fix-ups of old files, then the environment overrides.
Loaded load_settings();

void save_settings(const Settings& settings);

// A save in two halves, so the writing may happen on another thread: where
// the file and the token go is looked up when the save is asked for (the
// environment and the switches tests turn are read there), and the writing
// touches nothing else.
struct PendingSave {
    std::optional<std::filesystem::path> file;  // none: no data folder, nothing written
    std::optional<engine::os::SecretStore> token_store;
    Settings settings;
    // The player signed out since the last save: every copy of the token
    // goes, also those protected storage and a kept-aside file hold.
    bool signed_out = false;
};
PendingSave prepare_save(Settings settings);
void write_save(const PendingSave& save);
SettingsOverrides apply_env_overrides(Settings& settings);

// The record as it may reach the disk: values the environment set for this
// run are put back to what they were.
Settings without_overrides(const Settings& settings, const SettingsOverrides& overrides);

}  // namespace kestrova::client::settings
