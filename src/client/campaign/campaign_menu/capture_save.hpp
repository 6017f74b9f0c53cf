#pragma once
// The saved game the scripted captures show: a run a few levels into the
// first depth in slot 0 (unless AUTOSHOT_KEEP_SAVE keeps the one there),
// then the campaign screen. The capture's plugin registers the system.

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_menu {

// The run put in place, slot 0 made the active one when `activate`, and the
// campaign screen asked for.
void prepare_capture_save(engine::World& world, bool activate);
// The same once, as an exclusive system.
engine::SystemConfigs prepare_capture_save_system(bool activate);

}  // namespace kestrova::client::campaign_menu
