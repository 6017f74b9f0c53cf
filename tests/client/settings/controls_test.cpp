/*
 * Checks the key and pad name tables and the conversion of one slot's controls to and from their
 * stored form. Stored controls hold names, so the tables decide what can be saved: a key or button
 * without a row needs a fallback. Going back, each entry is judged alone, so one bad name does not
 * spoil the rest.
 */
#include <gtest/gtest.h>

#include "client/controls.hpp"

namespace {

using namespace kestrova::client::controls;
using kestrova::engine::GamepadButton;
using kestrova::engine::KeyCode;

TEST(SettingsControls, KeyTableNamesAndLabels) {
    const auto& table = key_name_table();
    ASSERT_EQ(table.size(), 100u);
    EXPECT_EQ(table.front().name, "KeyA");
    EXPECT_EQ(table.back().name, "F12");
    struct Case {
        std::string_view name;
        std::string_view label;
    };
    const Case cases[] = {
        {"KeyQ", "Q"},          {"Digit7", "7"},         {"ArrowLeft", "Left"},   {"Space", ""},
        {"ControlRight", ""},   {"Enter", "Enter"},      {"Escape", "Esc"},       {"CapsLock", "Caps Lock"},
        {"PageDown", "PgDn"},   {"Numpad3", "Num 3"},    {"NumpadEnter", "Num Enter"}, {"NumpadComma", "Num ,"},
        {"Backslash", "\\"},    {"Quote", "'"},          {"Backquote", "`"},      {"IntlBackslash", "\\ (ABNT)"},
        {"IntlRo", "/ (ABNT)"}, {"F10", "F10"},
    };
    // Goes from name to key to row, so a name that led to another key's row would fail here.
    for (const auto& c : cases) {
        const auto key = key_from_name(c.name);
        ASSERT_TRUE(key) << c.name;
        const KeyNameRow* row = key_row(*key);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->name, c.name);
        EXPECT_EQ(row->label, c.label) << c.name;
    }
    for (std::string_view bad : {"W", "keyw", "KEYW", "F13", "Unidentified", ""})
        EXPECT_FALSE(key_from_name(bad)) << bad;
    // F13 is a real key code but the table ends at F12, so callers must expect a null row.
    EXPECT_EQ(key_row(KeyCode::F13), nullptr);
}

TEST(SettingsControls, PadTable) {
    ASSERT_EQ(pad_button_table().size(), 12u);
    EXPECT_EQ(pad_button_row(GamepadButton::LeftTrigger2)->label, "LT");
    EXPECT_EQ(pad_button_row(GamepadButton::RightThumb)->name, "RightThumb");
    EXPECT_EQ(pad_button_row(GamepadButton::DPadUp), nullptr);
    EXPECT_EQ(pad_button_row(GamepadButton::Mode), nullptr);
    EXPECT_EQ(pad_button_from_name("Select"), GamepadButton::Select);
    EXPECT_FALSE(pad_button_from_name("south"));
}

TEST(SettingsControls, DefaultsStoreAsTheirNames) {
    const auto bindings = default_bindings();
    const StoredControls s2 = controls_to_stored(bindings[1]);
    const std::vector<std::optional<std::string>> keys2{"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                                        "Enter",   "ShiftRight", "Backspace", "ControlRight"};
    EXPECT_EQ(s2.keys, keys2);
    EXPECT_EQ(s2.gamepad, 1);
    EXPECT_EQ(s2.pad, (std::vector<std::string>{"South", "East", "Start", "North"}));
    EXPECT_EQ(controls_to_stored(bindings[3]).keys[5], "NumpadDecimal");
    // The round trip holds because every default key and button has a row; a default without one
    // would come back empty or as South.
    for (const auto& slot : bindings) EXPECT_EQ(controls_from_stored(controls_to_stored(slot)), slot);
}

TEST(SettingsControls, KeysAndButtonsWithoutRowsStoreAsFallbacks) {
    SlotControls slot = default_bindings()[0];
    // A key without a row and an unbound key both store as no value, so loading cannot tell them
    // apart. A button without a row stores as South instead, even here in third place, where
    // loading an unknown name would give Start.
    slot.keys[0] = KeyCode::F13;
    slot.keys[1].reset();
    slot.pad[2] = GamepadButton::DPadLeft;
    const StoredControls stored = controls_to_stored(slot);
    EXPECT_EQ(stored.keys[0], std::nullopt);
    EXPECT_EQ(stored.keys[1], std::nullopt);
    EXPECT_EQ(stored.pad[2], "South");
    const SlotControls back = controls_from_stored(stored);
    EXPECT_FALSE(back.keys[0]);
    EXPECT_EQ(back.pad[2], GamepadButton::South);
}

TEST(SettingsControls, FromStoredFallsBackEntryByEntry) {
    using K = std::optional<std::string>;
    StoredControls ten;
    ten.keys = {K("KeyW"), K("W"), K("keyw"), std::nullopt, K("KeyW"), K("Space"), K("KeyE"), K("KeyR"),
                K("KeyT"), K("KeyY")};
    ten.pad = {"East", "Nonsense"};
    const SlotControls slot = controls_from_stored(ten);
    EXPECT_EQ(slot.keys[0], KeyCode::KeyW);
    EXPECT_FALSE(slot.keys[1]);                    // a label is not a name
    EXPECT_FALSE(slot.keys[2]);                    // names are case-sensitive
    EXPECT_FALSE(slot.keys[3]);
    EXPECT_EQ(slot.keys[4], KeyCode::KeyW);        // repeats are kept
    EXPECT_EQ(slot.keys[7], KeyCode::KeyR);        // entries after the eighth are ignored
    // The unknown second name and the missing third and fourth take the default of their own
    // place: East, Start and North.
    EXPECT_EQ(slot.pad, (std::array{GamepadButton::East, GamepadButton::East, GamepadButton::Start,
                                    GamepadButton::North}));
    EXPECT_FALSE(slot.gamepad);

    StoredControls five;
    five.keys = {K("KeyA"), K("KeyB"), K("KeyC"), K("KeyD"), K("KeyE")};
    // The stored pad number passes through unchanged, while the three missing key entries become
    // unbound.
    five.gamepad = 7;
    const SlotControls short_slot = controls_from_stored(five);
    EXPECT_EQ(short_slot.keys[4], KeyCode::KeyE);
    EXPECT_FALSE(short_slot.keys[5]);
    EXPECT_FALSE(short_slot.keys[7]);
    EXPECT_EQ(short_slot.gamepad, 7);
}

}  // namespace
