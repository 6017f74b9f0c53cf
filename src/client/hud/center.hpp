#pragma once
// The big text in the middle of the arena: the start countdown and round
// number, "GO!", the battle-royale truce and zone news, overtime, time up,
// the round's winner or a draw, and a fallen battle-royale player's place.
// Each new text pops in from 1.8 times its size.

#include <array>
#include <cstdint>
#include <string>

#include "client/texts.hpp"

namespace kestrova::core {
struct Game;
struct Stage;
}  // namespace kestrova::core

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::hud {

enum class CenterTone : std::uint8_t { White, Gold, Red, Winner };

struct CenterReading {
    std::string text;  // empty: nothing shows
    CenterTone tone = CenterTone::White;
    std::uint8_t winner = 0;  // the slot whose colour Winner takes
    friend bool operator==(const CenterReading&, const CenterReading&) = default;
};

// What the system carries from frame to frame.
struct CenterMessageState {
    float shown_at = 0;                // frame clock seconds at the last change of text
    std::uint8_t fallen_seen = 0;      // bit k: slot k's revive marker was there last frame
    bool no_lives_latch = false;       // a marker appeared while the party had no lives
    std::uint32_t no_lives_since = 0;  // the round step it appeared
};

// Keeps the campaign's revive markers of the frame: a new marker (re)starts
// the "no lives" notice; none left clears it.
void track_revive_marks(CenterMessageState& state, const core::Game& game);

// `stage`: a campaign level's stage as the campaign store builds it; null
// when unknown or outside the campaign.
CenterReading center_message(const session::Match& match, Lang lang, const CenterMessageState& state = {},
                             const core::Stage* stage = nullptr);

// The stage a campaign match plays, if the campaign store knows it.
const core::Stage* campaign_stage(const core::Game& game);

// The sRGB colour of a reading.
std::array<float, 3> center_colour(CenterTone tone, std::uint8_t winner);

// The pop-in scale `seconds` after the text changed: 1.8 at once, a slight
// undershoot near 0.19 s, exactly 1 from 0.35 s on.
float pop_in_scale(float seconds);

}  // namespace kestrova::client::hud
