#pragma once
// The system window and the input devices, through SDL. One instance owns SDL
// for as long as it lives; the window plugin keeps it in a resource. SDL's own
// headers stay in the .cpp.

#include <memory>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "engine/window/platform_event.hpp"
#include "engine/window/window.hpp"

struct SDL_Window;

namespace kestrova::engine {

class SdlPlatform {
public:
    // Opens the window (shown, at the requested inner size) and the gamepad
    // subsystem. The error text is SDL's.
    static Result<std::unique_ptr<SdlPlatform>, std::string> open(const WindowSettings& settings);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The window as it stands right after opening.
    Window describe() const;
    // Appends everything the platform reported since the previous pump.
    void pump(std::vector<PlatformEvent>& out);
    // Carries out what the program asked of the window (title, icon, text input).
    void sync(Window& window);

    SDL_Window* native() const { return window_; }
    // The SDL window id, for matching SDL events to this window.
    uint32_t window_id() const;

private:
    SdlPlatform() = default;
    struct Controllers;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Controllers> controllers_;
    std::string applied_title_;
    bool text_input_on_ = true;
    bool has_ime_rect_ = false;
    WindowPoint ime_rect_;
    uint32_t subsystems_ = 0;
};

class World;

// The platform behind the primary window, for what must not outlive the
// window it draws on; null when headless.
std::shared_ptr<SdlPlatform> primary_platform(World& world);

// Window icons from RGBA pixels; false when SDL refuses the image.
bool set_native_window_icon(SDL_Window* window, const WindowIcon& icon);

}  // namespace kestrova::engine
