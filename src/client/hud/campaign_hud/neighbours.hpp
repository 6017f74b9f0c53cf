#pragma once
// What the campaign HUD reads of the campaign client, which comes later: the
// run being played and the boss rush under way. The campaign client takes
// the record over (and grows it) when it is built. Until then nobody inserts
// it, and an absent resource is the neutral case: no rush, and the final
// heart keeps its disguise.

#include <optional>

#include "core/campaign/run/campaign_match.hpp"
#include "core/campaign/run/campaign_run.hpp"

namespace kestrova::client::campaign {

// Resource of the campaign client.
struct Campaign {
    std::optional<core::CampaignRun> run;  // the active run
    std::optional<core::BossRush> rush;    // present while a boss rush runs
};

// Whether the heart at the bottom of the mine shows as itself: the run has
// been told how the fool's gold ends, or holds that ending while it stands
// somewhere other than the heart's own node.
inline bool false_heart_known(const Campaign& campaign) {
    if (!campaign.run) return false;
    const core::CampaignRun& run = *campaign.run;
    return run.story_seen.contains("final-ouro") ||
           (run.endings.contains(core::Ending::FoolsGold) && run.node != "falso-coracao");
}

}  // namespace kestrova::client::campaign
