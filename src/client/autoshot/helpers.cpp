#include "client/autoshot/helpers.hpp"

#include <array>
#include <string>
#include <utility>

#include "client/env.hpp"
#include "core/campaign/read/custom_read.hpp"
#include "core/maps/builtin.hpp"
#include "core/maps/custom_build.hpp"
#include "core/maps/registry.hpp"
#include "engine/os/env.hpp"

namespace kestrova::client::autoshot {

namespace {

using engine::KeyCode;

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

}  // namespace

std::optional<std::uint8_t> parse_u8(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + unsigned(c - '0');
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
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (name == "random") return core::MapChoice{core::map_choice::Random{}};
    const std::uint8_t order = core::trick_order(name);
    if (order >= core::kTrickCount) return std::nullopt;
    return core::MapChoice{core::map_choice::Fixed{static_cast<core::Trick>(order)}};
}

std::optional<engine::KeyCode> key_code_by_name(std::string_view name) {
    for (const auto& [text, key] : kKeys)
        if (text == name) return key;
    return std::nullopt;
}

std::optional<core::MapId> map_body_is_valid(std::string_view body) {
    auto map = core::read_custom_map(body);
    if (!map) return std::nullopt;
    auto def = core::check_custom_legend(map.value());
    if (!def) return std::nullopt;
    return core::register_map(std::move(def.value())).id;
}

}  // namespace kestrova::client::autoshot
