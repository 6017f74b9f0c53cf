#pragma once
// The words every page shares: a topic's text id (the key kept in the
// settings' seen list) and the key chips made from the player's bindings.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/input/input.hpp"
#include "client/pause/help_topics.hpp"
#include "client/texts.hpp"
#include "engine/window/gamepad.hpp"

namespace kestrova::client::settings {
struct Settings;
}

namespace kestrova::client::tutorial {

std::string help_topic_id(pause::HelpTopic topic);

// A key chip: a key's or button's name, or an arrow turned clockwise from up.
struct KeyCap {
    std::optional<std::string> label;  // none: the arrow
    float degrees = 0;
    static KeyCap text(std::string t) { return {std::move(t), 0}; }
    static KeyCap arrow(float deg) { return {std::nullopt, deg}; }
    friend bool operator==(const KeyCap&, const KeyCap&) = default;
};

// Up, down, left, right, bomb, action, and the device they were made for.
struct KeyHints {
    std::array<KeyCap, 6> caps;
    input::InputKind device = input::InputKind::Keyboard;
};

// Player 1's chips for the device.
KeyHints key_hints(Lang lang, const settings::Settings& settings, input::InputKind device);
// The chips of one local slot's six bindings (keyboard rule).
std::array<KeyCap, 6> slot_key_caps(Lang lang, const settings::Settings& settings, std::size_t slot);
// "A", "B", ... for the buttons that have a short name; "?" otherwise.
std::string pad_button_name(engine::GamepadButton button);

}  // namespace kestrova::client::tutorial
