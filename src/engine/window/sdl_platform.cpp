/*
 * Opens an SDL window, turns SDL's event queue into PlatformEvent values and carries the program's
 * window changes back to SDL. SdlPlatform::open comes first, since it yields the instance whose
 * window the other methods use. From then on pump drains the queue through the small translation
 * helpers, which answer nullopt or a fallback name for input that has no counterpart here. In the
 * other direction, sync compares what the program wants with what was last sent and calls SDL on a
 * difference. The destructor undoes open, also when open gave up halfway, so the members record
 * how far it got.
 */
#include "engine/window/sdl_platform.hpp"

#include <SDL2/SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <map>

#include "base/log.hpp"
#include "base/utf8.hpp"

namespace kestrova::engine {

// Kept out of the header because it names SDL types. The map owns its open handles and is keyed by
// joystick instance id, which is what SDL's button, axis and removal events carry.
struct SdlPlatform::Controllers {
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

namespace {

// The W3C key value of a key in the layout in force.
std::string logical_key(SDL_Keycode sym) {
    // Named keys come first because most of them have no character of their own, and the few that
    // do, such as Tab and Escape, are control characters. The left and right variants of a
    // modifier share one name here; key_code still comes from the scancode.
    switch (sym) {
        case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return "Enter";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_DELETE: return "Delete";
        case SDLK_INSERT: return "Insert";
        case SDLK_HOME: return "Home";
        case SDLK_END: return "End";
        case SDLK_PAGEUP: return "PageUp";
        case SDLK_PAGEDOWN: return "PageDown";
        case SDLK_UP: return "ArrowUp";
        case SDLK_DOWN: return "ArrowDown";
        case SDLK_LEFT: return "ArrowLeft";
        case SDLK_RIGHT: return "ArrowRight";
        case SDLK_LSHIFT: case SDLK_RSHIFT: return "Shift";
        case SDLK_LCTRL: case SDLK_RCTRL: return "Control";
        case SDLK_LALT: case SDLK_RALT: return "Alt";
        case SDLK_LGUI: case SDLK_RGUI: return "Meta";
        case SDLK_MODE: return "AltGraph";
        case SDLK_CAPSLOCK: return "CapsLock";
        case SDLK_NUMLOCKCLEAR: return "NumLock";
        case SDLK_SCROLLLOCK: return "ScrollLock";
        case SDLK_PRINTSCREEN: return "PrintScreen";
        case SDLK_PAUSE: return "Pause";
        case SDLK_APPLICATION: return "ContextMenu";
        case SDLK_AC_BACK: return "BrowserBack";
        case SDLK_AC_FORWARD: return "BrowserForward";
        case SDLK_KP_PLUS: return "+";
        case SDLK_KP_MINUS: return "-";
        case SDLK_KP_MULTIPLY: return "*";
        case SDLK_KP_DIVIDE: return "/";
        case SDLK_KP_PERIOD: return ".";
        case SDLK_KP_COMMA: return ",";
        case SDLK_KP_EQUALS: return "=";
        default: break;
    }
    // SDL numbers F1 to F12 and F13 to F24 as two separate runs, so one range would take in the
    // keys between them. SDLK_F5 is 4 past SDLK_F1 and gives "F5"; SDLK_F15 is 2 past SDLK_F13 and
    // gives "F15".
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return fmt::format("F{}", sym - SDLK_F1 + 1);
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return fmt::format("F{}", sym - SDLK_F13 + 13);
    // Keypad digits run from 1 to 9 with 0 after them, so 0 needs its own line. Keypad 7 is 6 past
    // SDLK_KP_1, and '1' + 6 is '7'.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (sym - SDLK_KP_1)));
    if (sym == SDLK_KP_0) return "0";
    // Printable keys carry their character as the key code.
    if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 32 && sym != 127 && sym <= 0x10FFFF) {
        // Reached for codes without the scancode bit that are neither control characters nor
        // beyond Unicode's last code point. A key that carries U+00E9, for example, becomes the
        // two bytes C3 A9.
        std::string key;
        append_utf8(key, static_cast<char32_t>(sym));
        return key;
    }
    return "Unidentified";
}

// South, East, West and North are positions, which holds because open turns SDL's label-based
// button mapping off. The shoulder buttons map to LeftTrigger and RightTrigger, while the analog
// triggers arrive as the axes LeftZ and RightZ. Buttons without a counterpart give nullopt, and
// pump drops them.
std::optional<GamepadButton> gamepad_button(uint8_t b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Mode;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftThumb;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightThumb;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftTrigger;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightTrigger;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_MISC1: return GamepadButton::Misc1;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return GamepadButton::Paddle1;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return GamepadButton::Paddle2;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return GamepadButton::Paddle3;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return GamepadButton::Paddle4;
        case SDL_CONTROLLER_BUTTON_TOUCHPAD: return GamepadButton::Touchpad;
        default: return std::nullopt;
    }
}

std::optional<GamepadAxisEvent> gamepad_axis(SDL_JoystickID id, uint8_t axis, int16_t raw) {
    // The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1, so
    // the clamp keeps the result within -1 to 1. Triggers report from 0 upwards and so stay within
    // 0 to 1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // SDL's stick y grows downwards; ours grows upwards.
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxisEvent{uint32_t(id), GamepadAxis::LeftStickX, v};
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxisEvent{uint32_t(id), GamepadAxis::LeftStickY, -v};
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxisEvent{uint32_t(id), GamepadAxis::RightStickX, v};
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxisEvent{uint32_t(id), GamepadAxis::RightStickY, -v};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxisEvent{uint32_t(id), GamepadAxis::LeftZ, v};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxisEvent{uint32_t(id), GamepadAxis::RightZ, v};
        default: return std::nullopt;
    }
}

