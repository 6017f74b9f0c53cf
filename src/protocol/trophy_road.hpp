#pragma once
// The trophy road's eleven milestones, as the web service grants them and
// as the game shows them before (or without) the service's road: the
// trophies that reach each, whose peak counts, and what it gives.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "protocol/web_records.hpp"

namespace kestrova::protocol {

struct RoadMilestone {
    std::int32_t trophies = 0;
    MilestoneScope scope = MilestoneScope::Permanent;
    std::optional<Race> race;
    std::optional<CrateTier> crate_tier;
    std::uint32_t coins = 0;
    std::string_view item_key;  // empty for none
};

inline constexpr std::array<RoadMilestone, 11> kDefaultRoad{{
    {100, MilestoneScope::Permanent, Race::Goblin, std::nullopt, 0, {}},
    {200, MilestoneScope::Permanent, std::nullopt, CrateTier::Wood, 100, {}},
    {300, MilestoneScope::Permanent, Race::Anao, std::nullopt, 0, {}},
    {450, MilestoneScope::Permanent, std::nullopt, std::nullopt, 100, "emote_trilha_boom"},
    {600, MilestoneScope::Permanent, Race::Esqueleto, std::nullopt, 0, {}},
    {800, MilestoneScope::Permanent, std::nullopt, CrateTier::Iron, 200, "moldura_trilha"},
    {1000, MilestoneScope::Permanent, std::nullopt, std::nullopt, 200, "emote_trilha_liga"},
    {1200, MilestoneScope::Permanent, std::nullopt, CrateTier::Gold, 300, "comemoracao_trilha"},
    {1600, MilestoneScope::Permanent, std::nullopt, CrateTier::Kelmit, 500, "explorador_trilha"},
    {2000, MilestoneScope::Seasonal, std::nullopt, CrateTier::Gold, 400, {}},
    {2400, MilestoneScope::Seasonal, std::nullopt, CrateTier::Kelmit, 600, {}},
}};

// The milestone as a view: reached by the peak of its scope, not claimed.
MilestoneView milestone_view(const RoadMilestone& m, std::int32_t all_time_peak, std::int32_t season_peak);

}  // namespace kestrova::protocol
