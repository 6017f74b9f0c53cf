#pragma once
// Inside the tutorial module: its systems, as the groups the plugin adds.

#include "engine/app/schedule.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::tutorial {

// The pages hold the keys and the stick while they are open, and the pause
// presses until the frame after they closed; every write of the tutorial's
// open and just-closed flags is followed by this, so no reader sees a stale
// claim.
void claim_navigation(engine::World& world);

engine::SystemConfigs clear_just_closed_system();
// The first-run gate, before the frame's fixed steps.
engine::SystemConfigs gate_system();
// The input, the overlay and the step lights, each frame of a match.
engine::SystemConfigs frame_systems();
engine::SystemConfigs reset_system();

}  // namespace kestrova::client::tutorial
