/*
 * Turns a milestone and the player's two peaks into a view.
 */
#include "protocol/trophy_road.hpp"

#include <string>

namespace kestrova::protocol {

MilestoneView milestone_view(const RoadMilestone& m, std::int32_t all_time_peak, std::int32_t season_peak) {
    MilestoneView v;
    v.trophies = m.trophies;
    v.scope = m.scope;
    // A peak equal to the mark counts: a season peak of 2000 reaches the 2000 seasonal one.
    v.reached = (m.scope == MilestoneScope::Seasonal ? season_peak : all_time_peak) >= m.trophies;
    v.race = m.race;
    v.crate_tier = m.crate_tier;
    v.coins = m.coins;
    if (!m.item_key.empty()) v.item_key = std::string(m.item_key);
    return v;
}

}  // namespace kestrova::protocol
