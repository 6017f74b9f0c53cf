#pragma once
// The fade clock and the reset of the screen-wide effects when a match is
// left. Starting a fade is start_fade (resources.hpp); the shake and punch
// fall off where the world camera is placed (view.hpp).

namespace kestrova::engine {
class World;
}

namespace kestrova::client::camera {

// Systems.
void tick_fade_clock(engine::World& world);
void reset_camera_effects(engine::World& world);

}  // namespace kestrova::client::camera
