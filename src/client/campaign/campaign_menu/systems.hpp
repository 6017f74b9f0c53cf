#pragma once
// The campaign menu's systems as plugin() registers them: the set-up on
// entering the campaign, and the navigation chained before the rebuild.

#include "engine/app/schedule.hpp"

namespace kestrova::client::campaign_menu {

engine::SystemConfigs entering_systems();
engine::SystemConfigs frame_systems();

}  // namespace kestrova::client::campaign_menu
