#pragma once
// The primary window: the settings it is opened with, the resource that
// describes it while the program runs, and the messages it sends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/window/input.hpp"

namespace kestrova::engine {

enum class PresentMode : uint8_t {
    Fifo,         // wait for vertical sync
    AutoNoVsync,  // present as soon as a frame is ready
};

// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct WindowIcon {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
    friend bool operator==(const WindowIcon&, const WindowIcon&) = default;
};

// The largest width or height the window layer opens a window at.
inline constexpr uint32_t kMaxWindowExtent = 16384;

struct WindowSettings {
    std::string title = "Kestrova";
    // Inner size in logical pixels, each side 1 to kMaxWindowExtent.
    uint32_t width = 1440;
    uint32_t height = 810;
    bool resizable = true;
    uint32_t min_width = 1;
    uint32_t min_height = 1;
    PresentMode present_mode = PresentMode::Fifo;
    // At most this many frames a second; 0 leaves the pace to the display.
    // A virtual X server with the software driver has no vertical sync to
    // wait for and takes every frame at once, so a run there on the wall
    // clock would draw as many frames as a core can: the program runs of the
    // tests name the rate instead.
    uint32_t frame_rate_cap = 0;
    std::optional<WindowIcon> icon;
};

// Resource: the primary window as it is now. In headless mode there is no
// system window; the resource keeps the requested size, so layout and
// rendering into images behave as with a window of that size.
struct Window {
    std::string title;
    uint32_t physical_width = 0;
    uint32_t physical_height = 0;
    float scale_factor = 1.0f;
    bool resizable = true;
    bool focused = true;
    PresentMode present_mode = PresentMode::Fifo;
    bool headless = false;
    std::optional<WindowPoint> cursor_position;
    // The input method is composing text (between its first preedit and the commit).
    bool ime_composing = false;

    // Requests the window plugin carries out at the next event pump.
    std::optional<WindowIcon> pending_icon;
    bool ime_allowed = true;
    // Where the input method's candidate box goes, in logical pixels.
    std::optional<WindowPoint> ime_position;

    float width() const { return static_cast<float>(physical_width) / scale_factor; }
    float height() const { return static_cast<float>(physical_height) / scale_factor; }
    friend bool operator==(const Window&, const Window&) = default;
};

// Message: the inner size changed.
struct WindowResized {
    float width = 0;  // logical pixels
    float height = 0;
    uint32_t physical_width = 0;
    uint32_t physical_height = 0;
};

// Message.
struct WindowFocused {
    bool focused = true;
};

// Message: the window's close button (or the system) asked the program to
// end. With the default settings of the plugin the application then exits.
struct WindowCloseRequested {};

// Message: the application's life on platforms that suspend programs.
enum class AppLifecycle : uint8_t { Idle, Running, WillSuspend, Suspended, WillResume };

}  // namespace kestrova::engine
