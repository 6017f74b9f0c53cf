#pragma once
// Inside the pause module: its per-frame group (show or rebuild the overlay,
// read the rows' keys, mark the selected frame) and the online pause button.

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::pause {

engine::SystemConfigs frame_systems();

// The pause button in an online match: it closes an open sub-page, asks the
// server to pause or resume where the room lets this player, and otherwise
// opens or closes the menu over the running match.
void online_pause_button(engine::World& world);
engine::SystemConfigs online_button_system();

}  // namespace kestrova::client::pause
