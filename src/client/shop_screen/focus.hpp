#pragma once
// A move of the selection between two cards of the Looks or Showcase grid,
// drawn on the page already built: the two cards and the detail panel are
// spawned again in their places, the cards' scroll follows, and the other
// 600-odd nodes of the page stay.

#include <cstddef>

namespace kestrova::engine {
class World;
}
namespace kestrova::client::menu {
struct PageBuild;
}

namespace kestrova::client::shop_screen {

// False, changing nothing, when the page is not one a rebuild would draw the
// same way with only those parts changed: another tab, an open dialog, a
// selection on or off a row that is not a card, or a page that does not
// hold the parts where they were.
bool restyle_shop_focus(engine::World& world, const menu::PageBuild& build, std::size_t was);

}  // namespace kestrova::client::shop_screen
