#pragma once
// Inside the results module: its per-frame group, in order (build the
// screen, hide the match's HUD under it, read the options' keys, mark the
// selected frame, celebrate).

#include "engine/app/schedule.hpp"

namespace kestrova::client::results {

engine::SystemConfigs frame_systems();

}  // namespace kestrova::client::results
