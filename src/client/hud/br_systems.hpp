#pragma once
// The battle-royale HUD's systems, configured, for its plugin and the
// benchmark; private to the module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::br_hud {

// br_tree.cpp: the builder of the tree under each new HUD frame.
engine::SystemConfigs build_system();
// br_systems.cpp: the builder, then the status bar, breath and items, death
// feed, spectate line, downed notice, arrows, team rows and tags, chained so
// that each sees what the one before spawned.
engine::SystemConfigs br_hud_chain();

}  // namespace kestrova::client::br_hud
