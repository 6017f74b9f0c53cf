#include "client/shop_screen/stage.hpp"

#include <cmath>

namespace kestrova::client::shop_screen {

namespace {
constexpr double kCycle = 6.0;
}

std::uint32_t stage_frame_offset(double seconds) {
    double t = std::fmod(seconds, kCycle);
    if (t < 0.0) t += kCycle;
    const auto frames = [](double from, double rate) { return static_cast<std::uint32_t>(std::trunc(from * rate)); };
    if (t < 2.4) return frames(t, 6.5) % 8;
    if (t < 4.4) return 8 + frames(t - 2.4, 12.5) % 8;
    return 54 + frames(t - 4.4, 9.5) % 6;
}

}  // namespace kestrova::client::shop_screen
