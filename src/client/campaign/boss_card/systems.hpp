#pragma once
// The boss card's per-frame systems, for the plugin and the benchmarks.

#include "engine/app/schedule.hpp"

namespace kestrova::client::boss_card {

// show_boss_card then run_boss_card.
engine::SystemConfigs card_systems();
// run_boss_card alone.
engine::SystemConfigs run_system();

}  // namespace kestrova::client::boss_card
