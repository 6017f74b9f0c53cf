#pragma once
// The HUD's systems, configured, for plugin() to place; private to the HUD.
// Other modules order against HudSet instead.

#include "engine/app/schedule.hpp"

namespace kestrova::client::hud {

// tree.cpp: the HUD's tree, on entering a match.
engine::SystemConfigs spawn_systems();
// systems.cpp: the frame's group of the HUD, in its order: layout, touch
// power slots, cards, card badges, clock, centre message, map banner,
// paint bar.
engine::SystemConfigs frame_systems();
// systems.cpp: the HUD steps aside while a match's results are on screen.
engine::SystemConfigs results_systems();

}  // namespace kestrova::client::hud
