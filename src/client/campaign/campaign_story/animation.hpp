#pragma once
// The pure rules of a told frame's motion, by the seconds t since the frame
// opened: how much of the line is typed, the picture's zoom and shake, the
// portrait's pop, bob and mouth; and the credits' rise.

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::client::campaign_story {

inline constexpr float kTypingRate = 62;  // characters a second
inline constexpr float kMapFrameLife = 8.5f;  // seconds over the map

// Characters of UTF-8 text (a byte that does not continue a character
// starts one).
std::size_t utf8_length(std::string_view text);
// The first n characters, never a character cut.
std::string_view utf8_prefix(std::string_view text, std::size_t n);

// Characters typed after t seconds of a line of `total`.
std::size_t typed_chars(float t, std::size_t total);

struct PictureMotion {
    float scale = 1;
    float dx = 0, dy = 0;  // UI pixels
};
// Zoom from 1 to 1.045 over 6 s; an impact shakes for the first 0.36 s.
PictureMotion picture_motion(float t, bool shake);

// Pops in from 0.84 past 1.06, settles at 1, and bobs while typing.
float portrait_scale(float t, bool typing);
// The mouth is open from 0.2 s to 0.4 s of every 0.6 s while typing.
bool portrait_talks(float t, bool typing);

// The credits' column top `seconds` after the roll began (a start still to
// come counts as its beginning), over a viewport `height` tall.
float credits_top(float height, bool touch, float seconds);

}  // namespace kestrova::client::campaign_story
