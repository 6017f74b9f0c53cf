/*
 * Turns ladder points into what the league pages show: a place's label, the distance to the next
 * league, the league a floor protects, and a league's name, emblem and colour. Points pass through
 * league_of_points, and the league number it gives indexes the league table, so that table has to
 * keep the ladder's order, Gravel at 0 up to Black Diamond at 6. The mode table's order likewise
 * fixes the mode ids that callers index with. Both tables are function-local statics, so
 * references and spans into them stay valid.
 */
#include "client/account_pages/league.hpp"

#include <algorithm>
#include <array>

#include "client/service_texts.hpp"
#include "protocol/pass.hpp"
#include "protocol/web_records.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::client::account_pages {

namespace {

const std::array<LeagueInfo, kLeagueCount>& leagues() {
    static const std::array<LeagueInfo, kLeagueCount> table{{
        {{"Cascalho", "Gravel", "Grava"}, 2395, {0.66f, 0.62f, 0.58f}},
        {{"Cobre", "Copper", "Cobre"}, 2396, {0.93f, 0.56f, 0.32f}},
        {{"Ferro", "Iron", "Hierro"}, 2397, {0.56f, 0.70f, 0.90f}},
        {{"Prata", "Silver", "Plata"}, 2398, {0.84f, 0.87f, 0.95f}},
        {{"Ouro", "Gold", "Oro"}, 2399, {1.0f, 0.82f, 0.30f}},
        {{"Diamante", "Diamond", "Diamante"}, 2400, {0.42f, 0.92f, 0.96f}},
        {{"Diamante Negro", "Black Diamond", "Diamante Negro"}, 2401, {0.74f, 0.48f, 1.0f}},
    }};
    return table;
}

std::uint8_t league_index(std::int32_t points) { return league_of_points(points).league; }

}  // namespace

// The top league has no divisions, so its place is passed on with division 0 whatever the place
// holds.
std::string league_tier_label(Lang lang, LeaguePlace place) {
    return client::league_tier_label(lang, place.league, place.league < kTopLeague ? place.division : 0);
}

// Negative points count as 0. With 650 points the league is 2 (Iron), so 300 * 3 - 650 = 250 are
// missing.
std::optional<std::int32_t> points_to_next_league(std::int32_t points) {
    const std::int32_t p = std::max(points, 0);
    const std::uint8_t league = league_index(p);
    if (league == kTopLeague) return std::nullopt;
    return kLeaguePoints * (league + 1) - p;
}

// A floor of 300 gives 1 (Copper). A floor of 299 is still Gravel and one of 1200 is already Gold,
// so both give none.
std::optional<std::uint8_t> gate_league(std::int32_t floor) {
    if (floor < 1) return std::nullopt;
    const std::uint8_t league = league_index(floor);
    if (league < 1 || league > 3) return std::nullopt;
    return league;
}

const LeagueInfo& league_info(std::uint8_t league) { return leagues()[std::min(league, kTopLeague)]; }

Srgb league_colour(const protocol::ModeRating* rating) {
    if (!rating || rating->games == 0) return kNeutralLeagueColour;
    return league_info(league_of_points(rating->points).league).colour;
}

std::span<const ModeInfo> league_modes() {
    static const std::array<ModeInfo, 5> table{{
        {protocol::wire::kRankedBoards[0], {"Clássico", "Classic", "Clásico"}, 2483},
        {protocol::wire::kRankedBoards[1], {"Mata-mata", "Deathmatch", "A muerte"}, 2484},
        {protocol::wire::kRankedBoards[2], {"Garimpo", "Gold Rush", "Fiebre del oro"}, 2485},
        {protocol::wire::kRankedBoards[3], {"Pintura", "Paint", "Pintura"}, 2486},
        {protocol::wire::kRankedBoards[4], {"Battle Royale", "Battle Royale", "Battle Royale"}, 2487},
    }};
    return table;
}

std::optional<std::uint8_t> league_mode_of_key(std::string_view key) {
    const auto modes = league_modes();
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].key == key) return static_cast<std::uint8_t>(i);
    return std::nullopt;
}

// Returns a pointer into the caller's span. The key is checked after the choice: if the top
// rating's key names no mode the result is null, not the runner-up.
const protocol::ModeRating* best_rating(std::span<const protocol::ModeRating> ratings) {
    const protocol::ModeRating* best = nullptr;
    for (const protocol::ModeRating& r : ratings)
        if (r.games > 0 && (!best || r.points >= best->points)) best = &r;
    if (!best || protocol::mode_from_rating_key(best->mode) == 255) return nullptr;
    return best;
}

}  // namespace kestrova::client::account_pages
