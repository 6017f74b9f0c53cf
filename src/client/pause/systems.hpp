#pragma once
// Inside the pause module: its per-frame group (show or rebuild the overlay,
// read the rows' keys, mark the selected frame).

#include "engine/app/schedule.hpp"

namespace kestrova::client::pause {

engine::SystemConfigs frame_systems();

}  // namespace kestrova::client::pause
