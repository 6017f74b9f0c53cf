#pragma once
// An X display for tests that open windows. When DISPLAY already names a
// display that accepts connections it is used; otherwise a private Xvfb is
// started on a free display number (Xvfb picks it and reports it once it
// accepts connections), DISPLAY is set for this process, and the server is
// stopped when the process ends.

#include <string>

namespace kestrova::testing {

struct XDisplay {
    bool ok = false;
    std::string name;   // the value DISPLAY now holds
    std::string error;  // why no display could be had
};

// Whether an X server accepts a connection on the named display.
bool display_answers(const char* name);

// Safe to call from many tests: the display is found or started once. The
// first call may set DISPLAY, so a test makes it before it starts a thread.
const XDisplay& ensure_x_display();

// One more Xvfb of its own, for a program that needs a keyboard nobody else
// types on; DISPLAY is left as it is. Stopped when the process ends.
XDisplay start_private_x_display();

// How many top-level windows on the current display carry this title, asked
// over a connection of its own; -1 when the display cannot be reached.
int x_windows_titled(const std::string& title);

// The colour (0xRRGGBB) the X server holds at (x, y) of the one top-level
// window with this title, asked over a connection of its own; -1 when there
// is no such window or the display cannot be reached.
long x_window_pixel(const std::string& title, int x, int y);

}  // namespace kestrova::testing
