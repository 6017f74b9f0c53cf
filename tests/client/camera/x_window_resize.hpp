#pragma once
// Resizes a top-level X window from outside the program, as a window manager
// would. Kept apart so Xlib's macros stay out of the tests' headers.

#include <string>

namespace kestrova::testing {

// The number of top-level windows with this title that were resized.
int resize_x_window(const std::string& title, unsigned width, unsigned height);

}  // namespace kestrova::testing
