#pragma once
// The camera's per-frame systems in their schedules: the fade clock and the
// light list at the start of a frame, the view's reset on entering the menus
// or the campaign, the effects' reset on leaving a match, the spectator and
// follower during a match, and the placement and lighting chain that runs
// before transforms are propagated.

namespace kestrova::engine {
class App;
}

namespace kestrova::client::camera {

void add_frame_systems(engine::App& app);

}  // namespace kestrova::client::camera
