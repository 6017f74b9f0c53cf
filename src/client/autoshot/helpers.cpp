/*
 * Turns short texts from switches and scripts into typed values, and makes up the season-pass
 * numbers of a ranked result. The parsers answer none for text they do not recognise, which leaves
 * the fallback to the caller. Reading a numeric switch is split in two, so the number rule also
 * works on text from elsewhere. The pass numbers are fixed, except that the reward positions are
 * looked up in the season's own tracks.
 */
#include "client/autoshot/helpers.hpp"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "client/env.hpp"
#include "core/maps/builtin.hpp"
#include "engine/os/env.hpp"
#include "protocol/pass.hpp"
#include "protocol/state_wire.hpp"

namespace kestrova::client::autoshot {

namespace {

using engine::KeyCode;

// The count is written out, so raise it with each new pair. A count larger than the list would
// leave blank entries, whose empty name matches an empty text.
constexpr std::array<std::pair<std::string_view, KeyCode>, 18> kKeys{{
    {"KeyW", KeyCode::KeyW},
    {"KeyA", KeyCode::KeyA},
    {"KeyS", KeyCode::KeyS},
    {"KeyD", KeyCode::KeyD},
    {"KeyE", KeyCode::KeyE},
    {"KeyQ", KeyCode::KeyQ},
    {"KeyB", KeyCode::KeyB},
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Enter},
    {"Escape", KeyCode::Escape},
    {"Delete", KeyCode::Delete},
    {"Digit1", KeyCode::Digit1},
    {"Digit2", KeyCode::Digit2},
    {"ArrowUp", KeyCode::ArrowUp},
    {"ArrowDown", KeyCode::ArrowDown},
    {"ArrowLeft", KeyCode::ArrowLeft},
    {"ArrowRight", KeyCode::ArrowRight},
    {"F5", KeyCode::F5},
}};

// The reward a track gives at `level`, as its index in the track.
std::uint8_t reward_index(std::span<const protocol::PassReward> track, std::uint8_t level) {
    // Takes the first entry at or above the level, which relies on the track rising by level: with
    // entries at 10, 20 and 40, level 30 gives index 2.
    for (std::size_t i = 0; i < track.size(); ++i)
        if (track[i].level >= level) return static_cast<std::uint8_t>(i);
    // Past the last reward the last index is used; the empty case is split off because size() - 1
    // would wrap.
    return static_cast<std::uint8_t>(track.empty() ? 0 : track.size() - 1);
}

}  // namespace

std::optional<std::uint8_t> parse_u8(std::string_view text) {
    // Only one sign is dropped, so "+7" gives 7 while "++7" fails at the second sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + unsigned(c - '0');
        // Checked after each digit, so the value never passes 2559 and a long text cannot overflow
        // it.
        if (value > 255) return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> env_u8(const char* name) {
    const std::optional<std::string> value = engine::os::env_var(name);
    return value ? parse_u8(*value) : std::nullopt;
}

std::optional<core::MapChoice> parse_map_choice(std::string_view text) {
    std::string name(env::trim_white_space(text));
    // Changes ASCII letters only, whatever the locale.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (name == "random") return core::MapChoice{core::map_choice::Random{}};
    const std::uint8_t order = core::trick_order(name);
    // An unknown name must be turned away before the cast below makes a Trick of the number.
    if (order >= core::kTrickCount) return std::nullopt;
    return core::MapChoice{core::map_choice::Fixed{static_cast<core::Trick>(order)}};
}

std::optional<engine::KeyCode> key_code_by_name(std::string_view name) {
    for (const auto& [text, key] : kKeys)
        if (text == name) return key;
    return std::nullopt;
}

protocol::OutcomeExtra fake_pass_progress(std::string_view variant) {
    using protocol::MissionPeriod;
    protocol::OutcomeExtra p;
    p.season = 2;
    if (variant == "passup") {
        p.match_xp = 140, p.mission_xp = 1650, p.xp = 30200, p.extra = 365;
        p.xp_capped = false, p.flag = true, p.level_before = 29, p.level = 30;
        p.missions_done = {{MissionPeriod::Daily, protocol::mission_goal::Win{}},
                           {MissionPeriod::Weekly, protocol::mission_goal::Play{}}};
        const auto season = protocol::season_definition(2);
        // The 30 here has to stay equal to the level set above. Without a season definition both
        // positions are 0, and two rewards are still listed.
        const std::uint8_t free = season ? reward_index(season->first, 30) : 0;
        const std::uint8_t paid = season ? reward_index(season->second, 30) : 0;
        p.rewards = {{false, free}, {true, paid}};
    } else if (variant == "passcap") {
        p.match_xp = 0, p.mission_xp = 0, p.xp = 8640, p.extra = 340;
        p.xp_capped = true, p.flag = false, p.level_before = 8, p.level = 8;
    } else {
        p.match_xp = 140, p.mission_xp = 150, p.xp = 8640, p.extra = 340;
        p.xp_capped = false, p.flag = false, p.level_before = 8, p.level = 8;
        p.missions_done = {{MissionPeriod::Daily, protocol::mission_goal::Play{}}};
    }
    return p;
}

}  // namespace kestrova::client::autoshot
