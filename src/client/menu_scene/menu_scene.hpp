#pragma once
// The stage behind every menu page: the backdrop picture tinted after the
// map chosen for the next match, the logo with its burning fuse, the hero on
// its pedestal, and the sparks and motes, lit through the camera's light
// map. It lives while the application is in the menu and only reads the
// menu's state.

#include "client/records/hero_cheer.hpp"

namespace kestrova::engine {
class App;
}

namespace kestrova::client::menu_scene {

// Markers of the six stage entities.
struct MenuStageBackdrop {};
struct Logo {};
struct HeroPedestal {};
struct PedestalShadow {};
struct HeroShadow {};
struct HeroFigure {};

// The stage's per-frame group, for modules that order against it (Update).
enum class MenuSceneSet : unsigned char { Stage };

void plugin(engine::App& app);

}  // namespace kestrova::client::menu_scene
