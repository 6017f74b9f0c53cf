/*
 * Turns key names, characters and pointer actions into fake device events that the X server
 * handles like real ones. The public calls choose a connection, the default display's or one kept
 * by name, and the helpers look up keycodes in that server's current keymap before sending.
 * Connections open on first use and stay open for the process. A failed opening is remembered too,
 * so later calls for that display keep returning false. Sending ends with XSync, so the server has
 * processed the events by the time a call returns true.
 */
#include "support/x_input.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::testing {
namespace {

// Gives null both for a display that does not open and for one without XTEST, so callers need a
// single null check before sending.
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
    // The mask 0 asks for no map parts, just a description with the keycode range, into which
    // XkbGetNames then loads the key names.
    XkbDescPtr desc = XkbGetMap(d, 0, XkbUseCoreKbd);
    if (desc == nullptr) return 0;
    unsigned found = 0;
    if (XkbGetNames(d, XkbKeyNamesMask, desc) == Success && desc->names != nullptr) {
        // Keycode 0 is never a real key, so it doubles as "not found yet". A four-letter name
        // fills its field with no terminating zero, hence the comparison limited to
        // XkbKeyNameLength.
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

// The code points of UTF-8 text; none when it is not UTF-8.
std::optional<std::vector<char32_t>> code_points(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more. A
        // continuation byte in lead position, such as 0x80, matches no case and gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
        // The mask drops the length bits. For "é" (C3 A9), 0xC3 & 0x1F is 3, and the loop makes (3
        // << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// X's keysym of a character: Latin-1 as itself, the rest by Unicode.
KeySym keysym_of(char32_t c) {
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
    // For example, the euro sign U+20AC becomes keysym 0x010020AC.
    return 0x01000000 | c;
}

struct KeyStroke {
    KeyCode code = 0;
    bool shifted = false;
};

// The key that types `sym` on the first group, unshifted when it can be.
std::optional<KeyStroke> key_of(Display* d, KeySym sym) {
    int min_code = 0, max_code = 0;
    XDisplayKeycodes(d, &min_code, &max_code);
    // The level is the outer loop so that every key's plain level is tried before any shifted one.
    for (unsigned level = 0; level < 2; ++level)
        for (int k = min_code; k <= max_code; ++k)
            if (XkbKeycodeToKeysym(d, static_cast<KeyCode>(k), 0, static_cast<int>(level)) == sym)
                return KeyStroke{static_cast<KeyCode>(k), level == 1};
    return std::nullopt;
}

bool type_on(Display* d, const std::string& text) {
    if (d == nullptr) return false;
    const auto chars = code_points(text);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    // A keymap without a left Shift is refused even for text that would not need it.
    if (!chars || shift == 0) return false;
    // All keys are found before the first event goes out, so an untypable character at the end
    // leaves nothing half typed.
    std::vector<KeyStroke> keys;
    for (char32_t c : *chars) {
        const auto key = key_of(d, keysym_of(c));
        if (!key) return false;
        keys.push_back(*key);
    }
    for (const KeyStroke& key : keys) {
        if (key.shifted) XTestFakeKeyEvent(d, shift, True, CurrentTime);
        XTestFakeKeyEvent(d, key.code, True, CurrentTime);
        XTestFakeKeyEvent(d, key.code, False, CurrentTime);
        if (key.shifted) XTestFakeKeyEvent(d, shift, False, CurrentTime);
    }
    XSync(d, False);
    return true;
}

// A connection kept per named display.
Display* named_display(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, Display*> open;
    const std::lock_guard lock(mutex);
    // The null placeholder stays in the map if opening fails, so a missing display is tried once.
    // The lock is held during the opening, which keeps two threads from connecting twice under one
    // name.
    auto [at, fresh] = open.try_emplace(name, nullptr);
    if (fresh) at->second = open_with_xtest(name.c_str());
    return at->second;
}

}  // namespace

bool type_text(const std::string& text) { return type_on(display(), text); }

bool type_text_on(const std::string& display_name, const std::string& text) {
    return type_on(named_display(display_name), text);
}

bool x_move_pointer(int x, int y) {
    Display* d = display();
    if (d == nullptr) return false;
    // Screen -1 means the screen the pointer is on now.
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
    return send_key(named_display(display_name), xkb_key_name, down);
}

}  // namespace kestrova::testing
