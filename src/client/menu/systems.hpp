#pragma once
// The menu's systems, configured, for plugin() to place; private to the menu.
// Other modules order against MenuSet instead.

#include "engine/app/schedule.hpp"

namespace kestrova::client::menu {

// systems.cpp: on entering the menu, the page to show, the hub data asked
// for and a rebuild forced on the first frame; on leaving it, a track chosen
// in the sound test stops overriding.
engine::SystemConfigs enter_systems();
engine::SystemConfigs exit_systems();
// capture.cpp: first in the menu's frame, so the page drawn in the same frame
// shows the captured binding.
engine::SystemConfigs capture_systems();
// capture.cpp: for scripted screenshots of the prompt, on its third run,
// starts the capture of the selected binding row of the player-controls page.
engine::SystemConfigs scripted_capture_systems();
// input_system.cpp: the keys, pads and phone pad, after the capture.
engine::SystemConfigs navigation_systems();
// input_system.cpp: in PreUpdate, before the pointer picking: a moved mouse
// opens the hover gate.
engine::SystemConfigs hover_gate_systems();
// draw.cpp: last in the menu's frame.
engine::SystemConfigs draw_systems();

}  // namespace kestrova::client::menu