// Extra buttons beyond the five known ones give nullopt, so pump reports nothing for them.
std::optional<MouseButton> mouse_button(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_X1: return MouseButton::Back;
        case SDL_BUTTON_X2: return MouseButton::Forward;
        default: return std::nullopt;
    }
}

// SDL reports the composition cursor in characters; we keep byte offsets.
uint32_t byte_offset(const std::string& text, int32_t chars) {
    // Each round steps over one lead byte and the continuation bytes after it (those of the form
    // 10xxxxxx). For "aéb" and 2 characters, i goes to 1, then over the two bytes of é to 3. A
    // count past the end stops at text.size(), and a negative one gives 0.
    uint32_t i = 0;
    while (i < text.size() && chars > 0) {
        ++i;
        while (i < text.size() && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

// The scale is physical pixels per logical unit: 2560 pixels across a logical width of 1280 give
// 2.0. When either width is 0 the scale falls back to 1.0, which avoids a division by zero and a
// scale of zero.
WindowSizeEvent current_size(SDL_Window* w) {
    int lw = 0, lh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &lw, &lh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    const float scale = lw > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(lw) : 1.0f;
    return WindowSizeEvent{static_cast<uint32_t>(std::max(pw, 0)), static_cast<uint32_t>(std::max(ph, 0)), scale};
}

}  // namespace

// The pixel buffer must hold exactly 4 bytes per pixel, since SDL gets only a pointer and would
// read past a shorter one. A 64 by 64 icon needs 16384 bytes. The product is computed in size_t so
// that large sides don't wrap in 32 bits.
bool set_native_window_icon(SDL_Window* window, const WindowIcon& icon) {
    if (window == nullptr || icon.width == 0 || icon.height == 0 ||
        icon.rgba.size() != size_t(icon.width) * icon.height * 4)
        return false;
    // The surface borrows icon.rgba instead of copying it, so freeing the surface leaves the
    // pixels to their owner. SDL makes its own copy when the icon is set, so the surface can go
    // right after. The const_cast is there because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.rgba.data()), static_cast<int>(icon.width), static_cast<int>(icon.height), 32,
        static_cast<int>(icon.width * 4), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

namespace {
bool shows_nothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }
}  // namespace

Result<std::unique_ptr<SdlPlatform>, std::string> SdlPlatform::open(const WindowSettings& settings) {
    // Face buttons by position on every pad; touches stay touches (the
    // program reads them itself) instead of also moving the mouse.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Hints go in before the subsystems start, so they are in force from the first event. These
    // two stop SDL from making mouse events out of touches and touches out of mouse events, which
    // would report one gesture twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");

    // The constructor is private, so make_unique can't be used. Holding the instance from the
    // start means that an early return below runs the destructor, which cleans up whatever was
    // started.
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    // Has to come before the first early return, because the destructor walks this map without a
    // null check.
    p->controllers_ = std::make_unique<Controllers>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Err{std::string(SDL_GetError())};
    // Recorded only after success: the destructor quits exactly the subsystems in this mask, and
    // SDL counts starts and quits per subsystem.
    p->subsystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // With no display to reach, SDL settles for a driver that shows nothing;
    // a player would get an invisible window and a program that never ends.
    // Only a run that names such a driver itself (a test, a capture) has one.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && shows_nothing(driver)) {
        // The hint also reflects the SDL_VIDEODRIVER environment variable. It may be a
        // comma-separated list, hence the substring search: "x11,dummy" counts as asking for
        // "dummy".
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (asked == nullptr || std::strstr(asked, driver) == nullptr)
            return Err{std::string("no display to show the window on")};
    }
    // A missing gamepad subsystem is no reason to fail; the window opens and the mask leaves it
    // out.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) p->subsystems_ |= SDL_INIT_GAMECONTROLLER;
    else log::warn("gamepads unavailable: {}", SDL_GetError());

    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_VULKAN;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A side past what the window layer takes would fail the window, and
    // past INT_MAX turn negative on the way.
    auto extent = [](uint32_t side) { return static_cast<int>(std::clamp<uint32_t>(side, 1, kMaxWindowExtent)); };
    // A requested side of 0 becomes 1, the smallest size this code passes on.
    const int w = extent(settings.width);
    const int h = extent(settings.height);
    p->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (p->window_ == nullptr) {
        // Without a Vulkan loader the window can still open; the renderer
        // then reports that it has no surface.
        log::warn("window without Vulkan support: {}", SDL_GetError());
        p->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                      flags & ~Uint32(SDL_WINDOW_VULKAN));
    }
    if (p->window_ == nullptr) return Err{std::string(SDL_GetError())};
    // Goes through the same clamp because SDL refuses a minimum below 1; a setting of 0 is sent as
    // 1.
    SDL_SetWindowMinimumSize(p->window_, extent(settings.min_width), extent(settings.min_height));
    // Remembered as already sent, so the first sync doesn't set the same title again.
    p->applied_title_ = settings.title;
    if (settings.icon && !set_native_window_icon(p->window_, *settings.icon)) log::warn("window icon refused");
    // Matches the initial true of text_input_on_; sync compares against that flag, so the two must
    // start out in agreement.
    SDL_StartTextInput();
    return p;
}

