#pragma once
// Small rules the client and the services apply alike: which season-pass
// missions a period offers (from its name alone, so every party derives the
// same set), the season's reward tracks, which tags fit which kind of
// community level, the ranking scope keys, and how weeks are numbered.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kestrova::protocol {

// The three mission kinds (0..9) of a period named "d:<date>" for a day or
// "w:<ISO week>" for a week; a name that does not begin with "w:" is a day.
std::array<std::uint8_t, 3> daily_missions(std::string_view period);

// The fourteen tags a community level may carry, in their order.
inline constexpr std::array<std::string_view, 14> kLevelTags{
    "labirinto",     "campo_aberto",     "apertado",      "caotico",      "estrategico",
    "rapido",        "bonito",           "criativo",      "equilibrado",  "desequilibrado",
    "quebra_cabeca", "contra_o_relogio", "sobrevivencia", "bom_em_grupo",
};

// Whether a tag may describe a level of the kind "arena", "desafio" or "br".
bool level_tag_fits(std::string_view tag, std::string_view level_kind);

inline constexpr std::uint8_t kModeKeyTotal = 255;    // the overall board
inline constexpr std::uint8_t kModeKeyUnknown = 254;  // any key that is no ranked mode
// A ranking scope key as a `Mode` number 0..4, or one of the two above.
std::uint8_t mode_from_key(std::string_view key);
// The mode of a rating or board key: the five ranked modes 0..4, "campaign"
// 5, any other key (matched exactly, with case) 255.
inline constexpr std::uint8_t kRatingModeCampaign = 5;
std::uint8_t mode_from_rating_key(std::string_view key);

enum class RewardKind : std::uint8_t { Coins, Diamonds, Item };

struct PassReward {
    RewardKind kind = RewardKind::Coins;
    std::uint32_t amount = 0;  // coins or diamonds
    std::string_view key;      // the catalogue key, for an item
    std::uint8_t level = 0;    // the pass level that unlocks it
};

// A season's two reward tracks, each in rising level order: `first` is the
// free track (17 rewards in season 2), `second` the paid track (25).
struct SeasonDef {
    std::span<const PassReward> first;   // free
    std::span<const PassReward> second;  // paid, once bought
    std::uint32_t season = 0;
};

// Only season 2 is defined; any other number gives nothing.
std::optional<SeasonDef> season_definition(std::uint32_t season);

// Weeks begin on Mondays at 03:00 UTC, week 0 at Unix time 356400.
std::int64_t week_number(std::int64_t unix_secs);
// The Unix time at which the week holding `unix_secs` ends.
std::int64_t week_end(std::int64_t unix_secs);

}  // namespace kestrova::protocol
