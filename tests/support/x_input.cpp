#include "support/x_input.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace kestrova::testing {
namespace {

Display* open_with_xtest(const char* name) {
    Display* opened = XOpenDisplay(name);
    int event = 0, error = 0, major = 0, minor = 0;
    if (opened != nullptr && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
        XCloseDisplay(opened);
        opened = nullptr;
    }
    return opened;
}

Display* display() {
    static Display* d = open_with_xtest(nullptr);
    return d;
}

// The keycode whose XKB name is `name` in the server's keymap.
unsigned keycode_of(Display* d, const char* name) {
    XkbDescPtr desc = XkbGetMap(d, 0, XkbUseCoreKbd);
    if (desc == nullptr) return 0;
    unsigned found = 0;
    if (XkbGetNames(d, XkbKeyNamesMask, desc) == Success && desc->names != nullptr) {
        for (int k = desc->min_key_code; k <= desc->max_key_code && found == 0; ++k)
            if (std::strncmp(desc->names->keys[k].name, name, XkbKeyNameLength) == 0)
                found = static_cast<unsigned>(k);
    }
    XkbFreeKeyboard(desc, 0, True);
    return found;
}

bool send_key(Display* d, const char* xkb_key_name, bool down) {
    if (d == nullptr) return false;
    const unsigned code = keycode_of(d, xkb_key_name);
    if (code == 0) return false;
    XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime);
    XSync(d, False);
    return true;
}

}  // namespace

bool x_move_pointer(int x, int y) {
    Display* d = display();
    if (d == nullptr) return false;
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    return true;
}

bool x_button(unsigned button, bool down) {
    Display* d = display();
    if (d == nullptr) return false;
    XTestFakeButtonEvent(d, button, down ? True : False, CurrentTime);
    XSync(d, False);
    return true;
}

bool x_key(const char* xkb_key_name, bool down) { return send_key(display(), xkb_key_name, down); }

bool x_key_on(const std::string& display_name, const char* xkb_key_name, bool down) {
    static std::mutex mutex;
    static std::map<std::string, Display*> open;
    const std::lock_guard lock(mutex);
    auto [at, fresh] = open.try_emplace(display_name, nullptr);
    if (fresh) at->second = open_with_xtest(display_name.c_str());
    return send_key(at->second, xkb_key_name, down);
}

}  // namespace kestrova::testing
