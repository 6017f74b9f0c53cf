/*
 * Translates control bindings between engine codes and the names kept in settings, and supplies
 * the default layout. Keys use a table indexed directly by KeyCode, while pad buttons use a small
 * table searched row by row. controls_to_stored and controls_from_stored go through these lookups
 * and keep each list position tied to its action, even where a key is unbound or a name is
 * unknown.
 */
#include "client/controls.hpp"

namespace kestrova::client::controls {

using engine::GamepadButton;
using engine::KeyCode;

namespace {

// Matched to KeyCode by position alone: entry 0 labels code 0, entry 26 is the digit 0. A label
// added or left out in the middle shifts all that follow, and a list that is too short still
// compiles, with empty labels at its end.
constexpr std::string_view kLabels[kKeyNameCount] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up", "Down", "Left", "Right",
    "", "Enter", "Esc", "Backspace", "Tab",
    "", "", "", "", "", "", "Caps Lock",
    "Insert", "Delete", "Home", "End", "PgUp", "PgDn",
    "Num 0", "Num 1", "Num 2", "Num 3", "Num 4", "Num 5", "Num 6", "Num 7", "Num 8", "Num 9",
    "Num +", "Num -", "Num *", "Num /", "Num .", "Num ,", "Num Enter",
    ",", ".", "/", ";", "'", "[", "]", "\\", "-", "=",
    "`", "\\ (ABNT)", "/ (ABNT)",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

// The bindable keys are the first codes of KeyCode, in table order, and their
// names are the engine's code names: one source for both.
std::array<KeyNameRow, kKeyNameCount> build_key_table() {
    std::array<KeyNameRow, kKeyNameCount> rows{};
    for (std::size_t i = 0; i < kKeyNameCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        rows[i] = KeyNameRow{engine::key_code_name(key), key, kLabels[i]};
    }
    return rows;
}

// Looked up by content, so row order does not matter to the searches here. The second column is
// what settings hold: renaming one makes stored bindings with the old name unreadable.
constexpr std::array<PadButtonRow, kPadButtonCount> kPadRows{{
    {GamepadButton::South, "South", "A"},
    {GamepadButton::East, "East", "B"},
    {GamepadButton::West, "West", "X"},
    {GamepadButton::North, "North", "Y"},
    {GamepadButton::LeftTrigger, "LeftTrigger", "LB"},
    {GamepadButton::RightTrigger, "RightTrigger", "RB"},
    {GamepadButton::LeftTrigger2, "LeftTrigger2", "LT"},
    {GamepadButton::RightTrigger2, "RightTrigger2", "RT"},
    {GamepadButton::Select, "Select", "Select"},
    {GamepadButton::Start, "Start", "Start"},
    {GamepadButton::LeftThumb, "LeftThumb", "L3"},
    {GamepadButton::RightThumb, "RightThumb", "R3"},
}};

}  // namespace

const std::array<KeyNameRow, kKeyNameCount>& key_name_table() {
    // Built on the first call and kept until the program ends, so the row pointers from key_row
    // stay valid.
    static const auto table = build_key_table();
    return table;
}

const KeyNameRow* key_row(KeyCode key) {
    // The code is the row index, which holds because build_key_table fills row i with code i.
    // Codes from 100 up have no row.
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyNameCount ? &key_name_table()[i] : nullptr;
}

std::optional<KeyCode> key_from_name(std::string_view name) {
    for (const auto& row : key_name_table())
        if (row.name == name) return row.key;
    return std::nullopt;
}

const std::array<PadButtonRow, kPadButtonCount>& pad_button_table() { return kPadRows; }

const PadButtonRow* pad_button_row(GamepadButton button) {
    for (const auto& row : kPadRows)
        if (row.button == button) return &row;
    return nullptr;
}

std::optional<GamepadButton> pad_button_from_name(std::string_view name) {
    for (const auto& row : kPadRows)
        if (row.name == name) return row.button;
    return std::nullopt;
}

ControlBindings default_bindings() {
    using K = KeyCode;
    // Columns follow ControlAction: up, down, left, right, bomb, detonate, pause, taunt. No key
    // appears twice, so four players can share one keyboard.
    constexpr std::array<std::array<K, kActionCount>, 4> keys{{
        {K::KeyW, K::KeyS, K::KeyA, K::KeyD, K::Space, K::KeyE, K::Escape, K::KeyQ},
        {K::ArrowUp, K::ArrowDown, K::ArrowLeft, K::ArrowRight, K::Enter, K::ShiftRight, K::Backspace,
         K::ControlRight},
        {K::KeyI, K::KeyK, K::KeyJ, K::KeyL, K::KeyO, K::KeyU, K::KeyP, K::KeyY},
        {K::Numpad8, K::Numpad5, K::Numpad4, K::Numpad6, K::Numpad0, K::NumpadDecimal, K::NumpadAdd,
         K::NumpadSubtract},
    }};
    ControlBindings bindings{};
    for (std::size_t s = 0; s < 4; ++s) {
        for (std::size_t a = 0; a < kActionCount; ++a) bindings[s].keys[a] = keys[s][a];
        // Slots take gamepads 0 to 3; their pad buttons keep the SlotControls initial values.
        bindings[s].gamepad = static_cast<std::uint8_t>(s);
    }
    return bindings;
}

StoredControls controls_to_stored(const SlotControls& slot) {
    StoredControls stored;
    for (const auto& key : slot.keys) {
        const KeyNameRow* row = key ? key_row(*key) : nullptr;
        // An unbound or nameless key still takes a place in the list, or the keys after it would
        // move to other actions.
        stored.keys.push_back(row ? std::optional<std::string>(row->name) : std::nullopt);
    }
    stored.gamepad = slot.gamepad;
    for (const auto button : slot.pad) {
        const PadButtonRow* row = pad_button_row(button);
        // The pad list has no empty form, so a button without a row is written as South and reads
        // back as South.
        stored.pad.emplace_back(row ? row->name : std::string_view("South"));
    }
    return stored;
}

// Keys and buttons treat bad input differently. A missing or unknown key name leaves the action
// unbound. A missing or unknown button name keeps the slot's initial button: "B" is a label and
// not a name, so at position 1 East remains.
SlotControls controls_from_stored(const StoredControls& stored) {
    SlotControls slot;
    for (std::size_t a = 0; a < kActionCount && a < stored.keys.size(); ++a)
        if (stored.keys[a]) slot.keys[a] = key_from_name(*stored.keys[a]);
    slot.gamepad = stored.gamepad;
    for (std::size_t i = 0; i < kPadCount && i < stored.pad.size(); ++i)
        if (auto button = pad_button_from_name(stored.pad[i])) slot.pad[i] = *button;
    return slot;
}

}  // namespace kestrova::client::controls