// Teardown runs in reverse: gamepads and window are released while their subsystems are still up,
// and the subsystems quit last. After a failed open, window_ may be null and subsystems_ may be 0,
// and those steps are skipped.
SdlPlatform::~SdlPlatform() {
    for (auto& [id, gc] : controllers_->open) SDL_GameControllerClose(gc);
    if (window_ != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    // Only what we started: other parts of the program may use SDL too.
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

uint32_t SdlPlatform::window_id() const { return SDL_GetWindowID(window_); }

// Size, scale and focus are read back from SDL, since the system may grant something other than
// what was requested.
Window SdlPlatform::describe() const {
    Window w;
    w.title = applied_title_;
    const WindowSizeEvent size = current_size(window_);
    w.physical_width = size.physical_width;
    w.physical_height = size.physical_height;
    w.scale_factor = size.scale_factor;
    w.resizable = (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0;
    w.focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return w;
}

// Made for repeated calls: when nothing has changed since the last one, no SDL setter is called.
void SdlPlatform::sync(Window& window) {
    if (window.title != applied_title_) {
        SDL_SetWindowTitle(window_, window.title.c_str());
        applied_title_ = window.title;
    }
    if (window.pending_icon) {
        if (!set_native_window_icon(window_, *window.pending_icon)) log::warn("window icon refused");
        // Cleared even when the icon was refused, so a bad image is tried and logged once and not
        // on each later call.
        window.pending_icon.reset();
    }
    if (window.ime_allowed != text_input_on_) {
        if (window.ime_allowed) SDL_StartTextInput();
        else SDL_StopTextInput();
        text_input_on_ = window.ime_allowed;
    }
    // has_ime_rect_ tells "nothing sent yet" apart from a first position that happens to equal the
    // default ime_rect_. Clearing ime_position sends nothing, so SDL keeps the last rectangle.
    if (window.ime_position && (!has_ime_rect_ || !(*window.ime_position == ime_rect_))) {
        SDL_Rect r{static_cast<int>(window.ime_position->x), static_cast<int>(window.ime_position->y), 1, 1};
        SDL_SetTextInputRect(&r);
        has_ime_rect_ = true;
        ime_rect_ = *window.ime_position;
    }
}

// Appends to out without clearing it, and keeps SDL's order, which joining text to key presses
// depends on. SDL expects polling on the thread that started its video subsystem.
void SdlPlatform::pump(std::vector<PlatformEvent>& out) {
    // Closing the last window makes SDL send both a window close and a quit. The flag folds them
    // into one WindowCloseEvent per pump; being local, it lets a later pump report a new request.
    bool close_sent = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                if (!close_sent) out.emplace_back(WindowCloseEvent{});
                close_sent = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        if (!close_sent) out.emplace_back(WindowCloseEvent{});
                        close_sent = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // The size is read from the window because the event carries neither
                        // pixels nor scale. A move to another display counts too, as it can change
                        // the scale alone. One resize may therefore yield several events with
                        // equal values.
                        out.emplace_back(current_size(window_));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.emplace_back(WindowFocusEvent{true}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.emplace_back(WindowFocusEvent{false}); break;
                    case SDL_WINDOWEVENT_LEAVE: out.emplace_back(CursorLeftEvent{}); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyEvent k;
                // key_code comes from the physical position and logical_key from the active
                // layout, so the two can differ for the same key. The text field stays empty here,
                // because SDL delivers typed text as a separate event.
                k.key_code = key_code_from_scancode(e.key.keysym.scancode);
                k.logical_key = logical_key(e.key.keysym.sym);
                k.pressed = e.type == SDL_KEYDOWN;
                k.repeat = e.key.repeat != 0;
                out.emplace_back(std::move(k));
                break;
            }
            case SDL_TEXTINPUT: out.emplace_back(TextEvent{e.text.text}); break;
            case SDL_TEXTEDITING: {
                std::string text = e.edit.text;
                // Both offsets are taken before text is moved into the event below. For three
                // characters of 3 bytes each, start 1 and length 1 give begin 3 and end 6. A
                // negative length counts as 0, which leaves an empty range at the cursor.
                const uint32_t begin = byte_offset(text, e.edit.start);
                const uint32_t end = byte_offset(text, e.edit.start + std::max(e.edit.length, 0));
                out.emplace_back(ImePreeditEvent{std::move(text), begin, end});
                break;
            }
            case SDL_TEXTEDITING_EXT: {
                std::string text = e.editExt.text != nullptr ? e.editExt.text : "";
                // SDL allocates this text for the receiver, who must free it, so it is copied
                // first and then released. Freeing null does nothing.
                SDL_free(e.editExt.text);
                const uint32_t begin = byte_offset(text, e.editExt.start);
                const uint32_t end = byte_offset(text, e.editExt.start + std::max(e.editExt.length, 0));
                out.emplace_back(ImePreeditEvent{std::move(text), begin, end});
                break;
            }
            case SDL_MOUSEMOTION:
                // Skips mouse events that SDL derived from a finger, here and in the button and
                // wheel cases; the finger events below already report that input.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.emplace_back(CursorEvent{{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (auto b = mouse_button(e.button.button))
                    out.emplace_back(MouseButtonEvent{*b, e.type == SDL_MOUSEBUTTONDOWN});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With a flipped direction, as in natural scrolling, SDL reports the opposite
                // sign, so a y of 1 becomes -1. Multiplying both axes brings the two settings to
                // one convention.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                out.emplace_back(WheelEvent{MouseScrollUnit::Line, e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                // Finger positions arrive as fractions of the window, while TouchEvent holds
                // logical pixels. In a window 1280 wide, an x of 0.5 becomes 640. The logical size
                // is needed here, not the pixel size.
                SDL_GetWindowSize(window_, &w, &h);
                const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Started
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                out.emplace_back(TouchEvent{phase, static_cast<uint64_t>(e.tfinger.fingerId),
                                            {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)}});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // For an added device, which is a device index that can shift as pads come and go.
                // The stable instance id is available only once the pad is open, so the duplicate
                // check has to follow the open.
                SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
                if (gc == nullptr) {
                    log::warn("gamepad {} could not be opened: {}", e.cdevice.which, SDL_GetError());
                    break;
                }
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
                if (controllers_->open.count(id) != 0) {
                    // SDL counts opens per pad, so this close takes back just the extra one and
                    // the held handle stays valid.
                    SDL_GameControllerClose(gc);  // a second open of a pad we already hold
                    break;
                }
                controllers_->open[id] = gc;
                const char* name = SDL_GameControllerName(gc);
                out.emplace_back(GamepadAddedEvent{static_cast<uint32_t>(id), name != nullptr ? name : ""});
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                // Here which is the instance id, so it matches the map's keys directly. A pad that
                // was never opened isn't in the map, and no removal is reported for it.
                auto it = controllers_->open.find(e.cdevice.which);
                if (it == controllers_->open.end()) break;
                SDL_GameControllerClose(it->second);
                controllers_->open.erase(it);
                out.emplace_back(GamepadRemovedEvent{static_cast<uint32_t>(e.cdevice.which)});
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (auto b = gamepad_button(e.cbutton.button))
                    out.emplace_back(GamepadButtonEvent{static_cast<uint32_t>(e.cbutton.which), *b,
                                                        e.type == SDL_CONTROLLERBUTTONDOWN});
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (auto a = gamepad_axis(e.caxis.which, e.caxis.axis, e.caxis.value)) out.emplace_back(*a);
                break;
            case SDL_APP_WILLENTERBACKGROUND: out.emplace_back(LifecycleEvent{AppLifecycle::WillSuspend}); break;
            case SDL_APP_DIDENTERBACKGROUND: out.emplace_back(LifecycleEvent{AppLifecycle::Suspended}); break;
            case SDL_APP_WILLENTERFOREGROUND: out.emplace_back(LifecycleEvent{AppLifecycle::WillResume}); break;
            case SDL_APP_DIDENTERFOREGROUND: out.emplace_back(LifecycleEvent{AppLifecycle::Running}); break;
            default: break;
        }
    }
}

}  // namespace kestrova::engine
