#pragma once
// Physical keys, named by their W3C UI Events code names ("KeyA", "Digit1",
// "ArrowUp", "IntlBackslash" ...). The name says where the key sits on a US
// keyboard, not what it types, so bindings survive a change of layout.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova::engine {

enum class KeyCode : uint8_t {
    // The keys controls can be bound to, in the order of the stored key-name table.
    KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    ArrowUp, ArrowDown, ArrowLeft, ArrowRight,
    Space, Enter, Escape, Backspace, Tab,
    ShiftLeft, ShiftRight, ControlLeft, ControlRight, AltLeft, AltRight, CapsLock,
    Insert, Delete, Home, End, PageUp, PageDown,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    NumpadAdd, NumpadSubtract, NumpadMultiply, NumpadDivide, NumpadDecimal, NumpadComma, NumpadEnter,
    Comma, Period, Slash, Semicolon, Quote, BracketLeft, BracketRight, Backslash, Minus, Equal,
    Backquote, IntlBackslash, IntlRo,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Further keys the platform reports; they exist as keys but have no stored name.
    F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
    NumLock, ScrollLock, PrintScreen, Pause, ContextMenu, MetaLeft, MetaRight,
    NumpadEqual, IntlYen, BrowserBack, BrowserForward,
    // A key the platform could not identify. Never held or pressed in the key set.
    Unidentified,
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Unidentified) + 1;
// The first 100 codes, KeyA .. F12, are the bindable keys.
inline constexpr std::size_t kBindableKeyCount = 100;

// The W3C code name of every key ("Unidentified" for the last).
std::string_view key_code_name(KeyCode key);
// Exact, case-sensitive match on the code name; "Unidentified" names no key.
std::optional<KeyCode> key_code_from_name(std::string_view name);

// The platform's (SDL's) scan codes. Several scan codes may map to one key.
KeyCode key_code_from_scancode(int sdl_scancode);
int scancode_of_key_code(KeyCode key);

}  // namespace kestrova::engine
