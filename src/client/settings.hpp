#pragma once
// The player's preferences and local state kept between runs, the text of
// "settings.json", and the record's life: loaded once before any other module
// builds, written back after every change, with a few fields overridden for
// one run from the environment without those values ever reaching the file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"
#include "client/controls.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "core/maps/map_choice.hpp"
#include "protocol/looks.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::settings {

enum class Lang : std::uint8_t { Pt, En, Es };
enum class EffectsLevel : std::uint8_t { Minimal, Low, High };
enum class Resolution : std::uint8_t { High, Medium, Low };
enum class EmotesFrom : std::uint8_t { All, Friends, None };

// The level browser's order and filters.
struct MapsView {
    std::string order = "em_alta";
    std::string period = "semana";
    std::optional<std::string> kind;
    std::optional<std::string> mode;
    std::vector<std::int32_t> difficulty;
    std::vector<std::string> tags;
    std::vector<std::string> tricks;
    bool symmetric = false;
    std::optional<std::int32_t> slots;
    std::optional<std::int32_t> stars;
    bool unplayed = false;

    friend bool operator==(const MapsView&, const MapsView&) = default;
};
MapsView maps_view_default();

// The game server the program talks to unless the player names another.
inline constexpr std::string_view kDefaultServerUrl = "wss://play.kestrova.game/ws";
// Releases before the public server pointed here.
inline constexpr std::string_view kLegacyDevServerUrl = "ws://localhost:7878/ws";

struct Settings {
    Lang lang = Lang::En;
    std::uint8_t music_volume = 6;
    std::uint8_t sfx_volume = 8;
    controls::ControlBindings players = controls::default_bindings();
    std::uint8_t humans = 1;
    std::uint8_t bots = 3;
    core::Mode mode = core::Mode::Classic;
    std::map<core::Mode, core::Rules> rules;  // ordered by mode
    std::map<core::Mode, core::MapChoice> maps;
    std::uint8_t shake = 3;
    bool flashes = false;
    EffectsLevel effects = EffectsLevel::Low;
    std::optional<Resolution> resolution;
    std::uint8_t video_defaults = 1;
    std::uint8_t controls_version = 1;
    EmotesFrom emotes_from = EmotesFrom::All;
    std::string player_name;
    std::string server_url{kDefaultServerUrl};
    // Never written to the file: it lives in protected storage.
    std::optional<std::string> account_token;
    std::vector<std::string> tutorials_seen;
    protocol::Looks looks;
    MapsView maps_view;
    std::vector<protocol::Race> unlocked_races;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The language from the system's first preferred language tag.
Lang lang_from_tag(std::string_view tag);
Settings default_settings();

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

// ---- lifecycle ---------------------------------------------------------------

template <typename T>
struct Overridden {
    T value;     // from the environment
    T previous;  // the field before the override
    friend bool operator==(const Overridden&, const Overridden&) = default;
};

// Resource, present while a benchmark runs: settings changed for the run are
// not saved.
struct BenchMode {};

// Resource: what the environment changed for this run.
struct SettingsOverrides {
    std::optional<Overridden<std::string>> server_url;
    std::optional<Overridden<std::string>> player_name;
    std::optional<Overridden<std::optional<std::string>>> account_token;
    friend bool operator==(const SettingsOverrides&, const SettingsOverrides&) = default;
};

// 1 to 128 of [A-Za-z0-9._-].
bool well_formed_token(std::string_view token);

// The file in the data folder; none without a data folder. Not created.
std::optional<std::filesystem::path> data_path(std::string_view file_name);

struct FoundFile {
    std::string content;
    std::filesystem::path path;
};
// The file from the data folder, else from the legacy "kelmit" folder.
std::optional<FoundFile> data_path_for_read(std::string_view file_name);

struct Loaded {
    Settings settings;
    SettingsOverrides overrides;
};
// Reading at start: the file (current folder, then the legacy ones), the
// fix-ups of old files, then the environment overrides.
Loaded load_settings();

void save_settings(const Settings& settings);
SettingsOverrides apply_env_overrides(Settings& settings);

void plugin(engine::App& app);

// ---- operations the menus call ------------------------------------------------

void assign_pad_to_slot(Settings& settings, std::size_t slot, std::optional<std::uint8_t> gamepad);
void bind_control(Settings& settings, std::size_t slot, controls::ControlAction action, engine::KeyCode key);
void reset_default_controls(Settings& settings);
bool unlock_race(Settings& settings, protocol::Race race);

Lang next_lang(Lang current, int delta);
EffectsLevel next_effects_level(EffectsLevel current, int delta);
// An unset resolution steps as High.
Resolution next_resolution(std::optional<Resolution> current, int delta);

}  // namespace kestrova::client::settings
