#pragma once
// The player's preferences and local state kept between runs: the record, its
// enumerations and the resources of its life (loaded once before any other
// module builds, written back after every change, with a few fields overridden
// for one run from the environment without those values ever reaching the
// file). The file's text and storage are in store.hpp; the changes the menus
// make in ops.hpp.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/controls.hpp"
#include "client/settings/enums.hpp"
#include "core/game/map_choice.hpp"
#include "core/game/mode.hpp"
#include "core/game/rules.hpp"
#include "protocol/looks.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::settings {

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

    // Made, copied and ended in settings/record.cpp, once, not in every file that copies the record.
    MapsView();
    MapsView(const MapsView&);
    MapsView(MapsView&&) noexcept;
    MapsView& operator=(const MapsView&);
    MapsView& operator=(MapsView&&) noexcept;
    ~MapsView();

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

    // Made, copied and ended in settings/record.cpp, once, not in every file that copies the record.
    Settings();
    Settings(const Settings&);
    Settings(Settings&&) noexcept;
    Settings& operator=(const Settings&);
    Settings& operator=(Settings&&) noexcept;
    ~Settings();

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The language from the system's first preferred language tag.
Lang lang_from_tag(std::string_view tag);
Settings default_settings();

// ---- resources of the record's life -------------------------------------------

template <typename T>
struct Overridden {
    T value;     // from the environment
    T previous;  // the field before the override
    friend bool operator==(const Overridden&, const Overridden&) = default;
};

// Resource, present for a run that must leave the program's own files as
// they are (a benchmark, a scripted capture): neither the settings file nor
// the cache of maps is written.
struct NoSave {};

// Resource: what the environment changed for this run.
struct SettingsOverrides {
    std::optional<Overridden<std::string>> server_url;
    std::optional<Overridden<std::string>> player_name;
    std::optional<Overridden<std::optional<std::string>>> account_token;
    friend bool operator==(const SettingsOverrides&, const SettingsOverrides&) = default;
};

void plugin(engine::App& app);

}  // namespace kestrova::client::settings
