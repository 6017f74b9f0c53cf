/*
 * Turns a clock reading and the shown settings into one frame of a looping bomb scene. The clock
 * is folded into loop time t, and the blast parts run on e, the seconds since the blast, which is
 * negative before it. Nothing is kept between calls, so equal inputs give equal frames.
 */
#include "client/options_screen/preview.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::client::options_screen {

namespace {

constexpr int kSparkCount[3] = {0, 4, 10};
constexpr float kGlowStrength[3] = {0.0f, 0.08f, 0.16f};

}  // namespace

PreviewFrame preview_frame(float elapsed, const Preview& p) {
    PreviewFrame f;
    float t = std::fmod(elapsed, kLoopSecs);
    if (t < 0) t += kLoopSecs;
    if (!(t < kLoopSecs)) t = 0;  // a remainder rounded up to the loop's length
    const float e = t - kBlastAt;
    const int level = std::min<int>(p.effects, 2);
    f.t = t;
    f.outside = t < kBlastAt || t >= kBlastEnd;
    f.fuse = 51 + static_cast<std::uint32_t>(static_cast<int>(std::floor(6 * t)) % 3);
    f.bomb_shown = t < kBlastAt;
    // Four stages of 0.15 s fill the 0.6 s window: e = 0.2 gives stage 1 and base 67. The clamp
    // holds the stage to 0..3 outside the window.
    const int stage = std::clamp(static_cast<int>(std::floor(4 * e / 0.6f)), 0, 3);
    f.blast_base = 60 + 7 * static_cast<std::uint32_t>(stage);
    f.victim_shown = t < kVictimGoneAt;
    const float amplitude = (e >= 0 && e < 0.4f) ? std::min<float>(p.shake, 10) / 10 * 4 * (1 - e / 0.4f) : 0;
    f.jitter[0] = std::round(std::sin(97 * t) * amplitude);
    f.jitter[1] = std::round(std::cos(71 * t) * amplitude);
    f.flash_alpha = (p.flashes && e >= 0.08f && e < 0.33f) ? 0.6f * (1 - (e - 0.08f) * 4) : 0;
    f.glow_alpha = f.outside ? 0 : kGlowStrength[level] * (1 - e / 0.6f);
    f.sparks = kSparkCount[level];
    f.travel = 70 * e;
    f.drop = 60 * e * e;
    return f;
}

void spark_direction(int n, float& dx, float& dy) {
    const float a = std::numbers::pi_v<float> * (0.08f + 0.84f * static_cast<float>(n) / 9);
    dx = std::cos(a);
    dy = -std::sin(a);
}

}  // namespace kestrova::client::options_screen
