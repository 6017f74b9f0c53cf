#pragma once
// The ranked league ladder: leagues of 300 points with three divisions of
// 100 below Black Diamond, the points still missing to the next league, the
// gate that keeps a floor and the shield that keeps the league, and the
// tables that name, draw and colour the modes and leagues. Pure: the league
// widgets and pages read it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/service_texts.hpp"
#include "client/sprites/sprite_table.hpp"
#include "client/texts.hpp"

namespace kestrova::protocol {
struct ModeRating;
}

namespace kestrova::client::account_pages {

inline constexpr std::uint8_t kLeagueCount = 7;
// The ladder itself is the service texts': the league label names its places.
using client::kDivisionPoints;
using client::kLeaguePoints;
using client::kTopLeague;
using client::league_of_points;
using client::LeaguePlace;

// Points missing to the next league; none in Black Diamond.
std::optional<std::int32_t> points_to_next_league(std::int32_t points);
// The league a rating's floor protects (Copper, Iron or Silver), if any.
std::optional<std::uint8_t> gate_league(std::int32_t floor);
inline bool shielded(std::uint8_t shield) { return shield > 0; }

struct Srgb {
    float r = 0, g = 0, b = 0;
    friend bool operator==(const Srgb&, const Srgb&) = default;
};
inline constexpr Srgb kNeutralLeagueColour{0.60f, 0.57f, 0.68f};

struct LeagueInfo {
    Names name;
    sprites::SpriteId emblem = 0;
    Srgb colour;
};
const LeagueInfo& league_info(std::uint8_t league);  // clamped to Black Diamond
// "Ouro II"; the top league without a numeral (the service texts' label of
// the place).
std::string league_tier_label(Lang lang, LeaguePlace place);

// The league's colour for a rating with games; neutral without games or
// without a rating.
Srgb league_colour(const protocol::ModeRating* rating);

struct ModeInfo {
    std::string_view key;
    Names name;
    sprites::SpriteId icon = 0;
};
// Mode ids 0-4: the four ranked modes, then the squads' battle royale.
std::span<const ModeInfo> league_modes();
// The id of a rating's mode key, matched exactly.
std::optional<std::uint8_t> league_mode_of_key(std::string_view key);

// The rating of the most points among those with games (the last of a tie),
// when its key names a mode (the ranked ones or the campaign); else none.
const protocol::ModeRating* best_rating(std::span<const protocol::ModeRating> ratings);

}  // namespace kestrova::client::account_pages
