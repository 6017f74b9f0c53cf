#pragma once
// The told scenes' per-frame systems, for the plugin and the benchmarks.

#include "engine/app/schedule.hpp"

namespace kestrova::client::campaign_story {

// animate_story, expire_map_frame and scroll_credits; the plugin runs them in the campaign.
engine::SystemConfigs frame_systems();

}  // namespace kestrova::client::campaign_story
