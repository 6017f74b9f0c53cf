#pragma once
// The render module's systems, configured, for plugin() to chain in drawing
// order: each file that draws hands over its own. Private to the render module.

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::render {

void pool_plugin(engine::App& app);              // sprite_pools.cpp: the pools, made ahead or on entering a match
engine::SystemConfigs mood_systems();            // player_moods.cpp: the frame's moods from its events
engine::SystemConfigs drop_systems();            // overlay_systems.cpp: drops launched, then moved
engine::SystemConfigs cell_systems();            // cell_pass.cpp: the cell-tile window
engine::SystemConfigs ground_overlay_systems();  // overlay_systems.cpp: gas, warnings, cracks, paint
engine::SystemConfigs bomb_systems();            // bombs.cpp: one sprite per bomb
engine::SystemConfigs figure_systems();          // player_figures.cpp: bodies and shadows, then race layers
engine::SystemConfigs
mark_systems();  // player_mark_systems.cpp: rings, celebration, bags, rollers, respawn spots
engine::SystemConfigs dust_systems();   // overlay_systems.cpp: dust markers
engine::SystemConfigs light_systems();  // match_lights.cpp: the corner lanterns, then the match's own lights

}  // namespace kestrova::client::render
