/*
 * Translates between key codes, their names and SDL scan codes, all from one constant table
 * indexed by the enum's value. Going from a key to its name or scan code is a direct index; going
 * from a scan code uses a reverse table built at compile time, and going from a name searches the
 * rows. The row order must therefore match the enum exactly, and a new key needs its enum entry
 * and its row at the same place.
 */
#include "engine/window/key_code.hpp"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace kestrova::engine {
namespace {

// The row does not store its key code: its position is the code, so moving a row gives its name
// and scan code to another key.
struct KeyRow {
    std::string_view name;
    SDL_Scancode scancode;
};

// One row per KeyCode, in enum order.
constexpr KeyRow kKeys[] = {
    {"KeyA", SDL_SCANCODE_A},
    {"KeyB", SDL_SCANCODE_B},
    {"KeyC", SDL_SCANCODE_C},
    {"KeyD", SDL_SCANCODE_D},
    {"KeyE", SDL_SCANCODE_E},
    {"KeyF", SDL_SCANCODE_F},
    {"KeyG", SDL_SCANCODE_G},
    {"KeyH", SDL_SCANCODE_H},
    {"KeyI", SDL_SCANCODE_I},
    {"KeyJ", SDL_SCANCODE_J},
    {"KeyK", SDL_SCANCODE_K},
    {"KeyL", SDL_SCANCODE_L},
    {"KeyM", SDL_SCANCODE_M},
    {"KeyN", SDL_SCANCODE_N},
    {"KeyO", SDL_SCANCODE_O},
    {"KeyP", SDL_SCANCODE_P},
    {"KeyQ", SDL_SCANCODE_Q},
    {"KeyR", SDL_SCANCODE_R},
    {"KeyS", SDL_SCANCODE_S},
    {"KeyT", SDL_SCANCODE_T},
    {"KeyU", SDL_SCANCODE_U},
    {"KeyV", SDL_SCANCODE_V},
    {"KeyW", SDL_SCANCODE_W},
    {"KeyX", SDL_SCANCODE_X},
    {"KeyY", SDL_SCANCODE_Y},
    {"KeyZ", SDL_SCANCODE_Z},
    {"Digit0", SDL_SCANCODE_0},
    {"Digit1", SDL_SCANCODE_1},
    {"Digit2", SDL_SCANCODE_2},
    {"Digit3", SDL_SCANCODE_3},
    {"Digit4", SDL_SCANCODE_4},
    {"Digit5", SDL_SCANCODE_5},
    {"Digit6", SDL_SCANCODE_6},
    {"Digit7", SDL_SCANCODE_7},
    {"Digit8", SDL_SCANCODE_8},
    {"Digit9", SDL_SCANCODE_9},
    {"ArrowUp", SDL_SCANCODE_UP},
    {"ArrowDown", SDL_SCANCODE_DOWN},
    {"ArrowLeft", SDL_SCANCODE_LEFT},
    {"ArrowRight", SDL_SCANCODE_RIGHT},
    {"Space", SDL_SCANCODE_SPACE},
    {"Enter", SDL_SCANCODE_RETURN},
    {"Escape", SDL_SCANCODE_ESCAPE},
    {"Backspace", SDL_SCANCODE_BACKSPACE},
    {"Tab", SDL_SCANCODE_TAB},
    {"ShiftLeft", SDL_SCANCODE_LSHIFT},
    {"ShiftRight", SDL_SCANCODE_RSHIFT},
    {"ControlLeft", SDL_SCANCODE_LCTRL},
    {"ControlRight", SDL_SCANCODE_RCTRL},
    {"AltLeft", SDL_SCANCODE_LALT},
    {"AltRight", SDL_SCANCODE_RALT},
    {"CapsLock", SDL_SCANCODE_CAPSLOCK},
    {"Insert", SDL_SCANCODE_INSERT},
    {"Delete", SDL_SCANCODE_DELETE},
    {"Home", SDL_SCANCODE_HOME},
    {"End", SDL_SCANCODE_END},
    {"PageUp", SDL_SCANCODE_PAGEUP},
    {"PageDown", SDL_SCANCODE_PAGEDOWN},
    {"Numpad0", SDL_SCANCODE_KP_0},
    {"Numpad1", SDL_SCANCODE_KP_1},
    {"Numpad2", SDL_SCANCODE_KP_2},
    {"Numpad3", SDL_SCANCODE_KP_3},
    {"Numpad4", SDL_SCANCODE_KP_4},
    {"Numpad5", SDL_SCANCODE_KP_5},
    {"Numpad6", SDL_SCANCODE_KP_6},
    {"Numpad7", SDL_SCANCODE_KP_7},
    {"Numpad8", SDL_SCANCODE_KP_8},
    {"Numpad9", SDL_SCANCODE_KP_9},
    {"NumpadAdd", SDL_SCANCODE_KP_PLUS},
    {"NumpadSubtract", SDL_SCANCODE_KP_MINUS},
    {"NumpadMultiply", SDL_SCANCODE_KP_MULTIPLY},
    {"NumpadDivide", SDL_SCANCODE_KP_DIVIDE},
    {"NumpadDecimal", SDL_SCANCODE_KP_PERIOD},
    {"NumpadComma", SDL_SCANCODE_KP_COMMA},
    {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
    {"Comma", SDL_SCANCODE_COMMA},
    {"Period", SDL_SCANCODE_PERIOD},
    {"Slash", SDL_SCANCODE_SLASH},
    {"Semicolon", SDL_SCANCODE_SEMICOLON},
    {"Quote", SDL_SCANCODE_APOSTROPHE},
    {"BracketLeft", SDL_SCANCODE_LEFTBRACKET},
    {"BracketRight", SDL_SCANCODE_RIGHTBRACKET},
    {"Backslash", SDL_SCANCODE_BACKSLASH},
    {"Minus", SDL_SCANCODE_MINUS},
    {"Equal", SDL_SCANCODE_EQUALS},
    {"Backquote", SDL_SCANCODE_GRAVE},
    {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
    {"IntlRo", SDL_SCANCODE_INTERNATIONAL1},
    {"F1", SDL_SCANCODE_F1},
    {"F2", SDL_SCANCODE_F2},
    {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},
    {"F5", SDL_SCANCODE_F5},
    {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},
    {"F8", SDL_SCANCODE_F8},
    {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
    {"F11", SDL_SCANCODE_F11},
    {"F12", SDL_SCANCODE_F12},
    {"F13", SDL_SCANCODE_F13},
    {"F14", SDL_SCANCODE_F14},
    {"F15", SDL_SCANCODE_F15},
    {"F16", SDL_SCANCODE_F16},
    {"F17", SDL_SCANCODE_F17},
    {"F18", SDL_SCANCODE_F18},
    {"F19", SDL_SCANCODE_F19},
    {"F20", SDL_SCANCODE_F20},
    {"F21", SDL_SCANCODE_F21},
    {"F22", SDL_SCANCODE_F22},
    {"F23", SDL_SCANCODE_F23},
    {"F24", SDL_SCANCODE_F24},
    {"NumLock", SDL_SCANCODE_NUMLOCKCLEAR},
    {"ScrollLock", SDL_SCANCODE_SCROLLLOCK},
    {"PrintScreen", SDL_SCANCODE_PRINTSCREEN},
    {"Pause", SDL_SCANCODE_PAUSE},
    {"ContextMenu", SDL_SCANCODE_APPLICATION},
    {"MetaLeft", SDL_SCANCODE_LGUI},
    {"MetaRight", SDL_SCANCODE_RGUI},
    {"NumpadEqual", SDL_SCANCODE_KP_EQUALS},
    {"IntlYen", SDL_SCANCODE_INTERNATIONAL3},
    {"BrowserBack", SDL_SCANCODE_AC_BACK},
    {"BrowserForward", SDL_SCANCODE_AC_FORWARD},
    {"Unidentified", SDL_SCANCODE_UNKNOWN},
};
// Catches a row added or dropped without its enum entry. Two swapped rows still pass, so order has
// to be checked by eye when the table changes.
static_assert(std::size(kKeys) == kKeyCodeCount, "one row per key code");
// Row 99 is the hundredth key. A key inserted anywhere before F12 shifts that row and stops the
// build, which protects the numbering of the bindable keys; further keys belong after F12 and
// before Unidentified.
static_assert(kKeys[kBindableKeyCount - 1].name == "F12", "the bindable keys end with F12");

// Scan codes that name the same physical position as another key: the ISO key
// left of Enter is "Backslash" by the W3C naming.
constexpr std::pair<SDL_Scancode, KeyCode> kAliases[] = {{SDL_SCANCODE_NONUSHASH, KeyCode::Backslash}};

// The reverse of `kKeys`, one slot per SDL scan code. Slots that no row or alias claims stay
// Unidentified, so a lookup needs no separate "not found" case. As it is built in a constant
// expression, a scan code outside the array would fail to compile.
constexpr auto kFromScancode = [] {
    std::array<KeyCode, SDL_NUM_SCANCODES> table{};
    table.fill(KeyCode::Unidentified);
    // The last row, Unidentified, is left out because the fill has already covered it. For
    // example, the row at index 0 puts KeyA in the slot of SDL_SCANCODE_A.
    for (std::size_t i = 0; i + 1 < kKeyCodeCount; ++i) table[kKeys[i].scancode] = static_cast<KeyCode>(i);
    // Aliases work in this direction only: SDL_SCANCODE_NONUSHASH reads as Backslash, but
    // Backslash turns back into SDL_SCANCODE_BACKSLASH. They are written after the rows, so an
    // alias would win over a row with the same scan code.
    for (auto [scancode, key] : kAliases) table[scancode] = key;
    return table;
}();

}  // namespace

// A value beyond the enum, such as one cast from a stored number, gives "Unidentified" rather than
// reading past the table. The view points to a string literal and stays valid for the whole run.
std::string_view key_code_name(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCodeCount ? kKeys[i].name : std::string_view("Unidentified");
}

std::optional<KeyCode> key_code_from_name(std::string_view name) {
    // Stops before the last row, so "Unidentified" yields none like an unknown name. Keys after
    // F12 are found too; a caller that wants bindable keys only must compare the result with
    // `kBindableKeyCount`.
    for (std::size_t i = 0; i + 1 < kKeyCodeCount; ++i)
        if (kKeys[i].name == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

KeyCode key_code_from_scancode(int sdl_scancode) {
    // SDL's value comes in as a plain int, so both ends are checked before it is used as an index.
    if (sdl_scancode < 0 || sdl_scancode >= SDL_NUM_SCANCODES) return KeyCode::Unidentified;
    return kFromScancode[static_cast<std::size_t>(sdl_scancode)];
}

// Returns the row's main scan code, never an alias. Unidentified and values outside the enum both
// give SDL_SCANCODE_UNKNOWN.
int scancode_of_key_code(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCodeCount ? kKeys[i].scancode : SDL_SCANCODE_UNKNOWN;
}

}  // namespace kestrova::engine
