/*
 * Pins the mapping between KeyCode values, their stored names and SDL scan codes. Names are
 * checked in both directions by walking enum values as indices from zero, so the numeric order of
 * the enum is pinned as well. Scan codes are checked for a distinct, reversible match over the
 * named keys, then by hand-picked pairs that include values with no key and values out of range.
 */
#include "engine/window/key_code.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using kestrova::engine::KeyCode;
namespace engine = kestrova::engine;

TEST(KeyCode, BindableKeysAreTheHundredStoredNamesInOrder) {
    const char* expected[] = {
        "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK", "KeyL", "KeyM",
        "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX", "KeyY", "KeyZ",
        "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
        "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Space", "Enter", "Escape", "Backspace", "Tab",
        "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight", "CapsLock", "Insert",
        "Delete", "Home", "End", "PageUp", "PageDown", "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
        "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9", "NumpadAdd", "NumpadSubtract", "NumpadMultiply",
        "NumpadDivide", "NumpadDecimal", "NumpadComma", "NumpadEnter", "Comma", "Period", "Slash", "Semicolon",
        "Quote", "BracketLeft", "BracketRight", "Backslash", "Minus", "Equal", "Backquote", "IntlBackslash",
        "IntlRo", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // The array takes its size from its contents, so a name added or dropped without the same
    // change to kBindableKeyCount stops the build, and the loop below cannot index past the end.
    static_assert(std::size(expected) == engine::kBindableKeyCount);
    for (size_t i = 0; i < engine::kBindableKeyCount; ++i) {
        // The index is the enum value: after the 26 letters at 0 to 25, index 26 must be Digit0.
        // Moving an enumerator therefore fails here even if its name still round-trips.
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::key_code_name(key), expected[i]);
        EXPECT_EQ(engine::key_code_from_name(expected[i]), key) << expected[i];
    }
}

TEST(KeyCode, NamesRoundTripAndScanCodesAreDistinct) {
    std::set<int> scancodes;
    // The bound stops one short of kKeyCodeCount, so the last value is not held to the round trip.
    for (size_t i = 0; i + 1 < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(engine::key_code_from_name(engine::key_code_name(key)), key);
        const int sc = engine::scancode_of_key_code(key);
        EXPECT_NE(sc, SDL_SCANCODE_UNKNOWN) << engine::key_code_name(key);
        // insert reports false in second when the scan code is already in the set, which catches
        // the second key of a clashing pair and names it.
        EXPECT_TRUE(scancodes.insert(sc).second) << "two keys share a scan code: " << engine::key_code_name(key);
        EXPECT_EQ(engine::key_code_from_scancode(sc), key) << engine::key_code_name(key);
    }
}

TEST(KeyCode, PlatformScanCodesMapToPositions) {
    struct Case {
        int scancode;
        KeyCode key;
    };
    // The last two rows sit just outside SDL's range on either side: the lookup must answer
    // Unidentified for them, as it does for a real key it has no code for, such as mute.
    const Case cases[] = {
        {SDL_SCANCODE_W, KeyCode::KeyW},
        {SDL_SCANCODE_GRAVE, KeyCode::Backquote},
        {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
        {SDL_SCANCODE_NONUSBACKSLASH, KeyCode::IntlBackslash},  // the extra key of ABNT and ISO boards
        {SDL_SCANCODE_NONUSHASH, KeyCode::Backslash},           // ISO key left of Enter
        {SDL_SCANCODE_INTERNATIONAL1, KeyCode::IntlRo},
        {SDL_SCANCODE_KP_PERIOD, KeyCode::NumpadDecimal},
        {SDL_SCANCODE_KP_COMMA, KeyCode::NumpadComma},
        {SDL_SCANCODE_RETURN, KeyCode::Enter},
        {SDL_SCANCODE_F13, KeyCode::F13},
        {SDL_SCANCODE_AC_BACK, KeyCode::BrowserBack},
        {SDL_SCANCODE_UNKNOWN, KeyCode::Unidentified},
        {SDL_SCANCODE_MUTE, KeyCode::Unidentified},
        {-1, KeyCode::Unidentified},
        {SDL_NUM_SCANCODES, KeyCode::Unidentified},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::key_code_from_scancode(c.scancode), c.key) << c.scancode;
}

TEST(KeyCode, NameLookupIsExact) {
    // The lookup neither trims nor folds case, so "KeyW " with its trailing space misses.
    // "Unidentified" misses too: it cannot be bound by name.
    for (const char* name : {"W", "keyw", "KEYW", "KeyW ", "", "Unidentified", "Esc"})
        EXPECT_EQ(engine::key_code_from_name(name), std::nullopt) << name;
    EXPECT_EQ(engine::key_code_from_name("KeyW"), KeyCode::KeyW);
}
