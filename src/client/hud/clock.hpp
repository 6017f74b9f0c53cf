#pragma once
// The match clock: time left in the round, time spent in overtime, the
// sudden-death warning, or a campaign level's exit countdown, with the
// urgent cases blinking and pulsing.

#include <array>
#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::hud {

enum class ClockTone : std::uint8_t { Cream, Red, Yellow };

struct ClockReading {
    std::string text;  // empty: the badge hides
    ClockTone tone = ClockTone::Cream;
    bool pulse = false;
    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// `escape_stage`: a campaign level whose stage is known and whose objective
// is to escape (no clock until a player reaches the exit).
ClockReading clock_reading(const core::Game& game, Lang lang, bool escape_stage);

// Whether the match is a campaign level whose stage, as the campaign store
// builds it, is an escape.
bool escape_stage(const core::Game& game);

// The sRGB colour of a tone at a step count: warnings switch every 15 steps.
std::array<float, 3> clock_colour(ClockTone tone, std::uint32_t steps);

// The badge's scale: 1 when still, swelling to 108 % when pulsing.
float badge_scale(bool pulse, float seconds);

// M:SS.
std::string clock_text(std::uint32_t minutes, std::uint32_t seconds);

}  // namespace kestrova::client::hud
