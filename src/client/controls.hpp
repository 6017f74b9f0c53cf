#pragma once
// Control bindings of the four local player slots. In memory a binding names
// a physical key or a pad button by its code; in the settings file it names
// them by their stored names, so the file stays readable and survives any
// renumbering of the codes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/window/gamepad.hpp"
#include "engine/window/key_code.hpp"

namespace kestrova::client::controls {

enum class ControlAction : std::uint8_t { Up, Down, Left, Right, Bomb, Detonate, Pause, Taunt };
inline constexpr std::size_t kActionCount = 8;
// The actions with pad buttons, in `pad` order: Bomb, Detonate, Pause, Taunt.
inline constexpr std::size_t kPadCount = 4;

struct SlotControls {
    // One per action in binding order; none is unbound.
    std::array<std::optional<engine::KeyCode>, kActionCount> keys{};
    std::optional<std::uint8_t> gamepad;
    std::array<engine::GamepadButton, kPadCount> pad{engine::GamepadButton::South, engine::GamepadButton::East,
                                                     engine::GamepadButton::Start, engine::GamepadButton::North};

    friend bool operator==(const SlotControls&, const SlotControls&) = default;
};

// Local player slots 1 to 4.
using ControlBindings = std::array<SlotControls, 4>;

// The stored form of one slot, as the file holds it: the lists may be of any
// length; reading uses the first eight keys and the first four buttons.
struct StoredControls {
    std::vector<std::optional<std::string>> keys;
    std::optional<std::uint8_t> gamepad;
    std::vector<std::string> pad;

    friend bool operator==(const StoredControls&, const StoredControls&) = default;
};

// ---- key names -------------------------------------------------------------

struct KeyNameRow {
    std::string_view name;
    engine::KeyCode key;
    // Empty for the modifier keys and Space: the menus name them per language.
    std::string_view label;
};
inline constexpr std::size_t kKeyNameCount = 100;
const std::array<KeyNameRow, kKeyNameCount>& key_name_table();
// The row of a key; none for keys without a stored name.
const KeyNameRow* key_row(engine::KeyCode key);
// Exact, case-sensitive; labels are not names.
std::optional<engine::KeyCode> key_from_name(std::string_view name);

struct PadButtonRow {
    engine::GamepadButton button;
    std::string_view name;
    std::string_view label;
};
inline constexpr std::size_t kPadButtonCount = 12;
const std::array<PadButtonRow, kPadButtonCount>& pad_button_table();
const PadButtonRow* pad_button_row(engine::GamepadButton button);
std::optional<engine::GamepadButton> pad_button_from_name(std::string_view name);

// ---- defaults and conversions ----------------------------------------------

ControlBindings default_bindings();

StoredControls controls_to_stored(const SlotControls& slot);
SlotControls controls_from_stored(const StoredControls& stored);

}  // namespace kestrova::client::controls
