#pragma once
// Inside the tutorial module: its systems, as the groups the plugin adds.

#include "engine/app/schedule.hpp"

namespace kestrova::client::tutorial {

engine::SystemConfigs clear_just_closed_system();
// The first-run gate, before the frame's fixed steps.
engine::SystemConfigs gate_system();
// The input, the overlay and the step lights, each frame of a match.
engine::SystemConfigs frame_systems();
engine::SystemConfigs reset_system();

}  // namespace kestrova::client::tutorial
