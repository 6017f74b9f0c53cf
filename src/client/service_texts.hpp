#pragma once
// Texts the whole client shows about the web service and its records: what
// the player reads when a request fails, a wait rounded up to one unit, the
// notice of a suspended account, a ranked tier's label and the one-line
// summary of a room's rules. Pure functions of the language and plain values.

#include <cstdint>
#include <optional>
#include <string>

#include "client/api/reply.hpp"
#include "client/texts.hpp"
#include "core/game/mode.hpp"

namespace kestrova::core {
struct Rules;
}

namespace kestrova::client {

// No answer, an answer that does not read (its status), or the service's
// own error record. The level problems read as an unreadable answer: the
// level pages word them themselves.
std::string api_error_text(Lang lang, const api::ApiFailure& failure);

// "59 s", "2 min", "1 h", "2 dias": every division rounds up.
std::string duration_text(Lang lang, std::uint32_t secs);

std::string account_suspended_text(Lang lang, std::optional<std::int64_t> until);

// The ranked ladder: tiers of 300 points from Gravel (0) to Black Diamond
// (6), each below the top in three divisions of 100. Points below 0 count
// as 0; the top tier has no upper bound and no divisions.
inline constexpr std::uint8_t kTopLeague = 6;
inline constexpr std::int32_t kLeaguePoints = 300;
inline constexpr std::int32_t kDivisionPoints = 100;
struct LeaguePlace {
    std::uint8_t league = 0;    // 0 Gravel … 6 Black Diamond
    std::uint8_t division = 0;  // 1-3, 0 in Black Diamond
    friend bool operator==(const LeaguePlace&, const LeaguePlace&) = default;
};
LeaguePlace league_of_points(std::int32_t points);

// "Diamante Negro III"; a division other than 1 to 3 gives the bare name,
// a tier past the last the top one's.
std::string league_tier_label(Lang lang, std::uint8_t tier, std::uint8_t division);
// "Ouro II": the label of a rating's place on the ladder.
std::string league_label(Lang lang, std::int32_t points);

// "3 vitórias · 3:00 · Itens normal": only the rules the mode plays by.
std::string rules_summary_text(Lang lang, core::Mode mode, const core::Rules& rules);

}  // namespace kestrova::client
