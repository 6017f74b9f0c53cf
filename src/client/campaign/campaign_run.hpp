#pragma once
// What every campaign screen asks of the run in use.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/campaign/campaign.hpp"

namespace kestrova::client::campaign {

// The run the screens show: in a co-op game the shared run (none before the
// first shared state), else the selected slot's.
const core::CampaignRun* active_run(const Campaign& campaign);
// The selected slot's run, in local play only.
const core::CampaignRun* slot_run(const Campaign& campaign);

// The race a beaten boss unlocks, none for any other node.
std::optional<std::uint8_t> boss_race(std::string_view node_id);
// Race 0, then every race the active run's beaten bosses unlock; ascending.
std::vector<std::uint8_t> unlocked_races(const Campaign& campaign);

// Whether the false heart shows under its own name rather than as the Golden
// Heart: once its scene has been seen, or once the run holds the gold ending
// and the heart was not the boss just beaten.
bool false_heart_known(const Campaign& campaign);

// Seen, or every story opened by STORY_ALL (any value but "0").
bool story_unlocked(const std::set<std::string>& seen, std::string_view story_id);

// An unsigned decimal with an optional leading "+"; none otherwise.
std::optional<std::uint64_t> parse_seed(std::string_view text);

// Every pending attempt folded into its run and the saves written once;
// nothing when no slot has one.
void settle_pending_attempts(Campaign& campaign);

}  // namespace kestrova::client::campaign
