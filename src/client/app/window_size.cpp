#include "client/app/window_size.hpp"

#include <charconv>

#include "engine/window/window.hpp"

namespace kestrova::client::app {

static_assert(kMaxWindowSize.width == engine::kMaxWindowExtent && kMaxWindowSize.height == engine::kMaxWindowExtent);

namespace {

std::optional<std::uint32_t> parse_dimension(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowSize> parse_window_size(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parse_dimension(text.substr(0, x));
    const auto height = parse_dimension(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    // A 0 x 0 or 1 x 1 window shows nothing a player could use, and one
    // larger than the window layer opens would not open at that size.
    if (*width < kMinWindowSize.width || *height < kMinWindowSize.height) return std::nullopt;
    if (*width > kMaxWindowSize.width || *height > kMaxWindowSize.height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace kestrova::client::app
