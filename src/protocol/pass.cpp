/*
 * Works out pass, tag, ranking and week rules from the arguments and constant tables alone, with
 * no clock and no stored state, so equal inputs give equal answers everywhere. Missions come from
 * a hash of the period's name, which seeds a short run of draws. Tags and boards are found by
 * their position in a table, and weeks are counted by floor division from a fixed start.
 */
#include "protocol/pass.hpp"

#include <vector>

#include "core/game/rng.hpp"
#include "protocol/hash.hpp"
#include "protocol/wire_keys.hpp"

namespace kestrova::protocol {
namespace {

// The level kinds a tag fits: "arena", "desafio", "br".
struct TagFit {
    bool arena, desafio, br;
};

// Row i belongs to `kLevelTags[i]`, so both tables must change together. The first eight tags fit
// every kind, the next two all but "desafio", the last four "desafio" alone.
constexpr TagFit kTagFits[kLevelTags.size()] = {
    {true, true, true},   {true, true, true},   {true, true, true},   {true, true, true},
    {true, true, true},   {true, true, true},   {true, true, true},   {true, true, true},
    {true, false, true},  {true, false, true},  {false, true, false}, {false, true, false},
    {false, true, false}, {false, true, false},
};

constexpr PassReward coins(std::uint8_t level, std::uint32_t n) { return {RewardKind::Coins, n, {}, level}; }
constexpr PassReward diamonds(std::uint8_t level, std::uint32_t n) {
    return {RewardKind::Diamonds, n, {}, level};
}
constexpr PassReward item(std::uint8_t level, std::string_view key) {
    return {RewardKind::Item, 0, key, level};
}

constexpr PassReward kSeason2First[] = {
    coins(3, 150),  diamonds(5, 25),  coins(8, 150),    coins(12, 150), diamonds(15, 25),
    coins(18, 150), coins(22, 150),   diamonds(25, 25), coins(28, 150), item(30, "vagalume"),
    coins(33, 150), diamonds(35, 25), coins(38, 150),   coins(42, 150), diamonds(45, 25),
    coins(48, 150), diamonds(50, 25),
};

constexpr PassReward kSeason2Second[] = {
    item(1, "escafandro"),
    coins(2, 250),
    coins(4, 250),
    diamonds(6, 25),
    coins(8, 250),
    item(10, "moldura_kelmita"),
    diamonds(12, 25),
    coins(14, 250),
    coins(16, 250),
    diamonds(18, 25),
    item(20, "dinamite_realeza"),
    coins(22, 250),
    diamonds(24, 25),
    coins(26, 250),
    coins(28, 250),
    diamonds(30, 25),
    coins(32, 250),
    item(35, "comemoracao_kelmita"),
    diamonds(36, 25),
    coins(38, 250),
    coins(40, 250),
    diamonds(42, 25),
    coins(44, 250),
    diamonds(48, 25),
    item(50, "rei_kelmita"),
};

// Stops the build when a track gains or loses a reward.
static_assert(std::size(kSeason2First) == 17 && std::size(kSeason2Second) == 25);

// Four days and three hours after the Unix epoch, a Thursday: hence Monday 03:00 UTC.
constexpr std::int64_t kFirstWeekStart = 356400;
constexpr std::int64_t kWeekSecs = 604800;

// Removes what it picks, so a later draw cannot return the same entry. The list must not be empty,
// because the draw is reduced modulo its size.
std::uint8_t take(std::vector<std::uint8_t>& candidates, std::uint64_t draw) {
    const std::size_t at = std::size_t(draw % candidates.size());
    const std::uint8_t kind = candidates[at];
    candidates.erase(candidates.begin() + std::ptrdiff_t(at));
    return kind;
}

}  // namespace

std::array<std::uint8_t, 3> daily_missions(std::string_view period) {
    std::uint64_t state = fnv1a_64(period);
    // Each draw advances `state`, so their order, like that of the candidates below, decides the
    // result; changing either gives other missions for the same name.
    const std::uint64_t d1 = core::splitmix64_next(state);
    const std::uint64_t d2 = core::splitmix64_next(state);
    const std::uint64_t d3 = core::splitmix64_next(state);
    const std::uint64_t d4 = core::splitmix64_next(state);
    // Lies in 0 to 4, apart from the fixed kinds 6 to 9, so the three missions always differ. Kind
    // 5 is never offered.
    const auto r = std::uint8_t(d1 % 5);
    if (period.starts_with("w:")) {
        // A week always holds kind 6 and draws two more; `d4` goes unused. If d2 % 4 is 1, the
        // second is 8, and `d3` chooses among 7, 9 and r.
        std::vector<std::uint8_t> candidates{7, 8, 9, r};
        const std::uint8_t second = take(candidates, d2);
        const std::uint8_t third = take(candidates, d3);
        return {6, second, third};
    }
    std::vector<std::uint8_t> candidates{6, 7, 8, 9, r};
    const std::uint8_t first = take(candidates, d2);
    const std::uint8_t second = take(candidates, d3);
    const std::uint8_t third = take(candidates, d4);
    return {first, second, third};
}

bool level_tag_fits(std::string_view tag, std::string_view level_kind) {
    for (std::size_t i = 0; i < kLevelTags.size(); ++i) {
        if (kLevelTags[i] != tag) continue;
        if (level_kind == "arena") return kTagFits[i].arena;
        if (level_kind == "desafio") return kTagFits[i].desafio;
        if (level_kind == "br") return kTagFits[i].br;
        // An unknown level kind fits no tag, even one that fits all three known kinds.
        return false;
    }
    return false;
}

std::uint8_t mode_from_key(std::string_view key) {
    if (key == wire::kTotalBoard) return kModeKeyTotal;
    for (std::size_t i = 0; i < wire::kRankedBoards.size(); ++i)
        if (wire::kRankedBoards[i] == key) return std::uint8_t(i);
    return kModeKeyUnknown;
}

std::uint8_t mode_from_rating_key(std::string_view key) {
    if (key == wire::kCampaignBoard) return kRatingModeCampaign;
    const std::uint8_t mode = mode_from_key(key);
    // Both 254 and 255 end as 255 here, so the overall board and an unknown key look alike to the
    // caller.
    return mode < 5 ? mode : 255;
}

std::optional<SeasonDef> season_definition(std::uint32_t season) {
    if (season != 2) return std::nullopt;
    // The spans view static arrays, so they stay valid after this result is gone.
    return SeasonDef{kSeason2First, kSeason2Second, 2};
}

std::int64_t week_number(std::int64_t unix_secs) {
    // Floor division of (t - start) by a week, written so that no step can
    // overflow: floor(t / week), less one when t's remainder lies before the
    // start's offset within the week.
    std::int64_t q = unix_secs / kWeekSecs;
    std::int64_t r = unix_secs % kWeekSecs;
    // Division truncates toward zero, so times before 1970 need this step. For -1, q goes from 0
    // to -1 and r becomes 604799, giving week -1.
    if (r < 0) {
        --q;
        r += kWeekSecs;
    }
    return r < kFirstWeekStart ? q - 1 : q;
}

std::int64_t week_end(std::int64_t unix_secs) {
    // Saturates rather than wraps at the ends of the signed range.
    const std::int64_t next = week_number(unix_secs) + 1;
    // Both limits are compared by division before the multiplication below, which could otherwise
    // overflow. In week 0, next is 1 and the end is 961200.
    if (next > (INT64_MAX - kFirstWeekStart) / kWeekSecs) return INT64_MAX;
    if (next < (INT64_MIN + kWeekSecs) / kWeekSecs) return INT64_MIN;
    return kFirstWeekStart + next * kWeekSecs;
}

}  // namespace kestrova::protocol
