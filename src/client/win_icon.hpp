#pragma once
// Gives the desktop window the program's own icon, once, as soon as the
// system window exists.

#include "engine/window/window.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::win_icon {

// The icon: a lit stick of dynamite on a clear ground, 64 x 64.
engine::WindowIcon icon_image();

// Hands the icon to the window layer the first frame a system window exists
// (an Update system that tries every frame up to that one, and never again
// after).
void plugin(engine::App& app);

}  // namespace kestrova::client::win_icon
