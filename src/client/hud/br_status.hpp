#pragma once
// What the battle-royale status bar and notices say: the players (and teams)
// alive, the gas timer, the radar countdown with its gauge, the downed
// notice, and who counts as this machine's player.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "client/texts.hpp"
#include "client/ui/palette.hpp"

namespace kestrova::core {
struct Game;
}

namespace kestrova::client::session {
struct Match;
}

namespace kestrova::client::br_hud {

using ui::Rgb;

inline constexpr Rgb kCalm{196.0f / 255.0f, 226.0f / 255.0f, 92.0f / 255.0f};
inline constexpr Rgb kAlarm{1.0f, 0.42f, 0.32f};

// Calm on odd 15-step spans of the step count, alarm on even ones.
Rgb blink_colour(std::uint32_t steps);

// Team play: a battle royale (or campaign) whose rules' team size is 2 or more.
bool team_play(const core::Game& game);

// "VIVOS 7/8", or in team play "TIMES 3/4  ·  VIVOS 7".
std::string alive_text(const core::Game& game, Lang lang);

struct Reading {
    std::string text;
    Rgb colour = kCalm;
    friend bool operator==(const Reading&, const Reading&) = default;
};
// The gas timer; none outside battle royale.
std::optional<Reading> gas_reading(const core::Game& game, Lang lang);

struct RadarReading {
    std::string text;
    float fill = 0;  // 0..1
    friend bool operator==(const RadarReading&, const RadarReading&) = default;
};
// The radar line and gauge; none outside battle royale.
std::optional<RadarReading> radar_reading(const core::Game& game, Lang lang);

// The player this machine plays: the own seat online, else slot 0 when a
// human plays here, else none. The slot may lie past the players.
std::optional<std::size_t> local_player(const session::Match& match);
// Whether a slot is one of this machine's players: the own seat online, else
// the slots of the humans here.
bool is_local_slot(const session::Match& match, std::size_t slot);

// "CAÍDO 16" while the local player lies downed; none otherwise.
std::optional<std::string> downed_text(const session::Match& match, Lang lang);

// The colour a battle royale gives a player: its team's in team play, else
// its slot's; outside battle royale the card colour of the slot.
Rgb player_colour(const core::Game& game, std::size_t slot);

}  // namespace kestrova::client::br_hud
