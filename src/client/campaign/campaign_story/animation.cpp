/*
 * Computes typing and motion as plain functions of elapsed time, with no state kept between calls,
 * so a caller may skip or repeat frames freely. Text is measured by counting the bytes that start
 * a UTF-8 character, which makes the typed count and the prefix cut agree.
 */
#include "client/campaign/campaign_story/animation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrova::client::campaign_story {

namespace {

// UTF-8 continuation bytes have the top bits 10; the "ã" of "Anão" is two bytes, and only its
// second matches.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_length(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return !continues(c); }));
}

std::string_view utf8_prefix(std::string_view text, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continues(text[i])) continue;
        // The cut falls on the start byte of character n + 1, so the bytes of character n are all
        // kept.
        if (chars == n) return text.substr(0, i);
        ++chars;
    }
    return text;
}

std::size_t typed_chars(float t, std::size_t total) {
    const double typed = std::floor(double(kTypingRate) * std::max(0.0f, t));
    // Long stays on a frame saturate rather than wrap.
    if (!(typed < double(std::numeric_limits<std::size_t>::max()))) return total;
    return std::min(total, std::size_t(typed));
}

PictureMotion picture_motion(float t, bool shake) {
    const float zoom = 1.0f + 0.045f * std::min(1.0f, t / 6.0f);
    if (shake && t < 0.36f) {
        const float fade = 1.0f - t / 0.36f;
        const float k = 3.2f * fade * fade;
        // The zoom is held at 1.045 or more during the shake, so the picture has spare edge to
        // move in. Halfway, at t = 0.18, fade is 0.5 and the swing is down from 3.2 to 0.8 px.
        return {std::max(zoom, 1.045f), std::sin(68.0f * t) * k, std::cos(91.0f * t) * k * 0.7f};
    }
    return {zoom, 0, 0};
}

float portrait_scale(float t, bool typing) {
    if (t < 0.14f) {
        const float rest = 1.0f - t / 0.14f;
        // A cubic ease-out: at t = 0.07 rest is 0.5, so the scale is already 0.84 + 0.22 * 0.875 =
        // 1.0325.
        return 0.84f + 0.22f * (1.0f - rest * rest * rest);
    }
    if (t < 0.22f) return 1.06f - 0.06f * (t - 0.14f) / 0.08f;
    return typing ? 1.0f + 0.025f * std::abs(std::sin(16.0f * t)) : 1.0f;
}

bool portrait_talks(float t, bool typing) {
    // Time is cut into steps of 0.2 s and the mouth opens on the second of each three: t = 0.3 is
    // step 1 and open, t = 0.5 is step 2 and shut.
    return typing && static_cast<long long>(std::floor(5.0f * std::max(0.0f, t))) % 3 == 1;
}

float credits_top(float height, bool touch, float seconds) {
    return (height - (touch ? 38.0f : 14.0f)) - 24 * std::max(seconds, 0.0f);
}

}  // namespace kestrova::client::campaign_story
