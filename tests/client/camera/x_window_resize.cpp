/*
 * Walks the direct children of the X root window, resizes each one whose stored name equals the
 * title, and returns how many resize requests it sent, or zero without a display.
 */
#include "client/camera/x_window_resize.hpp"

#include <X11/Xlib.h>

namespace kestrova::testing {

int resize_x_window(const std::string& title, unsigned width, unsigned height) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
    int resized = 0;
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (title == name) {
                XResizeWindow(x, children[i], width, height);
                ++resized;
            }
            XFree(name);
        }
    }
    if (children) XFree(children);
    // Waits until the server has processed the queued resize requests before the connection
    // closes.
    XSync(x, False);
    XCloseDisplay(x);
    return resized;
}

}  // namespace kestrova::testing
