#pragma once
// The menu's systems, for its plugin and its tests.

namespace kestrova::engine {
class World;
}

namespace kestrova::client::menu {

// On entering the menu: the page to show, the hub data asked for, and a
// rebuild forced on the first frame.
void enter_menu(engine::World& world);
// On leaving the menu: a track chosen in the sound test stops overriding.
void clear_music_override(engine::World& world);

}  // namespace kestrova::client::menu
