#pragma once
// The camera's per-frame systems, configured, for plugin() to place in its
// schedules: the fade clock and the light list at the start of a frame, the
// view's reset on entering the menus or the campaign, the effects' reset on
// leaving a match, the spectator and follower during a match, and the
// placement and lighting chain that runs before transforms are propagated.
// Private to the camera module.

#include "engine/app/schedule.hpp"

namespace kestrova::client::camera {

struct FrameSystems {
    engine::SystemConfigs frame_start;
    engine::SystemConfigs reset_view;
    engine::SystemConfigs reset_effects;
    engine::SystemConfigs follow;
    engine::SystemConfigs place;
};
FrameSystems frame_systems();

}  // namespace kestrova::client::camera
