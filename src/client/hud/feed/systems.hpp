#pragma once
// The feed's chained group, configured, for its plugin and the benchmark.

#include "engine/app/schedule.hpp"

namespace kestrova::client::feed {

// spawn_kill_feed, update_kill_feed, age_kill_feed, each seeing what the
// one before spawned or removed.
engine::SystemConfigs feed_systems();

}  // namespace kestrova::client::feed
