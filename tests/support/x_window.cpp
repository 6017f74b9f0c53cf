/*
 * Finds a process's window on a named display, gives it the keyboard, and changes key repeat or
 * clicks there. The functions share one kept connection per display name. The place
 * x_focus_window_of returns is in root window coordinates, the same ones x_click_on takes, so a
 * test can add an offset inside the window and click there.
 */
#include "support/x_window.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <map>
#include <mutex>

namespace kestrova::testing {
namespace {

// One connection per display, kept for the process: a connection closed
// right after a fake event can lose it.
Display* connection(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, Display*> open;
    const std::lock_guard lock(mutex);
    auto [at, fresh] = open.try_emplace(name, nullptr);
    // Xlib's default error handler ends the process. The replacement applies to every connection
    // of the process, not just this one, and failed requests then show only through their return
    // values.
    if (fresh) {
        at->second = XOpenDisplay(name.c_str());
        // A window that goes while it is asked about is not an error here.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    return at->second;
}

std::optional<Window> window_of(Display* d, pid_t pid) {
    // True means the atom is not created: if nobody on this server has named it yet, no window can
    // carry it.
    const Atom wm_pid = XInternAtom(d, "_NET_WM_PID", True);
    if (wm_pid == None) return std::nullopt;
    Window root = 0, parent = 0;
    Window* kids = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    // Only the root's direct children are looked at, lowest in the stacking order first, and the
    // first match wins.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &count)) return std::nullopt;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, kids[i], wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr) {
            // Xlib hands out format 32 items as longs, which are 8 bytes wide on 64-bit Linux, so
            // the value is read as unsigned long and not as a 32-bit integer.
            if (items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = kids[i];
            XFree(data);
        }
    }
    if (kids) XFree(kids);
    return found;
}

}  // namespace

std::optional<XWindowPlace> x_focus_window_of(const std::string& display, pid_t pid) {
    Display* d = connection(display);
    if (d == nullptr) return std::nullopt;
    const std::optional<Window> window = window_of(d, pid);
    if (!window) return std::nullopt;
    XWindowAttributes attributes{};
    // The server refuses the focus to a window that is not viewable, so an unmapped one counts as
    // not there yet.
    if (!XGetWindowAttributes(d, *window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;
    Window child = 0;
    XWindowPlace place;
    // The attributes' own x and y are relative to the parent window; translating the corner (0, 0)
    // gives the place on the root.
    XTranslateCoordinates(d, *window, DefaultRootWindow(d), 0, 0, &place.x, &place.y, &child);
    place.width = attributes.width;
    place.height = attributes.height;
    XRaiseWindow(d, *window);
    XSetInputFocus(d, *window, RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    return place;
}

// has_value() reports that the display answered; the value itself would be the earlier setting,
// false when repeat was already off.
bool x_auto_repeat_off(const std::string& display) { return x_set_auto_repeat(display, false).has_value(); }

std::optional<bool> x_set_auto_repeat(const std::string& display, bool on) {
    Display* d = connection(display);
    if (d == nullptr) return std::nullopt;
    XKeyboardState keyboard{};
    // Read before the change, since the return value is the setting that was in force until now.
    XGetKeyboardControl(d, &keyboard);
    if (on)
        XAutoRepeatOn(d);
    else
        XAutoRepeatOff(d);
    XSync(d, False);
    return keyboard.global_auto_repeat == AutoRepeatModeOn;
}

bool x_click_on(const std::string& display, int x, int y) {
    Display* d = connection(display);
    int event = 0, error = 0, major = 0, minor = 0;
    if (d == nullptr || !XTestQueryExtension(d, &event, &error, &major, &minor)) return false;
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    // Waiting here means the server has moved the pointer before the press arrives, so the click
    // lands on the window at (x, y).
    XSync(d, False);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return true;
}

}  // namespace kestrova::testing
