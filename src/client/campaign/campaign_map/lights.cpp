/*
 * Works out light values and animation frames from positions, the clock and the effects level, and
 * keeps no state between calls. The scale passed to the page, lamp and portal lights changes their
 * intensity, not their radius; the party's light takes no scale and stays the same at every level.
 */
#include "client/campaign/campaign_map/lights.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrova::client::campaign_map {

namespace {

constexpr float kCull = 70.0f;
constexpr std::array<float, 3> kWarm{1.0f, 0.72f, 0.38f};
constexpr std::array<float, 3> kParty{1.0f, 0.86f, 0.62f};

}  // namespace

LightLevels light_levels(settings::EffectsLevel effects) {
    switch (effects) {
        // Ambient and lamps trade places: full ambient goes with lamps at zero, and the darker
        // levels have stronger lamps.
        case settings::EffectsLevel::Minimal: return {1.0f, 0.0f, 0.0f, 0.0f};
        case settings::EffectsLevel::Low: return {0.74f, 0.18f, 0.04f, 0.45f};
        case settings::EffectsLevel::High: break;
    }
    return {0.68f, 0.28f, 0.08f, 0.8f};
}

std::array<float, 3> ambient_colour(float a) {
    // At a = 1 blue would be 1.08 and is cut to 1.
    return {std::min(0.9f * a, 1.0f), std::min(0.88f * a, 1.0f), std::min(1.08f * a, 1.0f)};
}

void page_lights(const ViewRect& v, float scale, std::vector<camera::Light>& out) {
    for (const float at : {0.1f, 0.9f})
        out.push_back({v.left + at * v.width, v.top - 0.45f * v.height, 150, 0.8f * scale, kWarm, 1});
}

bool near_view(const ViewRect& v, float x, float y) {
    return x >= v.left - kCull && x <= v.left + v.width + kCull && y >= v.top - v.height - kCull && y <= v.top + kCull;
}

camera::Light lamp_light(float x, float y, const std::array<float, 3>& colour, float t, float scale) {
    // Adding x to the phase puts lamps in different columns out of step; r stays between 0.92 and
    // 1.
    const float r = 0.96f + 0.04f * std::sin(5.0f * t + x);
    return {x, y + 8, 62 * r, 0.9f * r * scale, colour, 1};
}

camera::Light portal_light(float x, float y, float radius, float intensity, const std::array<float, 3>& colour,
                           float t, float scale) {
    const float r = 0.97f + 0.03f * std::sin(3.0f * t + x);
    return {x, y + 14, radius * r, intensity * r * scale, colour, 1};
}

camera::Light party_light(std::array<float, 2> marker) { return {marker[0], marker[1] + 6, 44, 0.45f, kParty, 1}; }

std::uint64_t anim_frame(std::uint64_t first, std::uint64_t frames, float fps, double t) {
    // The range is tested before the cast, which is undefined for values that do not fit. With
    // first 100, 4 frames, 5 fps and t = 1.3, v is 6.5, n is 6 and the frame is 102.
    const double v = double(fps) * t;
    std::uint64_t n = 0;
    if (v >= 18446744073709551615.0) n = std::numeric_limits<std::uint64_t>::max();
    else if (v > 0) n = static_cast<std::uint64_t>(v);
    return frames == 0 ? first : first + n % frames;
}

}  // namespace kestrova::client::campaign_map
