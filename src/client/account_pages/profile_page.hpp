#pragma once
// The profile page: any player's card with the season, total and overall
// place, the four statistics, the rank in each ranked mode this season and
// the past seasons; the values worked out as plain data, then spawned.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "client/account_pages/account_pages.hpp"
#include "client/account_pages/league.hpp"

namespace kestrova::protocol {
struct ModeRating;
struct PastBoard;
struct PastSeason;
struct Profile;
struct SeasonInfo;
struct Stats;
}  // namespace kestrova::protocol

namespace kestrova::client::account_pages {

// "Temporada 3 (atual)" while the season has no end, else its name.
std::string season_title(Lang lang, const protocol::SeasonInfo& season);

// One ranked mode this season.
struct ModeSummary {
    std::string text;  // "45/100 · #12", "1950 pontos", "sem partidas"
    Srgb colour;       // the league's when played, else grey-blue
    std::uint8_t league = 0;
    std::uint8_t division = 1;  // 0 in the top league
    bool played = false;
    std::optional<std::string> peak;  // "pico Ouro II"
};
ModeSummary mode_rating_summary(Lang lang, const protocol::ModeRating* rating);
// The first rating whose key is the mode's, exactly.
const protocol::ModeRating* rating_of_mode(std::span<const protocol::ModeRating> modes, std::string_view key);

// The wins' rate in whole percent, none without games (64-bit: no overflow).
std::optional<std::uint64_t> win_rate(const protocol::Stats& stats);

// A past season's cell: the league of the final points (the top league's
// place instead), or "—" for a board the season lacks.
struct PastCell {
    std::optional<LeaguePlace> place;  // none: "—"
    std::string text;
};
PastCell past_cell(Lang lang, const protocol::PastSeason& season, std::string_view board, bool narrow);

void build_profile_card(engine::ChildSpawner& parent, const PageContext& c, const protocol::Profile& profile,
                        engine::ui::Node node);
void build_profile_modes(engine::ChildSpawner& parent, const PageContext& c, const protocol::Profile& profile,
                         float width, engine::ui::Node node);
void build_past_seasons(engine::ChildSpawner& parent, const PageContext& c,
                        std::span<const protocol::PastSeason> past, float width, engine::ui::Node node);
void build_profile_panel(engine::ChildSpawner& root, const menu::PageBuild& build);
void profile_key(std::string& out, const menu::PageKeyInput& in);

}  // namespace kestrova::client::account_pages
