#pragma once
// The size the window-size switch asks for, read on its own so that the
// decoder can be driven by tests and the fuzzer without the program.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova::client::app {

struct WindowSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};

inline constexpr WindowSize kDefaultWindowSize{1440, 810};

// Below this the menus and the arena no longer fit on screen.
inline constexpr WindowSize kMinWindowSize{320, 180};
// The largest window the window layer opens.
inline constexpr WindowSize kMaxWindowSize{16384, 16384};

// "WxH": split at the first lower-case "x"; each side an optional "+" then
// decimal digits only, neither below kMinWindowSize nor above
// kMaxWindowSize. Anything else is no size at all.
std::optional<WindowSize> parse_window_size(std::string_view text);

}  // namespace kestrova::client::app
