#pragma once
// The touch module's systems, configured, for its plugin and its benchmarks.

#include "engine/app/schedule.hpp"

namespace kestrova::client::touch {

// PreUpdate: claims, stick and releases; publishes input::TouchPad.
engine::SystemConfigs read_systems();
// Update, while in a match: the control nodes follow the layout and fingers.
engine::SystemConfigs show_systems();
// OnEnter / OnExit of the match screen.
engine::SystemConfigs spawn_systems();
engine::SystemConfigs reset_systems();
// Update: drag, fling and wheel scrolling of the DragScroll lists.
engine::SystemConfigs scroll_systems();

}  // namespace kestrova::client::touch
