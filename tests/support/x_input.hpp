#pragma once
// Real input through the X server (the XTEST extension), for tests that
// check the whole path from a device event to the program's input state.

#include <cstdint>
#include <string>

namespace kestrova::testing {

// Each call sends the event and flushes it to the server; false when the
// display or the extension is missing.
bool x_move_pointer(int x, int y);  // screen coordinates
// A pointer button: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
bool x_button(unsigned button, bool down);
// A key by its XKB key name position, e.g. "AC01" (the A position), "SPCE".
bool x_key(const char* xkb_key_name, bool down);
// The same on the named display (a connection kept per display).
bool x_key_on(const std::string& display, const char* xkb_key_name, bool down);

// Types UTF-8 text as a player does on the server's keymap: each
// character's key down and up, with Shift held around those on the
// shifted level ("@" on the usual layouts). False, before anything is
// sent, when a character is on no key of the first group's two levels or
// the display or the extension is missing.
bool type_text(const std::string& text);
// The same on the named display.
bool type_text_on(const std::string& display, const std::string& text);

}  // namespace kestrova::testing
