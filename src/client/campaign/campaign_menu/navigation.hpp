#pragma once
// The keyboard, gamepad and phone-pad moves of every campaign page: the
// frame's menu actions in order, then the Delete key of the saved games.

#include <vector>

#include "client/input/input.hpp"

namespace kestrova::engine {
class World;
}

namespace kestrova::client::campaign_menu {

enum class MapItem : std::uint8_t;

void navigate(engine::World& world, const std::vector<input::NavAction>& actions, bool delete_pressed);

// The mine map's side items in order (local play): Go down, the character
// row when two races are unlocked, people unless a touch screen has no pad
// to give, bots, the journal, the Boss Rush and with friends.
std::vector<MapItem> map_items(engine::World& world);

}  // namespace kestrova::client::campaign_menu
