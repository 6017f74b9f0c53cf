#pragma once
// The back stack of the menu pages: opening a page, going back one page with
// the clean-up the page left needs, jumping back to a page, and the page the
// player finds on returning to the menu.

#include "client/menu/menu.hpp"

namespace kestrova::client {
namespace net {
struct Net;
}
namespace online_menu {
struct OnlineUi;
}
}  // namespace kestrova::client

namespace kestrova::client::menu {

// Pushes {page, arg, selected} and opens `page` at its first row.
void push_menu_page(MenuState& state, MenuPage page, std::uint64_t arg);

// Back to `page`: nothing when it is open; else unwinds the stack to its
// topmost entry; else opens it over the default path to it.
void return_to_menu_page(MenuState& state, MenuPage page);

// The hub page of the online pages: Ranked when the room came from the ranked
// queue, else Players.
MenuPage online_hub_page(const online_menu::OnlineUi* online);

// The state on entering the menu, from the one kept while it was away (steps
// 1 to 3 of entering: the room, a ranked search, a room that is gone, the
// page that was left, else Home).
MenuState menu_state_on_entry(const MenuState& kept, const net::Net* net,
                              const online_menu::OnlineUi* online);

// One page back, with the clean-up of the page left.
void menu_back(engine::World& world);

// Starts listening for a key (device 0) or gamepad button (device 1).
MenuState& begin_binding_capture(engine::World& world, std::uint8_t device, std::uint8_t action,
                                 std::uint64_t slot);

}  // namespace kestrova::client::menu
