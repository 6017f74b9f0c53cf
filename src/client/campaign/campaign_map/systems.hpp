#pragma once
// The mine map's systems as plugin() registers them: the chain of the map's
// eight systems while in the campaign, and the clean-up on leaving it.

#include "engine/app/schedule.hpp"

namespace kestrova::client::campaign_map {

engine::SystemConfigs map_systems();
engine::SystemConfigs leaving_systems();

}  // namespace kestrova::client::campaign_map
