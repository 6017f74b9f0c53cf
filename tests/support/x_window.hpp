#pragma once
// A program's own window on an X display, found by the process that opened
// it, for tests that run a second copy of the program on a display of its
// own: its keyboard focus and clicks at a place in it.

#include <sys/types.h>

#include <optional>
#include <string>

namespace kestrova::testing {

struct XWindowPlace {
    int x = 0, y = 0;  // on the screen
    int width = 0, height = 0;
};

// The top-level window that process `pid` opened on `display` (by its
// _NET_WM_PID), raised and given the display's keyboard; none while it has
// not shown yet.
std::optional<XWindowPlace> x_focus_window_of(const std::string& display, pid_t pid);

// Keys held on `display` send no repeats: a test that holds a key across
// slow frames means one press.
bool x_auto_repeat_off(const std::string& display);
// The display's key repeat set on or off; whether it was on before, none
// when the display does not answer.
std::optional<bool> x_set_auto_repeat(const std::string& display, bool on);

// A left click at screen point (x, y) of `display`, through XTEST.
bool x_click_on(const std::string& display, int x, int y);

}  // namespace kestrova::testing
