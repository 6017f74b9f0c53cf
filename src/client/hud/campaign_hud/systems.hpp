#pragma once
// The campaign HUD's systems, configured, for its plugin and the benchmark;
// private to the module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::campaign_hud {

// The builder, then the layout, the lives, objective and health, and the
// boss card, chained so that the tree is built before it is placed and filled.
engine::SystemConfigs campaign_hud_chain();

}  // namespace kestrova::client::campaign_hud
